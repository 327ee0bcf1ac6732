// Every model class against its metamodel, through reflection alone.

#include <gmock/gmock.h>

#include "platform/foundation/Uuid.hpp"
#include "platform/model/AbstractPrimitiveCollection.hpp"
#include "platform/model/ReferenceCollection.hpp"
#include "platform/model/meta/PropertySerializer.hpp"
#include "tests/metamodel/Metamodel.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/Raises.hpp"

namespace tests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Tells properties that hold elements from those with a primitive or enumeration value: the cast
// to a class comes back empty for every other kind of type.
bool holdsElements(meta::Property const& property) {
  return static_cast<bool>(element_cast<meta::Class>(property->getType()));
}
bool isSingle(meta::Property const& property) { return property->getValueFlags() == ValueFlags::Single; }

/// The value of a primitive type or an enumeration that the text gives; without a text, that type's zero.
Value parse(meta::Type const& type, std::optional<std::u16string> const& text) {
  // The lookup gives null for a type that has no serializer, and such types fall through to the
  // comparisons by name below. The empty format is the one that reads an enumeration literal by
  // its name.
  if (auto const* serializer = meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(type, "")) {
    return text ? serializer->parseValue(*text, type) : serializer->createDefaultValue(type);
  }
  auto const& name = type->getName();
  // An absent text becomes "0", which reads as false for a Boolean and as 0 for the two integer
  // types. A UUID cannot be parsed from "0", so its branch looks at the optional itself, and the
  // last line falls back to an empty text instead.
  auto const narrow = fl::i18n::to_string(text.value_or(u"0"));
  if (name == u"Boolean") return Value::create(narrow == "true");
  if (name == u"Integer64") return Value::create<std::int64_t>(std::stoll(narrow));
  if (name == u"UInteger64") return Value::create<std::uint64_t>(std::stoull(narrow));
  if (name == u"UUID") return Value::create(text ? foundation::parseUuid(narrow).value() : Uuid{});
  return Value::create(type, text.value_or(u""));
}

/// A value of the type that is the default of no property.
Value sampleOf(meta::Type const& type, Model const& model) {
  // Every call creates a new element, so two samples of a class are never the same one.
  if (element_cast<meta::Class>(type)) return Value::create(instanceOf(type, model));
  if (auto const enumeration = element_cast<meta::Enum>(type)) {
    // The last literal, given by name because parse uses the default format. It has to differ from
    // the zero value, which the collection test pairs with it.
    return parse(type, all<meta::EnumLiteral>(enumeration).back()->getName());
  }
  // An array has to be built directly, because its serializer makes an empty array of a text.
  if (type == members().SharedConstNvarrayPtrType) return Value::create(type, real(7));
  if (type->getName() == u"UUID") return Value::create(foundation::randomUuid());
  return parse(type, type->getName() == u"Boolean" ? u"true" : u"7");
}

std::vector<Value> entriesOf(AbstractOwnedCollection const& collection) {
  // Primitive collections hand out values as they are, while elements from a reference collection
  // are wrapped, so that callers can compare both kinds alike. A collection of neither kind ends
  // in std::bad_cast from the reference cast.
  if (auto const* values = dynamic_cast<AbstractPrimitiveCollection const*>(&collection)) return values->getAllValues();
  std::vector<Value> entries;
  for (auto const& element : dynamic_cast<ReferenceCollection const&>(collection).getAllValues()) {
    entries.push_back(Value::create(element));
  }
  return entries;
}

void add(AbstractOwnedCollection& collection, Value const& entry) {
  // The same split as in entriesOf: the value goes in unchanged, or the element is taken out of it
  // first.
  if (auto* values = dynamic_cast<AbstractPrimitiveCollection*>(&collection)) return values->genericAdd(entry);
  dynamic_cast<ReferenceCollection&>(collection).genericAdd(entry.getValue<ModelElement>());
}

/// What the property holds, whatever its kind.
std::vector<Value> read(ModelElement const& element, meta::Property const& property) {
  // Private access, so that properties without a public accessor can be read too.
  auto const value = element->getPropertyValue(property, Tag::PRIVATE_ACCESS);
  if (value.getCollection()) return entriesOf(*value.getCollection());
  // An unset reference reads as an empty list, just like an empty collection. A primitive that is
  // zero or empty still counts as one entry, which the test of the defaults relies on.
  if (holdsElements(property) && !value.getValue<ModelElement>()) return {};
  return {value};
}

/// Sets a single property, or adds to a collection.
void write(ModelElement const& element, meta::Property const& property, Value const& value) {
  if (isSingle(property)) return element->setPropertyValue(property, value, Tag::PRIVATE_ACCESS);
  // A collection is not set as a whole. The value read from the property refers to the element's
  // own collection, so adding to it changes the element.
  add(*element->getPropertyValue(property, Tag::PRIVATE_ACCESS).getCollection(), value);
}

