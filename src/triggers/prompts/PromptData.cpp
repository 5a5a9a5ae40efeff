/*
 * Wipes what a tip's last preparation left behind, and raises a tap-skip flag that a
 * frame-scheduled callback lowers; the two work independently, so a reset neither lowers the flag
 * nor cancels its wait.
 */
#include "triggers/prompts/PromptData.h"

#include "data/tutorial/VeilParams.h"
#include "platform/rx/FrameScheduler.h"

namespace fd {

void PromptTip::Reset() {
    IsCompleted = false;
    CanvasType = nullptr;
    IsShowing = false;
    button = nullptr;
    TargetView = nullptr;
    DragTargetView = nullptr;
    DragTarget = nullptr;
    LockedSectorTarget = nullptr;
    // These two are shared pointers, so resetting them gives up the tip's hold on the map objects;
    // the raw pointers above are only forgotten, never deleted.
    TargetMapObject.reset();
    MergeTargetMapObject.reset();
    TargetIsPickUpButton = false;
    TargetIsMineUpButton = false;
    TargetIsInfoUpButton = false;
    TargetIsUpgradeHighwayButton = false;
    NextTargetIsPickupButton = false;
    NextTargetIsExtractButton = false;
    NextTargetIsInfoButton = false;
    TargetIsGenerator = false;
    TargetIsRock = false;
    VeilParameters.reset();
    SkipTip = false;
    TargetIsWarehouseProduct = false;
    TargetIsDropButton = false;
    SpecialItemsTooltip = nullptr;
    TargetIsWarehouseButton = false;
    HighlightEnergyElements.clear();
    TargetIsAttention = false;
    IsMergeAction = false;
    WaitingToHideUiToComplete = false;
    ResetTipOnChangeQuestTab = false;
    TargetIsMarketPlaceButton = false;
}

void PromptTip::TemporarySkipTapOnView(engine::IFrameHooks& frames) {
    SkipTapOnView = true;
    // Storing the new wait disposes the previous one, whose callback would otherwise lower the
    // flag early: with calls at 0 and 60 ms it drops near 160 ms, not 100.
    m_tapSkipWait.Set(
        rx::FrameScheduler(frames).Schedule(kTapSkipSeconds, [this] { SkipTapOnView = false; }));
}

}  // namespace fd
