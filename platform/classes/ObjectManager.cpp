#include "platform/classes/ObjectManager.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

using yorb::COSClass;
using yorb::COSInterface;
using yorb::COSInterfacePtr;
using yorb::Name;

namespace {

/// The native object of a literal is its value.
struct Literal {
  std::int32_t value;
  COSInterfacePtr object;
};

COSInterfacePtr const& literalObject(COSClass const& type, std::int32_t value) {
  static auto* const literals = new std::map<std::pair<Name, std::int32_t>, Literal>;
  auto& literal = literals->try_emplace({type.getName(), value}, Literal{value, nullptr}).first->second;
  if (!literal.object) literal.object = std::make_shared<COSInterface>(type, &literal.value);
  return literal.object;
}

}  // namespace

COSInterface::~COSInterface() { class_.getInfo().releaseNativeObject(native_); }

COSClass const* omGetClass(nvArray_tag const* array) {
  if (!omIsYORB(array)) return nullptr;
  if (array->size() == 1) return &omGetArrayElement(array, 0)->getClass();
  return COSClass::getClass(array->as<matrix::Objects>()->className);
}

COSInterfacePtr omGetArrayElement(nvArray_tag const* array, std::size_t index) {
  if (!omIsYORB(array) || index >= array->size()) return nullptr;
  return std::static_pointer_cast<COSInterface>(array->as<matrix::Objects>()->elements[index]);
}

void* omGetNativeObject(nvArray_tag const* array, std::size_t index, Name className) {
  auto const object = omGetArrayElement(array, index);
  return object ? object->getNativeObject(className) : nullptr;
}

matrix::unique_nvarray_ptr omCreateYORBMatrix(Name className, std::span<COSInterfacePtr const> objects) {
  auto const likeFirst = [&](auto const& object) { return &object->getClass() == &objects.front()->getClass(); };
  if (!objects.empty() && std::all_of(objects.begin(), objects.end(), likeFirst)) {
    className = objects.front()->getClass().getName();
  }
  return matrix::create(1, objects.size(), matrix::Objects{std::string(className), {objects.begin(), objects.end()}});
}

matrix::unique_nvarray_ptr omCreateBuiltinBasedArrayFromUnderlyingArray(Name className,
                                                                        std::span<std::int32_t const> values) {
  auto const* type = COSClass::getClass(className);
  if (!type || !type->getInfo().isEnumeration()) {
    throw std::invalid_argument("'" + std::string(className) + "' is not a published enumeration.");
  }
  std::vector<COSInterfacePtr> objects;
  for (auto const value : values) objects.push_back(literalObject(*type, value));
  return omCreateYORBMatrix(className, objects);
}

std::vector<std::int32_t> omGetUnderlyingArray(nvArray_tag const* array, Name className) {
  std::vector<std::int32_t> values;
  while (auto const* value = omGetNativeObject(array, values.size(), className)) {
    values.push_back(*static_cast<std::int32_t const*>(value));
  }
  return values;
}
