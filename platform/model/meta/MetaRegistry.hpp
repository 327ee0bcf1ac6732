#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/model/meta/Type.hpp"

namespace rk::zero::meta {

/// The process-wide directory of types and root packages, and the owner of the meta model. Never destroyed.
class QV_API MetaRegistry {
 public:
  /// While one exists, the calling thread holds the registry's lock and the meta model can be changed. They nest.
  class Editing {
   public:
    explicit Editing(MetaRegistry& registry = *getInstance())
        : lock_(registry.mutex_), thawer_(registry.freezer_.thaw()) {}

   private:
    std::scoped_lock<std::recursive_mutex> lock_;
    Model::Thawer thawer_;
  };

  /// It knows the framework's own classes and the standard types from the start.
  static MetaRegistry* getInstance();

  Model const& getMetaModel() const { return model_; }

  /// By qualified name. Empty when no such type is registered.
  Type getType(std::u16string_view name) const;
  PrimitiveType getPrimitiveType(std::u16string_view name) const;
  /// By URI.
  std::map<std::u16string, Package> const& getRootPackages() const { return rootPackages_; }

  /// Makes the type known under its qualified name. Either factory may be null.
  void registerType(Type const& type, CollectionFactory collectionFactory, BuilderFactory builderFactory);
  void registerTypeNames(Type const& type, std::string nativeName, std::string dottedName, std::string runtimeName);
  /// Whether `type` was registered with the run-time name of `native`.
  bool isCorrectTypeForTypeId(PrimitiveType const& type, std::type_info const& native) const;

 private:
  friend class AbstractMetaPackage;
  friend class Type::Impl;

  MetaRegistry() = default;
  /// The registry, which may not know the framework's own package yet.
  static MetaRegistry& bare();
  void forget(Type::Impl const& type);

  std::recursive_mutex mutex_;
  Model model_ = Model::create();
  Model::Freezer freezer_{model_};
  std::map<std::u16string, Type, std::less<>> types_;
  std::map<std::u16string, Package> rootPackages_;
};

}  // namespace rk::zero::meta
