#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The machinery every tutorial is made of: actions, steps, highlight panels, map markers.
Subsystem TutorialGuideSubsystem();

}  // namespace fd
