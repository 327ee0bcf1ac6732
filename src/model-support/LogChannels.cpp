/*
 * Builds the four channels at one shared priority, ahead of the managers' statics, and so among
 * themselves in the order written here.
 */
#include "model-support/LogChannels.hpp"

#include "model-support/LoadOrder.hpp"

namespace qv::data::log {

[[gnu::init_priority(load_order::logChannels)]] Channel const conn("qvdatasrccache::Conn");
[[gnu::init_priority(load_order::logChannels)]] Channel const connMgr("qvdatasrccache::ConnMgr");
[[gnu::init_priority(load_order::logChannels)]] Channel const cacheMgr("qvdatasrccache::CacheMgr");
[[gnu::init_priority(load_order::logChannels)]] Channel const referMgr("qvdatasrccache::ReferMgr");

}  // namespace qv::data::log
