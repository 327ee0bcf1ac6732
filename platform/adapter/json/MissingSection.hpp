#pragma once

#include <string>
#include <string_view>

#include "platform/adapter/json/Layout.hpp"

namespace qv::data::adapter::json {

/// What a file of this layout says of a section `name` that it lacks, to follow the file's name in a record or a
/// message: "has no section 'A'. Its sections are 'B', 'C'.", or that its member of that name is no object. As UTF-8,
/// and short whatever the file holds: names are cut as `fl::i18n::excerpt` cuts them, and the first ten sections are
/// listed, with the number of all.
std::string missingSection(Layout const& layout, std::u16string_view name);

/// The sentence of `missingSection` that lists the sections: "Its sections are 'B', 'C'.", "It has none.", or "It has
/// 12 sections, the first 10 of which are ...".
std::string sectionsOf(Layout const& layout);

}  // namespace qv::data::adapter::json
