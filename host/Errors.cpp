#include "host/Errors.hpp"

#include <string>

#include "host/Texts.hpp"
#include "platform/foundation/Exception.hpp"
#include "platform/foundation/Text.hpp"

namespace host {
namespace {

using Argument = resource_core::BaseMsgID::Argument;

constexpr char errorType[] = "host.error";

struct Item {
  std::string identifier;
  std::vector<Argument> arguments;
  std::string message;
};

std::vector<Item> itemsOf(std::exception const& error, yorb::COSMemberInfo const* member) {
  std::vector<Item> items;
  if (auto const* identified = dynamic_cast<foundation::core::except::IMsgIDException const*>(&error)) {
    for (auto const& item : identified->items()) items.push_back({item.identifier(), item.arguments(), item.text()});
    // The exception may have a better text than its item. Where it has the same, it has it only up to a NUL.
    if (items.size() == 1 && !items.front().message.starts_with(error.what())) items.front().message = error.what();
  } else {
    items.push_back({plainIdentifier, {}, fl::i18n::printable(error.what())});
  }
  for (auto& item : items) {
    if (member && item.arguments.empty()) item.message.insert(0, member->getLabel() + ": ");
  }
  return items;
}

template <class Entry>
void pushList(lua_State* lua, std::vector<Entry> const& entries, void (*push)(lua_State*, Entry const&)) {
  lua_newtable(lua);
  lua_Integer index = 0;
  for (auto const& entry : entries) {
    push(lua, entry);
    lua_rawseti(lua, -2, ++index);
  }
}

void pushArgument(lua_State* lua, Argument const& argument) {
  auto const* number = std::get_if<std::int64_t>(&argument);
  number ? lua_pushinteger(lua, *number) : pushText(lua, resource_core::toText(argument));
}

void pushItem(lua_State* lua, Item const& item) {
  lua_newtable(lua);
  pushText(lua, item.identifier);
  lua_setfield(lua, -2, "identifier");
  pushList(lua, item.arguments, pushArgument);
  lua_setfield(lua, -2, "arguments");
  pushText(lua, item.message);
  lua_setfield(lua, -2, "message");
}

/// Empty unless the value is a table with a string in that field.
std::string fieldText(lua_State* lua, int index, char const* field) {
  if (!lua_istable(lua, index)) return {};
  lua_getfield(lua, index, field);
  std::string text(textAt(lua, -1));
  lua_pop(lua, 1);
  return text;
}

/// The items of the table that is the first argument, without their arguments. A script may have made or changed it.
std::vector<Item> readItems(lua_State* lua) {
  std::vector<Item> items;
  auto const read = [&](int index) {
    Item item{fieldText(lua, index, "identifier"), {}, fieldText(lua, index, "message")};
    if (!item.message.empty()) items.push_back(std::move(item));
  };
  if (lua_istable(lua, 1) && lua_getfield(lua, 1, "items") == LUA_TTABLE) {
    for (lua_Integer i = 1; lua_rawgeti(lua, -1, i) == LUA_TTABLE; ++i, lua_pop(lua, 1)) read(-1);
  }
  lua_settop(lua, 1);
  if (items.empty()) read(1);
  return items;
}

int errorToText(lua_State* lua) {
  std::string text;
  for (auto const& item : readItems(lua)) text.append(text.empty() ? "" : "\n").append(item.message);
  pushText(lua, text);
  return 1;
}

/// "file:line: " of the innermost call that is Lua code. Empty when there is none.
std::string scriptLine(lua_State* lua) {
  lua_Debug call{};
  for (int level = 1; lua_getstack(lua, level, &call); ++level) {
    lua_getinfo(lua, "Sl", &call);
    if (call.currentline > 0) return std::string(call.short_src) + ":" + std::to_string(call.currentline) + ": ";
  }
  return {};
}

}  // namespace

void pushError(lua_State* lua, std::exception const& error, yorb::COSMemberInfo const* member) {
  auto const items = itemsOf(error, member);
  pushItem(lua, items.front());
  pushList(lua, items, pushItem);
  lua_setfield(lua, -2, "items");
  if (luaL_newmetatable(lua, errorType)) {
    lua_pushcfunction(lua, errorToText);
    lua_setfield(lua, -2, "__tostring");
  }
  lua_setmetatable(lua, -2);
}

int reportUncaught(lua_State* lua) {
  auto const line = scriptLine(lua);
  auto items = readItems(lua);
  if (items.empty()) {
    luaL_tolstring(lua, 1, nullptr);
    auto message = textAt(lua, -1);
    if (message.starts_with(line)) message.remove_prefix(line.size());
    items.push_back({{}, {}, std::string(message)});
  }

  // An item to a line, whatever a script or a file put into its text: so the report also holds no NUL.
  std::string report;
  for (auto const& item : items) {
    auto const& identifier = item.identifier.empty() ? plainIdentifier : item.identifier;
    report.append(report.empty() ? "" : "\n").append(fl::i18n::printable(line + identifier + ": " + item.message));
  }
  line.empty() ? pushText(lua, report) : luaL_traceback(lua, lua, report.c_str(), 1);
  return 1;
}

}  // namespace host
