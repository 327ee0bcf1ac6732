#include "host/Binding.hpp"

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "host/Description.hpp"
#include "host/Errors.hpp"
#include "host/Remembered.hpp"
#include "host/Texts.hpp"
#include "host/Values.hpp"
#include "platform/classes/Dispatch.hpp"
#include "platform/classes/Messages.hpp"
#include "platform/classes/ObjectManager.hpp"
#include "platform/interpreter/LuaValues.hpp"

namespace host {
namespace {

using namespace component_VORLAX::catalog_class;
using yorb::COSClass;
using yorb::COSMethodInfo;
using yorb::COSPackage;
using yorb::HostValue;

// A package or a class is a userdata that points to it. Neither ever goes away.

constexpr char packageType[] = "host.package";
constexpr char classType[] = "host.class";

template <class Scope>
constexpr char const* typeOf = std::is_same_v<Scope, COSPackage> ? packageType : classType;

template <class Scope>
int pushScope(lua_State* lua, Scope* scope) {
  if (pushRemembered(lua, scope)) return 1;
  new (lua_newuserdatauv(lua, sizeof(void*), 0)) Scope*(scope);
  luaL_setmetatable(lua, typeOf<Scope>);
  remember(lua, scope);
  return 1;
}

/// Null when the value is something else.
template <class Scope>
Scope* findScope(lua_State* lua, int index = 1) {
  auto* const* pointer = static_cast<Scope**>(luaL_testudata(lua, index, typeOf<Scope>));
  return pointer ? *pointer : nullptr;
}

/// What a metamethod found as its first argument. Only a script that got hold of the metamethod itself, as
/// `debug.getinfo` can while one runs, makes that null.
auto required(auto found) {
  if (!found) throw std::invalid_argument("A metamethod was called on a value of another type.");
  return found;
}

COSPackage& thePackage(lua_State* lua) { return *required(findScope<COSPackage>(lua)); }
COSClass const& theClass(lua_State* lua) { return *required(findScope<COSClass const>(lua)); }
HostValue theObjects(lua_State* lua) { return required(toObjects(lua, 1)); }

/// The key of an index operation. Empty when it is not a string.
yorb::Name theKey(lua_State* lua) { return textAt(lua, 2); }

[[noreturn]] void reportUnknownKey(lua_State* lua, yorb::Name owner) {
  luaL_tolstring(lua, 2, nullptr);
  nvErrMsgId(key_UnknownMember(std::string(owner), std::string(textAt(lua, -1))));
}

[[noreturn]] void reportReadOnlyKey(lua_State* lua, yorb::Name owner) {
  nvErrMsgId(key_ReadOnlyMember(std::string(owner).append(".").append(theKey(lua))));
}

int deliver(lua_State* lua, HostValue const& value) {
  if (value) pushValue(lua, value);
  return value ? 1 : 0;
}

// Methods

/// An error says which argument it is about. The caller does not count the object of an instance method.
HostValue argumentAt(lua_State* lua, int index, COSMethodInfo const& method) try {
  if (auto const* type = findScope<COSClass const>(lua, index)) {
    throw std::invalid_argument("It is the class '" + std::string(type->getName()) + "', not an object of it.");
  }
  return toValue(lua, index);
} catch (std::invalid_argument const& error) {
  auto const position = method.isInstanceMethod() ? index - 1 : index;
  auto const place = position > 0 ? "Argument " + std::to_string(position) : "The object";
  throw std::invalid_argument(place + " cannot be used. " + error.what());
}

/// Calls the method with all that is on the stack.
int call(lua_State* lua, COSMethodInfo const& method) {
  return raisingTables(lua, &method, [&] {
    if (!method.isConstructor() && findScope<COSClass const>(lua)) {
      throw std::invalid_argument("A method of a class is called with '.', and only one of an object with ':'.");
    }
    std::vector<HostValue> arguments(static_cast<std::size_t>(lua_gettop(lua)));
    int index = 0;
    for (auto& argument : arguments) argument = argumentAt(lua, ++index, method);
    return deliver(lua, yorb::callMethod(method, arguments));
  });
}

int callMethod(lua_State* lua) {
  return call(lua, *static_cast<COSMethodInfo const*>(lua_touserdata(lua, lua_upvalueindex(1))));
}

int pushMethod(lua_State* lua, COSMethodInfo const* method) {
  if (pushRemembered(lua, method)) return 1;
  lua_pushlightuserdata(lua, const_cast<COSMethodInfo*>(method));
  lua_pushcclosure(lua, callMethod, 1);
  remember(lua, method);
  return 1;
}

// Packages and classes

int indexPackage(lua_State* lua) {
  auto& package = thePackage(lua);
  if (auto* const inner = package.findSubPackage(theKey(lua))) return pushScope(lua, inner);
  if (auto const* type = package.findClass(theKey(lua))) return pushScope(lua, type);
  reportUnknownKey(lua, package.getName());
}

int indexClass(lua_State* lua) {
  auto const& type = theClass(lua);
  if (auto const* method = type.findMethod(theKey(lua))) return pushMethod(lua, method);
  if (auto const* property = type.findProperty(theKey(lua))) {
    nvErrMsgId(key_NotOneObject(property->getLabel(), std::string("the class itself")));
  }
  auto const* literal = type.findLiteral(theKey(lua));
  if (!literal) reportUnknownKey(lua, type.getName());
  return deliver(lua,
                 matrix::share(omCreateBuiltinBasedArrayFromUnderlyingArray(type.getName(), {&literal->value, 1})));
}

int construct(lua_State* lua) {
  auto const& type = theClass(lua);
  auto const* constructor = type.getConstructor();
  if (!constructor) nvErrMsgId(key_NoConstructor(std::string(type.getName())));
  lua_remove(lua, 1);
  return call(lua, *constructor);
}

yorb::Name scopeName(lua_State* lua) {
  auto const* package = findScope<COSPackage>(lua);
  return package ? package->getName() : theClass(lua).getName();
}

int assignInScope(lua_State* lua) { reportReadOnlyKey(lua, scopeName(lua)); }

int scopeToText(lua_State* lua) {
  pushText(lua, scopeName(lua));
  return 1;
}

int describeScope(lua_State* lua) {
  if (auto* const package = findScope<COSPackage>(lua)) return deliver(lua, describe(*package));
  if (auto const* type = findScope<COSClass const>(lua)) return deliver(lua, describe(*type));
  throw std::invalid_argument("'host.describe' takes a package or a class.");
}

// Objects

int indexObjects(lua_State* lua) {
  auto const objects = theObjects(lua);
  if (lua_type(lua, 2) == LUA_TNUMBER) {
    // A number that is not whole reads as 0, and every position below 1 wraps round to beyond the end.
    return deliver(lua, yorb::getEntry(objects, static_cast<std::uint64_t>(lua_tointeger(lua, 2)) - 1));
  }
  auto const& type = *omGetClass(objects.get());
  if (auto const* method = type.findMethod(theKey(lua))) return pushMethod(lua, method);
  auto const* property = type.findProperty(theKey(lua));
  if (!property) reportUnknownKey(lua, type.getName());
  return raisingTables(lua, property, [&] { return deliver(lua, yorb::getProperty(*property, objects)); });
}

int assignInObjects(lua_State* lua) {
  auto const objects = theObjects(lua);
  auto const& type = *omGetClass(objects.get());
  if (type.findMethod(theKey(lua))) reportReadOnlyKey(lua, type.getInfo().getName());
  auto const* property = type.findProperty(theKey(lua));
  if (!property) reportUnknownKey(lua, type.getName());
  return raisingTables(lua, property, [&] {
    yorb::setProperty(*property, objects, toValue(lua, 3));
    return 0;
  });
}

int lengthOfObjects(lua_State* lua) {
  lua_pushinteger(lua, static_cast<lua_Integer>(yorb::getLength(theObjects(lua))));
  return 1;
}

int compareObjects(lua_State* lua) {
  auto const left = toObjects(lua, 1);
  auto const right = toObjects(lua, 2);
  lua_pushboolean(lua, left && right && *left == *right);
  return 1;
}

/// A literal's name; else the class, with the length unless it is a single object.
int objectsToText(lua_State* lua) {
  auto const objects = theObjects(lua);
  auto const& type = *omGetClass(objects.get());
  std::string text(type.getName());
  if (objects->size() != 1) {
    text += "[" + std::to_string(objects->size()) + "]";
  } else if (type.getInfo().isEnumeration()) {
    if (auto const* literal = type.findLiteral(omGetUnderlyingArray(objects.get(), text).front())) text = literal->name;
  }
  pushText(lua, text);
  return 1;
}

/// Scripts cannot get at the metatable: `getmetatable` gives its name, and the debug library that scripts have holds
/// nothing that reaches it. So they can neither call a finaliser, nor take one away, nor give the metatable to a value
/// of another type.
void defineType(lua_State* lua, char const* name, std::initializer_list<luaL_Reg> metamethods) {
  luaL_newmetatable(lua, name);
  for (auto const& metamethod : metamethods) {
    lua_pushcfunction(lua, metamethod.func);
    lua_setfield(lua, -2, metamethod.name);
  }
  lua_pushstring(lua, name);
  lua_setfield(lua, -2, "__metatable");
  lua_pop(lua, 1);
}

}  // namespace

void openBinding(lua_State* lua) {
  luaL_Reg const refuseAssignment{"__newindex", raisingTables<assignInScope>};
  luaL_Reg const showName{"__tostring", raisingTables<scopeToText>};
  defineType(lua, packageType, {{"__index", raisingTables<indexPackage>}, refuseAssignment, showName});
  defineType(
      lua, classType,
      {{"__index", raisingTables<indexClass>}, {"__call", raisingTables<construct>}, refuseAssignment, showName});
  defineType(lua, objectType,
             {{"__index", raisingTables<indexObjects>},
              {"__newindex", raisingTables<assignInObjects>},
              {"__len", raisingTables<lengthOfObjects>},
              {"__eq", raisingTables<compareObjects>},
              {"__tostring", raisingTables<objectsToText>},
              {"__gc", releaseObjects}});

  for (auto* const package : COSPackage::getRoot().getSubPackages()) {
    pushScope(lua, package);
    lua_setglobal(lua, std::string(package->getName()).c_str());
  }

  lua_newtable(lua);
  interpreter::pushNull(lua);
  lua_setfield(lua, -2, "null");
  lua_pushcfunction(lua, raisingTables<describeScope>);
  lua_setfield(lua, -2, "describe");
  lua_setglobal(lua, "host");
}

}  // namespace host
