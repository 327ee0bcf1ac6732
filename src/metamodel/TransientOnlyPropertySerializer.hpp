#pragma once

#include "metamodel/DefaultPropertySerializer.hpp"

namespace rk::zero::meta {

/// For values that are never kept as text: each is written as the empty text, and any text is read as the default.
template <SingleValue T>
class TransientOnlyPropertySerializer final : public DefaultPropertySerializer<T> {
 public:
  using DefaultPropertySerializer<T>::DefaultPropertySerializer;

  std::u16string valueToText(T const&) const override { return {}; }
  T textToValue(std::u16string const&) const override { return {}; }
};

template <SingleValue T>
void registerTransientOnlySerializer(PropertySerializerRegistry& registry, Type const& type) {
  registry.registerPropertySerializer(type, std::make_unique<TransientOnlyPropertySerializer<T>>(type), "");
}

}  // namespace rk::zero::meta
