#pragma once

// Host objects and the arrays that hold them. Every object value is a row of them; a single object is a row of one.

#include <any>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/classes/Class.hpp"

namespace yorb {

/// A host object: the script's side of a native object, or a literal of an enumeration. When the last array lets go of
/// it, its class releases the native object.
class QV_API COSInterface : public matrix::Object {
 public:
  COSInterface(COSClass const& type, void* native) : class_(type), native_(native) {}
  COSInterface(COSInterface const&) = delete;
  COSInterface& operator=(COSInterface const&) = delete;
  ~COSInterface() override;

  COSClass const& getClass() const { return class_; }
  /// Null unless the object is of the named class or of a subclass.
  void* getNativeObject(Name className) const { return class_.isA(className) ? native_ : nullptr; }
  /// Keeps `companion` until the native object has been released.
  void keep(std::any companion) { companion_ = std::move(companion); }

 private:
  COSClass const& class_;
  void* native_;
  std::any companion_;
};

using COSInterfacePtr = std::shared_ptr<COSInterface>;

}  // namespace yorb

/// Whether this is an object array.
inline bool omIsYORB(nvArray_tag const* array) { return array && array->classId() == nvClassID::Object; }

/// The class of an object array, also of an empty one. Null for any other array.
QV_API yorb::COSClass const* omGetClass(nvArray_tag const* array);

/// Null when this is not an object array, or it has no such element.
QV_API yorb::COSInterfacePtr omGetArrayElement(nvArray_tag const* array, std::size_t index);

/// The native object of an element; null unless there is one of the named class.
QV_API void* omGetNativeObject(nvArray_tag const* array, std::size_t index, yorb::Name className);

/// A row of objects, none of them null. Its class is theirs when they all have the same, else `className`.
QV_API matrix::unique_nvarray_ptr omCreateYORBMatrix(yorb::Name className,
                                                     std::span<yorb::COSInterfacePtr const> objects);

inline matrix::unique_nvarray_ptr omCreateYORBEmpty(yorb::Name className) { return omCreateYORBMatrix(className, {}); }

/// A row of one, or an empty row of the named class for null.
inline matrix::unique_nvarray_ptr omCreateYORBScalar(yorb::Name className, yorb::COSInterfacePtr const& object) {
  return omCreateYORBMatrix(className, {&object, object ? 1U : 0U});
}

/// A row of literals of an enumeration class. One value always gives the same object.
QV_API matrix::unique_nvarray_ptr omCreateBuiltinBasedArrayFromUnderlyingArray(yorb::Name className,
                                                                               std::span<std::int32_t const> values);

/// The values of an array of the named enumeration class. None for any other array.
QV_API std::vector<std::int32_t> omGetUnderlyingArray(nvArray_tag const* array, yorb::Name className);
