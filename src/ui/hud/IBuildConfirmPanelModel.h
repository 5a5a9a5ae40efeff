#pragma once

namespace fd {

// The model of the build confirm panel, as far as the build mode and the long-tap ring use it. Main thread
// only.
class IBuildConfirmPanelModel {
public:
    IBuildConfirmPanelModel() = default;
    IBuildConfirmPanelModel(const IBuildConfirmPanelModel&) = delete;
    IBuildConfirmPanelModel& operator=(const IBuildConfirmPanelModel&) = delete;
    virtual ~IBuildConfirmPanelModel() = default;

    // Quick build: a placed building is confirmed as soon as its view exists.
    virtual bool IsQuickBuild() const = 0;
    // Set when the building was tapped right after it was moved back into place; a new long press
    // clears it.
    virtual void TapAfterRepositioning(bool value) = 0;
};

}  // namespace fd
