#pragma once

#include "platform/foundation/Api.hpp"

extern "C" {

/// Publishes the library's four packages to the class object system. A further call changes nothing for a script.
QV_API void KTInitialize_qv_data_source_cache();

/// Does nothing: the packages stay, because a script's objects may outlive this call.
QV_API void KTTerminate_qv_data_source_cache();
}
