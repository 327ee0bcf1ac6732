/*
 * Exercises collections of grades and Uuids through the interface that passes every entry as a
 * `Value`. The fixture binds references into one catalogue, and gtest builds it anew for each
 * test, so no entries carry over. Refused calls and calls without effect run inside `announces`,
 * which reports whether observers heard of a change.
 */
#include "tests/collections/Catalogue.hpp"

namespace tests {
namespace {

using testing::ElementsAre;
using enum Grade;

enum class Unregistered { Only };
constexpr std::u16string_view qualifiedName(Unregistered) { return u"grading.Unregistered"; }

struct PlainValues : CatalogueTest {
  PrimitiveSequence<Grade>& grades = *catalogue->grades;
  PrimitiveSequence<Grade>& scale = *catalogue->scale;
  PrimitiveSet<Grade>& awarded = *catalogue->awarded;
  UnorderedPrimitiveSet<Uuid>& readers = *catalogue->readers;
  GenericPrimitiveSequenceInterface& indexed = *scale.getGenericInterface();
  Value const good = Value::create(Good), poor = Value::create(Poor);
};

TEST_F(PlainValues, TravelAsValuesOfTheirRegisteredType) {
  // The middle value names only its type and kind, and compares equal to `poor` once stored.
  for (auto const& value : {good, Value(ValueMeta(catalogues().GradeEnum, Value::Kind::Single)), good}) {
    grades.genericAdd(value);
    awarded.genericAdd(value);
  }
  readers.genericAdd(Value::create(a->getUuid()));
  EXPECT_THAT(grades.getAllValues(), ElementsAre(good, poor, good));
  // Three adds leave two entries: the second `good` is dropped, and `poor` comes first though
  // added later.
  EXPECT_THAT(awarded.getAllValues(), ElementsAre(poor, good));
  EXPECT_THAT(readers.getAllValues(), ElementsAre(Value::create(a->getUuid())));
  EXPECT_EQ(grades.getGenericInterface()->genericAt(1), poor);

  EXPECT_EQ(grades.getKind(), AbstractPrimitiveCollection::Kind::Sequence);
  EXPECT_EQ(awarded.getKind(), AbstractPrimitiveCollection::Kind::Set);

  PrimitiveSet<Unregistered> unknown(nullptr, {});
  // With one entry held, an empty list of values cannot come from an empty set.
  unknown.insert(Unregistered::Only);
  EXPECT_TRUE(unknown.getAllValues().empty());
}

TEST_F(PlainValues, RefuseAnotherTypeBeforeAnyChange) {
  // One entry makes index 0 valid below, so only the type can be refused.
  scale.push_back(Good);
  EXPECT_FALSE(announces([&] {
    // Type and kind both count: neither an integer nor a list of grades passes as one grade.
    for (auto const& wrong : {Value::create(std::int64_t{2}), Value::create(std::vector{Good})}) {
      for (auto* const values : std::initializer_list<AbstractPrimitiveCollection*>{&scale, &awarded, &readers}) {
        EXPECT_RAISES("CannotCastIncompatibleTypes", values->genericAdd(wrong));
        EXPECT_RAISES("CannotCastIncompatibleTypes", values->genericRemove(wrong));
      }
      EXPECT_RAISES("CannotCastIncompatibleTypes", indexed.genericInsert(wrong, 0));
      EXPECT_RAISES("CannotCastIncompatibleTypes", indexed.genericReplace(wrong, 0));
      EXPECT_RAISES("CannotCastIncompatibleTypes", indexed.genericIndexOf(wrong));
    }
    EXPECT_RAISES("CannotCastIncompatibleTypes", scale.copyContents(awarded));
    EXPECT_RAISES("CannotCastIncompatibleTypes", readers.copyContents(awarded));
  }));
}

TEST_F(PlainValues, RefuseAWrongIndexOrPositionBeforeAnyChange) {
  scale.push_back(Good);
  EXPECT_FALSE(announces([&] {
    EXPECT_RAISES("InvalidValue", indexed.genericAt(1));
    // With one entry, inserting at 0 or 1 is allowed; 2 is the first wrong position.
    EXPECT_RAISES("InvalidValue", indexed.genericInsert(poor, 2));
    EXPECT_RAISES("InvalidValue", indexed.genericReplace(poor, 1));
    EXPECT_RAISES("InvalidValue", indexed.genericRemoveAt(1));
    EXPECT_RAISES("InvalidValue", scale.erase(grades.begin()));
    EXPECT_RAISES("InvalidValue", scale.insert(grades.begin(), Poor));
  }));
}

TEST_F(PlainValues, OnlyASetAnnouncesWhatChangesNothing) {
  scale.push_back(Fair);
  scale.push_back(Good);
  EXPECT_FALSE(announces([&] {
    // `Good` stands at index 1 already, so the iterator returned points there and the entry does
    // not move.
    EXPECT_EQ(scale.insert(scale.begin(), Good), scale.begin() + 1);
    indexed.genericReplace(good, 0);
    scale.genericRemove(poor);
  }));

  EXPECT_TRUE(awarded.insert(Good).second);
  EXPECT_TRUE(announces([&] { EXPECT_EQ(awarded.insert(Good), std::pair(awarded.begin(), false)); }));
  EXPECT_TRUE(announces([&] { awarded.erase(Poor); }));
}

TEST_F(PlainValues, ACopyKeepsDuplicatesAndMayComeFromItself) {
  grades.push_back(Good);
  grades.push_back(Good);
  scale.push_back(Poor);
  // Unlike `insert`, a copy keeps duplicates in `scale`; the earlier `Poor` is replaced.
  scale.copyContents(grades);
  scale.copyContents(scale);
  EXPECT_THAT(scale, ElementsAre(Good, Good));
}

}  // namespace
}  // namespace tests
