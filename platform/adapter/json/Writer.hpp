#pragma once

#include <string>

#include "platform/interpreter/Workspace.hpp"

namespace qv::data::adapter::json {

/// Appends the workspace as a JSON object, one variable to a line, to the text of a file up to that section. Takes its
/// indentation and line ends from that text. Raises `VariableError` for a value that could not be read back.
void appendSection(std::string& file, inWorkSpace_tag const& workspace);

}  // namespace qv::data::adapter::json
