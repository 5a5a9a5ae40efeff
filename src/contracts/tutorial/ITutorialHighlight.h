#pragma once

#include <optional>

#include "contracts/tutorial/StepType.h"

namespace fd {

namespace engine {
class GameObject;
}

// What units below the tutorial ask of its highlight: whether a scene object is what the shown
// highlight panel points at (a tap on it then goes through), and which panel is shown. Bound to
// the tutorial panels provider.
class ITutorialHighlight {
public:
    ITutorialHighlight() = default;
    ITutorialHighlight(const ITutorialHighlight&) = delete;
    ITutorialHighlight& operator=(const ITutorialHighlight&) = delete;
    virtual ~ITutorialHighlight() = default;

    // Whether the active highlight panel's target is `object`; false while no panel is shown.
    virtual bool IsTarget(const engine::GameObject& object) const = 0;
    // The kind of the active highlight panel; none while no panel is shown.
    virtual std::optional<TutorialCanvasType> ActivePanelType() const = 0;
};

}  // namespace fd
