#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/adapter/json/DataFile.hpp"
#include "platform/adapter/json/Layout.hpp"
#include "platform/interpreter/Workspace.hpp"

namespace qv::data::adapter::json {

/// Checks that the whole text is one valid JSON object, and finds its sections. Makes no values, so a number that no
/// array can hold troubles only its own section. Raises `std::invalid_argument`.
Layout findSections(PaddedText const& file);

/// Adds the variables in the text of a section that `findSections` found. Raises `VariableError`.
void readVariables(PaddedText const& section, inWorkSpace_tag& workspace);

/// A member of a section's text, and the workspace's variable of its name, which is good while the workspace is
/// unchanged. Offsets are into the section's text.
struct Member {
  std::string name;
  std::size_t start = 0;               ///< of the key's opening quote
  std::size_t valueStart = 0;          ///< of the value's text
  std::size_t end = 0;                 ///< just after the value's text
  nvArray_tag const* value = nullptr;  ///< the workspace's; null when it has no such variable
  bool isSpelled = false;  ///< whether the text is that very value, which reads back to the same type and bits
};

/// The members of a section that `findSections` found in `file`, in their order. Reads no value into an array. Raises
/// `VariableError` for a value of the workspace that cannot be read back.
std::vector<Member> compareMembers(PaddedText const& file, Section const& section, inWorkSpace_tag const& workspace);

}  // namespace qv::data::adapter::json
