#include "platform/model/meta/PropertySerializer.hpp"

#include "platform/model/meta/Type.hpp"

namespace rk::zero::meta {

PropertySerializer::~PropertySerializer() = default;

PropertySerializerRegistry* PropertySerializerRegistry::getInstance() {
  static PropertySerializerRegistry instance;
  return &instance;
}

void PropertySerializerRegistry::registerPropertySerializer(Type const& type,
                                                            std::unique_ptr<PropertySerializer> serializer,
                                                            std::string const& format) {
  type->getRegistrationMutable().serializers[format] = std::move(serializer);
}

PropertySerializer const* PropertySerializerRegistry::getPropertySerializer(Type const& type,
                                                                            std::string const& format) const {
  auto const& serializers = type->getRegistration().serializers;
  auto const found = serializers.find(format);
  return found == serializers.end() ? nullptr : found->second.get();
}

}  // namespace rk::zero::meta
