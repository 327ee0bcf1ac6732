#pragma once

#include <typeindex>
#include <unordered_map>

#include "platform/model/meta/AbstractMetaPackage.hpp"

namespace rk::zero::meta {

/// The framework's own metamodel: the standard types, and the classes of models, elements and meta elements.
class QV_API MetaPackageMeta : public AbstractMetaPackage {
 public:
  static constexpr std::u16string_view uriPath = u"/rk0/meta/19700101";

  /// Built by the first call and never destroyed.
  static MetaPackageMeta* getInstance();

  /// The class of one of the framework's handle types.
  Class const& getClass(std::type_info const& handle) const { return classes_.at(handle); }

  Package rootPackage;

 private:
  MetaPackageMeta();

  template <class X, class Base>
  void add(Package const& package, std::u16string const& name);

  std::unordered_map<std::type_index, Class> classes_;
};

}  // namespace rk::zero::meta
