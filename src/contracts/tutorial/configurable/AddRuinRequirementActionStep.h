#pragma once

#include "contracts/tutorial/configurable/ActionStep.h"

namespace fd {

// The general tutorial's step that asks the player to bring a ruin its requirements: while it runs
// the ruin's attention stays on screen.
class AddRuinRequirementActionStep : public ActionStep {};

}  // namespace fd
