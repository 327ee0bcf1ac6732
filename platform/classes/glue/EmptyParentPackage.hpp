#pragma once

#include <memory>

#include "platform/classes/Package.hpp"

namespace rk::zero::vi {

/// The description of a package without classes, and the base of those that have some.
class QV_API EmptyParentPackage : public yorb::COSPackageInfo {
 public:
  explicit EmptyParentPackage(yorb::Name dottedName) : dottedName_(yorb::internName(dottedName)) {}

  yorb::Name getName() const override { return yorb::ownName(dottedName_); }
  void initializePackage(yorb::COSPackage*) override {}

  /// Hands a package to the class system, after an empty one for each parent that is missing.
  static void registerPackage(std::unique_ptr<EmptyParentPackage> package);

 private:
  yorb::Name dottedName_;
};

}  // namespace rk::zero::vi
