#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/adapter/json/DataFile.hpp"
#include "platform/interpreter/Workspace.hpp"

namespace qv::data::adapter::json {

/// A top-level member that is an object. Its text reaches from the opening brace to the closing one.
struct Section {
  std::u16string name;
  std::size_t offset = 0;
  std::size_t size = 0;
  std::size_t variableCount = 0;
  std::u16string checksum;
  bool isAmbiguous = false;  ///< another top-level member has the same name
};

/// Checks that the whole text is one valid JSON object, and finds its sections. Makes no values, so a number that no
/// array can hold troubles only its own section. Raises `std::invalid_argument`.
std::vector<Section> findSections(PaddedText const& file);

/// Adds the variables in the text of a section that `findSections` found. Raises `VariableError`.
void readVariables(PaddedText const& section, inWorkSpace_tag& workspace);

}  // namespace qv::data::adapter::json
