/*
 * Shows native collections to the host as objects of five concrete classes under one abstract
 * base. Announcing a collection picks the class from its kind and binds it with its owner as the
 * holder; releasing the host object withdraws that binding. In between, the methods read the
 * native collection at each call. They branch on whether it holds elements, which become host
 * objects, or plain values, which go through the marshaler of the collection's type.
 */
#include "platform/classes/glue/CollectionObject.hpp"

#include "platform/classes/Dispatch.hpp"
#include "platform/classes/glue/MetaMarshalerRegistry.hpp"
#include "platform/classes/glue/Method.hpp"

namespace rk::zero::vi {
namespace {

using Collection = AbstractOwnedCollection;
using matrix::unique_nvarray_ptr;

constexpr yorb::Name collectionClass = "rk.zero.Collection";
constexpr yorb::Name sequenceClass = "rk.zero.Sequence";
constexpr yorb::Name mapClass = "rk.zero.Map";
constexpr yorb::Name primitiveSequenceClass = "rk.zero.PrimitiveSequence";

// Null for a collection of plain values; the other functions use this as their test of the two
// kinds.
ReferenceCollection const* ofElements(Collection const& collection) {
  return dynamic_cast<ReferenceCollection const*>(&collection);
}

/// For a collection that is not one of elements.
AbstractPrimitiveCollection const& ofValues(Collection const& collection) {
  // The reference cast throws std::bad_cast on a mismatch, so callers test with ofElements first.
  return dynamic_cast<AbstractPrimitiveCollection const&>(collection);
}

// Only for a map; another kind makes the cast throw std::bad_cast.
GenericMapInterface const& asMap(ReferenceCollection const& map) {
  return dynamic_cast<GenericMapInterface const&>(*map.getGenericInterface());
}

yorb::Name classOf(Collection const& collection) {
  if (auto const* elements = ofElements(collection)) {
    auto const* generic = elements->getGenericInterface();
    // What is neither a sequence nor a map counts as a set.
    return generic->isSequenceInterface() ? sequenceClass : generic->isMapInterface() ? mapClass : setClass;
  }
  bool const isSequence = ofValues(collection).getKind() == AbstractPrimitiveCollection::Kind::Sequence;
  return isSequence ? primitiveSequenceClass : primitiveSetClass;
}

ValueMarshaler const& marshalerOf(meta::Type const& type) {
  return MetaMarshalerRegistry::getInstance().getPropertyMarshaler(type);
}

unique_nvarray_ptr toHost(ModelElement const& element) {
  return omCreateYORBScalar(nameOf<ModelElement>(), announce(element));
}

// A collection of elements shows its values: a proxy that stays one is not a value, and `values` leaves it out too.

std::uint64_t size(Collection const& collection) {
  auto const* elements = ofElements(collection);
  return elements ? elements->valueCount() : ofValues(collection).size();
}

// Only sequences offer access by index. For other kinds the index is a place in the list of all
// values.
Value entryOf(AbstractPrimitiveCollection const& values, std::size_t index) {
  if (auto const* sequence = dynamic_cast<GenericPrimitiveSequenceInterface const*>(values.getGenericInterface())) {
    return sequence->genericAt(index);
  }
  return values.getAllValues().at(index);
}

unique_nvarray_ptr at(Collection const& collection, std::uint64_t index) {
  // The index counts from zero: with three entries 0 to 2 pass and 3 is refused, and an empty
  // collection refuses every index.
  if (index >= size(collection)) reportInvalidValue();
  if (auto const* elements = ofElements(collection)) return toHost(elements->valueAt(index));
  return marshalerOf(collection.getCollectionType()).valueToHost(entryOf(ofValues(collection), index));
}

unique_nvarray_ptr values(Collection const& collection) {
  auto const* elements = ofElements(collection);
  if (!elements) return marshalerOf(collection.getCollectionType()).fromCollection(ofValues(collection));
  matrix::Cells cells;
  for (auto const& element : elements->getAllValues()) cells.push_back(matrix::share(toHost(element)));
  return matrix::create(std::move(cells));
}

unique_nvarray_ptr keys(ReferenceCollection const& map) {
  return marshalerOf(asMap(map).getQualifierType()).fromValueVector(asMap(map).genericKeys());
}

unique_nvarray_ptr get(ReferenceCollection const& map, std::u16string const& key) {
  // The key arrives as text whatever the map's qualifier type is, so that type's marshaler first
  // makes a typed value of it. The temporary array lives until the end of this statement, long
  // enough for the conversion.
  auto const typedKey = marshalerOf(asMap(map).getQualifierType()).hostToValue(matrix::create(key).get());
  return omCreateYORBScalar(nameOf(map.getCollectionType()), announce(asMap(map).genericGet(typedKey)));
}

class CollectionInfo final : public yorb::COSClassInfo {
 public:
  using COSClassInfo::COSClassInfo;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    using Size = Method<"size", &size, Hidden>;
    using At = Method<"at", &at, Hidden>;
    // Stops the build if either method is renamed apart from the names that the class system
    // declares for length and entry access.
    static_assert(Size::name == yorb::lengthMethod && At::name == yorb::entryMethod);

    auto const name = getQualifiedName();
    // The base class takes the shared members and returns here, so it does not become its own
    // superclass.
    if (isAbstract()) return builder.addMembers<Size, At, Method<"values", &values>>(name);
    builder.addSuperclass(collectionClass);
    // Both methods cast to the map interface, which would throw for the other classes.
    if (name == mapClass) builder.addMembers<Method<"keys", &keys>, Method<"get", &get>>(name);
  }

  void releaseNativeObject(void* native) const noexcept override {
    // The owner is the same holder that announce passed in, so the reference dropped is the one
    // taken there. The cast fits because announce stored a pointer of exactly this type.
    withdraw(native, *static_cast<Collection*>(native)->getOwner());
  }

  bool isAbstract() const override { return getQualifiedName() == collectionClass; }
};

}  // namespace

yorb::COSInterfacePtr announce(Collection const& collection) {
  // The owner is the holder of the binding, so a collection without one cannot be announced.
  if (!collection.getOwner()) reportInvalidValue();
  return announce(const_cast<Collection*>(&collection), classOf(collection), *collection.getOwner());
}

void registerCollectionClasses(yorb::COSPackage* package) {
  for (auto const name :
       {collectionClass, setClass, sequenceClass, mapClass, primitiveSetClass, primitiveSequenceClass}) {
    package->registerClass(std::make_unique<CollectionInfo>(name));
  }
}

}  // namespace rk::zero::vi
