#pragma once

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "platform/adapter/json/JsonAdapter.hpp"
#include "platform/foundation/Diagnostic.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace tests {

using namespace qv::data::adapter;

/// The text of the error; empty when there is none.
inline std::string textOf(AdapterError const& error) {
  foundation::Diagnostic diagnostic;
  *diagnostic.out() = AdapterError::convertAdapterErrorsToDiagnostic({error});
  return diagnostic ? diagnostic->items.front().text() : "";
}

/// A JSON adapter of its own and one data file, whose section "A" it loads and saves.
class JsonAdapter : public testing::Test {
 protected:
  /// Messages must name it exactly.
  static constexpr char fileName[] = "dätä😀.json";

  void put(std::string_view content) { directory.write(fileName, content); }
  std::string content() const { return directory.read(fileName); }
  long filesInFolder() const { return std::distance(std::filesystem::directory_iterator(directory.path()), {}); }

  /// Each returns the text of the error; empty when there is none.
  std::string load() {
    workspace.clear();
    return finish(adapter->read(source, workspace));
  }
  std::string save() { return finish(adapter->write(source, workspace, checksum)); }

  std::string finish(Transfer const& transfer) {
    if (!transfer.error.hasErrors()) checksum = transfer.checksum;
    return textOf(transfer.error);
  }

  TemporaryDirectory directory;
  std::filesystem::path path = directory.path() / fileName;
  Source source{directory.name(fileName), u"A"};
  std::shared_ptr<Adapter> adapter = json::createAdapter();
  inWorkSpace_tag workspace;
  std::u16string checksum;
};

}  // namespace tests