class ModelClasses : public testing::Test {
 protected:
  /// Each time with a new element of the property's class.
  void forEachProperty(auto const& check) {
    for (auto const& property : all<meta::Property>()) {
      SCOPED_TRACE(nameOf(property));
      // A return or a failed ASSERT inside the check ends it for this property only, and the loop
      // goes on with the next one.
      check(instanceOf(property->getOwningType(), model), property);
    }
  }

  Model model = Model::create();
};

TEST_F(ModelClasses, ElementsKnowTheirClassAndItsPropertiesByIndex) {
  for (auto const& type : all<meta::Class>()) {
    if (type->isAbstract()) continue;
    SCOPED_TRACE(nameOf(type));
    auto const element = instanceOf(type, model);
    EXPECT_EQ(element->getMetaClass(), type);
    EXPECT_EQ(element->getModel(), model);

    std::size_t index = 0;
    // Indexes start at 1, so 0 finds nothing. For a class with three properties, 1 to 3 find them
    // in order and 4 is again past the end.
    EXPECT_FALSE(element->getPropertyByIndex(index));
    for (auto const& property : type->getProperties()) {
      EXPECT_EQ(property->getIndex(), ++index);
      EXPECT_EQ(element->getPropertyByIndex(index), property);
    }
    EXPECT_FALSE(element->getPropertyByIndex(index + 1));
  }
}

TEST_F(ModelClasses, NewElementsHaveTheDeclaredDefaults) {
  forEachProperty([](ModelElement const& element, meta::Property const& property) {
    // Only a single primitive or enumeration property has a value from the start, even where that
    // value is the zero. References and collections report none until something is put in.
    bool const attribute = isSingle(property) && !holdsElements(property);
    EXPECT_EQ(element->hasPropertyValue(property, Tag::PRIVATE_ACCESS), attribute);
    if (attribute) {
      // A property that declares no default passes an empty optional, for which parse gives the
      // zero of the type.
      EXPECT_THAT(read(element, property), ElementsAre(parse(property->getType(), property->getDefaultValue())));
    } else {
      EXPECT_THAT(read(element, property), IsEmpty());
    }
  });
}

TEST_F(ModelClasses, AChangeThroughReflectionIsUndoneByAnAbandonedTransaction) {
  forEachProperty([&](ModelElement const& element, meta::Property const& property) {
    if (property->isReadOnly()) return;
    // Created before the transaction opens, so that abandoning it does not take the child away and
    // its container can still be checked afterwards.
    auto const sample = sampleOf(property->getType(), model);
    auto const child = holdsElements(property) ? sample.getValue<ModelElement>() : ModelElement();
    auto const before = read(element, property);
    {
      // Nothing commits this transaction, so the end of the block abandons it and takes the write
      // back.
      auto const abandoned = model->beginTransaction();
      write(element, property, sample);
      EXPECT_THAT(read(element, property), ElementsAre(sample));
      // Only a composite property makes the element the container of the child. For a primitive
      // the child is empty and both sides are false.
      EXPECT_EQ(child && child->container() == element, property->isComposite());
    }
    EXPECT_EQ(read(element, property), before);
    EXPECT_FALSE(child && child->container());
  });
}

TEST_F(ModelClasses, AnAbandonedDestructionRestoresEveryProperty) {
  forEachProperty([&](ModelElement const& element, meta::Property const& property) {
    if (property->isReadOnly() || element->staysUntilDestroyed()) return;
    auto const sample = sampleOf(property->getType(), model);
    auto const child = holdsElements(property) ? sample.getValue<ModelElement>() : ModelElement();
    if (child && child->staysUntilDestroyed() && property->isComposite()) return;
    // Written before the transaction begins, so the sample belongs to the state that the abandoned
    // destruction has to bring back.
    write(element, property, sample);
    {
      auto const abandoned = model->beginTransaction();
      element->destroy();
      // A handle turns false once its element is destroyed. Destroying the owner takes a composite
      // child with it, while a child that is merely referenced survives. For a primitive both
      // sides are false.
      EXPECT_EQ(static_cast<bool>(child), holdsElements(property) && !property->isComposite());
    }
    // The handle has to be valid again before the property is read through it, hence ASSERT.
    ASSERT_TRUE(element);
    EXPECT_THAT(read(element, property), ElementsAre(sample));
  });
}

