#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/foundation/Exception.hpp"

namespace tests {

/// The messages of the exception that `action` raises; none when it returns.
std::vector<resource_core::BaseMsgID> raisedItems(auto&& action) {
  try {
    action();
  } catch (foundation::core::except::IMsgIDException const& exception) {
    return {exception.items().begin(), exception.items().end()};
  }
  return {};
}

/// The key of the first of them, or "nothing".
std::string raisedKey(auto&& action) {
  auto const items = raisedItems(action);
  return items.empty() ? "nothing" : items.front().key();
}

/// The text of the exception that `action` raises, as a user reads it; empty when it returns.
std::string raisedText(auto&& action) {
  try {
    action();
  } catch (std::exception const& exception) {
    return exception.what();
  }
  return {};
}

}  // namespace tests

#define EXPECT_RAISES(key, ...) EXPECT_EQ(::tests::raisedKey([&] { __VA_ARGS__; }), key)
