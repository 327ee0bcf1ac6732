/*
 * Converts values of one enumeration to host arrays and back through the marshaler that the
 * registry gives for its type. The first test covers the way out, the other two the way in, for
 * single values and for lists. Arrays or values that do not fit must raise
 * CannotCastIncompatibleTypes. The expected numbers are those of the literals: Missing 0, Clean 1,
 * Dirty 2.
 */
#include <set>

#include <gmock/gmock.h>

#include "collections/PrimitiveSet.hpp"
#include "platform/classes/ObjectManager.hpp"
#include "platform/classes/glue/MetaMarshalerRegistry.hpp"
#include "qv/data/srccache/cachemgr/CacheStatus.hpp"
#include "qv/data/srccache/cachemgr/SourceFileStatus.hpp"
#include "scripting/ModuleEntry.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/Raises.hpp"

namespace {

using namespace rk::zero;
using qv::data::srccache::cachemgr::CacheStatus;
using qv::data::srccache::cachemgr::SourceFileStatus;
using testing::ElementsAre;
using tests::cells;
using tests::text;
using enum CacheStatus;

class EnumMarshaler : public testing::Test {
 protected:
  // The initialisers of `type` and `marshaler` run before this body, so neither may rely on what
  // the module's start sets up.
  EnumMarshaler() { KTInitialize_qv_data_source_cache(); }

  std::vector<std::int32_t> numbersOf(matrix::unique_nvarray_ptr const& array) const {
    // A wrong class is reported without ending the test, and the numbers are still read.
    EXPECT_EQ(omGetClass(array.get())->getName(), "qv.data.srccache.cachemgr.CacheStatus");
    return omGetUnderlyingArray(array.get(), marshaler.className());
  }

  // Must stay declared before `marshaler`, whose initialiser reads it.
  meta::Type const type = ValueType<CacheStatus>::type();
  rk::zero::vi::ValueMarshaler const& marshaler =
      rk::zero::vi::MetaMarshalerRegistry::getInstance().getPropertyMarshaler(type);
};

TEST_F(EnumMarshaler, HandsValuesOutAsLiterals) {
  EXPECT_THAT(numbersOf(marshaler.valueToHost(Value::create(Dirty))), ElementsAre(2));
  // A value of the right type but without content becomes an empty array that still has the
  // enumeration's class.
  EXPECT_THAT(numbersOf(marshaler.valueToHost(Value({type, Value::Kind::None}))), ElementsAre());
  EXPECT_THAT(numbersOf(marshaler.fromValueVector({Value::create(Dirty), Value::create(Clean)})), ElementsAre(2, 1));

  PrimitiveSet<CacheStatus> set(nullptr, {});
  for (auto const status : {Dirty, Missing}) set.genericAdd(Value::create(status));
  // Dirty went in first, but the set hands out 0 before 2; the vector above keeps its order, 2
  // then 1.
  EXPECT_THAT(numbersOf(marshaler.fromCollection(set)), ElementsAre(0, 2));

  EXPECT_RAISES("CannotCastIncompatibleTypes", marshaler.valueToHost(Value::create(SourceFileStatus::Changed)));
  EXPECT_RAISES("CannotCastIncompatibleTypes", marshaler.fromValueVector({Value::create(std::vector{Dirty})}));
}

TEST_F(EnumMarshaler, TakesOneLiteralOrItsName) {
  EXPECT_EQ(marshaler.hostToValue(text(u"Clean").get()), Value::create(Clean));
  EXPECT_EQ(marshaler.hostToValue(marshaler.valueToHost(Value::create(Dirty)).get()), Value::create(Dirty));
  // A plain double is not matched with the literals' numbers: 2 is the number of Dirty, yet
  // Missing comes back.
  EXPECT_EQ(marshaler.hostToValue(tests::real(2).get()), Value::create(Missing));
  EXPECT_EQ(marshaler.hostToValue(tests::null().get()).getMeta().kind, Value::Kind::None);
  for (auto const& wrong : {text(u"Dusty"), cells({text(u"Clean"), text(u"Dirty")}), tests::row<double>({1, 2})}) {
    EXPECT_RAISES("CannotCastIncompatibleTypes", marshaler.hostToValue(wrong.get()));
  }
}

TEST_F(EnumMarshaler, ReadsListsOfNamesAsNamesAndNotAsNumbers) {
  auto const names = cells({text(u"Dirty"), text(u"Missing"), text(u"Dirty")});
  // The sequence keeps order and repetition, three entries here; the set below merges the two
  // Dirty into one.
  EXPECT_EQ(marshaler.toUnmanagedSequenceValue(names.get()), Value::create(std::vector{Dirty, Missing, Dirty}));
  EXPECT_EQ(marshaler.toUnmanagedSetValue(names.get()), Value::create(std::set{Missing, Dirty}));
  EXPECT_THAT(marshaler.toValueVector(text(u"Clean").get()), ElementsAre(Value::create(Clean)));
  // An unknown name, a cell without an array, a number and a missing array each spoil the whole
  // list; a single text, as above, counts as a list of one.
  for (auto const& wrong : {text(u"Dusty"), cells({text(u"Clean"), nullptr}), tests::real(1), tests::Array()}) {
    EXPECT_RAISES("CannotCastIncompatibleTypes", marshaler.toValueVector(wrong.get()));
  }
}

}  // namespace
