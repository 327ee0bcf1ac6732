/*
 * Converts host arrays to Lua values and back. On the way out, ValueWalk works out the shape of
 * the array and calls Pusher, which leaves one value on the stack for each part. On the way back,
 * ArrayMaker recurses over the value on top of the stack, charges a byte budget as it goes, and
 * leaves the choice between a numeric row and cells to RowBuilder. Both directions share what they
 * keep in Lua's registry: the null value, the metatable that marks structures, and the field
 * orders, which together let a structure survive the round trip.
 */
#include "platform/interpreter/LuaValues.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include <lua.hpp>

#include "platform/foundation/Text.hpp"
#include "platform/interpreter/RowBuilder.hpp"
#include "platform/interpreter/ValueWalk.hpp"
#include "platform/interpreter/WeakTable.hpp"

namespace interpreter {
namespace {

// Keys in Lua's registry.
constexpr char nullKey[] = "host.null";
constexpr char structureKey[] = "host.structure";
constexpr char fieldOrderKey[] = "host.fieldOrder";

/// Makes room for the work on one table.
void reserveStack(lua_State* lua) { luaL_checkstack(lua, 8, "value nested too deep"); }

bool hasMetatable(lua_State* lua, int index, char const* key) {
  if (!lua_getmetatable(lua, index)) return false;
  luaL_getmetatable(lua, key);
  bool const same = lua_rawequal(lua, -1, -2);
  lua_pop(lua, 2);
  return same;
}

// luaL_getsubtable returns false when it has just made the table, so the functions are set once
// per Lua state. Lua consults __index only for absent keys, so real fields do not reach it.
void pushStructureMetatable(lua_State* lua) {
  static constexpr luaL_Reg listOfOne[] = {{"__len",
                                            [](lua_State* lua) {
                                              lua_pushinteger(lua, 1);
                                              return 1;
                                            }},
                                           {"__index",
                                            [](lua_State* lua) {
                                              // The type is tested first because lua_tonumber also
                                              // accepts the string "1": s[1] gives s, while an
                                              // absent s["1"] gives nil.
                                              bool const isFirst =
                                                  lua_type(lua, 2) == LUA_TNUMBER && lua_tonumber(lua, 2) == 1;
                                              lua_settop(lua, 1);
                                              return isFirst ? 1 : 0;
                                            }},
                                           {nullptr, nullptr}};
  if (!luaL_getsubtable(lua, LUA_REGISTRYINDEX, structureKey)) luaL_setfuncs(lua, listOfOne, 0);
}

/// Pushes the table that maps the table of a structure to the list of its field names, without keeping it alive.
void pushFieldOrders(lua_State* lua) { pushWeakTable(lua, fieldOrderKey, "k"); }

/// The receiver of a `ValueWalk` that leaves the value on the stack.
class Pusher {
 public:
  Pusher(lua_State* lua, ObjectConversion const& objects) : lua_(lua), objects_(objects) {}

  void null() { pushNull(lua_); }
  void scalar(bool flag) { lua_pushboolean(lua_, flag); }
  void scalar(double number) { lua_pushnumber(lua_, number); }
  void scalar(std::int64_t number) { lua_pushinteger(lua_, number); }
  void scalar(std::uint64_t number) {
    // 2^63 - 1 still fits an integer, while 2^63 becomes a float, and larger values may be
    // rounded.
    std::in_range<std::int64_t>(number) ? scalar(static_cast<std::int64_t>(number))
                                        : scalar(static_cast<double>(number));
  }
  void text(std::u16string_view text) { push(fl::i18n::to_string(text)); }

  // The call element(i) must leave exactly one value on top, which lua_rawseti pops into key i +
  // 1. Each open level keeps its table on the stack, so every level asks for room again.
  void list(std::size_t count, auto const& element) {
    reserveStack(lua_);
    lua_createtable(lua_, sizeHint(count), 0);
    for (std::size_t i = 0; i < count; ++i) {
      element(i);
      lua_rawseti(lua_, -2, static_cast<lua_Integer>(i) + 1);
    }
  }

