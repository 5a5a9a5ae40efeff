/*
 * Holds the state shared between the build confirm panel and the code that steers a placement. The
 * two button states are reactive, so a subscriber follows them without asking again, while the
 * remaining flags are plain values that readers must poll. Nothing here links one flag to another,
 * so whoever sets a flag also decides when it is cleared.
 */
#pragma once

#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "platform/rx/ReactiveProperty.h"

namespace fd {

// See IBuildConfirmPanelModel: one instance of the context, bound under the class and the
// interface by the UI group. Both buttons start interactable, every flag cleared.
class BuildConfirmPanelModel final : public IBuildConfirmPanelModel {
public:
    rx::ReactiveProperty<bool> isAcceptButtonEnabled{true};
    // BuildConfirmPanelView applies this one value to its cancel button and its close button
    // alike.
    rx::ReactiveProperty<bool> isCancelButtonEnabled{true};

    bool IsQuickBuild() const override { return m_isQuickBuild; }
    void IsQuickBuild(bool value) override { m_isQuickBuild = value; }
    rx::ReactiveProperty<bool>& AcceptButtonEnabled() override { return isAcceptButtonEnabled; }
    rx::ReactiveProperty<bool>& CancelButtonEnabled() override { return isCancelButtonEnabled; }
    bool HasMergeBeenTriggered() const override { return m_hasMergeBeenTriggered; }
    void HasMergeBeenTriggered(bool value) override { m_hasMergeBeenTriggered = value; }
    bool HasMergeBeenCancelled() const override { return m_hasMergeBeenCancelled; }
    void HasMergeBeenCancelled(bool value) override { m_hasMergeBeenCancelled = value; }
    bool TapAfterRepositioning() const override { return m_tapAfterRepositioning; }
    void TapAfterRepositioning(bool value) override { m_tapAfterRepositioning = value; }
    bool IsInBuildingTutorial() const override { return m_isInBuildingTutorial; }
    void IsInBuildingTutorial(bool value) override { m_isInBuildingTutorial = value; }
    bool DisableView() const override { return m_disableView; }
    void DisableView(bool value) override { m_disableView = value; }

private:
    // Set this before BuildConfirmPanelView::SetTarget, which reads it once to choose between
    // checking every frame and checking on release.
    bool m_isQuickBuild = false;
    bool m_hasMergeBeenTriggered = false;
    bool m_hasMergeBeenCancelled = false;
    bool m_tapAfterRepositioning = false;
    bool m_isInBuildingTutorial = false;
    bool m_disableView = false;
};

}  // namespace fd
