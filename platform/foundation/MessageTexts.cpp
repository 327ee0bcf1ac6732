/*
 * Holds the English texts of messages in constant tables and finds the one for a catalog, key and
 * optional wording. BaseMsgID::text first asks for the pattern, whose numbered slots it fills
 * itself, and then for the context, which is worked out when the text is made. Both requests go
 * through findEntry, so pattern and context come from the same entry. Context functions read the
 * file system, the current folder or the tracing state, so the same message can read differently
 * at different times.
 */
#include "platform/foundation/MessageTexts.hpp"

#include <filesystem>
#include <span>
#include <system_error>

#include "platform/foundation/FileName.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Text.hpp"

namespace resource_core {
namespace {

using Arguments = std::vector<BaseMsgID::Argument>;

struct Entry {
  std::string_view key;
  std::string_view text;
  // Makes what is added after the filled-in pattern. The result starts with its own space, since
  // BaseMsgID::text joins the two without one; null means that the pattern says it all.
  std::string (*context)(Arguments const&) = nullptr;
};

// Gives the first value only if it is held as UTF-16; a std::string or a number yields null, and
// the callers then go on as if there were no path.
std::u16string const* pathOf(Arguments const& arguments) {
  return arguments.empty() ? nullptr : std::get_if<std::u16string>(&arguments.front());
}

/// A relative path is taken from the current folder, which the user may not know, or may have changed.
std::string currentFolderOfRelativePath(Arguments const& arguments) {
  auto const* path = pathOf(arguments);
  if (!path || path->empty() || std::filesystem::path(fl::i18n::to_string(*path)).is_absolute()) return {};
  std::error_code failure;
  auto const folder = std::filesystem::current_path(failure);
  // The error_code overload keeps a current folder that is gone from raising here; the sentence is
  // just left out.
  if (failure) return {};
  return " A relative path is looked for from the current folder, '" + folder.string() + "'.";
}

/// What keeps the file from being reached, in the system's words, as the file system stands when the text is made.
std::string whyNotReached(Arguments const& arguments) {
  auto const* path = pathOf(arguments);
  // Without a path this asks about an empty name, which gives invalid_argument. A relative path is
  // resolved against the working directory, the same folder that currentFolderOfRelativePath
  // names.
  auto const failure = fl::filesystem::canonical_failure(path ? *path : std::u16string());
  std::string why;
  if (failure == std::errc::no_such_file_or_directory) {
    why = " does not exist.";
  } else if (failure == std::errc::invalid_argument) {
    why = " cannot be reached: its name is empty, holds a NUL, or is not well-formed text.";
  } else if (failure == std::errc::illegal_byte_sequence) {
    why = " cannot be reached: its full path on disk is not UTF-8, so it cannot be named without naming another file.";
  } else if (failure) {
    why = " cannot be reached: the system says '" + failure.message() + "'.";
  } else {
    // The lookup succeeds by now, so only the earlier failure can be reported.
    why = " could not be reached when it was looked for.";
  }
  // Completes the pattern: for "a.json" in "/work" the user reads "The data source 'a.json' does
  // not exist. A relative path is looked for from the current folder, '/work'."
  return why + currentFolderOfRelativePath(arguments);
}

/// Where to find the record that says why, unless it is being shown already.
std::string whereTheRecordIs(Arguments const&) {
  // Asked when the text is made, so a sink that has come or gone since the failure changes the
  // advice.
  if (foundation::log::isTracing())
    return " The adapter's log record, written before this message, says which, and where in the file.";
  return " The adapter's log record says which, and where in the file: run the script with 'qvhost --trace', or, in "
         "C++, make a 'foundation::log::TraceSink' before the call.";
}

// A key's wording follows it after a slash. The library tells each message about a source in the wording "Section",
// whose first detail is the section.
constexpr Entry cacheTexts[] = {
    {"DataSourceNotFound", "The data source '{0}'", whyNotReached},
    {"NoReadingAdaptersFound",
     "No adapter can read the requested section of '{0}': the file has no such section, is not valid, cannot be read, "
     "or is of a type that no adapter knows.",
     whereTheRecordIs},
    // The second detail is the adapters' reason.
    {"NoReadingAdaptersFound/Section", "No adapter can read the section '{1}' of '{0}'. {2}"},
    {"MultiReadingAdaptersFound", "More than one adapter can read the requested section of '{0}'."},
    {"MultiReadingAdaptersFound/Section",
     "More than one adapter can read the section '{1}' of '{0}'. Unregister all of them but one."},
    {"UpdateDirtyCache", "The cache of '{0}' has unsaved changes, so it cannot be updated from the file."},
    {"UpdateDirtyCache/Section",
     "The cache of the section '{1}' of '{0}' has unsaved changes, so it cannot be updated from the file. Save them "
     "first, with saveChanges of a connection that has the section; addReference gives it to one."},
    {"DataSourceChangedOnDisk",
     "A section of '{0}' has changed on disk since it was loaded or last saved, so that section was not saved."},
    {"DataSourceChangedOnDisk/Section",
     "The section '{1}' of '{0}' has changed on disk since it was loaded or last saved, so it was not saved. If its "
     "cache has no unsaved edits, updateCacheFromSources loads the file's version. If it has, copy them out, call "
     "clearCacheContainers (which drops every cache: save the others first) and updateCacheFromSources, and assign "
     "them again."},
    {"DataSourceChangedOnDisk/Uncached",
     "The section '{1}' of '{0}' was not saved: it has no cache, since the caches were cleared or it could not be "
     "loaded, so it cannot be compared with the file, and holds no edits to save. updateCacheFromSources loads it "
     "again."},
    {"NoWritingAdaptersFound",
     "No adapter can write the requested section of '{0}': the file or its folder is read-only, or its type cannot be "
     "written."},
    {"NoWritingAdaptersFound/Section",
     "No adapter can write the section '{1}' of '{0}': the file or its folder is read-only, or its type cannot be "
     "written. Make them writable, and save again."},
    {"MultiWritingAdaptersFound", "More than one adapter can write the requested section of '{0}'."},
    {"MultiWritingAdaptersFound/Section",
     "More than one adapter can write the section '{1}' of '{0}'. Unregister all of them but one."},
    {"DataSourceNotInClosure", "The requested section of '{0}' is not one of this connection's data sources."},
    {"DataSourceNotInClosure/Section",
     "The section '{1}' of '{0}' is not one of this connection's data sources. Add it with addReference first."},
};

// InvalidValue has no slots of its own, so in its wording {0} and {1} are the two details as long
// as the message has no arguments; one argument would push them to {1} and {2}.
constexpr Entry frameworkTexts[] = {
    {"UniquenessConstraint", "Another element already has this key."},
    {"CannotCreateCrossModelAssociation", "This property cannot hold an element of another model."},
    {"CannotModifyProxy", "The element is a proxy for one that is not loaded, and cannot be changed."},
    {"CannotAddIncompatibleTypes", "An element of class '{0}' does not fit a collection of '{1}'."},
    {"CannotSetReadOnlyProperty", "The property '{0}' is read-only."},
    {"CannotAddSecondObject", "The collection already holds this element, and holds each element only once."},
    {"CannotAddNonExistentObject", "An empty or destroyed element cannot be put into a collection."},
    {"CannotCastIncompatibleTypes", "The value cannot be converted: its type or size does not fit ('{0}')."},
    {"CannotCreateWithoutModel", "An element needs a model to be created in, but the model is empty or destroyed."},
    {"InvalidValue",
     "A value does not fit the operation: it is missing, out of range or of the wrong kind, or it is an element that "
     "is destroyed, not initialised or not open to change."},
    // The details are the element's class and the operation.
    {"InvalidValue/Destroyed", "'{1}' was called on a {0} that is closed or destroyed. Use a live one instead."},
    {"NoSuchType", "The meta registry has no type named '{0}'."},
};

// A slot number picks a value, not a place in the sentence: WrongType prints {0}, {2}, {1}, {3}.
// It is a single digit: "{10}" would print value 1 and leave a "}" behind.
constexpr Entry classSystemTexts[] = {
    {"InvalidHandle", "The object is empty, of another class, or has been closed or destroyed."},
    {"NoConstructor", "The class '{0}' has no constructor."},
    {"NotOneObject", "'{0}' must be used on one object of its class, not on {1}."},
    {"ReadOnlyMember", "'{0}' is read-only."},
    {"UnknownField", "'{0}' has no property '{1}' that an initialiser can set."},
    {"UnknownMember", "'{0}' has no member '{1}'."},
    {"WrongArgumentCount", "'{0}' was given the wrong number of arguments: it takes {1}, not {2}."},
    {"WrongType", "'{0}' takes {2} as {1}, not {3}."},
};

constexpr Entry adapterTexts[] = {
    {"NoAdapter", "No adapter knows the type of '{0}'."},
    {"CannotRead", "The section '{1}' of '{0}' cannot be read. {2}"},
    {"CannotReadVariable", "The variable '{2}' in the section '{1}' of '{0}' cannot be read. {3}"},
    {"CannotWrite", "The section '{1}' of '{0}' cannot be saved. {2}"},
    {"CannotWriteVariable", "The variable '{2}' cannot be saved in the section '{1}' of '{0}'. {3}"},
    {"SectionChanged", "The section '{1}' of '{0}' has changed on disk since it was last read or written."},
};

struct Catalog {
  std::string_view name;
  std::span<Entry const> entries;
};

// A catalog that is not listed here has no texts, and its messages fall back to the identifier and
// quoted values. The names hold a colon themselves, so an identifier has two, as in
// "rk0:messages:NoSuchType".
constexpr Catalog catalogs[] = {
    {"qv_data_source_cache:messages", cacheTexts},
    {"rk0:messages", frameworkTexts},
    {"VORLAX:class", classSystemTexts},
    {"qv_data_adapter:messages", adapterTexts},
};

// Compares whole keys, so "InvalidValue" does not match "InvalidValue/Destroyed". The first match
// wins; a key listed twice in a catalog would hide the later text.
Entry const* findExactEntry(std::string_view catalog, std::string_view key) {
  for (auto const& [name, entries] : catalogs) {
    if (name != catalog) continue;
    for (auto const& entry : entries) {
      if (entry.key == key) return &entry;
    }
  }
  return nullptr;
}

// Prefers the worded entry and falls back to the plain one. UpdateDirtyCache with "Section" finds
// a text of its own, but DataSourceNotFound has no such wording and keeps its plain text and
// context.
Entry const* findEntry(std::string_view catalog, std::string_view key, std::string_view wording) {
  Entry const* worded = nullptr;
  if (!wording.empty()) worded = findExactEntry(catalog, std::string(key).append("/").append(wording));
  return worded ? worded : findExactEntry(catalog, key);
}

}  // namespace

// An empty view means that there is no entry, and BaseMsgID::text then prints the identifier; an
// entry must therefore not have an empty text.
std::string_view findMessageText(std::string_view catalog, std::string_view key, std::string_view wording) {
  auto const* entry = findEntry(catalog, key, wording);
  return entry ? entry->text : std::string_view();
}

std::string findMessageContext(std::string_view catalog, std::string_view key, std::string_view wording,
                               Arguments const& values) {
  auto const* entry = findEntry(catalog, key, wording);
  // The context belongs to the chosen entry alone: NoReadingAdaptersFound/Section has none, so the
  // hint about the log record comes with the plain text only.
  return entry && entry->context ? entry->context(values) : std::string();
}

}  // namespace resource_core