  void record(std::vector<std::string> const& names, auto const& field) {
    reserveStack(lua_);
    lua_createtable(lua_, 0, sizeHint(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
      push(names[i]);
      field(i);
      lua_rawset(lua_, -3);
    }
    pushStructureMetatable(lua_);
    lua_setmetatable(lua_, -2);
    rememberOrder(names);
  }

  void objects(nvArray_tag const& array) {
    if (!objects_.push) throw std::invalid_argument("An object cannot be used here.");
    luaL_checkstack(lua_, LUA_MINSTACK, nullptr);
    objects_.push(lua_, array);
  }

 private:
  static int sizeHint(std::size_t count) { return std::in_range<int>(count) ? static_cast<int>(count) : 0; }

  void push(std::string_view text) { lua_pushlstring(lua_, text.data(), text.size()); }

  // Expects the structure's table on top and leaves it there. The table itself is the key and the
  // list of names the value, since traversing a Lua table has no defined order.
  void rememberOrder(std::vector<std::string> const& names) {
    pushFieldOrders(lua_);
    lua_pushvalue(lua_, -2);
    list(names.size(), [&](std::size_t i) { push(names[i]); });
    lua_rawset(lua_, -3);
    lua_pop(lua_, 1);
  }

  lua_State* lua_;
  ObjectConversion objects_;
};

class ArrayMaker {
 public:
  ArrayMaker(lua_State* lua, ObjectConversion const& objects, Bounds const& bounds)
      : lua_(lua), objects_(objects), bytesLeft_(bounds.bytes), check_(bounds.check) {}

  /// Converts the value on top of the stack, and pops it.
  matrix::unique_nvarray_ptr take() {
    // The index is absolute, so it still holds while nested conversions push more. The value stays
    // on the stack until they are done, which keeps it from being collected.
    auto array = convert(lua_gettop(lua_));
    lua_pop(lua_, 1);
    return array;
  }

 private:
  matrix::unique_nvarray_ptr convert(int index) {
    spendArrays(1);
    switch (lua_type(lua_, index)) {
      case LUA_TBOOLEAN:
        return matrix::create(lua_toboolean(lua_, index) != 0);
      case LUA_TNUMBER:
        return lua_isinteger(lua_, index) ? matrix::create(std::int64_t{lua_tointeger(lua_, index)})
                                          : matrix::create(lua_tonumber(lua_, index));
      case LUA_TSTRING:
        return matrix::create(fl::i18n::to_ustring(text(index)));
      case LUA_TTABLE:
        return table(index);
      case LUA_TUSERDATA:
        if (auto array = userdata(index)) return array;
        [[fallthrough]];
      default:
        throw std::invalid_argument(std::string("A ") + luaL_typename(lua_, index) + " value is not data.");
    }
  }

  matrix::unique_nvarray_ptr userdata(int index) {
    luaL_checkstack(lua_, LUA_MINSTACK, nullptr);
    pushNull(lua_);
    bool const isNull = lua_rawequal(lua_, index, -1);
    lua_pop(lua_, 1);
    if (isNull) return matrix::create(0, 0, std::vector<double>());
    if (!objects_.toArray) return nullptr;
    auto array = objects_.toArray(lua_, index);
    // The copy holds a pointer to each object.
    if (auto const* objects = array ? array->as<matrix::Objects>() : nullptr) {
      spend(objects->className.size() + objects->elements.size() * sizeof(objects->elements.front()));
    }
    return array;
  }

