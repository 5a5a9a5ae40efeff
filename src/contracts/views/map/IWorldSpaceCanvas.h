#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "vocabulary/Vector3F.h"

namespace fd {

namespace engine {
class GameObject;
}

class CitizenGiftAttentionView;
class HintOverObjectUI;
class IConstructionProgressBar;
class IMapObjectEffect;
class ICloudLockedLabel;
class ICloudWorldButton;
class ILockedSectorLabel;
class ISubSectorUnlockEffect;
class IHighwayUpgradeWorldButton;
class IMapObjectWorldButton;
class IMineWorldButton;
class IOrderMapObjectIcon;
class IUseDepositButton;
class LoadingSpinner;
class NonPlayableBuildUI;
class PopulationInfoView;
class LongTapProgressView;
class PickButtonView;
class ReadyProductView;
class RepairRepairablePanel;

// The style of a floating hint over the map.
enum class TypeHintText : int {
    Default = 1,
    // The not-enough-workers hint.
    Worker = 2,
};

// The canvas of buttons, hints and effects over the city map. Declared as far as the code built so
// far uses it. Main thread only.
class IWorldSpaceCanvas {
public:
    IWorldSpaceCanvas() = default;
    IWorldSpaceCanvas(const IWorldSpaceCanvas&) = delete;
    IWorldSpaceCanvas& operator=(const IWorldSpaceCanvas&) = delete;
    virtual ~IWorldSpaceCanvas() = default;

    // Asks whether the canvas is still there to take its buttons back: false once it is gone (a
    // model may outlive it when the game ends). Taken when a button is taken.
    virtual std::function<bool()> AliveCheck() const {
        return [] { return true; };
    }

    // Shows `text` as a floating hint of the style at the world position; it goes when its
    // animation ends.
    virtual void ShowHint(Vector3F worldPosition, std::string_view text, TypeHintText type) = 0;
    // Shows `text` with a copy of `image` beside it as a floating hint at the world position (a
    // hint reused keeps the picture it was first shown with); nothing where the canvas has none.
    virtual void ShowHint(Vector3F /*worldPosition*/, std::string_view /*text*/,
                          const engine::GameObject& /*image*/) {}

    // The parents of the attention bubbles over buildings and of the citizen-gift attentions.
    virtual engine::GameObject* BuildingAttentionsParent() const = 0;
    virtual engine::GameObject* CitizensGiftsAttentionsParent() const = 0;
    // The template the attention bubbles are cloned from ("BuildingStatesAttentionView").
    virtual std::string AttentionTemplateReference() const = 0;

    // A long-tap progress ring from the canvas's pool, and its way back (pushing a ring that is
    // back in the pool already does nothing).
    virtual LongTapProgressView* PopLongTapProgress() = 0;
    virtual void PushLongTapProgress(LongTapProgressView* view) = 0;

    // The parent of the clouds' labels; null without one.
    virtual engine::GameObject* CloudLockedParent() const { return nullptr; }
    // A new cloud label under CloudLockedParent; null when the canvas makes none.
    virtual ICloudLockedLabel* CreateCloudLockedLabel() { return nullptr; }
    // A cloud unlock button from the canvas's pool (null when it has none), and its way back
    // (pushing a button that is back in the pool already does nothing).
    virtual ICloudWorldButton* PopCloudWorldButton() { return nullptr; }
    virtual void PushCloudWorldButton(ICloudWorldButton* /*button*/) {}
    // The pools of the reward box's open button and the mergeable objects' info button: null while
    // the canvas has none (the objects then show no button).
    virtual IMapObjectWorldButton* PopRewardBoxButton() { return nullptr; }
    virtual void PushRewardBoxButton(IMapObjectWorldButton* /*button*/) {}
    virtual IMapObjectWorldButton* PopMergeableWorldButton() { return nullptr; }
    virtual void PushMergeableWorldButton(IMapObjectWorldButton* /*button*/) {}
    // The pool of the reward buttons shown over a platform's slots: null while the canvas has none
    // (the slot's reward then waits without a button).
    virtual IMapObjectWorldButton* PopRewardButton() { return nullptr; }
    virtual void PushRewardButton(IMapObjectWorldButton* /*button*/) {}
    // The pool of the rocks' mine button: null while the canvas has none (a rock then keeps its
    // offer without a button).
    virtual IMineWorldButton* PopMineButton() { return nullptr; }
    virtual void PushMineButton(IMineWorldButton* /*button*/) {}
    // The pool of the highways' upgrade button: null while the canvas has none (a highway then
    // keeps its offer without a button).
    virtual IHighwayUpgradeWorldButton* PopHighwayUpgradeWorldButton() { return nullptr; }
    virtual void PushHighwayUpgradeWorldButton(IHighwayUpgradeWorldButton* /*button*/) {}
    // The pools of the platforms' reward button, the partition attention's button and the timer
    // attention's button: null while the canvas has none.
    virtual IMapObjectWorldButton* PopPlatformRewardButton() { return nullptr; }
    virtual void PushPlatformRewardButton(IMapObjectWorldButton* /*button*/) {}
    virtual IMapObjectWorldButton* PopPartitionButton() { return nullptr; }
    virtual void PushPartitionButton(IMapObjectWorldButton* /*button*/) {}
    virtual IMapObjectWorldButton* PopTimerButton() { return nullptr; }
    virtual void PushTimerButton(IMapObjectWorldButton* /*button*/) {}
    // The pick button and the use-deposit button: one of each is popped when the pools are made
    // and kept (PickButtonView, UseDepositButtonView); null while the canvas has none.
    virtual fd::PickButtonView* PopPickButton() { return nullptr; }
    virtual void PushPickButton(fd::PickButtonView* /*button*/) {}
    virtual IUseDepositButton* PopUseDepositButton() { return nullptr; }
    virtual void PushHasDepositButton(IUseDepositButton* /*button*/) {}
    // The buttons the tutorials' prompts point at: the kept pick and use-deposit buttons, and the
    // last mergeable, highway upgrade and mine buttons popped (a push does not clear them); null
    // before the first.
    virtual fd::PickButtonView* PickButtonView() const { return nullptr; }
    virtual IUseDepositButton* UseDepositButtonView() const { return nullptr; }
    virtual IMapObjectWorldButton* MergeableWorldButtonView() const { return nullptr; }
    virtual IHighwayUpgradeWorldButton* HighwayUpgradeWorldButtonView() const { return nullptr; }
    virtual IMineWorldButton* RockButtonView() const { return nullptr; }

