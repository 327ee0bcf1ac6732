#include "platform/adapter/AdapterError.hpp"

namespace qv::data::adapter {

bool AdapterError::isChangedOnDisk() const {
  return message_ && message_->identifier() == messages::SectionChanged(u"", u"").identifier();
}

qvsvDiagnosticImpl* AdapterError::convertAdapterErrorsToDiagnostic(std::vector<AdapterError> const& errors) {
  std::vector<resource_core::BaseMsgID> items;
  for (auto const& error : errors) {
    if (error.message_) items.push_back(*error.message_);
  }
  return items.empty() ? nullptr : new qvsvDiagnosticImpl{std::move(items)};
}

}  // namespace qv::data::adapter