TEST_F(ModelClasses, ReflectionKeepsToTheDeclaredAccessAndType) {
  forEachProperty([&](ModelElement const& element, meta::Property const& property) {
    // "nothing" is what the macro expects when the call is to raise no message.
    EXPECT_RAISES(property->isPublicAccessor() ? "nothing" : "InvalidValue",
                  element->getPropertyValue(property, Tag::PUBLIC_ACCESS));
    if (!isSingle(property)) return;

    auto const before = read(element, property);
    auto const sample = sampleOf(property->getType(), model);
    if (property->isReadOnly()) {
      // write uses private access, so even that does not get past a read-only property.
      EXPECT_RAISES("CannotSetReadOnlyProperty", write(element, property, sample));
    } else {
      // An element of UtilClass serves as the wrong type for each property, so no single property
      // may be declared with that class.
      EXPECT_RAISES("CannotCastIncompatibleTypes", write(element, property, sampleOf(members().UtilClass, model)));
    }
    if (!property->isPublicMutator()) {
      EXPECT_RAISES("InvalidValue", element->setPropertyValue(property, sample, Tag::PUBLIC_ACCESS));
    }
    // None of the refused writes may have left a trace.
    EXPECT_EQ(read(element, property), before);
  });
}

TEST_F(ModelClasses, BuildersTakeEveryProperty) {
  for (auto const& property : all<meta::Property>()) {
    SCOPED_TRACE(nameOf(property));
    auto const builder = element_cast<meta::Class>(property->getOwningType())->instantiateBuilder(model);
    if (property->isComposite()) {
      // A composite property is given a builder for the child instead of a finished element, and
      // create then makes both. The child is unknown until then, so it is looked up as the only
      // content of its owner.
      builder->setOrAdd(property, element_cast<meta::Class>(property->getType())->instantiateBuilder(model));
      auto const element = builder->create();
      ASSERT_EQ(element->getContents().size(), 1U);
      EXPECT_THAT(read(element, property), ElementsAre(Value::create(element->getContents()[0])));
    } else {
      auto const sample = sampleOf(property->getType(), model);
      builder->setOrAdd(property, sample);
      EXPECT_THAT(read(builder->create(), property), ElementsAre(sample));
    }
  }
}

TEST_F(ModelClasses, AMapFindsAnElementUnderItsDeclaredKey) {
  forEachProperty([&](ModelElement const& element, meta::Property const& property) {
    auto const& key = property->getQualifiedBy();
    if (!key) return;
    auto const keyValue = sampleOf(key->getType(), model);
    auto const builder = element_cast<meta::Class>(property->getType())->instantiateBuilder(model);
    // The key is set before the entry is created and added, because the map files the entry under
    // the key it has.
    builder->setOrAdd(key, keyValue);
    auto const entry = builder->create();
    write(element, property, Value::create(entry));

    // The Value is gone after this line, but the collection belongs to the element, so the pointer
    // stays usable.
    auto const* map = element->getPropertyValue(property, Tag::PRIVATE_ACCESS).getCollection();
    auto const* generic = dynamic_cast<ReferenceCollection const&>(*map).getGenericInterface();
    EXPECT_EQ(dynamic_cast<GenericMapInterface const&>(*generic).genericGet(keyValue), entry);
  });
}

TEST_F(ModelClasses, CollectionFactoriesFollowThePropertysOrderAndUniqueness) {
  // Declared before the transaction and therefore destroyed after it, so the metamodel is still
  // open for editing while the temporary property is taken back.
  meta::MetaRegistry::Editing const editing;
  auto const abandoned = registry().getMetaModel()->beginTransaction();
  auto const property = meta::Property::create(registry().getMetaModel());
  auto const owner = instanceOf(members().UtilClass, model);

  for (auto const& type : all<meta::Type>()) {
    auto const factory = type->getRegistration().collectionFactory;
    if (!factory) continue;
    SCOPED_TRACE(nameOf(type));
    property->setType(type);
    auto const a = sampleOf(type, model);
    // A second sample of an enumeration would be its last literal again, so the zero value stands
    // in as the other entry.
    auto const b = element_cast<meta::Enum>(type) ? parse(type, std::nullopt) : sampleOf(type, model);

    auto const filled = [&](bool ordered, bool unique) {
      property->setIsOrdered(ordered);
      property->setIsUnique(unique);
      // The factory is called after both flags are set, since it picks the kind of collection from
      // the property. It returns a raw pointer that the caller owns.
      std::unique_ptr<AbstractOwnedCollection> const collection(factory(owner, property));
      EXPECT_EQ(collection->getOwner(), owner.get());
      EXPECT_EQ(collection->getCollectionType(), type);
      // The repeated entry tells the kinds apart: a, b, a stays three entries when ordered and not
      // unique, and becomes a, b when ordered and unique. An unordered collection drops the repeat
      // even though the property is not marked unique.
      for (auto const& entry : {a, b, a}) add(*collection, entry);
      return entriesOf(*collection);
    };
    EXPECT_THAT(filled(true, false), ElementsAre(a, b, a));
    EXPECT_THAT(filled(true, true), ElementsAre(a, b));
    EXPECT_THAT(filled(false, false), UnorderedElementsAre(a, b));
  }
}

}  // namespace
}  // namespace tests
