#pragma once

#include <tuple>
#include <utility>

#include "model-support/CollectionProperties.hpp"
#include "model-support/SingleProperties.hpp"

namespace rk::zero {

/// One property with its place in the list, as the folds over the list see it.
template <class Kind, std::size_t Position>
struct Listed : Kind {
  /// As in the metamodel: from 1.
  static constexpr std::size_t index = Position + 1;

  /// This property's part of a record that has one for each property.
  static auto& in(auto& record) { return std::get<Position>(record); }
};

/// The properties of a model class, in the order of the metamodel.
template <class... Kinds>
class PropertyList {
  template <std::size_t Position>
  using At = Listed<std::tuple_element_t<Position, std::tuple<Kinds...>>, Position>;

  template <auto>
  struct Constant;

 public:
  /// `Member` is a field or a member of the metamodel package.
  template <auto Member>
  static constexpr std::size_t positionOf() {
    std::size_t position = 0;
    (void)((std::is_same_v<Constant<Member>, Constant<Kinds::field>> ||
            std::is_same_v<Constant<Member>, Constant<Kinds::metaMember>> || (++position, false)) ||
           ...);
    return position;
  }

  static constexpr std::size_t size = sizeof...(Kinds);

  template <auto Member>
  using Of = At<positionOf<Member>()>;

  /// One `Part<Kind>` for each property.
  template <template <class> class Part>
  using Record = std::tuple<Part<Kinds>...>;

  static void forEach([[maybe_unused]] auto&& visit) {
    [&]<std::size_t... Position>(std::index_sequence<Position...>) { (visit(At<Position>()), ...); }
    (std::index_sequence_for<Kinds...>());
  }

  /// Visits the one that is `property`, and tells whether there is one.
  static bool with(meta::Property const& property, auto&& visit) {
    bool found = false;
    forEach([&](auto listed) {
      if (found || listed.meta() != property) return;
      found = true;
      visit(listed);
    });
    return found;
  }
};

}  // namespace rk::zero
