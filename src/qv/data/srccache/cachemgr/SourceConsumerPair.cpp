/*
 * Gives a new pair its key directly, after checking that it is modifiable.
 */
#include "qv/data/srccache/cachemgr/SourceConsumerPair.hpp"

namespace qv::data::srccache::cachemgr {

void SourceConsumerPair::Impl::initSource(std::u16string const& src) {
  checkModifiable();
  source_ = src;
}

}  // namespace qv::data::srccache::cachemgr
