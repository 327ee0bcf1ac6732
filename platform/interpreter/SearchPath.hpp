#pragma once

// The host's search path: the folders in which a file is looked for by its bare name.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Api.hpp"

namespace Brevandel::PathManagement {

/// Where an item may lie.
enum class Kind { WorkingFolder = 0, PathFolder = 2 };

/// Which of several matches a lookup gives.
enum class Match { First = 2 };

struct Query {
  std::u16string baseName;
  std::vector<std::u16string> extensions;  ///< each with its dot, in order of preference
};

struct PathItem {
  std::u16string path;
};

/// The item's canonical path.
inline std::u16string GetUpath(PathItem const& item) { return item.path; }

class FoundItem {
 public:
  explicit FoundItem(PathItem item) : item_(std::move(item)) {}
  PathItem const& GetPathItem() const { return item_; }

 private:
  PathItem item_;
};

/// A list of folders. It never changes.
class QV_API SearchPath {
 public:
  explicit SearchPath(std::vector<std::u16string> folders = {}) : folders_(std::move(folders)) {}

  /// The first regular file of that name in the places of the given kinds, in their order.
  std::optional<FoundItem> Lookup(std::initializer_list<Kind> kinds, Query const& query, Match match) const;

 private:
  std::vector<std::u16string> folders_;
};

class PathManager {
 public:
  /// Brings the path up to date with the disk. Lookups remember nothing here, so it always is.
  void Refresh(bool /*force*/) const {}

  /// Puts a new search path in place; whoever holds the old one keeps it. There are no folders at first.
  void SetFolders(std::vector<std::u16string> folders) { path_ = std::make_shared<SearchPath>(std::move(folders)); }

  std::shared_ptr<SearchPath const> const& GetPath() const { return path_; }

 private:
  std::shared_ptr<SearchPath const> path_ = std::make_shared<SearchPath>();
};

}  // namespace Brevandel::PathManagement

/// The process-wide owner of the search path.
class QV_API Vdispatcher {
 public:
  /// Never null in this host.
  static Vdispatcher* getDispatcher();

  Brevandel::PathManagement::PathManager& GetCurrentPathManager() { return manager_; }
  std::shared_ptr<Brevandel::PathManagement::SearchPath const> GetCurrentPath() const { return manager_.GetPath(); }

 private:
  Brevandel::PathManagement::PathManager manager_;
};
