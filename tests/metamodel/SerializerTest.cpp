/*
 * Turns enumeration literals and arrays into text and back through the serializers that the
 * registry gives for a type and a format, and checks what they refuse. The empty format writes a
 * literal's name, "ID" its number and "PublicID" its public identifier, or the name where none is
 * set. Text that fits no literal ends in boost::bad_lexical_cast, whereas a value or type of
 * another kind raises a message. The tests share one metamodel, so a test that edits it has to put
 * it back.
 */
#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gmock/gmock.h>

#include "platform/model/meta/PropertySerializer.hpp"
#include "qv/data/srccache/CacheUpdateResult.hpp"
#include "qv/data/srccache/cachemgr/CacheStatus.hpp"
#include "qv/data/srccache/cachemgr/SourceFileStatus.hpp"
#include "tests/metamodel/Metamodel.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/Raises.hpp"

namespace tests {
namespace {

using qv::data::srccache::CacheUpdateResult;
using qv::data::srccache::cachemgr::CacheStatus;
using qv::data::srccache::cachemgr::SourceFileStatus;
using testing::ElementsAre;

// The result of the lookup is dereferenced unchecked, so this may be called only for a type and
// format that have a serializer.
meta::PropertySerializer const& serializer(meta::Type const& type, std::string const& format = "") {
  return *meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(type, format);
}

class Serializers : public testing::Test {
 protected:
  meta::Enum const& status = members().CacheStatusEnum;
  meta::PrimitiveType const& array = members().SharedConstNvarrayPtrType;
};

TEST_F(Serializers, EveryLiteralGoesToTextAndBackInEachForm) {
  struct {
    Value value;
    std::u16string name, number;
  } const cases[] = {
      {Value::create(CacheUpdateResult::Updated), u"Updated", u"0"},
      {Value::create(CacheUpdateResult::NotUpdated), u"NotUpdated", u"1"},
      {Value::create(CacheUpdateResult::Incomplete), u"Incomplete", u"2"},
      {Value::create(CacheStatus::Missing), u"Missing", u"0"},
      {Value::create(CacheStatus::Clean), u"Clean", u"1"},
      {Value::create(CacheStatus::Dirty), u"Dirty", u"2"},
      {Value::create(SourceFileStatus::Missing), u"Missing", u"0"},
      {Value::create(SourceFileStatus::Changed), u"Changed", u"1"},
      {Value::create(SourceFileStatus::UnChanged), u"UnChanged", u"2"},
  };
  for (auto const& [value, name, number] : cases) {
    auto const& type = value.getMeta().type;
    // No literal has a public identifier here, so "PublicID" gives the same text as the default
    // form. CacheStatus::Dirty, for example, is "Dirty", "2" and "Dirty".
    for (auto const& [format, text] : {std::pair{"", name}, {"ID", number}, {"PublicID", name}}) {
      SCOPED_TRACE(nameOf(type) + " as " + format);
      EXPECT_EQ(serializer(type, format).serializeValue(value), text);
      EXPECT_EQ(serializer(type, format).parseValue(text, type), value);
      EXPECT_EQ(serializer(type, format).parseOptionalValue(text, type), value);
    }
  }
}

TEST_F(Serializers, OnlyThePublicFormUsesAPublicIdentifier) {
  // Allows changes to the metamodel for as long as it lives, which setPublicId needs.
  meta::MetaRegistry::Editing const editing;
  auto const dirty = Value::create(CacheStatus::Dirty);
  members().CacheStatus_Dirty->setPublicId(u"edited");
  EXPECT_EQ(serializer(status, "PublicID").serializeValue(dirty), u"edited");
  EXPECT_EQ(serializer(status, "PublicID").parseValue(u"edited", status), dirty);
  EXPECT_EQ(serializer(status).serializeValue(dirty), u"Dirty");
  // The public identifier means nothing to the default form, which still knows the literal by its
  // name alone.
  EXPECT_THROW(serializer(status).parseValue(u"edited", status), boost::bad_lexical_cast);
  // The literal belongs to the shared metamodel, so later tests would see the edited identifier.
  // The checks above are EXPECT and not ASSERT, so a failure among them does not skip this line.
  members().CacheStatus_Dirty->setPublicId(std::nullopt);
}

TEST_F(Serializers, TextThatStandsForNoLiteralIsRefused) {
  for (auto const* format : {"", "ID", "PublicID"}) {
    // Each text is refused in all three forms: wrong case, surrounding spaces, a literal of
    // another enumeration, numbers outside 0 to 2 and hexadecimal. 4294967297 is 2^32 + 1 and
    // would pass for 1, which is Clean, if it were cut to 32 bits.
    for (auto const* text : {u"", u"dirty", u" Dirty", u"Changed", u"3", u"-1", u"1 ", u"0x1", u"4294967297"}) {
      EXPECT_THROW(serializer(status, format).parseValue(text, status), boost::bad_lexical_cast)
          << fl::i18n::to_string(text) << " as " << format;
    }
  }
  // A leading plus is the one variation in writing a number that is accepted.
  EXPECT_EQ(serializer(status, "ID").parseValue(u"+1", status), Value::create(CacheStatus::Clean));
}

TEST_F(Serializers, ANumberWithoutALiteralHasNoName) {
  // The number has no literal, so both forms that write names give an empty text, while "ID" still
  // writes the number.
  auto const stray = Value::create(static_cast<CacheStatus>(-7));
  EXPECT_EQ(serializer(status).serializeValue(stray), u"");
  EXPECT_EQ(serializer(status, "PublicID").serializeValue(stray), u"");
  EXPECT_EQ(serializer(status, "ID").serializeValue(stray), u"-7");
}

TEST_F(Serializers, ValuesAndTypesOfAnotherKindAreRefused) {
  auto const& other = members().SourceFileStatusEnum;
  auto const foreign = Value::create(SourceFileStatus::Changed);
  for (auto const& type : {meta::Type(status), meta::Type(array)}) {
    auto const& s = serializer(type);
    EXPECT_RAISES("CannotCastIncompatibleTypes", s.serializeValue(foreign));
    // An empty optional is not a value of the type itself and is refused like a foreign one.
    EXPECT_RAISES("CannotCastIncompatibleTypes", s.serializeValue(s.createEmptyOptionalValue(type)));
    EXPECT_RAISES("CannotCastIncompatibleTypes", s.parseValue(u"Missing", other));
    EXPECT_RAISES("CannotCastIncompatibleTypes", s.createDefaultValue(other));
    EXPECT_RAISES("CannotCastIncompatibleTypes", s.combineAsUnmanagedSequenceValue(type, {foreign}));
    // There are no entries to object to here, so it is the type alone that is refused.
    EXPECT_RAISES("CannotCastIncompatibleTypes", s.combineAsUnmanagedSetValue(other, {}));
  }
}

TEST_F(Serializers, ValuesCombineIntoSequencesAndSets) {
  auto const dirty = Value::create(CacheStatus::Dirty);
  auto const clean = Value::create(CacheStatus::Clean);
  // The sequence keeps the order and the repeated Dirty. The set below folds it, leaving two
  // entries.
  EXPECT_EQ(serializer(status).combineAsUnmanagedSequenceValue(status, {dirty, clean, dirty}),
            Value::create(std::vector{CacheStatus::Dirty, CacheStatus::Clean, CacheStatus::Dirty}));
  EXPECT_EQ(serializer(status).combineAsUnmanagedSetValue(status, {dirty, clean, dirty}),
            Value::create(std::set{CacheStatus::Clean, CacheStatus::Dirty}));
}

TEST_F(Serializers, ArraysAreNeverWrittenButAreKeptWhenCombined) {
  auto const one = Value::create(array, real(1));
  auto const none = Value::create(array, Array());
  // An array has no text form: writing gives an empty text, and reading gives an empty array
  // whatever the text says. Combining works on the values themselves, so the contents survive
  // there.
  EXPECT_EQ(serializer(array).serializeValue(one), u"");
  EXPECT_EQ(serializer(array).parseValue(u"abc", array), none);
  EXPECT_THAT(serializer(array).combineAsUnmanagedSequenceValue(array, {one, none, one}).getEntries(),
              ElementsAre(one, none, one));
}

}  // namespace
}  // namespace tests
