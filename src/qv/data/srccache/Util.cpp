/*
 * Finds out what the data adapters can do with a file by asking AdapterManagerV2 anew on each
 * call; nothing is kept in between. A query has the manager list adapter configurations into a
 * transient model and filters them with one of three predicates. The listing queries return the
 * sections of those that pass, and the counting queries return how many pass for one section.
 */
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

// With configurations for sections a (read), b (read and write) and a (write), canRead gives a, b,
// while canReadAndWrite gives b alone, since one configuration must have both abilities.
std::vector<std::u16string> collectAdapterSections(std::u16string const& fullPath, Predicate passes) {
  auto const transient = rk::zero::Model::createTransientModel();
  std::vector<std::u16string> sections;
  for (auto const& config : AdapterManagerV2::getAdapterConfig(fullPath, transient)) {
    if (passes(config)) sections.push_back(config->getSection());
  }
  return sections;
}

/// Asks only about that section, so that the answer costs the same however many sections the file has.
std::uint64_t countAdapters(std::u16string const& fullPath, std::u16string const& sectionName, Predicate passes) {
  // Declared before the configurations, so that it is destroyed after them.
  auto const transient = rk::zero::Model::createTransientModel();
  auto const configs = AdapterManagerV2::getAdapterConfig(fullPath, sectionName, transient);
  return static_cast<std::uint64_t>(std::count_if(configs.begin(), configs.end(), [&](auto const& config) {
    // The section is compared here as well, so a configuration that reports another section than
    // the one asked for is not counted.
    return config->getSection() == sectionName && passes(config);
  }));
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
  return countAdapters(fullPath, sectionName, canRead);
}

std::uint64_t Util::getNumOfAdaptersForWrite(std::u16string const& fullPath, std::u16string const& sectionName) {
  return countAdapters(fullPath, sectionName, canWrite);
}

}  // namespace qv::data::srccache
