#pragma once

// What a script can say about an element that is to be created: its identifier, and an initialiser, which is a
// structure with a field for each property to be set.

#include <memory>
#include <optional>

#include "platform/array/Array.hpp"
#include "platform/model/Builder.hpp"

namespace rk::zero::vi::detail {

/// Nothing unless the array is the text of an identifier.
std::optional<Uuid> extractUuid(nvArray_tag const& array);

/// A builder with the values of a structure's first element; null when the array has no such element. Raises
/// "UnknownField" for a field that is not a public property, is read-only to scripts or holds contained elements, and
/// "WrongType" for a value that does not fit.
std::unique_ptr<ModelElement::Builder> createBuilderFromStructFirst(nvArray_tag const& array, Model const& model,
                                                                    meta::Class const& metaClass);

/// The same, but null for a structure with several elements too.
std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(nvArray_tag const& array, Model const& model,
                                                               meta::Class const& metaClass);

}  // namespace rk::zero::vi::detail
