#pragma once

// Workspaces: named, immutable, shared values.
//
// A name is any non-empty, well-formed UTF-8 text without NUL. Finding, assigning and clearing take constant time.
// Variables keep the order in which they were first assigned.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/smart_ptr/shared_ptr.hpp>

#include "platform/array/Array.hpp"
#include "platform/foundation/Api.hpp"

class QV_API inWorkSpace_tag {
 public:
  static bool isVariableName(std::string_view name);

  /// Empty, with room for `capacity` variables.
  explicit inWorkSpace_tag(std::size_t capacity = 0);

  std::size_t size() const { return variables_.size() - gaps_; }

  /// The variable's value, or null. It stays the workspace's.
  nvArray_tag const* find(std::string_view name) const;

  /// Returns whether the variable is new. Raises `std::invalid_argument`, and changes nothing, for a bad name or null.
  bool assign(std::string_view name, matrix::shared_const_nvarray_ptr value);

  /// Returns whether there was such a variable.
  bool erase(std::string_view name);

  /// Removes all variables and gives their memory back.
  void clear() { *this = inWorkSpace_tag(); }

  void reserve(std::size_t capacity);

  /// A hint that the name is about to be used. In a large workspace, waiting for its slot is most of an assignment.
  void prefetch(std::string_view name) const;

  /// Where the variable stands in the order of `forEach`: one that comes earlier has a smaller rank. The rank of a name
  /// that has no variable is `npos`. A rank holds until the next assignment of a new name or erasure.
  std::size_t rankOf(std::string_view name) const;

  /// The lengths in bytes of the names, ascending and each once. Worked out again after names came or went, so that
  /// asking costs nothing while they stay the same.
  std::span<std::size_t const> nameLengths() const;

  /// Calls `visit(name, value)` for each variable in order. It must not change the workspace.
  void forEach(auto&& visit) const {
    for (auto const& variable : variables_) {
      if (variable.value) visit(variable.name, *variable.value);
    }
  }

 private:
  friend class WorkSpaceIterator;

  /// An erased variable leaves a gap, which has no name and no value, until the next `rebuild`.
  struct Variable {
    std::string name;
    matrix::shared_const_nvarray_ptr value;
  };

  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position = 0;  ///< in `variables_`, from 1; 0 in a free slot
  };

  /// The slot of the name, or the free one where it would go.
  std::size_t probe(std::string_view name, std::uint32_t hash) const;
  void rebuild(std::size_t capacity);

  std::vector<Variable> variables_;
  std::vector<Slot> slots_;  ///< linear probing; a power of two long and at most half full
  std::size_t gaps_ = 0;
  mutable std::vector<std::size_t> nameLengths_;
  mutable bool nameLengthsKnown_ = false;
};

using inWorkSpacePointer = boost::shared_ptr<inWorkSpace_tag>;

/// A new, empty workspace with room for `capacity` variables.
QV_API inWorkSpacePointer inCreateWorkspace(std::size_t capacity);

/// The variable's value, or null. Allocates nothing.
inline matrix::shared_const_nvarray_ptr inGetValueFromWorkspace(inWorkSpace_tag const& workspace,
                                                                std::string_view name) {
  return workspace.find(name);
}

/// `value` stays the caller's: it is shared when it can be, else copied. Raises like `inWorkSpace_tag::assign`.
inline void inAssignInDesiredWS(nvArray_tag const* value, std::string_view name, inWorkSpace_tag& workspace) {
  workspace.assign(name, matrix::share_or_copy(value));
}

/// Returns whether there was such a variable.
inline bool inClearArrayInDesiredWS(inWorkSpace_tag& workspace, std::string_view name) { return workspace.erase(name); }

/// Walks the variables of a workspace, which must outlive it, in order. Erasing meanwhile may make it skip some.
class QV_API WorkSpaceIterator {
 public:
  /// The flags choose among kinds of variables, of which this host has only one.
  WorkSpaceIterator(inWorkSpace_tag const& workspace, bool, bool, bool) : workspace_(&workspace) {}

  void reset() { next_ = 0; }

  /// Both return false, and leave their arguments alone, after the last variable.
  bool get_next_variable(matrix::shared_const_nvarray_ptr& value);
  bool get_next_variable(matrix::shared_const_nvarray_ptr& value, std::string& name);

 private:
  inWorkSpace_tag const* workspace_;
  std::size_t next_ = 0;
};
