/*
 * Exercises the helpers for text, paths, UUIDs, exceptions, messages, diagnostics and logging. Two
 * rules recur: ill-formed text must stay recognizable as such after conversion, and text meant to
 * be shown has its control characters escaped while the data behind it stays as given. Diagnostics
 * are filled through out() and emptied by raising them. A TraceSink turns tracing on for as long
 * as it lives, so its scope decides what a test sees.
 */
#include <boost/log/core.hpp>
#include <gmock/gmock.h>

#include "platform/foundation/Diagnostic.hpp"
#include "platform/foundation/FileName.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "tests/support/Raises.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace {

using namespace std::string_literals;
using foundation::core::except::Exception;
using resource_core::BaseMsgID;
using testing::ElementsAre;

TEST(Text, ConvertsBothWaysAndKeepsBadTextBad) {
  // The s suffix keeps the length of the literal, so the NUL and the '!' after it take part.
  EXPECT_EQ(fl::i18n::to_string(u"größe 𝛑\0!"s), "größe 𝛑\0!"s);
  EXPECT_EQ(fl::i18n::to_ustring("größe 𝛑\0!"s), u"größe 𝛑\0!"s);
  // A high surrogate at the end, one before an ordinary letter, and a low one alone. Putting a
  // replacement character in their place would make the result well-formed and fail the test.
  for (std::u16string const& bad : {u"a\xD800"s, u"\xD800z"s, u"\xDC00"s}) {
    EXPECT_FALSE(fl::i18n::is_well_formed(bad));
    EXPECT_FALSE(fl::i18n::is_well_formed(fl::i18n::to_string(bad)));
  }
  // A sequence cut short, an overlong NUL, an encoded surrogate, and 0x110000, one past the last
  // code point.
  for (std::string const bad : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(fl::i18n::is_well_formed(bad));
    EXPECT_FALSE(fl::i18n::is_well_formed(fl::i18n::to_ustring(bad)));
  }
}

TEST(Text, IsMadePrintableOnOneLineAndOnlyOnce) {
  for (auto const& [raw, shown] : std::initializer_list<std::pair<std::string, std::string>>{
           {"plain größe \\x1B", "plain größe \\x1B"},
           {"a\0b"s, "a\\x00b"},
           {"x\x1B[31mRED\n2nd\r\t\x7F", "x\\x1B[31mRED\\n2nd\\r\\t\\x7F"},
           {"c1 \xC2\x9B end", "c1 \\u{9B} end"},
           {"del alone \x7F", "del alone \\x7F"},
           {"no-break\xC2\xA0space, last C1 \xC2\x9F", "no-break\xC2\xA0space, last C1 \\u{9F}"},
           {"bad\xFE\xFF \xC3 \xC0\x80 \xED\xA0\x80", "bad\\xFE\\xFF \\xC3 \\xC0\\x80 \\xED\\xA0\\x80"},
       }) {
    EXPECT_EQ(fl::i18n::printable(raw), shown);
    EXPECT_EQ(fl::i18n::printable(shown), shown);
  }
}

TEST(FileName, CanonicalFollowsLinksAndRefusesWhatIsNoFile) {
  tests::TemporaryDirectory const directory;
  auto const file = directory.write("ä.json", "{}");
  std::filesystem::create_symlink("ä.json", directory.path() / "link");
  // The relative name is resolved against the folder given as the second argument, and the link
  // then to its target.
  EXPECT_EQ(fl::filesystem::canonical(u"./link", directory.name("")), file);
  EXPECT_THROW(fl::filesystem::canonical(directory.name("absent")), std::system_error);
  // A C call would stop at the NUL and find the existing file, so the whole name has to be checked
  // first.
  EXPECT_THROW(fl::filesystem::canonical(file + u"\0.txt"s), std::system_error);
  // Just the last dot of the last component counts, and the dot belongs to the result: the one in
  // "a.d" gives no extension.
  EXPECT_EQ(fl::filesystem::detail::extract_extension(u"a.d/b.tar.gz"), u".gz");
  EXPECT_EQ(fl::filesystem::detail::extract_extension(u"a.d/b"), u"");
}

TEST(Uuid, HasItsVersionAndReadsOnlyItsOwnText) {
  auto const uuid = foundation::randomUuid();
  EXPECT_EQ(uuid.version(), boost::uuids::uuid::version_random_number_based);
  EXPECT_NE(uuid, foundation::randomUuid());
  EXPECT_EQ(foundation::nameBasedUuid("a").version(), boost::uuids::uuid::version_name_based_md5);

  auto const text = foundation::toText(uuid);
  EXPECT_EQ(foundation::parseUuid(text), uuid);
  // In braces, with a trailing blank, one digit short, and of the right length with a first
  // character that is no hex digit.
  for (auto const& bad : {"{" + text + "}", text + " ", text.substr(1), "g" + text.substr(1)}) {
    EXPECT_FALSE(foundation::parseUuid(bad)) << bad;
  }
}

