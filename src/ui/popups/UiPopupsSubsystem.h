#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of ui/popups/ (see UiPopupsSubsystem.cpp).
Subsystem UiPopupsSubsystem();

}  // namespace fd
