/*
 * Carries a variable's name, the path it came from and its array as one model element.
 * makeDataDefinition creates the element in the model it is given and fills it through Impl's
 * setters; BuilderImpl offers the same three fields for building one. Only the name and the source
 * have query handles here.
 */
#pragma once

#include <string>

#include "model-support/ModelClass.hpp"

namespace qv::data::srccache {

using SharedConstNvarrayPtr = matrix::shared_const_nvarray_ptr;

/// One variable found in a data source. It shares the cached array and keeps it alive after an eviction; it does not
/// follow later assignments.
class QV_API DataDefinition : public HandleOf<DataDefinition, &Meta::DataDefinitionClass> {
 public:
  class Impl;

  static auto const& name() { return queryHandle<std::u16string, &Meta::DataDefinition_name>(); }
  static auto const& source() { return queryHandle<std::u16string, &Meta::DataDefinition_source>(); }
};

class QV_API DataDefinition::Impl : public ElementOf<DataDefinition> {
 public:
  class BuilderImpl;
  using ElementOf::ElementOf;

  std::u16string const& getName() const { return name_; }
  void setName(std::u16string const& name) { assign<&Impl::name_>(name); }
  /// The path of the source's file.
  std::u16string const& getSource() const { return source_; }
  void setSource(std::u16string const& source) { assign<&Impl::source_>(source); }
  // The reference is to the element's own pointer. Copy the pointer to keep the array beyond the
  // life of the element or a later setValue.
  SharedConstNvarrayPtr const& getValue() const { return value_; }
  // Taken by value and moved on, so a caller that moves its pointer in hands over its share
  // instead of adding one.
  void setValue(SharedConstNvarrayPtr value) { assign<&Impl::value_>(std::move(value)); }

 private:
  std::u16string name_;
  std::u16string source_;
  // Points to a const array, so a reader cannot change through it what other holders of the same
  // array see.
  SharedConstNvarrayPtr value_;

 public:
  using Properties = PropertyList<Attribute<&Impl::name_, &Meta::DataDefinition_name>,
                                  Attribute<&Impl::source_, &Meta::DataDefinition_source>,
                                  Attribute<&Impl::value_, &Meta::DataDefinition_value>>;
};

class DataDefinition::Impl::BuilderImpl : public BuilderFields<DataDefinition> {
 public:
  using BuilderFields::BuilderFields;

  std::u16string getName() const { return given<&Impl::name_>(); }
  void doSetName(std::u16string const& name) { give<&Impl::name_>() = name; }
  std::u16string getSource() const { return given<&Impl::source_>(); }
  void doSetSource(std::u16string const& source) { give<&Impl::source_>() = source; }
  SharedConstNvarrayPtr getValue() const { return given<&Impl::value_>(); }
  // Copies the pointer and not the array, so the builder and its caller share one array.
  void doSetValue(SharedConstNvarrayPtr const& value) { give<&Impl::value_>() = value; }
};

/// The result of a read, in the reader's model.
inline DataDefinition makeDataDefinition(std::u16string const& name, std::u16string const& source,
                                         SharedConstNvarrayPtr value, rk::zero::Model const& model) {
  auto definition = DataDefinition::create(model);
  definition->setName(name);
  definition->setSource(source);
  definition->setValue(std::move(value));
  return definition;
}

}  // namespace qv::data::srccache