TEST(Exception, KeepsItsTypeAndMessageThroughCloneAndRethrow) {
  using Message = resource_core::Message<"rk0:messages", "CannotAddIncompatibleTypes", 2>;
  // The original is a temporary, gone after this statement, so the clone has to carry the message
  // and the exact type by itself.
  auto const clone = Exception(Message(u"Plum", "Pear")).clone();
  EXPECT_EQ(clone->GetID(), "rk0:messages:CannotAddIncompatibleTypes");
  EXPECT_STREQ(clone->what(), "An element of class 'Plum' does not fit a collection of 'Pear'.");
  EXPECT_THROW(clone->rethrow(), Exception<Message>);
}

TEST(Exception, ShowsTheNamesInItsTextEscapedAndKeepsTheArgumentsAsTheyAre) {
  using Message = resource_core::Message<"rk0:messages", "CannotAddIncompatibleTypes", 2>;
  Message const message(u"Pl\0um"s, "Pe\nar");
  EXPECT_EQ(message.text(), "An element of class 'Pl\\x00um' does not fit a collection of 'Pe\\nar'.");
  EXPECT_EQ(message.arguments().front(), BaseMsgID::Argument(u"Pl\0um"s));
  // A text given along with the message takes the place of the message's own in what(), and is
  // escaped too.
  EXPECT_STREQ(Exception(message, "Named 'a\x1B[2J'.").what(), "Named 'a\\x1B[2J'.");
}

// Tracing on, the record has been shown already.
TEST(Message, OfAnUnreadableSectionNamesBothWaysToSeeWhyUnlessOneIsInUse) {
  BaseMsgID const message("qv_data_source_cache:messages", "NoReadingAdaptersFound", {u"/f.json"s});
  EXPECT_THAT(message.text(), testing::EndsWith("The adapter's log record says which, and where in the file: run the "
                                                "script with 'qvhost --trace', or, in C++, make a "
                                                "'foundation::log::TraceSink' before the call."));
  // The same message object now gives another text: it is the sink's existence when text() is
  // called that counts, not when the message was made.
  foundation::log::TraceSink const sink([](auto&, auto&) {});
  EXPECT_THAT(message.text(),
              testing::EndsWith("knows. The adapter's log record, written before this message, says which, and where "
                                "in the file."));
}

TEST(Diagnostic, RaisesEveryMergedItemInOrder) {
  BaseMsgID const first("c", "First", 1);
  BaseMsgID const second("c", "Second");
  foundation::Diagnostic merged;
  for (auto const& message : {first, second}) {
    foundation::Diagnostic one;
    *one.out() = qvsvCreateDiagnostic(message, "");
    qvsvConcatenateDiagnosticsNoCheck(merged.out(), one.out(), false);
  }
  EXPECT_THAT(tests::raisedItems([&] { qvsvThrowIExceptionFromDiagnostic(merged.out(), nullptr); }),
              ElementsAre(first, second));
  // Raising took the items out, so the handle is empty afterwards.
  EXPECT_FALSE(merged);
}

TEST(Diagnostic, IsNeverAppendedToItselfAndRaisesEvenWhenEmpty) {
  BaseMsgID const only("c", "Only");
  foundation::Diagnostic merged;
  *merged.out() = qvsvCreateDiagnostic(only, "");
  // Were it appended to itself, the count below would be 2.
  qvsvConcatenateDiagnosticsNoCheck(merged.out(), merged.out(), false);
  foundation::Diagnostic none;
  qvsvConcatenateDiagnosticsNoCheck(merged.out(), none.out(), false);
  EXPECT_EQ(qvsvGetNumItemsInDiagnostic(merged.get()), 1);

  // With no item of its own to raise, an empty diagnostic still throws, with a generic one.
  EXPECT_THAT(tests::raisedItems([&] { qvsvThrowIExceptionFromDiagnostic(none.out(), nullptr); }),
              ElementsAre(BaseMsgID("host", "error")));
}

TEST(Logger, FormatsNothingWhileDisabled) {
  // Counts how often its text is taken, which shows whether a call formatted its arguments.
  struct Counted {
    int& uses;
    operator std::u16string_view() const {
      ++uses;
      return u"π\n\x1B";
    }
  };
  int uses = 0;
  std::vector<std::string> records;
  foundation::log::basic_diagnostic_logger<char> channel("test");

  channel.trace(Counted{uses});
  {
    foundation::log::TraceSink const sink([&](auto& name, auto& text) { records.push_back(name + ": " + text); });
    channel.trace("value ", Counted{uses}, boost::uuids::uuid{});
    // Not formatted even with the sink in place: the count stays at 1.
    channel.write(4, Counted{uses});
    // This switch belongs to the whole process, so it is set back before the tests that follow.
    boost::log::core::get()->set_logging_enabled(false);
    channel.trace(Counted{uses});
    boost::log::core::get()->set_logging_enabled(true);
  }
  channel.trace(Counted{uses});

  EXPECT_EQ(uses, 1);
  EXPECT_THAT(records, ElementsAre("test: value π\\n\\x1B00000000-0000-0000-0000-000000000000"));
}

}  // namespace
