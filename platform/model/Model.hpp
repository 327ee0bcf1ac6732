#pragma once

#include <memory>
#include <unordered_set>

#include "platform/model/Element.hpp"

namespace rk::zero {

class ModelConstellation;

/// Chooses where a model runs deferred work. This host defers none.
struct DefaultWorkQueueFactory {};

/// A handle to a container of elements. The last handle to go destroys the model and all its elements.
class QV_API Model : public Handle<Model, Element> {
 public:
  class Impl;
  class Freezer;
  class Thawer;

  /// A new model. With an empty constellation it gets one of its own.
  static Model create(Uuid const& uuid, ModelConstellation const& constellation, DefaultWorkQueueFactory = {});
  static Model create(ModelConstellation const& constellation, DefaultWorkQueueFactory = {});
  static Model create();

  /// A model for temporary elements. It joins no constellation until it is asked for one.
  static Model createTransientModel(Uuid const& uuid = {}, DefaultWorkQueueFactory = {});

  static meta::Class const& metaClass();
};

/// A group of models in which a proxy of one can stand for an element of another. It keeps none of them alive.
class ModelConstellation {
 public:
  explicit operator bool() const { return members_ != nullptr; }
  bool operator==(ModelConstellation const&) const = default;

 private:
  friend class Model::Impl;
  std::shared_ptr<std::unordered_set<Model::Impl*>> members_;
};

/// While one exists, a frozen model can be changed. Thawers nest.
class QV_API Model::Thawer {
 public:
  Thawer(Thawer const&) = delete;
  ~Thawer();

 private:
  friend class Freezer;
  explicit Thawer(Model model);

  Model model_;
};

/// Freezes a model for good: any change outside a thaw raises "InvalidValue".
class QV_API Model::Freezer {
 public:
  explicit Freezer(Model model);
  [[nodiscard]] Thawer thaw() const { return Thawer(model_); }

 private:
  Model model_;
};

}  // namespace rk::zero
