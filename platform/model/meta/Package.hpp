#pragma once

#include "platform/model/meta/NamedElement.hpp"

namespace rk::zero::meta {

class QV_API Package::Impl : public ImplOf<Package, NamedElement::Impl> {
 public:
  using ImplOf::ImplOf;

  std::u16string const& getUri() const { return uri_; }
  void setUri(std::u16string uri) { set(uri_, std::move(uri)); }

  Package getParentPackage() const { return getOwner<Package>(); }
  void setParentPackage(Package const& parent) { setOwner(parent); }

  std::vector<std::u16string> const& getImportedPackageURIs() const { return imports_; }
  std::vector<std::u16string>& getImportedPackageURIsMutable();

 private:
  std::u16string uri_;
  std::vector<std::u16string> imports_;
};

}  // namespace rk::zero::meta
