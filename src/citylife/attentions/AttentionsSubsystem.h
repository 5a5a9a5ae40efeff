#pragma once

#include "contracts/app/Subsystem.h"

namespace fd {

// The registration of citylife/attentions/ (see AttentionsSubsystem.cpp).
Subsystem AttentionsSubsystem();

}  // namespace fd