  // Callers make sure that the value is a string, since lua_tolstring would change a number in
  // place, and a changed key confuses lua_next.
  std::string_view text(int index) {
    std::size_t size = 0;
    auto const* characters = lua_tolstring(lua_, index, &size);
    // Charged before the text is checked or copied. UTF-16 never needs more units than UTF-8 has
    // bytes, so this is an upper bound: "é" has two bytes and is charged 4, but takes 2.
    spend(size * sizeof(char16_t));
    std::string_view const text(characters, size);
    if (!fl::i18n::is_well_formed(text)) throw std::invalid_argument("The text is not valid UTF-8.");
    return text;
  }

  matrix::unique_nvarray_ptr table(int index) {
    reserveStack(lua_);
    auto const* identity = lua_topointer(lua_, index);
    // Only the tables being converted right now count, so a table that occurs twice side by side
    // passes.
    if (std::find(enclosing_.begin(), enclosing_.end(), identity) != enclosing_.end()) {
      throw std::invalid_argument("The table is cyclic: it contains itself.");
    }
    // Called for its exception alone: 1000 tables inside each other pass, and the next one is
    // refused.
    deeper(static_cast<int>(enclosing_.size()));
    enclosing_.push_back(identity);

    auto keys = keysOf(index);
    // An empty table could be either: {} becomes an empty cell array, but one with the structure
    // metatable becomes a structure without fields. With the keys 1 to n, a table is a list even
    // if it has that metatable.
    bool const isList = keys.names.empty() && (keys.length > 0 || !hasMetatable(lua_, index, structureKey));
    auto array = isList ? list(index, keys.length) : structure(index, std::move(keys.names));
    enclosing_.pop_back();
    return array;
  }

  /// A table has names, or the keys 1 to `length`. The views are of strings that the table keeps alive.
  struct Keys {
    std::set<std::string_view> names;
    lua_Integer length = 0;
  };

  /// What a name holds beyond its text while a structure is made: a node of `Keys::names`, and then a field name.
  static constexpr std::size_t costOfName = 4 * sizeof(void*) + sizeof(std::string_view) + sizeof(std::string);

  Keys keysOf(int index) {
    Keys keys;
    lua_Integer highest = 0;
    bool regular = true;
    for (lua_pushnil(lua_); lua_next(lua_, index); lua_pop(lua_, 1)) {
      spend(sizeof(double));
      if (lua_type(lua_, -2) == LUA_TSTRING) {
        spend(costOfName);
        keys.names.insert(text(-2));
      } else {
        regular = regular && lua_isinteger(lua_, -2) && lua_tointeger(lua_, -2) >= 1;
        highest = std::max(highest, lua_tointeger(lua_, -2));
        ++keys.length;
      }
    }
    // Keys are distinct, so n integers of at least 1 whose highest is n are exactly 1 to n. The
    // keys 1, 2 and 4 give a count of 3 but a highest of 4, and are refused; an empty table has 0
    // for both.
    if (!regular || highest != keys.length || (keys.length > 0 && !keys.names.empty())) {
      throw std::invalid_argument("The table is mixed: it must be a list without holes, or have only text as keys.");
    }
    return keys;
  }

  matrix::unique_nvarray_ptr list(int index, lua_Integer length) {
    // Numbers were charged by keysOf at their plain size. If the row turns into cells, RowBuilder
    // reports how many it is about to make, and they are charged as arrays before they exist.
    RowBuilder row([this](std::size_t cells) { spendArrays(cells); });
    for (lua_Integer i = 1; i <= length; ++i) {
      if (lua_rawgeti(lua_, index, i) != LUA_TNUMBER) {
        row.add(take());
        continue;
      }
      lua_isinteger(lua_, -1) ? row.add(std::int64_t{lua_tointeger(lua_, -1)}) : row.add(lua_tonumber(lua_, -1));
      lua_pop(lua_, 1);
    }
    return std::move(row).finish();
  }

