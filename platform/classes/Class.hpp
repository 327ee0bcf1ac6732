#pragma once

// Classes. A class stays from its registration until the process ends, and is declared when a member is first needed.
// Like everything in the class object system, it is for one thread at a time.

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

#include "platform/classes/ClassAnswers.hpp"
#include "platform/classes/Members.hpp"

namespace yorb {

/// Receives the declaration of a class, and then holds it.
class QV_API COSClassBuilder {
 public:
  /// A name that is not a registered class, such as "int32", is one of the host's own and contributes no member.
  void addSuperclass(Name name) { superclass_ = name; }
  void addMethod(std::unique_ptr<COSMethodInfo> method);
  void addProperty(std::unique_ptr<COSPropInfo> property);
  void addLiteral(COSEnumInfo literal) { literals_.push_back(literal); }

  /// Adds methods and properties, in this order. Each is made from the name of its class.
  template <std::derived_from<COSMemberInfo>... Members>
  void addMembers(Name owner) {
    (add(std::make_unique<Members>(owner)), ...);
  }

  Name superclass() const { return superclass_; }
  std::vector<std::unique_ptr<COSMethodInfo>> const& methods() const { return methods_; }
  std::vector<std::unique_ptr<COSPropInfo>> const& properties() const { return properties_; }
  std::vector<COSEnumInfo> const& literals() const { return literals_; }

 private:
  void add(std::unique_ptr<COSMethodInfo> method) { addMethod(std::move(method)); }
  void add(std::unique_ptr<COSPropInfo> property) { addProperty(std::move(property)); }

  Name superclass_;
  std::vector<std::unique_ptr<COSMethodInfo>> methods_;
  std::vector<std::unique_ptr<COSPropInfo>> properties_;
  std::vector<COSEnumInfo> literals_;
};

/// The description of a class, as its publisher registers it.
class QV_API COSClassInfo : public ClassAnswers {
 public:
  explicit COSClassInfo(Name qualifiedName) : qualifiedName_(qualifiedName) {}
  COSClassInfo(COSClassInfo const&) = delete;
  COSClassInfo& operator=(COSClassInfo const&) = delete;
  virtual ~COSClassInfo();

  Name getName() const { return ownName(qualifiedName_); }
  Name getQualifiedName() const { return qualifiedName_; }

  virtual void initializeClass(COSClassBuilder& builder) const = 0;
  /// The host object that was bound to `native` has gone.
  virtual void releaseNativeObject(void* /*native*/) const noexcept {}
  virtual bool isHidden() const { return false; }
  virtual bool isAbstract() const { return false; }
  virtual bool isEnumeration() const { return false; }
  bool isConstructedOnLoad() const { return !isEnumeration(); }

 private:
  Name qualifiedName_;
};

class QV_API COSClass {
 public:
  /// By qualified name. Initialises the class's package if need be. Null when there is no such class.
  static COSClass const* getClass(Name name);

  explicit COSClass(std::unique_ptr<COSClassInfo> info) : info_(std::move(info)) {}

  Name getName() const { return info_->getQualifiedName(); }
  COSClassInfo const& getInfo() const { return *info_; }
  /// What the class itself declares, without what it inherits.
  COSClassBuilder const& getDeclaration() const;

  /// True for the class's own name and those of its superclasses.
  bool isA(Name name) const;

  // Each gives null when there is no such member. Methods and properties are inherited, constructors are not.
  COSMethodInfo const* getConstructor() const;
  COSMethodInfo const* findMethod(Name name) const;
  COSPropInfo const* findProperty(Name name) const;
  COSEnumInfo const* findLiteral(Name name) const;
  COSEnumInfo const* findLiteral(std::int32_t value) const;

 private:
  COSClass const* getSuperclass() const;

  std::unique_ptr<COSClassInfo> info_;
  mutable std::optional<COSClassBuilder> declaration_;
  mutable COSClass const* superclass_ = nullptr;
};

}  // namespace yorb
