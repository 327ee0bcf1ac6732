#include "platform/model/meta/Package.hpp"

namespace rk::zero::meta {

std::vector<std::u16string>& Package::Impl::getImportedPackageURIsMutable() {
  checkModifiable();
  return imports_;
}

}  // namespace rk::zero::meta
