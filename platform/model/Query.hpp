#pragma once

// The handles by which a query names a property. This host runs no queries, so they only say what they name.

#include "platform/model/meta/Handles.hpp"

namespace rk::zero {
namespace query {

class AbstractQuery {
 public:
  virtual ~AbstractQuery() = default;
};

enum class SearchClassMatchMode { Exact, WithSubclasses };

/// A handle that belongs to one query.
struct InstanceAttachment {
  ModelElement::Constrainables const* constrainables;
};

/// A handle that belongs to a class.
template <class X>
struct MetaclassAttachment {};

/// The handle of an element's identifier.
struct UuidConstrainable {};

template <class T, class Attachment>
class AbstractConstrainable {
 public:
  AbstractConstrainable(Attachment attachment, meta::Property property)
      : attachment_(attachment), property_(std::move(property)) {}

  Attachment const& getAttachment() const { return attachment_; }
  meta::Property const& getProperty() const { return property_; }

 private:
  Attachment attachment_;
  meta::Property property_;
};

/// Names an attribute of type `T`.
template <class T, class Attachment>
struct ConstrainableWithAttachment : AbstractConstrainable<T, Attachment> {
  using AbstractConstrainable<T, Attachment>::AbstractConstrainable;
};

/// Names a property that holds elements of class `T`.
template <class T, class Attachment>
struct ConstrainableRelationWithAttachment : AbstractConstrainable<T, Attachment> {
  using AbstractConstrainable<T, Attachment>::AbstractConstrainable;
};

}  // namespace query

/// The handles of one class within one query, which it must not outlive.
class ModelElement::Constrainables {
 public:
  Constrainables(query::AbstractQuery& query, meta::Class metaClass, query::SearchClassMatchMode mode)
      : query_(query), metaClass_(std::move(metaClass)), mode_(mode) {}
  Constrainables(Constrainables const&) = delete;

  query::AbstractQuery& getQuery() const { return query_; }
  meta::Class const& getMetaClass() const { return metaClass_; }
  query::SearchClassMatchMode getMatchMode() const { return mode_; }

 private:
  query::AbstractQuery& query_;
  meta::Class metaClass_;
  query::SearchClassMatchMode mode_;
};

}  // namespace rk::zero
