/*
 * Words the part of a message that tells why a section cannot be had. `missingSection` adds the
 * list from `sectionsOf` only when the layout has no member of that name.
 */
#include "platform/adapter/json/MissingSection.hpp"

#include "platform/foundation/Text.hpp"

namespace qv::data::adapter::json {
namespace {

/// As many as a reader takes in at a glance.
constexpr std::size_t sectionsListed = 10;

std::string quoted(std::u16string_view name) { return fl::i18n::excerpt(fl::i18n::to_string(name)); }

}  // namespace

std::string sectionsOf(Layout const& layout) {
  auto const names = layout.sectionNames(sectionsListed);
  if (names.empty()) return "It has none.";
  std::string listed;
  for (auto const& name : names) listed += (listed.empty() ? "" : ", ") + quoted(name);
  // Equal when the limit cut nothing off: exactly ten sections still get the plain sentence,
  // eleven do not.
  if (names.size() == layout.sectionNameCount()) return "Its sections are " + listed + ".";
  return "It has " + std::to_string(layout.sectionNameCount()) + " sections, the first " +
         std::to_string(names.size()) + " of which are " + listed + ".";
}

// Relies on the caller to know that the section is missing, and does not check it.
std::string missingSection(Layout const& layout, std::u16string_view name) {
  if (layout.hasMember(name)) return "has a member " + quoted(name) + ", but it is not an object and so no section.";
  return "has no section " + quoted(name) + ". " + sectionsOf(layout);
}

}  // namespace qv::data::adapter::json
