#pragma once

#include <string>
#include <vector>

#include "model-support/ModelClass.hpp"

namespace qv::data::srcref {

/// Answers questions about references between data sources. No source refers to another, so its answers are fixed.
class QV_API ReferenceManager : public HandleOf<ReferenceManager, &Meta::ReferenceManagerClass> {
 public:
  class Impl;

  /// The process-wide manager, made on first use and again after it was destroyed.
  static ReferenceManager getInstance();
};

class QV_API ReferenceManager::Impl : public ElementOf<ReferenceManager> {
 public:
  using ElementOf::ElementOf;

  /// Always none.
  virtual std::vector<std::u16string> getAllReferences(std::vector<std::u16string> const& dataSrcs) const;
  /// Always false.
  virtual bool isClosureUpToDate(std::u16string const& dataSrc) const;
  /// Does nothing.
  virtual void computeClosure(std::u16string const& dataSrc) const;
};

}  // namespace qv::data::srcref
