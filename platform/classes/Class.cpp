/*
 * Finds classes by qualified name and their members by plain name. Each lookup goes through
 * `getDeclaration`, which has the class describe itself on first use and keeps the result; methods
 * and properties not found there are sought in the superclass.
 */
#include "platform/classes/Class.hpp"

#include <algorithm>

#include "platform/classes/Package.hpp"

namespace yorb {
namespace {

template <class Member>
Member const* named(std::vector<std::unique_ptr<Member>> const& members, Name name) {
  auto const found = std::find_if(members.begin(), members.end(), [&](auto& each) { return each->getName() == name; });
  return found == members.end() ? nullptr : found->get();
}

// Takes the field to compare as a parameter, so one search serves names and values. The first
// match wins.
template <class Field>
COSEnumInfo const* with(std::vector<COSEnumInfo> const& literals, Field COSEnumInfo::*field, Field wanted) {
  auto const found = std::find_if(literals.begin(), literals.end(), [&](auto& each) { return each.*field == wanted; });
  return found == literals.end() ? nullptr : &*found;
}

}  // namespace

void COSClassBuilder::addMethod(std::unique_ptr<COSMethodInfo> method) { methods_.push_back(std::move(method)); }

void COSClassBuilder::addProperty(std::unique_ptr<COSPropInfo> property) { properties_.push_back(std::move(property)); }

COSClassInfo::~COSClassInfo() = default;

COSClass const* COSClass::getClass(Name name) {
  auto* const package = COSPackage::getPackage(parentName(name));
  return package ? package->findClass(ownName(name)) : nullptr;
}

COSClassBuilder const& COSClass::getDeclaration() const {
  if (!declaration_) {
    COSClassBuilder builder;
    info_->initializeClass(builder);
    superclass_ = getClass(builder.superclass());
    // Stored last, so a declaration that throws is tried afresh next time. Until this line the
    // class counts as undeclared, and `initializeClass` would be entered again if it asked for a
    // member of its own class.
    declaration_ = std::move(builder);
  }
  return *declaration_;
}

COSClass const* COSClass::getSuperclass() const {
  // Called for its effect: `superclass_` is null until the class is declared.
  getDeclaration();
  return superclass_;
}

bool COSClass::isA(Name name) const { return name == getName() || (getSuperclass() && getSuperclass()->isA(name)); }

COSMethodInfo const* COSClass::getConstructor() const { return named(getDeclaration().methods(), info_->getName()); }

COSMethodInfo const* COSClass::findMethod(Name name) const {
  // An own constructor of this name ends the search with null, even if a superclass has a method
  // so named.
  if (auto const* own = named(getDeclaration().methods(), name)) return own->isConstructor() ? nullptr : own;
  return getSuperclass() ? getSuperclass()->findMethod(name) : nullptr;
}

COSPropInfo const* COSClass::findProperty(Name name) const {
  if (auto const* own = named(getDeclaration().properties(), name)) return own;
  return getSuperclass() ? getSuperclass()->findProperty(name) : nullptr;
}

COSEnumInfo const* COSClass::findLiteral(Name name) const {
  return with(getDeclaration().literals(), &COSEnumInfo::name, name);
}

COSEnumInfo const* COSClass::findLiteral(std::int32_t value) const {
  return with(getDeclaration().literals(), &COSEnumInfo::value, value);
}

}  // namespace yorb
