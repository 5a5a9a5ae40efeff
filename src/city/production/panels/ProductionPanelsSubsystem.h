#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of the production's panels: the food supply panel with its tabs.
Subsystem ProductionPanelsSubsystem();

}  // namespace fd
