#pragma once

#include <vector>

#include "contracts/app/Subsystem.h"

namespace fd::testing {

// The subsystems that folders of this test program's tree declare with
// `fd_subsystem(PROGRAM <program> ...)`, by name of their declaring header: generated into the
// build folder for every test program (empty for most), never a list kept by hand. The whole-game
// fixture runs them beside the game's own.
std::vector<Subsystem> TestTreeSubsystems();

}  // namespace fd::testing
