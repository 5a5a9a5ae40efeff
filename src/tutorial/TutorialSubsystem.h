#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of tutorial/ (see TutorialSubsystem.cpp).
Subsystem TutorialSubsystem();

}  // namespace fd
