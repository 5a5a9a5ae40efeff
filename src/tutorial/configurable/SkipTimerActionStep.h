#pragma once

#include "contracts/tutorial/configurable/ActionStep.h"

namespace fd {

// The general tutorial's step that teaches skipping a timer: while it runs every skip is free.
class SkipTimerActionStep : public ActionStep {
public:
    bool MakesTimerSkipsFree() const override { return true; }
};

}  // namespace fd
