#include "qv/data/srccache/Util.hpp"

#include <algorithm>

#include "platform/adapter/AdapterManagerV2.hpp"

namespace qv::data::srccache {
namespace {

using adapter::AdapterConfig;
using adapter::AdapterManagerV2;
using Predicate = bool (*)(AdapterConfig const&);

bool canRead(AdapterConfig const& config) { return config->canRead(); }
bool canWrite(AdapterConfig const& config) { return config->canWrite(); }
bool canReadAndWrite(AdapterConfig const& config) { return canRead(config) && canWrite(config); }

std::vector<std::u16string> collectAdapterSections(std::u16string const& fullPath, Predicate passes) {
  auto const transient = rk::zero::Model::createTransientModel();
  std::vector<std::u16string> sections;
  for (auto const& config : AdapterManagerV2::getAdapterConfig(fullPath, transient)) {
    if (passes(config)) sections.push_back(config->getSection());
  }
  return sections;
}

std::uint64_t count(std::vector<std::u16string> const& sections, std::u16string const& sectionName) {
  return static_cast<std::uint64_t>(std::count(sections.begin(), sections.end(), sectionName));
}

}  // namespace

bool Util::exist(std::u16string const& fullPath) { return AdapterManagerV2::doesSourceExist(fullPath); }

std::vector<std::u16string> Util::getAdaptersForReadAndWrite(std::u16string const& fullPath) {
  return collectAdapterSections(fullPath, canReadAndWrite);
}

std::vector<std::u16string> Util::getAdaptersForRead(std::u16string const& fullPath) {
  return collectAdapterSections(fullPath, canRead);
}

std::vector<std::u16string> Util::getAdaptersForWrite(std::u16string const& fullPath) {
  return collectAdapterSections(fullPath, canWrite);
}

std::uint64_t Util::getNumOfAdaptersForRead(std::u16string const& fullPath, std::u16string const& sectionName) {
  return count(getAdaptersForRead(fullPath), sectionName);
}

std::uint64_t Util::getNumOfAdaptersForWrite(std::u16string const& fullPath, std::u16string const& sectionName) {
  return count(getAdaptersForWrite(fullPath), sectionName);
}

}  // namespace qv::data::srccache
