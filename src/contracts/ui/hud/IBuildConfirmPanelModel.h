#pragma once

#include "platform/rx/ReactiveProperty.h"

namespace fd {

// The shared model of the build confirm panel, as the build mode, the merge service, the building
// shop, the long-tap ring and the tutorial read and write it. Main thread only.
class IBuildConfirmPanelModel {
public:
    IBuildConfirmPanelModel() = default;
    IBuildConfirmPanelModel(const IBuildConfirmPanelModel&) = delete;
    IBuildConfirmPanelModel& operator=(const IBuildConfirmPanelModel&) = delete;
    virtual ~IBuildConfirmPanelModel() = default;

    // Quick build: a building bought in the shop or its buy tooltip is placed at once and confirmed
    // as soon as its view exists.
    virtual bool IsQuickBuild() const = 0;
    virtual void IsQuickBuild(bool value) = 0;
    // The panel's accept button is interactable.
    virtual rx::ReactiveProperty<bool>& AcceptButtonEnabled() = 0;
    // The panel's cancel and close buttons are interactable.
    virtual rx::ReactiveProperty<bool>& CancelButtonEnabled() = 0;
    // A merge started on the held building (cleared when the panel takes a new target).
    virtual bool HasMergeBeenTriggered() const = 0;
    virtual void HasMergeBeenTriggered(bool value) = 0;
    // A merge was cancelled: the next release closes the panel and flies the camera back.
    virtual bool HasMergeBeenCancelled() const = 0;
    virtual void HasMergeBeenCancelled(bool value) = 0;
    // Cleared by the long-tap ring when a long press starts.
    virtual bool TapAfterRepositioning() const = 0;
    virtual void TapAfterRepositioning(bool value) = 0;
    // The tutorial is placing a building.
    virtual bool IsInBuildingTutorial() const = 0;
    virtual void IsInBuildingTutorial(bool value) = 0;
    // The panel's buttons stay hidden until the panel is shown again.
    virtual bool DisableView() const = 0;
    virtual void DisableView(bool value) = 0;
};

}  // namespace fd
