#include "qv/data/srccache/cachemgr/SourceWorkspacePair.hpp"

namespace qv::data::srccache::cachemgr {

void SourceWorkspacePair::Impl::clearWks() {
  if (auto const container = getDataContainer()) container->clearData();
}

}  // namespace qv::data::srccache::cachemgr
