/*
 * Checks the metamodel as the registry holds it: packages, names, identifiers, type registrations,
 * property flags, access, and the shape and invokers of operations. The tests collect elements
 * with all<X>(), which walks the tree from the registered root, and hold them against general
 * rules, then against chosen members of Meta. They only read, so they do not depend on their
 * order. The totals and name lists are fixed here and have to follow changes to the metamodel.
 */
#include <algorithm>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "platform/foundation/Uuid.hpp"
#include "tests/metamodel/Metamodel.hpp"

namespace tests {
namespace {

using testing::ElementsAre;

// The upper bound of arguments and results that take any number of values.
constexpr auto unbounded = meta::TypedElement::Impl::unbounded;

TEST(Metamodel, PackagesNestUnderTheRegisteredRoot) {
  auto const root = registeredRoot();
  EXPECT_EQ(root, members().rootPackage);
  // A name-based identifier is computed from text, so it comes out the same in every build as long
  // as that text stays the same.
  EXPECT_EQ(foundation::toText(root->getUuid()), "fad3c617-d4f5-3896-83d5-c6d18b0a2249");
  EXPECT_THAT(root->getImportedPackageURIs(),
              ElementsAre(Meta::schemaUri(u"/rk0/qv_data_adapter/K7741p"), Meta::schemaUri(u"/rk0/meta/19700101")));
  // A package that is imported has to be registered as a root itself.
  for (auto const& uri : root->getImportedPackageURIs()) EXPECT_TRUE(registry().getRootPackages().contains(uri));

  std::vector<std::string> names;
  for (auto const& package : all<meta::Package>()) {
    names.push_back(nameOf(package));
    // The root has its own URI and a nested package appends its dotted name, as in rootUri() +
    // "/qv.data".
    EXPECT_EQ(package->getUri(), package == root ? rootUri() : rootUri() + u'/' + package->getDottedName());
  }
  // An owner comes before its contents, and the dotted name of the root is empty.
  EXPECT_THAT(names, ElementsAre("", "qv", "qv.data", "qv.data.srccache", "qv.data.srccache.cachemgr",
                                 "qv.data.srccache.cachemgr.eviction", "qv.data.srcref"));
  EXPECT_TRUE(registry().getMetaModel()->isFrozen());
}

TEST(Metamodel, EveryElementHasItsOwnNameAndVersion3Identifier) {
  std::map<std::u16string, int> counts;
  std::set<Uuid> identifiers;
  std::set<std::string> names;
  for (auto const& element : all<meta::NamedElement>()) {
    SCOPED_TRACE(nameOf(element));
    ++counts[element->getMetaClass()->getName()];
    // insert reports false in `second` for a duplicate, so a repeated name or identifier fails at
    // the element that repeats it.
    EXPECT_TRUE(names.insert(nameOf(element)).second);
    EXPECT_TRUE(identifiers.insert(element->getUuid()).second);
    EXPECT_EQ(element->getUuid().version(), Uuid::version_name_based_md5);
    EXPECT_EQ(element->getUuid().variant(), Uuid::variant_rfc_4122);
  }
  // These kinds add up to 277 elements, which therefore have 277 different names and identifiers.
  EXPECT_EQ(counts, (decltype(counts){{u"Package", 7},
                                      {u"Class", 19},
                                      {u"Property", 39},
                                      {u"Operation", 84},
                                      {u"Argument", 113},
                                      {u"Enum", 3},
                                      {u"EnumLiteral", 9},
                                      {u"PrimitiveType", 3}}));
}

TEST(Metamodel, TypesAreRegisteredWithWhatTheirKindNeeds) {
  for (auto const& type : all<meta::Type>()) {
    SCOPED_TRACE(nameOf(type));
    auto const& registration = type->getRegistration();
    auto const asClass = element_cast<meta::Class>(type);
    auto const asEnum = element_cast<meta::Enum>(type);
    bool const primitive = !asClass && !asEnum;

    EXPECT_EQ(registry().getType(type->getDottedName()), type);
    // Classes and enums have a collection factory, primitive types have none.
    EXPECT_EQ(registration.collectionFactory == nullptr, primitive);
    // An abstract class has no builder factory, which is why instanceOf turns to a subclass for
    // it.
    EXPECT_EQ(registration.builderFactory != nullptr, asClass && !asClass->isAbstract());
    // The registration identifies a type in one of two ways: classes and enums by dotted name,
    // primitive types by runtime name. The other field stays empty.
    EXPECT_EQ(registration.dottedName, primitive ? "" : nameOf(type));
    EXPECT_EQ(registration.runtimeName.empty(), !primitive);
    // An enum has three serializers and one particular primitive type has one; other types have
    // none.
    EXPECT_EQ(registration.serializers.size(), asEnum ? 3U : type == members().SharedConstNvarrayPtrType ? 1U : 0U);
    EXPECT_TRUE(!asClass || asClass->conformsTo(ModelElement::metaClass()));
    EXPECT_TRUE(!asEnum || (asEnum->isYorbHidden() && asEnum->getUnderlyingType()->getName() == u"Integer"));
  }

  auto const& m = members();
  EXPECT_EQ(m.CacheStatusEnum->getRegistration().nativeName, "qv::data::srccache::cachemgr::CacheStatus");
  EXPECT_EQ(m.ReferenceManagerClass->getRegistration().nativeName, "qv::data::srcref::ReferenceManager");
  EXPECT_EQ(m.WorkspacePtrType->getRegistration().nativeName, "inWorkSpacePointer");
  EXPECT_EQ(m.qvsvDiagnosticType->getRegistration().runtimeName, "P18qvsvDiagnosticImpl");
}

TEST(Metamodel, PropertyFlagsFollowFromValueKindAndClass) {
  for (auto const& property : all<meta::Property>()) {
    SCOPED_TRACE(nameOf(property));
    auto const kind = property->getValueFlags();
    ASSERT_TRUE(property->getType());
    // Together with the next line this gives four combinations: Single is ordered and unique,
    // Sequence only ordered, Set only unique, and Map neither.
    EXPECT_EQ(property->isOrdered(), kind == ValueFlags::Single || kind == ValueFlags::Sequence);
    EXPECT_EQ(property->isUnique(), kind == ValueFlags::Single || kind == ValueFlags::Set);
    EXPECT_EQ(property->isYorbHidden(), property->getOwningType()->isYorbHidden());
    // Read-only and transient go together: a property has both flags or neither.
    EXPECT_EQ(property->isTransient(), property->isReadOnly());
    EXPECT_TRUE(property->isQualificationUnique());

    auto const& key = property->getQualifiedBy();
    // A map, and no other kind, names the property that serves as its key. That property belongs
    // to the class of the mapped elements, not to the class that owns the map.
    EXPECT_EQ(static_cast<bool>(key), kind == ValueFlags::Map);
    EXPECT_TRUE(!key || key->getOwningType() == property->getType());
  }
}

TEST(Metamodel, DeclaredAccessReachesTheElements) {
  std::vector<std::u16string> visible;
  for (auto const& type : all<meta::Class>()) {
    if (!type->isYorbHidden()) visible.push_back(type->getName());
  }
  // The remaining 15 of the 19 classes are hidden. The order is that of the tree, so
  // IEvictionPolicy from the innermost package comes last.
  EXPECT_THAT(visible, ElementsAre(u"CacheConnection", u"DataDefinition", u"Util", u"IEvictionPolicy"));

  // Public accessor, public mutator, read-only, in this order.
  auto const access = [](meta::Property const& property) {
    return std::tuple(property->isPublicAccessor(), property->isPublicMutator(), property->isReadOnly());
  };
  auto const& m = members();
  EXPECT_EQ(access(m.DataDefinition_name), std::tuple(true, true, false));
  EXPECT_EQ(access(m.DataSourceInfo_srcName), std::tuple(true, false, false));
  EXPECT_EQ(access(m.CacheConnection_cacheMgr), std::tuple(false, false, false));
  // A property can be read-only although its mutator is public, so the flags have to be checked
  // separately.
  EXPECT_EQ(access(m.SourceConsumerPair_source), std::tuple(true, true, true));
  EXPECT_TRUE(m.CacheConnection_saveChanges->isPublic());
  EXPECT_FALSE(m.CacheConnection_computeClosure->isPublic());
}

TEST(Metamodel, OperationsHaveTheirKindsAndMultiplicities) {
  // Type, lower bound, upper bound and whether ordered; it serves arguments and operations alike,
  // the latter describing their result.
  auto const shape = [](meta::TypedElement const& element) {
    return std::tuple(element->getType(), element->getLower(), element->getUpper(), element->isOrdered());
  };
  auto const& m = members();
  auto const& query = m.CacheConnection_getDataByNameFromSources;
  EXPECT_THAT(query->getArguments(), ElementsAre(m.CacheConnection_getDataByNameFromSources_varName,
                                                 m.CacheConnection_getDataByNameFromSources_inSources,
                                                 m.CacheConnection_getDataByNameFromSources_mdl));
  EXPECT_EQ(shape(query->getArguments()[0]), std::tuple(registry().getType(u"String"), 1U, 1U, false));
  // A list argument is ordered, whereas the equally unbounded result below is not.
  EXPECT_EQ(shape(query->getArguments()[1]), std::tuple(m.DataSourceInfoClass, 0U, unbounded, true));
  EXPECT_EQ(shape(query), std::tuple(m.DataDefinitionClass, 0U, unbounded, false));
  EXPECT_EQ(shape(m.DataCacheManager_updateCache), std::tuple(m.CacheUpdateResultEnum, 1U, 1U, false));
  // No result means an empty type with both bounds 0.
  EXPECT_EQ(shape(m.CacheConnection_saveChanges), std::tuple(meta::Type(), 0U, 0U, false));

  for (auto const& argument : all<meta::Argument>()) EXPECT_TRUE(argument->getType()) << nameOf(argument);
  for (auto const& operation : all<meta::Operation>()) {
    EXPECT_EQ(operation->isAbstract(), operation == m.IEvictionPolicy_findVictims) << nameOf(operation);
    // The type and the upper bound have to agree on whether there is a result.
    EXPECT_EQ(static_cast<bool>(operation->getType()), operation->getUpper() > 0) << nameOf(operation);
  }
}

TEST(Metamodel, AnOperationHasAnInvokerUnlessItIsStaticOrTakesAnOutArgumentOrAModel) {
  int invokers = 0;
  for (auto const& operation : all<meta::Operation>()) {
    auto const arguments = operation->getArguments();
    // all_of is true for an empty range, so a non-static operation without arguments counts as
    // callable.
    bool const callable = !operation->isStatic() && std::all_of(arguments.begin(), arguments.end(), [](auto& argument) {
      return argument->isInput() && argument->getType()->getName() != u"Model";
    });
    EXPECT_EQ(operation->getInvoker() != nullptr, callable) << nameOf(operation);
    invokers += callable;
  }
  // Leaves 34 of the 84 operations without an invoker. The fixed total catches a change that
  // shifts the rule and the invokers alike.
  EXPECT_EQ(invokers, 50);
}

}  // namespace
}  // namespace tests
