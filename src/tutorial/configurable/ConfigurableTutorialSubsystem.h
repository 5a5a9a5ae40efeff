#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The server-configured tutorial and the hint tutorial's completion table: their bindings, the
// general tutorial's game service (after the triggers, edit mode and service buildings) and the
// local server's tutorial answers.
Subsystem ConfigurableTutorialSubsystem();

}  // namespace fd
