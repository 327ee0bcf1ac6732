#pragma once

#include "platform/foundation/Logger.hpp"

/// The library's four log channels. They exist before any other of its statics and are never released, since a client's
/// connection may be closed later than those are.
///
/// "*** " opens an event of a connection or of the connection manager, "+++ " an operation of the cache manager or the
/// fetching of a manager, "--- " a change of a cache's state and "... " the creation of a manager. A record that goes
/// on with the one before it starts with spaces.
namespace qv::data::log {

class Channel {
 public:
  explicit Channel(std::string_view name) : logger_(new foundation::log::basic_diagnostic_logger<char>(name)) {}

  template <class... Parts>
  void operator()(Parts const&... parts) const {
    logger_->trace(parts...);
  }

 private:
  foundation::log::basic_diagnostic_logger<char>* logger_;
};

extern Channel const conn;
extern Channel const connMgr;
extern Channel const cacheMgr;
extern Channel const referMgr;

}  // namespace qv::data::log
