/*
 * Checks what a Value accepts and gives back. Reading needs a compatible type and does not
 * convert, lists compare and hash by order, and arrays compare by identity.
 */
#include <boost/optional/optional.hpp>
#include <gmock/gmock.h>

#include "tests/support/Raises.hpp"
#include "tests/support/Shelves.hpp"

namespace tests {
namespace {

using namespace std::string_literals;
using matrix::shared_const_nvarray_ptr;
using testing::ElementsAre;
using Texts = std::vector<std::u16string>;

meta::Type sharedArrayType() {
  // Has to stay in scope while the type is created and registered, both of which change the meta
  // model.
  meta::MetaRegistry::Editing const editing;
  auto* const registry = meta::MetaRegistry::getInstance();
  auto const type = meta::PrimitiveType::create(registry->getMetaModel());
  // Ties the new type to the C++ name of shared arrays. Each call creates another type.
  registry->registerTypeNames(type, "", "", typeid(shared_const_nvarray_ptr).name());
  return type;
}

TEST(Value, IsReadOnlyAsWhatItHolds) {
  auto const model = Model::create();
  auto const book = Book::create(model);
  auto const list = Value::create(Texts{u"a", u"b"});

  // An element can be read as its base class. Reading it as a sibling class is refused, with the
  // actual class in the message.
  EXPECT_EQ(Value::create(book).getValue<ModelElement>(), book);
  EXPECT_THAT(raisedItems([&] { Value::create(book).getValue<Shelf>(); }),
              ElementsAre(rk0::messages::CannotCastIncompatibleTypes(u"tests.Book")));
  EXPECT_RAISES("CannotCastIncompatibleTypes", list.getValue<std::u16string>());
  EXPECT_RAISES("CannotCastIncompatibleTypes", list.getValue<std::set<std::u16string>>());
  EXPECT_RAISES("CannotCastIncompatibleTypes", Value::create(u"a"s).getValue<Texts>());
  // Even a 1, which would fit, is not turned from signed into unsigned.
  EXPECT_RAISES("CannotCastIncompatibleTypes", Value::create(std::int64_t{1}).getValue<std::uint64_t>());
  EXPECT_RAISES("CannotCastIncompatibleTypes", Value().getValue<bool>());
  EXPECT_RAISES("CannotCastIncompatibleTypes", Value::create(Book::metaClass(), u"a"s));
}

TEST(Value, WithoutContentReadsAsTheDefault) {
  meta::Type const text = meta::StandardTypes::stringMeta();
  EXPECT_EQ(Value({text, Value::Kind::Single}).getValue<std::u16string>(), u"");

  Value const none({text, Value::Kind::None});
  // Here "nothing" means that no error is raised: absence suits an optional, but not a plain text.
  EXPECT_RAISES("nothing", none.checkCompatible<boost::optional<std::u16string>>());
  EXPECT_RAISES("CannotCastIncompatibleTypes", none.checkCompatible<std::u16string>());
}

TEST(Value, AListSplitsComparesAndHashesInOrder) {
  auto const list = Value::create(Texts{u"a", u"b"});
  auto const reversed = Value::create(Texts{u"b", u"a"});
  EXPECT_THAT(list.getEntries(), ElementsAre(Value::create(u"a"s), Value::create(u"b"s)));
  EXPECT_EQ(Value(list), list);
  EXPECT_NE(list, reversed);
  EXPECT_NE(list.hash(), reversed.hash());
  EXPECT_EQ(Value::create(Texts{}).hash(), 0);
}

TEST(Value, ArraysCompareByIdentityAndAreNeverCopied) {
  auto const type = sharedArrayType();
  auto const array = matrix::share(matrix::create(1.0));
  EXPECT_EQ(Value(Value::create(type, array)).getValue<shared_const_nvarray_ptr>(), array);
  // The contents are equal, but these are two arrays.
  EXPECT_NE(Value::create(type, array), Value::create(type, matrix::share(matrix::create(1.0))));
  // A fixed number can be expected only because the hash does not depend on the array's address.
  EXPECT_EQ(Value::create(type, std::vector{array}).hash(), 3864292196);
  // The first entry's hash is multiplied by the factor and the second's added, in unsigned
  // arithmetic that wraps.
  EXPECT_EQ(Value::create(type, std::vector{array, array}).hash(), 3864292196U * 0xC6A4A7935BD1E995U + 3864292196U);

  auto const owned = matrix::create(2.0);
  // Both the value and its copy give the pointer that went in; the array still belongs to the
  // owner above.
  EXPECT_EQ(Value(Value::create(owned.get())).getValue<nvArray_tag*>(), owned.get());
}

}  // namespace
}  // namespace tests
