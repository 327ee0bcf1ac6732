#include "platform/classes/Package.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/classes/glue/HostPackages.hpp"

namespace yorb {

COSPackageInfo::~COSPackageInfo() = default;

COSPackage& COSPackage::getRoot() {
  static COSPackage* root = nullptr;
  if (!root) {
    root = new COSPackage({});
    rk::zero::vi::registerHostPackages();
  }
  return *root;
}

COSPackage* COSPackage::getPackage(Name name) {
  if (name.empty()) return &getRoot();
  auto const* parent = getPackage(parentName(name));
  return parent ? parent->findSubPackage(ownName(name)) : nullptr;
}

void COSPackage::addSubPackage(std::unique_ptr<COSPackageInfo> info) {
  auto* package = findSubPackage(info->getName());
  if (!package) {
    auto const dotted = std::string(name_).append(name_.empty() ? "" : ".").append(info->getName());
    package = subPackages_.emplace_back(new COSPackage(internName(dotted)));
  }
  package->uninitialized_.push_back(std::move(info));
}

void COSPackage::registerClass(std::unique_ptr<COSClassInfo> info) {
  if (!findClass(info->getName())) classes_.emplace_back(std::move(info));
}

std::deque<COSClass> const& COSPackage::getClasses() {
  // A description asks for its own classes while it registers them, and is tried again when it has raised.
  if (uninitialized_.empty() || std::exchange(initializing_, true)) return classes_;
  try {
    for (; !uninitialized_.empty(); uninitialized_.pop_front()) uninitialized_.front()->initializePackage(this);
  } catch (...) {
    initializing_ = false;
    throw;
  }
  initializing_ = false;
  return classes_;
}

COSPackage* COSPackage::findSubPackage(Name name) const {
  auto const found = std::find_if(subPackages_.begin(), subPackages_.end(),
                                  [&](COSPackage const* package) { return ownName(package->name_) == name; });
  return found == subPackages_.end() ? nullptr : *found;
}

COSClass const* COSPackage::findClass(Name name) {
  for (auto const& candidate : getClasses()) {
    if (candidate.getInfo().getName() == name) return &candidate;
  }
  return nullptr;
}

}  // namespace yorb
