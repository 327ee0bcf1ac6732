/*
 * Registers a package beneath its parent, creating missing parents by recursion.
 */
#include "platform/classes/glue/EmptyParentPackage.hpp"

namespace rk::zero::vi {

using yorb::COSPackage;

void EmptyParentPackage::registerPackage(std::unique_ptr<EmptyParentPackage> package) {
  auto const parent = yorb::parentName(package->dottedName_);
  if (parent.empty()) return COSPackage::addPackage(std::move(package));
  // For "a.b.c" with nothing registered, "a" comes first, then "a.b".
  if (!COSPackage::getPackage(parent)) registerPackage(std::make_unique<EmptyParentPackage>(parent));
  COSPackage::getPackage(parent)->addSubPackage(std::move(package));
}

}  // namespace rk::zero::vi
