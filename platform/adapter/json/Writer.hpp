#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/adapter/json/Reader.hpp"
#include "platform/interpreter/Workspace.hpp"

namespace qv::data::adapter::json {

/// Appends the text of a section changed to hold the workspace, to the text of a file up to that section. `section` is
/// its old text, and `members` what `compareMembers` found in it. Every byte stays but the values that the workspace
/// has changed, which get new text in place of the old; a member the workspace lacks goes with the separator before it
/// (after it, for the first member). Variables that the section lacks come last, and are set off like its last member
/// (by ", " after a lone member on the line of its braces), or, in a section that had none, one to a line, indented one
/// step more than the file's last line. Raises `VariableError` for a value that could not be read back.
void appendSection(std::string& file, std::string_view section, std::vector<Member> const& members,
                   inWorkSpace_tag const& workspace);

}  // namespace qv::data::adapter::json