  // Remembered names come first, and the rest follow in byte order. If a table was made with the
  // fields z and a, and a script removed a and added k and c, the result has z, c, k.
  matrix::unique_nvarray_ptr structure(int index, std::set<std::string_view> names) {
    matrix::Structure structure{takeRemembered(index, names), {}};
    structure.fieldNames.insert(structure.fieldNames.end(), names.begin(), names.end());
    for (auto const& name : structure.fieldNames) {
      lua_pushlstring(lua_, name.data(), name.size());
      lua_rawget(lua_, index);
      structure.values.push_back(matrix::share(take()));
    }
    return matrix::create(1, 1, std::move(structure));
  }

  /// Takes out those of the names that the table had when it was made from a structure, in the structure's order.
  std::vector<std::string> takeRemembered(int index, std::set<std::string_view>& names) {
    std::vector<std::string> ordered;
    auto const top = lua_gettop(lua_);
    pushFieldOrders(lua_);
    lua_pushvalue(lua_, index);
    // A table that was not made from a structure has no entry, so this gives nil and no name is
    // taken.
    if (lua_rawget(lua_, -2) == LUA_TTABLE) {
      for (lua_Integer i = 1; lua_rawgeti(lua_, -1, i) == LUA_TSTRING; ++i, lua_pop(lua_, 1)) {
        if (auto const name = text(-1); names.erase(name)) ordered.emplace_back(name);
      }
    }
    lua_settop(lua_, top);
    return ordered;
  }

  /// Every step of the conversion spends, so this is where its time is checked too.
  void spend(std::size_t bytes) {
    // Compared before subtracting, as the unsigned budget would otherwise wrap around: with 10
    // bytes left, a charge of 16 raises.
    if (bytes > bytesLeft_) throw TooLarge();
    bytesLeft_ -= bytes;
    if (--stepsToCheck_ > 0) return;
    stepsToCheck_ = stepsPerCheck;
    if (check_) check_(lua_);
  }

  /// Before the arrays are made, so that a list of a million copies of one small value stops at the bound.
  void spendArrays(std::size_t count) { spend(count * sizeof(nvArray_tag)); }

  lua_State* lua_;
  ObjectConversion objects_;
  std::size_t bytesLeft_;
  void (*check_)(lua_State*);
  std::size_t stepsToCheck_ = stepsPerCheck;
  // The tables now being converted, outermost first; its size is the current depth.
  std::vector<void const*> enclosing_;
};

}  // namespace

// Makes the userdata on first use and then reuses it, since null is recognised by identity. Nil
// could not stand in for it inside a table, where assigning nil removes the key.
void pushNull(lua_State* lua) {
  reserveStack(lua);
  if (lua_getfield(lua, LUA_REGISTRYINDEX, nullKey) != LUA_TNIL) return;
  lua_pop(lua, 1);

  lua_newuserdatauv(lua, 0, 0);
  lua_createtable(lua, 0, 1);
  lua_pushcfunction(lua, [](lua_State* lua) {
    lua_pushliteral(lua, "null");
    return 1;
  });
  lua_setfield(lua, -2, "__tostring");
  lua_setmetatable(lua, -2);
  lua_pushvalue(lua, -1);
  lua_setfield(lua, LUA_REGISTRYINDEX, nullKey);
}

void pushArray(lua_State* lua, nvArray_tag const* array, ObjectConversion const& objects) {
  reserveStack(lua);
  Pusher pusher(lua, objects);
  // A result may wrap the deepest value that a variable can have in a list of records.
  constexpr int wrapping = 2;
  ValueWalk(pusher).present(array, -wrapping);
}

matrix::unique_nvarray_ptr toArray(lua_State* lua, int index, ObjectConversion const& objects, Bounds const& bounds) {
  reserveStack(lua);
  // An index past the top of the stack counts as nil, which is refused. Otherwise a copy is
  // pushed, because take pops what it converts and the caller's value must stay.
  lua_isnone(lua, index) ? lua_pushnil(lua) : lua_pushvalue(lua, index);
  return ArrayMaker(lua, objects, bounds).take();
}

}  // namespace interpreter
