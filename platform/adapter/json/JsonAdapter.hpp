#pragma once

#include <memory>

#include "platform/adapter/Adapter.hpp"
#include "platform/foundation/Api.hpp"

namespace qv::data::adapter::json {

/// A new adapter for files named `*.json`. Each top-level member that is an object is a section, and its members are
/// the variables.
///
/// A checksum is that of the section's own text. A write changes no other byte of the file, holds an advisory lock from
/// reading the file until it has renamed a synced new one over it, and is seen by readers wholly or not at all.
///
/// It remembers where the sections of each file lie, not their values: of every file in use, and of those asked about
/// last for as long as they take no more than the spare capacity together, 16 MiB at first.
QV_API std::shared_ptr<Adapter> createAdapter();

}  // namespace qv::data::adapter::json
