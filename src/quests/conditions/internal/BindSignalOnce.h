#pragma once

#include "platform/ioc/BindSignalOnce.h"

namespace fd::conditions::internal {

// The condition families bind the signals whose senders have no binding group yet this way.
using ioc::BindSignalOnce;

}  // namespace fd::conditions::internal
