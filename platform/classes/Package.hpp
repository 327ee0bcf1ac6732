#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/classes/Class.hpp"

namespace yorb {

class COSPackage;

/// The description of a package, as its publisher registers it.
class QV_API COSPackageInfo {
 public:
  virtual ~COSPackageInfo();

  /// The last part of the dotted name.
  virtual Name getName() const = 0;
  /// Registers the package's classes. It is called once, when one of them is first asked for.
  virtual void initializePackage(COSPackage* package) = 0;

  static constexpr bool isDestructible() { return true; }
  static constexpr bool isLocked() { return true; }
};

/// A package of classes. It stays until the process ends.
///
/// A package that is registered again gets the classes of both descriptions; of two classes of one name the first
/// stays, since objects may refer to it.
class QV_API COSPackage {
 public:
  /// The package without a name, which holds the top-level packages. The host's own are there from the start.
  static COSPackage& getRoot();
  /// By dotted name. Null when there is none.
  static COSPackage* getPackage(Name name);
  static void addPackage(std::unique_ptr<COSPackageInfo> info) { getRoot().addSubPackage(std::move(info)); }

  void addSubPackage(std::unique_ptr<COSPackageInfo> info);
  void registerClass(std::unique_ptr<COSClassInfo> info);

  /// The dotted name.
  Name getName() const { return name_; }
  // Both lists are in the order of registration.
  std::vector<COSPackage*> const& getSubPackages() const { return subPackages_; }
  std::deque<COSClass> const& getClasses();
  // By own name. Null when there is none.
  COSPackage* findSubPackage(Name name) const;
  COSClass const* findClass(Name name);

 private:
  explicit COSPackage(Name name) : name_(name) {}

  Name name_;
  std::deque<std::unique_ptr<COSPackageInfo>> uninitialized_;
  bool initializing_ = false;
  std::vector<COSPackage*> subPackages_;
  std::deque<COSClass> classes_;
};

}  // namespace yorb
