#pragma once

#include <optional>
#include <typeindex>

#include "contracts/tutorial/configurable/ActionStep.h"

namespace fd {

// A general-tutorial action step that works on one panel: bulk soft closes spare that panel while
// the step runs.
class IPanelActionStep : public ActionStep {
public:
    // The exact view class of the panel the step works on, or nothing.
    virtual std::optional<std::type_index> CurrentViewType() const = 0;
};

}  // namespace fd
