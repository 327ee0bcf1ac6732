#pragma once

/// The `init_priority` of the library's statics. They are made in this order, before all others, and released in the
/// reverse order, whatever the order of linking.
namespace qv::data::load_order {

inline constexpr int logChannels = 1000;
inline constexpr int connectionManager = 1001;
inline constexpr int cacheManager = 1002;
inline constexpr int referenceManager = 1003;

}  // namespace qv::data::load_order