    // The template of the ready-product icons over production buildings and the parent they are
    // shown under; null before the first city map initialisation made the pools, or without the
    // template.
    virtual ReadyProductView* ReadyProductViewPrefab() const { return nullptr; }
    virtual engine::GameObject* ReadyProductsParent() const { return nullptr; }
    // A short text hint over a map object view from the canvas's container (it goes back by
    // itself); null as above.
    virtual HintOverObjectUI* GetHintOverOject() { return nullptr; }
    // The coming-soon hint over a scenery building, from the canvas's container (it goes back by
    // itself); null as above.
    virtual NonPlayableBuildUI* GetNonPlayableBuildingBar() { return nullptr; }
    // What a building brings and costs, shown over it, from the canvas's container; null as above.
    virtual PopulationInfoView* GetPopulationInfoView() { return nullptr; }
    // A locked sub-sector's lock label from the canvas's pool, under the locked sub-sectors'
    // container at unit scale (back by its FreeObject); null without the label's template.
    virtual ILockedSectorLabel* GetLockedSubSectorBar() { return nullptr; }
    // A citizen gift bubble from the canvas's pool, under CitizensGiftsAttentionsParent (null as
    // above), and its way back (pushing a bubble that is back already does nothing).
    virtual CitizenGiftAttentionView* PopCitizenGiftAttention() { return nullptr; }
    virtual void PushCitizenGiftAttention(CitizenGiftAttentionView* /*view*/) {}

    // A construction bar from the canvas's pool, under the bars' parent and among the bars the
    // canvas orders; null before the first city map initialisation made the pools, or without the
    // bar's template.
    virtual IConstructionProgressBar* GetConstractionProgressBar() { return nullptr; }
    // Takes the bar out of the ordered bars and frees it to its pool.
    virtual void RemoveConstractionProgressBar(IConstructionProgressBar* /*bar*/) {}
    // Orders the bars' drawing by the depth of the views they follow (smaller depth first); bars
    // destroyed or following nothing are dropped from the order.
    virtual void OrderProgressBars() {}

    // The build start, speed-up and upgrade effects over buildings, from the canvas's pools (each
    // is handed back by its Stop or FreeObject); null before the pools were made, or without the
    // effect's template.
    virtual IMapObjectEffect* GetBuildEffect() { return nullptr; }
    virtual IMapObjectEffect* GetSpeedFxItem() { return nullptr; }
    virtual IMapObjectEffect* GetUpgradeFxItem() { return nullptr; }
    // The effect played where a road is tapped, and the dust of a road just built; null as above.
    virtual IMapObjectEffect* GetTerrainRoadFxItem() { return nullptr; }
    virtual IMapObjectEffect* GetRoadFinishedItem() { return nullptr; }
    // The effect of a locked sub-sector's opening, from the canvas's pool (it goes back once it
    // has played); null as above.
    virtual ISubSectorUnlockEffect* GetSubSectorUnlockItem() { return nullptr; }
    // The effects where the ground, dust and water are tapped, and the highlight and fire effects over
    // buildings; null as above.
    virtual IMapObjectEffect* GetTerrainGroundFxItem() { return nullptr; }
    virtual IMapObjectEffect* GetTerrainDustFxItem() { return nullptr; }
    virtual IMapObjectEffect* GetTerrainWaterFxItem() { return nullptr; }
    virtual IMapObjectEffect* GetHighlightFxItem() { return nullptr; }
    virtual IMapObjectEffect* GetFireFxItem() { return nullptr; }
    // The looping work and downtime effects over production buildings (handed back by their Stop);
    // null as above.
    virtual IMapObjectEffect* GetWorkInProgressItem() { return nullptr; }
    virtual IMapObjectEffect* GetDowntimeItem() { return nullptr; }
    // The satisfaction indicator over a dwelling (an ISatisfactionIndicator too); null as above.
    virtual IMapObjectEffect* GetSatisfactionChangeItem() { return nullptr; }

    // A loading spinner from the canvas's pool (null without its template), and its way back
    // (pushing a spinner that is back already does nothing).
    virtual LoadingSpinner* PopLoadingSpinner() { return nullptr; }
    virtual void PushLoadingSpinner(LoadingSpinner* /*spinner*/) {}
    // The repair bubble of the repairable buildings: one is popped when the pools are made and
    // kept (RepairRepairablePanelView); null while the canvas has none.
    virtual RepairRepairablePanel* RepairRepairablePanelView() const { return nullptr; }
    virtual RepairRepairablePanel* PopRepairSeaportPanel() { return nullptr; }
    virtual void PushRepairSeaportPanel(RepairRepairablePanel* /*panel*/) {}

    // An icon over a map object an order asks for, from the canvas's pool (null without the
    // icon's template), and its way back (pushing an icon that is back already does nothing).
    virtual IOrderMapObjectIcon* PopOrderIcon() { return nullptr; }
    virtual void PushOrderIcon(IOrderMapObjectIcon* /*icon*/) {}
};

}  // namespace fd
