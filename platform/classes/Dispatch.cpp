#include "platform/classes/Dispatch.hpp"

#include <array>

#include <boost/container/small_vector.hpp>

#include "platform/classes/Messages.hpp"
#include "platform/classes/ObjectManager.hpp"
#include "platform/classes/ValueDescription.hpp"

namespace yorb {
namespace {

using namespace component_VORLAX::catalog_class;

/// A literal is refused or converted like any argument, because no method of an enumeration can raise.
bool isForeignObject(Name type, HostValue const& value) {
  if (!omIsYORB(value.get())) return false;
  auto const* expected = COSClass::getClass(type);
  return expected && !expected->getInfo().isEnumeration();
}

/// The object that a member is used on. An empty one passes, for the member to refuse, and so may a foreign one.
Slot selfSlot(COSMemberInfo const& member, HostValue const& object, bool passesForeign = false) {
  auto slot = toSlot(member.getOwner(), object);
  if (!slot && passesForeign && isForeignObject(member.getOwner(), object)) slot = Slot{.array = object};
  if (!slot || slot->array->size() > 1) nvErrMsgId(key_NotOneObject(member.getLabel(), describeValue(object.get())));
  return *std::move(slot);
}

/// `skipped` is 1 when the first argument is the object, which a caller does not count.
void checkCount(COSMethodInfo const& method, std::size_t given, std::size_t skipped) {
  auto const most = method.getMethodSignature().arguments.size();
  auto const least = most - method.getMethodSignature().optionalArguments;
  if (given >= least && given <= most) return;
  auto const range = (least < most ? std::to_string(least - skipped) + " to " : "") + std::to_string(most - skipped);
  nvErrMsgId(key_WrongArgumentCount(method.getLabel(), range, static_cast<std::int64_t>(given - skipped)));
}

COSMethodInfo const* containerMethod(HostValue const& objects, Name name) {
  return objects->size() == 1 ? omGetClass(objects.get())->findMethod(name) : nullptr;
}

}  // namespace

HostValue callMethod(COSMethodInfo const& method, std::span<HostValue const> arguments) {
  auto const& signature = method.getMethodSignature();
  boost::container::small_vector<Slot, 4> inputs;
  if (method.isInstanceMethod()) {
    // With an argument missing, a foreign object is most likely the next one, and the object has been left out.
    bool const isComplete = arguments.size() + signature.optionalArguments >= signature.arguments.size();
    inputs.push_back(selfSlot(method, arguments.empty() ? nullptr : arguments.front(), isComplete));
    method.checkSelf(inputs.front());
  }
  auto const first = inputs.size();
  checkCount(method, arguments.size(), first);

  for (auto i = first; i < arguments.size(); ++i) {
    auto const type = signature.arguments[i];
    auto slot = toSlot(type, arguments[i]);
    if (!slot && i == 0 && method.isConstructor() && isForeignObject(type, arguments[i])) {
      slot = Slot{.array = arguments[i]};
    }
    if (!slot) {
      reportWrongType(method.getLabel(), "argument " + std::to_string(i - first + 1), type, arguments[i].get());
    }
    inputs.push_back(*std::move(slot));
  }

  Slot output;
  if (method.callMethod(&output, {inputs.data(), inputs.size()}) == 0) return nullptr;
  return fromSlot(signature.result, std::move(output));
}

HostValue getProperty(COSPropInfo const& property, HostValue const& object) {
  return fromSlot(property.getType(), property.get(selfSlot(property, object)));
}

void setProperty(COSPropInfo const& property, HostValue const& object, HostValue const& value) {
  if (property.isReadOnly()) nvErrMsgId(key_ReadOnlyMember(property.getLabel()));
  auto const self = selfSlot(property, object);
  auto const slot = toSlot(property.getType(), value);
  if (!slot) reportWrongType(property.getLabel(), "its value", property.getType(), value.get());
  property.set(self, *slot);
}

std::uint64_t getLength(HostValue const& objects) {
  auto const* length = containerMethod(objects, lengthMethod);
  return length ? callMethod(*length, {&objects, 1})->elements<std::uint64_t>().front() : objects->size();
}

HostValue getEntry(HostValue const& objects, std::uint64_t index) {
  if (index >= getLength(objects)) return nullptr;
  if (auto const* entry = containerMethod(objects, entryMethod)) {
    return callMethod(*entry, std::array{objects, matrix::share(matrix::create(index))});
  }
  return matrix::share(omCreateYORBScalar({}, omGetArrayElement(objects.get(), index)));
}

}  // namespace yorb
