#pragma once

#include <vector>

#include "contracts/app/Subsystem.h"

namespace fd {

// Every unit's registration, in the order of cmake/layers.txt (lowest unit first): generated into
// the build folder from the fd_subsystem declarations of the units' CMakeLists.txt (see
// fd_write_subsystem_lists in cmake/FdTargets.cmake), never a list kept by hand. A fresh list on
// each call.
std::vector<Subsystem> GameSubsystems();

}  // namespace fd
