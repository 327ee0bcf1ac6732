#pragma once

#include <string>

#include "platform/model/ImplOf.hpp"

namespace rk::zero::meta {

/// The base of all meta elements. Each is contained by its owner: a type by its package, a property by its class.
class QV_API NamedElement::Impl : public ImplOf<NamedElement> {
 public:
  using ImplOf::ImplOf;

  bool staysUntilDestroyed() const override { return true; }

  std::u16string const& getName() const { return name_; }
  virtual void setName(std::u16string name) { set(name_, std::move(name)); }

  /// The names of its owners and its own, joined by dots. A root package has no name and adds none.
  std::u16string getDottedName() const {
    auto const owner = getOwner<NamedElement>();
    auto const prefix = owner ? owner->getDottedName() : std::u16string();
    return prefix.empty() ? name_ : prefix + u'.' + name_;
  }

 protected:
  template <class Field>
  void set(Field& field, std::type_identity_t<Field> value) {
    checkModifiable();
    field = std::move(value);
  }

  template <ElementHandle Owner>
  Owner getOwner() const {
    return element_cast<Owner>(container());
  }
  void setOwner(NamedElement const& owner) { basicSetContainer(live(owner).get(), {}); }

 private:
  std::u16string name_;
};

}  // namespace rk::zero::meta
