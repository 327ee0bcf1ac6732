/*
 * Publishes a model enumeration as a host class based on int32. Its description adds a
 * constructor, the literals and three hidden accessors, which look the literal's data up in the
 * meta-model by value. Registration then adds conversions, so that the enumeration's type words
 * also accept what the string converter can turn into a literal.
 */
#include "platform/classes/glue/EnumInfo.hpp"

#include "platform/classes/MethodImpl.hpp"
#include "platform/classes/TypeCheck.hpp"
#include "platform/classes/glue/Conversion.hpp"
#include "platform/classes/glue/FromAnyAsStringTypeConverter.hpp"

namespace rk::zero::vi {
namespace {

using yorb::COSClass;
namespace words = yorb::words;

class Ctor final : public yorb::COSMethodInfo {
 public:
  explicit Ctor(yorb::Name owner) : COSMethodInfo(owner, yorb::ownName(owner), yorb::Visible, {owner, {words::any}}) {}

  int callMethod(Slot* output, std::span<Slot const> inputs) const override {
    auto const& given = inputs[0].array;
    // Takes whatever already fits the enumeration's type word, including what its registered
    // conversion accepts.
    auto literal = yorb::toSlot(getOwner(), given);
    // A whole number is matched against the values of the literals, and a match replaces the
    // result above. An unknown number leaves that result as it was.
    if (auto const number = yorb::toSlot(words::int32, given)) {
      auto const* known = COSClass::getClass(getOwner())->findLiteral(Conversion<std::int32_t>::fromHost(*number));
      if (known) literal = slotOf(omCreateBuiltinBasedArrayFromUnderlyingArray(getOwner(), {&known->value, 1}));
    }
    // A null argument ends here too, as toSlot gives nothing for it.
    if (!literal) yorb::reportWrongType(getLabel(), "argument 1", getOwner(), given.get());
    if (output) *output = *literal;
    return 1;
  }
};

// Gives an empty handle when no literal has the value. If several share it, the first in the
// meta-model's order wins.
meta::EnumLiteral findLiteral(meta::Enum const& metaEnum, std::int32_t value) {
  for (auto const& literal : metaEnum->getContents<meta::EnumLiteral>()) {
    if (literal->getValue() == value) return literal;
  }
  return {};
}

// Lets getValue go through the same accessor as the two lookups, which is why it takes a meta-enum
// it does not use.
std::int32_t enumValueIdentity(meta::Enum const&, std::int32_t value) { return value; }

std::u16string enumLiteralName(meta::Enum const& metaEnum, std::int32_t value) {
  auto const literal = findLiteral(metaEnum, value);
  // A value without a literal gives empty text, for example the 0 read from an empty array when no
  // literal is 0.
  return literal ? literal->getName() : u"";
}

std::u16string enumPublicIdentifier(meta::Enum const& metaEnum, std::int32_t value) {
  auto const literal = findLiteral(metaEnum, value);
  // A literal without a public identifier answers with its name.
  return literal ? literal->getPublicId().value_or(literal->getName()) : u"";
}

/// A hidden method of the literals that gives what `body` makes of the literal's value.
template <class Result>
auto accessor(meta::Enum const& metaEnum, yorb::Name name, Result (*body)(meta::Enum const&, std::int32_t)) {
  auto const owner = nameOf(metaEnum);
  // Captures copies of the handle, the name and the function pointer, because the method runs long
  // after this call has returned.
  auto const invoker = [=](std::span<Slot const> inputs) {
    return Conversion<Result>::toHost(body(metaEnum, readEnumValue(inputs[0].array.get(), owner)));
  };
  return std::make_unique<yorb::factory::impl::MethodImpl>(
      owner, name, yorb::Instance | yorb::Hidden, yorb::COSMethodSignature{Conversion<Result>::word(), {owner}},
      invoker);
}

}  // namespace

EnumClassInfo::EnumClassInfo(meta::Enum const& metaEnum) : COSClassInfo(nameOf(metaEnum)), metaEnum_(metaEnum) {}

void EnumClassInfo::initializeClass(yorb::COSClassBuilder& builder) const {
  builder.addSuperclass("int32");
  builder.addMethod(std::make_unique<Ctor>(getQualifiedName()));
  for (auto const& literal : metaEnum_->getContents<meta::EnumLiteral>()) {
    builder.addLiteral({yorb::internName(literal->getName()), literal->getValue()});
  }
  builder.addMethod(accessor(metaEnum_, "getValue", &enumValueIdentity));
  builder.addMethod(accessor(metaEnum_, "getLiteral", &enumLiteralName));
  builder.addMethod(accessor(metaEnum_, "getPublicIdentifier", &enumPublicIdentifier));
}

bool EnumClassInfo::isHidden() const { return metaEnum_->isYorbHidden(); }

void registerEnumClass(yorb::COSPackage* package, std::unique_ptr<EnumClassInfo> info) {
  // Read before the move below, which leaves the pointer null.
  auto const name = info->getQualifiedName();
  package->registerClass(std::move(info));
  // The class can be found only after its registration, and the converters are built on it.
  auto const& type = *package->findClass(yorb::ownName(name));
  // An enumeration "a.Color" gets conversions for "a.Color", "a.Color property" and "a.Color
  // scalar", each with a converter of its own because the repository takes ownership.
  for (auto const* suffix : {"", " property", " scalar"}) {
    yorb::COSTypeRepository::addConversion(words::any, std::string(name) + suffix,
                                           std::make_unique<FromAnyAsStringTypeConverter>(type));
  }
}

}  // namespace rk::zero::vi
