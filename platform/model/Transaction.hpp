#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/model/ModelElementImpl.hpp"

namespace rk::zero {

/// A unit of change of one model. Transactions nest, and an inner commit folds into the outer transaction.
///
/// Destroying one that is not committed restores the properties, collections and containment of the model's elements
/// and destroys the elements created in it. What it keeps for that is one storage record per changed element that
/// existed before it began. A change made while no transaction is open is final at once, and saves nothing.
class QV_API Transaction {
 public:
  Transaction(Transaction const&) = delete;
  Transaction& operator=(Transaction const&) = delete;
  ~Transaction() {
    if (open_) abandon();
  }

  /// Raises "InvalidValue" unless this is the model's innermost open transaction.
  void commit();

  /// The element's record so far; null when it has not been touched, or was created in this transaction. It holds what
  /// this transaction has changed and what those committed into it have; a transaction still open inside this one adds
  /// to it when it commits. A property that it holds reads as it was when this transaction began, whatever an inner one
  /// has done to it since.
  ModelElement::Impl::Storage const* getStorage(ModelElement const& element) const;

  /// The elements of its records whose properties differ from when the transaction began, in order of creation.
  std::vector<std::unique_ptr<ModelElement::Impl::Changes>> getChanges();

 private:
  friend class Model::Impl;
  friend class ModelElement::Impl;

  struct Record {
    ModelElement element;
    std::shared_ptr<ModelElement::Impl::Storage> storage;
  };

  explicit Transaction(Model::Impl& model);

  ModelElement::Impl::Storage* record(ModelElement::Impl& element);
  /// The record of the element with this serial; null when there is none.
  ModelElement::Impl::Storage* find(std::uint64_t serial) const;
  /// Hands its records to `outer`, each element's earlier one taking over from its later one.
  void foldInto(Transaction& outer);
  void abandon() noexcept;
  void close() noexcept;

  Model model_;
  Transaction* outer_;
  std::uint64_t firstSerial_;                ///< elements from this serial on were created here
  std::map<std::uint64_t, Record> records_;  ///< by serial
  bool open_ = true;
};

}  // namespace rk::zero
