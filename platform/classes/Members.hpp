#pragma once

// What a class declares: its methods, its properties and its enumeration literals.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/array/Array.hpp"
#include "platform/classes/Name.hpp"

namespace yorb {

/// One argument or result. Its type word says which half is in use: the word for a logical or an integer scalar, else
/// the array.
struct Slot {
  std::uint64_t word = 0;
  matrix::shared_const_nvarray_ptr array = nullptr;
};

// The bits of the attribute words. A hidden member works like any other; it is only not advertised.
enum MethodAttributes : std::uint32_t {
  Visible = 0,
  Unlocked = 1,
  Hidden = 2,
  Sealed = 4,
  Static = 8,
  Abstract = 16,
  Destructible = 32,
  OverridesAllSignatures = 512,
  /// Keeps a `MethodImpl` from being static.
  Instance = 4096,
};
enum PropertyAttributes : std::uint32_t { VisibleProperty = 0, HiddenProperty = 2048 };

class QV_API COSMemberInfo {
 public:
  /// `owner` is the qualified name of the declaring class.
  COSMemberInfo(Name owner, Name name, std::uint32_t attributes)
      : owner_(owner), name_(name), attributes_(attributes) {}
  COSMemberInfo(COSMemberInfo const&) = delete;
  COSMemberInfo& operator=(COSMemberInfo const&) = delete;
  virtual ~COSMemberInfo();

  Name getOwner() const { return owner_; }
  Name getName() const { return name_; }
  std::uint32_t getAttributes() const { return attributes_; }
  /// A constructor is the method with the name of its class.
  bool isConstructor() const { return name_ == ownName(owner_); }
  /// As an error names the member: "Model.destroy", or "Model" for the constructor.
  std::string getLabel() const;

 protected:
  bool has(std::uint32_t attribute) const { return (attributes_ & attribute) != 0; }

 private:
  Name owner_;
  Name name_;
  std::uint32_t attributes_;
};

/// The type words of a method. The first argument of an instance method is the object.
struct COSMethodSignature {
  Name result;
  std::vector<Name> arguments;
  /// How many arguments may be left out at the end.
  std::size_t optionalArguments = 0;
  /// With spaces between them. Most methods give none.
  Name argumentNames = {};
};

class QV_API COSMethodInfo : public COSMemberInfo {
 public:
  COSMethodInfo(Name owner, Name name, std::uint32_t attributes, COSMethodSignature signature);
  ~COSMethodInfo() override;

  COSMethodSignature const& getMethodSignature() const { return signature_; }
  bool isLocked() const { return !has(Unlocked); }
  bool isVisible() const { return !has(Hidden); }
  bool isSealed() const { return has(Sealed); }
  bool isStatic() const { return has(Static); }
  bool isAbstract() const { return has(Abstract); }
  bool isDestructible() const { return has(Destructible); }
  bool doesMethodOverrideAllSignatures() const { return has(OverridesAllSignatures); }
  bool isInstanceMethod() const { return !isStatic() && !isConstructor(); }

  /// Raises what a call on this object would raise before it looks at any other argument.
  virtual void checkSelf(Slot const& /*object*/) const {}

  /// Runs the method on inputs that fit its signature, and returns the number of its results: 0 or 1. Without an
  /// `output` it runs all the same, and its result is dropped unconverted.
  virtual int callMethod(Slot* output, std::span<Slot const> inputs) const = 0;

 private:
  COSMethodSignature signature_;
};

class QV_API COSPropInfo : public COSMemberInfo {
 public:
  using Getter = Slot (*)(COSPropInfo const& property, Slot const& object);
  using Setter = void (*)(COSPropInfo const& property, Slot const& object, Slot const& value);

  /// A read-only property has no setter.
  COSPropInfo(Name owner, Name name, PropertyAttributes attributes, Name type, Getter getter, Setter setter)
      : COSMemberInfo(owner, name, attributes), type_(type), getter_(getter), setter_(setter) {}

  Name getType() const { return type_; }
  bool isVisible() const { return !has(HiddenProperty); }
  bool isReadOnly() const { return setter_ == nullptr; }
  Slot get(Slot const& object) const { return getter_(*this, object); }
  /// Only for a property that is not read-only, and a value that fits its type.
  void set(Slot const& object, Slot const& value) const { setter_(*this, object, value); }

 private:
  Name type_;
  Getter getter_;
  Setter setter_;
};

/// A literal of an enumeration class.
struct COSEnumInfo {
  Name name;
  std::int32_t value;
};

}  // namespace yorb
