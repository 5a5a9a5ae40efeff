/*
 * Setter and getter overloads share one public field per flag, so a test can arrange or inspect
 * state directly while the code under test goes through the interface, and both see the same
 * value.
 */
#pragma once

// The build confirm panel's model as a record: every flag keeps what it is set to (all off at
// first, the buttons enabled), and nothing else happens. Header-only.

#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "platform/rx/ReactiveProperty.h"

namespace fd::testing {

class BuildConfirmPanelModelStub : public IBuildConfirmPanelModel {
public:
    bool IsQuickBuild() const override { return quickBuild; }
    void IsQuickBuild(bool value) override { quickBuild = value; }
    // Hands out the stub's own property by reference, not a copy: a write through it changes
    // `accept`, and the reference must not be used after the stub is destroyed.
    rx::ReactiveProperty<bool>& AcceptButtonEnabled() override { return accept; }
    rx::ReactiveProperty<bool>& CancelButtonEnabled() override { return cancel; }
    bool HasMergeBeenTriggered() const override { return mergeTriggered; }
    // Leaves `mergeCancelled` alone, so both merge flags can be true at once; a test that needs
    // them exclusive has to clear the other itself.
    void HasMergeBeenTriggered(bool value) override { mergeTriggered = value; }
    bool HasMergeBeenCancelled() const override { return mergeCancelled; }
    void HasMergeBeenCancelled(bool value) override { mergeCancelled = value; }
    bool TapAfterRepositioning() const override { return tapAfterRepositioning; }
    void TapAfterRepositioning(bool value) override { tapAfterRepositioning = value; }
    bool IsInBuildingTutorial() const override { return inBuildingTutorial; }
    void IsInBuildingTutorial(bool value) override { inBuildingTutorial = value; }
    bool DisableView() const override { return disableView; }
    void DisableView(bool value) override { disableView = value; }

    bool quickBuild = false;
    bool mergeTriggered = false;
    bool mergeCancelled = false;
    bool tapAfterRepositioning = false;
    bool inBuildingTutorial = false;
    bool disableView = false;
    rx::ReactiveProperty<bool> accept{true};
    rx::ReactiveProperty<bool> cancel{true};
};

}  // namespace fd::testing
