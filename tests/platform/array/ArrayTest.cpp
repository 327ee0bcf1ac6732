/*
 * Pins down what code that handles arrays relies on: sharing gives a value that later writes to
 * the owner do not reach, shapes are enforced, equality is strict, and access as the wrong class
 * raises a text that names the class found.
 */
#include <gtest/gtest.h>

#include "platform/array/Array.hpp"
#include "tests/support/Raises.hpp"

namespace {

TEST(Array, SharingDetachesAValueFromItsOwner) {
  auto const owned = matrix::create_struct(1, 1, {"gain"});
  nvSetField(owned.get(), 0, "gain", matrix::to_vorlax(matrix::create(2.5)));

  auto const shared = matrix::share_or_copy(owned.get());
  EXPECT_EQ(*shared, *owned);
  nvSetField(owned.get(), 0, "gain", matrix::to_vorlax(matrix::create(u"high")));

  EXPECT_EQ(*nvGetField(shared.get(), 0, "gain"), *matrix::create(2.5));
  // Sharing what is shared already gives the same pointer, not another copy.
  EXPECT_EQ(matrix::share_or_copy(shared.get()), shared);
  // The cast gets past const at compile time, so the refusal has to come at run time.
  EXPECT_THROW(const_cast<nvArray_tag&>(*shared).mutableContent(), std::logic_error);
}

TEST(Array, RefusesWhatLiesOutsideItsShape) {
  EXPECT_THROW(matrix::create(2, 2, std::vector{1.0}), std::invalid_argument);
  // The field exists, but with no rows there is no element 0 to set it in.
  auto const structure = matrix::create_struct(0, 1, {"a"});
  EXPECT_THROW(nvSetField(structure.get(), 0, "a", matrix::to_vorlax(matrix::create(true))), std::out_of_range);
}

TEST(Array, EqualityTellsClassShapeAndSignApart) {
  EXPECT_NE(*matrix::create(1.0), *matrix::create(std::int64_t{1}));
  // The two zeros compare equal as doubles, so equality has to look at more than the == of the
  // elements.
  EXPECT_NE(*matrix::create(0.0), *matrix::create(-0.0));
  // Same elements in the same order: the shape alone differs.
  EXPECT_NE(*matrix::create(std::vector{1.0, 2.0}), *matrix::create(2, 1, std::vector{1.0, 2.0}));
}

TEST(Array, TypedAccessOfAnotherClassNamesBothClasses) {
  EXPECT_EQ(matrix::create(std::int64_t{2})->elements<std::int64_t>()[0], 2);
  EXPECT_EQ(tests::raisedText([] { matrix::create(std::int64_t{2})->elements<double>(); }),
            "The elements of an array of class int64 were asked for as double.");
  EXPECT_EQ(tests::raisedText([] { matrix::create(u"2")->elements<matrix::Logical>(); }),
            "The elements of an array of class character were asked for as logical.");
  EXPECT_EQ(tests::raisedText([] { matrix::create(std::vector{2.5})->elements<matrix::Cells::value_type>(); }),
            "The elements of an array of class double were asked for as cell.");
  EXPECT_EQ(tests::raisedText([] { nvGetField(matrix::create(2.5).get(), 0, "gain"); }),
            "The field 'gain' of an array of class double was asked for, and only a structure has fields.");
}

}  // namespace
