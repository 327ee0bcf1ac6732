#include "platform/classes/glue/EnumInfo.hpp"

#include "platform/classes/TypeCheck.hpp"
#include "platform/classes/TypeRepository.hpp"
#include "platform/classes/glue/Conversion.hpp"
#include "platform/foundation/Text.hpp"

namespace rk::zero::vi {
namespace {

using yorb::COSClass;
namespace words = yorb::words;

/// Takes literals of the enumeration, their names, and cell arrays of either.
class FromAnyAsStringTypeConverter final : public yorb::COSTypeConverter {
 public:
  explicit FromAnyAsStringTypeConverter(COSClass const& type) : type_(type) {}

  matrix::unique_nvarray_ptr convert(nvArray_tag const& value) const override {
    std::vector<std::int32_t> values;
    if (auto const* cells = value.as<matrix::Cells>()) {
      for (auto const& cell : *cells) {
        if (!cell || !append(*cell, values)) return nullptr;
      }
    } else if (!append(value, values)) {
      return nullptr;
    }
    return omCreateBuiltinBasedArrayFromUnderlyingArray(type_.getName(), values);
  }

 private:
  bool append(nvArray_tag const& value, std::vector<std::int32_t>& values) const {
    if (auto const* name = value.as<std::u16string>()) {
      auto const* literal = type_.findLiteral(fl::i18n::to_string(*name));
      if (literal) values.push_back(literal->value);
      return literal != nullptr;
    }
    for (auto const each : omGetUnderlyingArray(&value, type_.getName())) values.push_back(each);
    return omGetClass(&value) == &type_;
  }

  COSClass const& type_;
};

class Ctor final : public yorb::COSMethodInfo {
 public:
  explicit Ctor(yorb::Name owner) : COSMethodInfo(owner, yorb::ownName(owner), yorb::Visible, {owner, {words::any}}) {}

  int callMethod(Slot* output, std::span<Slot const> inputs) const override {
    auto const& given = inputs[0].array;
    auto literal = yorb::toSlot(getOwner(), given);
    if (auto const number = yorb::toSlot(words::int32, given)) {
      auto const* known = COSClass::getClass(getOwner())->findLiteral(Conversion<std::int32_t>::fromHost(*number));
      if (known) literal = slotOf(omCreateBuiltinBasedArrayFromUnderlyingArray(getOwner(), {&known->value, 1}));
    }
    if (!literal) yorb::reportWrongType(getLabel(), "argument 1", getOwner(), given.get());
    if (output) *output = *literal;
    return 1;
  }
};

template <class Result>
class Accessor final : public yorb::COSMethodInfo {
 public:
  using Body = Result (*)(meta::Enum const& metaEnum, std::int32_t value);

  Accessor(meta::Enum const& metaEnum, yorb::Name name, Body body)
      : COSMethodInfo(nameOf(metaEnum), name, yorb::Hidden, {Conversion<Result>::word(), {nameOf(metaEnum)}}),
        metaEnum_(metaEnum),
        body_(body) {}

  int callMethod(Slot* output, std::span<Slot const> inputs) const override {
    if (output)
      *output = Conversion<Result>::toHost(body_(metaEnum_, readEnumValue(inputs[0].array.get(), getOwner())));
    return 1;
  }

 private:
  meta::Enum metaEnum_;
  Body body_;
};

meta::EnumLiteral findLiteral(meta::Enum const& metaEnum, std::int32_t value) {
  for (auto const& literal : metaEnum->getContents<meta::EnumLiteral>()) {
    if (literal->getValue() == value) return literal;
  }
  return {};
}

std::int32_t enumValueIdentity(meta::Enum const&, std::int32_t value) { return value; }

std::u16string enumLiteralName(meta::Enum const& metaEnum, std::int32_t value) {
  auto const literal = findLiteral(metaEnum, value);
  return literal ? literal->getName() : u"";
}

std::u16string enumPublicIdentifier(meta::Enum const& metaEnum, std::int32_t value) {
  auto const literal = findLiteral(metaEnum, value);
  return literal ? literal->getPublicId().value_or(literal->getName()) : u"";
}

}  // namespace

EnumClassInfo::EnumClassInfo(meta::Enum const& metaEnum) : COSClassInfo(nameOf(metaEnum)), metaEnum_(metaEnum) {}

void EnumClassInfo::initializeClass(yorb::COSClassBuilder& builder) const {
  builder.addSuperclass("int32");
  builder.addMember(std::make_unique<Ctor>(getQualifiedName()));
  for (auto const& literal : metaEnum_->getContents<meta::EnumLiteral>()) {
    builder.addLiteral({yorb::internName(literal->getName()), literal->getValue()});
  }
  builder.addMember(std::make_unique<Accessor<std::int32_t>>(metaEnum_, "getValue", &enumValueIdentity));
  builder.addMember(std::make_unique<Accessor<std::u16string>>(metaEnum_, "getLiteral", &enumLiteralName));
  builder.addMember(
      std::make_unique<Accessor<std::u16string>>(metaEnum_, "getPublicIdentifier", &enumPublicIdentifier));
}

bool EnumClassInfo::isHidden() const { return metaEnum_->isYorbHidden(); }

void registerEnumClass(yorb::COSPackage* package, std::unique_ptr<EnumClassInfo> info) {
  auto const name = info->getQualifiedName();
  package->registerClass(std::move(info));
  auto const& type = *package->findClass(yorb::ownName(name));
  for (auto const* suffix : {"", " property", " scalar"}) {
    yorb::COSTypeRepository::addConversion(words::any, std::string(name) + suffix,
                                           std::make_unique<FromAnyAsStringTypeConverter>(type));
  }
}

}  // namespace rk::zero::vi
