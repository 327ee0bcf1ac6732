#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model-support/ModelClass.hpp"

namespace qv::data::srccache {

/// What the data adapters can do with a file. Every query asks them afresh.
class QV_API Util : public HandleOf<Util, &Meta::UtilClass> {
 public:
  class Impl;

  static bool exist(std::u16string const& fullPath);

  /// The section of each adapter configuration with that ability, in the adapters' order, repeats included.
  static std::vector<std::u16string> getAdaptersForReadAndWrite(std::u16string const& fullPath);
  static std::vector<std::u16string> getAdaptersForRead(std::u16string const& fullPath);
  static std::vector<std::u16string> getAdaptersForWrite(std::u16string const& fullPath);

  /// A source can be loaded, or saved, when there is exactly one.
  static std::uint64_t getNumOfAdaptersForRead(std::u16string const& fullPath, std::u16string const& sectionName);
  static std::uint64_t getNumOfAdaptersForWrite(std::u16string const& fullPath, std::u16string const& sectionName);
};

class Util::Impl : public ElementOf<Util> {
 public:
  using ElementOf::ElementOf;
};

}  // namespace qv::data::srccache
