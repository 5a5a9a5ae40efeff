#pragma once

namespace fd {

// The model of the build confirm panel, as far as the build mode reads it. Main thread only.
class IBuildConfirmPanelModel {
public:
    IBuildConfirmPanelModel() = default;
    IBuildConfirmPanelModel(const IBuildConfirmPanelModel&) = delete;
    IBuildConfirmPanelModel& operator=(const IBuildConfirmPanelModel&) = delete;
    virtual ~IBuildConfirmPanelModel() = default;

    // Quick build: a placed building is confirmed as soon as its view exists.
    virtual bool IsQuickBuild() const = 0;
};

}  // namespace fd
