#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/pools/VantorPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/effects/LoadingSpinner.h"
#include "ui/hud/worldbuttons/CloudWorldButtonView.h"
#include "ui/hud/worldbuttons/LongTapProgressView.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "ui/hud/worldbuttons/RockWorldButtonView.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldspace/CitizenGiftAttentionView.h"
#include "ui/hud/worldspace/ConstructionProgressBar.h"
#include "ui/hud/worldspace/FloatingTextObject.h"
#include "ui/hud/worldspace/RepairRepairablePanel.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace engine {
class Engine;
}
namespace assets {
class TemplateRegistry;
}
namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}

class BuildingSatisfactionEffectHandler;
class IMapObjectEffect;
class ISoundManager;
class ItemContainer;
class NonPlayableBuildUI;
class PopulationInfoView;
class UpdateWorldSpaceDepth;

// The canvas over the city map: one root scene object of the game scene ("WorldSpaceCanvas"),
// made when the canvas is first asked for, with the parents of the attention bubbles over
// buildings ("BuildingAttentionsParent"), of the citizen-gift attentions
// ("CitizensGiftsAttentionsParent"), of the long-tap rings in use ("LongTapHolder") and of the
// floating hints ("Hints"), of the clouds' labels ("CloudLockedParent") and the screen canvas of
// the clouds' unlock buttons ("CloudButtons") and the screen canvas of the rocks' mine buttons
// ("MineButtons"). Idle rings and buttons wait under the root,
// switched off. The scene objects go with the canvas (the context's end).
//
// Cloud labels are clones of the "CloudLockedLabelView" template and cloud buttons of the
// "CloudWorldButtonView" template (pooled), both built at their first use; without the template
// none is made (logged). Mine buttons are clones of the "RockWorldButtonView" template (pooled),
// built at the first pop, alike.
//
// The long-tap rings are clones of the "LongTapProgressView" template of the template registry,
// built at the first pop; they register with the context when they wake, which gives each its
// mediator. Without an engine the canvas has no scene objects; without a registry or the template
// it hands out no ring (logged).
//
// The world buttons are pooled clones of their templates (WorldButtonViews.h), looked up by
// their view's name ("PlatformRewardWorldButtonView" for the platforms' reward button); their
// pools are made by InitializePools. Popped, the pick, reward, platform reward, partition, timer,
// mergeable and highway upgrade buttons stand on the screen canvas "PickButtonParent", the
// use-deposit button on "UseDepositButtonParent", the reward box's button beside the mine buttons;
// given back, the reward, platform reward, partition, timer, mergeable and highway upgrade buttons
// wait under "WorldButtonParent", the reward box's button under the mine buttons, and the pick and
// use-deposit buttons at the scene's root. One pick button and one use-deposit button are popped
// when the pools are made, hidden, and kept (PickButtonView, UseDepositButtonView).
//
// The floating hints are pooled FloatingTextObject labels ("HintsContainer" under "Hints", two made
// ahead, template "FloatingTextObject"), those with a picture FloatingTextAndSpriteObject labels
// ("HintsTextSpriteContainer", alike); before the pools are made a hint shows nothing.
//
// The coming-soon hints over scenery ("NonPlayableBuildsContainer", ten made ahead) and the
// population labels ("PopulationInfoContainer", one ahead) are items of containers too.
//
// The loading spinners ("LoadingSpinners") and the repair bubble ("RepairSeaportPanelParent") are
// pooled clones of their templates ("LoadingSpinner", "RepairRepairablePanel"); InitializePools
// makes one spinner ahead and pops the one repair bubble, kept hidden (RepairRepairablePanelView).
// The satisfaction indicators ("SatisfactionItemContainer", none made ahead) are each handed once
// to the canvas's BuildingSatisfactionEffectHandler, which replays the moods on screen.
//
// The citizen gift bubbles ("CitizensGiftsAttentionsParent") and the ready-product icons
// ("ReadyProductsParent") float on world-space canvases seen through the game camera (a layout
// unit is a sprite's pixel), so a touch where one shows presses it, and the city hears nothing of
// that touch.
//
// The construction bars ("ProgressBars", under the root) are clones of the "ConstructionProgressBar"
// template, pooled; their pool is made by InitializePools, which the first city map initialisation
// runs (later ones do nothing), and the bars handed out are kept in drawing order by the depth of
// the views they follow at each UpdateWorldSpaceDepth. Main thread only.
class WorldSpaceCanvas final : public IWorldSpaceCanvas {
public:
    static constexpr const char* kObjectName = "WorldSpaceCanvas";
    static constexpr const char* kBuildingAttentionsParentName = "BuildingAttentionsParent";
    static constexpr const char* kCitizensGiftsAttentionsParentName = "CitizensGiftsAttentionsParent";
    static constexpr const char* kLongTapHolderName = "LongTapHolder";
    static constexpr const char* kHintsParentName = "Hints";
    static constexpr const char* kCloudLockedParentName = "CloudLockedParent";
    static constexpr const char* kCloudButtonsName = "CloudButtons";
    static constexpr const char* kMineButtonsName = "MineButtons";
    static constexpr const char* kPickButtonParentName = "PickButtonParent";
    static constexpr const char* kUseDepositButtonParentName = "UseDepositButtonParent";
    static constexpr const char* kWorldButtonParentName = "WorldButtonParent";
    static constexpr const char* kProgressBarsName = "ProgressBars";
    static constexpr const char* kEffectsName = "Effects";
    static constexpr const char* kReadyProductsParentName = "ReadyProductsParent";
    static constexpr const char* kLoadingSpinnersName = "LoadingSpinners";
    static constexpr const char* kRepairSeaportPanelParentName = "RepairSeaportPanelParent";
    // The rhythms of the satisfaction indicators' replays, in seconds: each mood plays once per
    // period, at a random moment of its spread.
    static constexpr float kHappyMinPeriod = 8.0f;
    static constexpr float kHappyMaxPeriod = 12.0f;
    static constexpr float kUnhappyMinPeriod = 6.0f;
    static constexpr float kUnhappyMaxPeriod = 9.0f;
    static constexpr float kSadMinPeriod = 4.0f;
    static constexpr float kSadMaxPeriod = 6.0f;
    static constexpr const char* kLockedSubSectorsContainerName = "LockedSubSectorsContainer";
    // The cloud buttons' canvas draws and takes touches beneath the game's UI (order 0).
    static constexpr int kCloudButtonsSortingOrder = -10;
    static constexpr const char* kAttentionTemplate = "BuildingStatesAttentionView";
    // How long a floating hint stays, and how far it rises meanwhile.
    static constexpr double kHintSeconds = WorldSpaceHint::kShowSeconds;
    static constexpr float kHintRise = WorldSpaceHint::kRise;

    WorldSpaceCanvas() = default;
    ~WorldSpaceCanvas() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();

    // IWorldSpaceCanvas.
    std::function<bool()> AliveCheck() const override {
        return [alive = std::weak_ptr<bool>(m_alive)] { return !alive.expired(); };
    }
    void ShowHint(Vector3F worldPosition, std::string_view text, TypeHintText type) override;
    void ShowHint(Vector3F worldPosition, std::string_view text, const engine::GameObject& image) override;
    engine::GameObject* BuildingAttentionsParent() const override { return m_buildingAttentions.Get(); }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return m_giftAttentions.Get(); }
    std::string AttentionTemplateReference() const override { return kAttentionTemplate; }
    LongTapProgressView* PopLongTapProgress() override;
    void PushLongTapProgress(LongTapProgressView* view) override;
    engine::GameObject* CloudLockedParent() const override { return m_cloudLabels.Get(); }
    ICloudLockedLabel* CreateCloudLockedLabel() override;
    ICloudWorldButton* PopCloudWorldButton() override;
    void PushCloudWorldButton(ICloudWorldButton* button) override;
    engine::GameObject* CloudButtonsParent() const { return m_cloudButtons.Get(); }
    IMineWorldButton* PopMineButton() override;
    void PushMineButton(IMineWorldButton* button) override;
    engine::GameObject* MineButtonsParent() const { return m_mineButtons.Get(); }
    IMapObjectWorldButton* PopRewardBoxButton() override;
    void PushRewardBoxButton(IMapObjectWorldButton* button) override;
    IMapObjectWorldButton* PopMergeableWorldButton() override;
    void PushMergeableWorldButton(IMapObjectWorldButton* button) override;
    IMapObjectWorldButton* PopRewardButton() override;
    void PushRewardButton(IMapObjectWorldButton* button) override;
    IMapObjectWorldButton* PopPlatformRewardButton() override;
    void PushPlatformRewardButton(IMapObjectWorldButton* button) override;
    IMapObjectWorldButton* PopPartitionButton() override;
    void PushPartitionButton(IMapObjectWorldButton* button) override;
    IMapObjectWorldButton* PopTimerButton() override;
    void PushTimerButton(IMapObjectWorldButton* button) override;
    IHighwayUpgradeWorldButton* PopHighwayUpgradeWorldButton() override;
    void PushHighwayUpgradeWorldButton(IHighwayUpgradeWorldButton* button) override;
    fd::PickButtonView* PopPickButton() override;
    void PushPickButton(fd::PickButtonView* button) override;
    IUseDepositButton* PopUseDepositButton() override;
    void PushHasDepositButton(IUseDepositButton* button) override;
    // The same as PushHasDepositButton.
    void PushUseDepositButton(IUseDepositButton* button) { PushHasDepositButton(button); }
    fd::PickButtonView* PickButtonView() const override { return m_pickButton.Get(); }
    IUseDepositButton* UseDepositButtonView() const override { return m_useDepositButton.Get(); }
    IMapObjectWorldButton* MergeableWorldButtonView() const override { return m_mergeableButton.Get(); }
    IHighwayUpgradeWorldButton* HighwayUpgradeWorldButtonView() const override {
        return m_highwayButton.Get();
    }
    IMineWorldButton* RockButtonView() const override { return m_rockButton.Get(); }
    engine::GameObject* PickButtonParent() const { return m_pickButtons.Get(); }
    engine::GameObject* UseDepositButtonParent() const { return m_useDepositButtons.Get(); }
    engine::GameObject* WorldButtonParent() const { return m_worldButtons.Get(); }
    // How many buttons of each kind the pools made, and how many are out of them now.
    struct ButtonCounts {
        std::size_t made = 0;
        std::size_t inUse = 0;
        bool operator==(const ButtonCounts&) const = default;
    };
    ButtonCounts RewardBoxButtons() const { return Counts(m_rewardBoxButtons); }
    ButtonCounts MergeableButtons() const { return Counts(m_mergeableButtons); }
    ButtonCounts RewardButtons() const { return Counts(m_rewardButtons); }
    ButtonCounts PlatformRewardButtons() const { return Counts(m_platformRewardButtons); }
    ButtonCounts PartitionButtons() const { return Counts(m_partitionButtons); }
    ButtonCounts TimerButtons() const { return Counts(m_timerButtons); }
    ButtonCounts HighwayButtons() const { return Counts(m_highwayButtons); }
    ButtonCounts PickButtons() const { return Counts(m_pickButtonPool); }
    ButtonCounts UseDepositButtons() const { return Counts(m_useDepositButtonPool); }
    IConstructionProgressBar* GetConstractionProgressBar() override;
    void RemoveConstractionProgressBar(IConstructionProgressBar* bar) override;
    // Orders the bars at the end of the frame (once, however often it is asked for in it).
    void OrderProgressBars() override;
    // Orders them now by their targets' depths, dropping bars that follow nothing.
    void OrderProgressBarsNow();
    IMapObjectEffect* GetBuildEffect() override { return TakeEffect(m_buildEffects); }
    IMapObjectEffect* GetSpeedFxItem() override { return TakeEffect(m_speedUpEffects); }
    IMapObjectEffect* GetUpgradeFxItem() override { return TakeEffect(m_upgradeEffects); }
    IMapObjectEffect* GetTerrainRoadFxItem() override { return TakeEffect(m_terrainRoadEffects); }
    IMapObjectEffect* GetRoadFinishedItem() override { return TakeEffect(m_roadFinishedEffects); }
    ISubSectorUnlockEffect* GetSubSectorUnlockItem() override;
    IMapObjectEffect* GetTerrainGroundFxItem() override { return TakeEffect(m_terrainGroundEffects); }
    IMapObjectEffect* GetTerrainDustFxItem() override { return TakeEffect(m_terrainDustEffects); }
    IMapObjectEffect* GetTerrainWaterFxItem() override { return TakeEffect(m_terrainWaterEffects); }
    IMapObjectEffect* GetHighlightFxItem() override { return TakeEffect(m_highlightEffects); }
    IMapObjectEffect* GetFireFxItem() override { return TakeEffect(m_fireEffects); }
    IMapObjectEffect* GetWorkInProgressItem() override { return TakeEffect(m_workInProgressEffects); }
    IMapObjectEffect* GetDowntimeItem() override { return TakeEffect(m_downtimeEffects); }
    IMapObjectEffect* GetSatisfactionChangeItem() override;
    LoadingSpinner* PopLoadingSpinner() override;
    void PushLoadingSpinner(LoadingSpinner* spinner) override;
    RepairRepairablePanel* RepairRepairablePanelView() const override { return m_repairPanel.Get(); }
    RepairRepairablePanel* PopRepairSeaportPanel() override;
    void PushRepairSeaportPanel(RepairRepairablePanel* panel) override;
    ButtonCounts LoadingSpinners() const { return Counts(m_loadingSpinnerPool); }
    ButtonCounts RepairSeaportPanels() const { return Counts(m_repairPanelPool); }
    engine::GameObject* LoadingSpinnersParent() const { return m_loadingSpinners.Get(); }
    engine::GameObject* RepairSeaportPanelParent() const { return m_repairPanels.Get(); }
    // The replays of the satisfaction indicators; null before the first indicator was taken.
    BuildingSatisfactionEffectHandler* SatisfactionEffectHandler() const {
        return m_satisfactionHandler.Get();
    }
    ReadyProductView* ReadyProductViewPrefab() const override { return m_readyProductPrefab; }
    engine::GameObject* ReadyProductsParent() const override { return m_readyProducts.Get(); }
    HintOverObjectUI* GetHintOverOject() override;
    NonPlayableBuildUI* GetNonPlayableBuildingBar() override;
    PopulationInfoView* GetPopulationInfoView() override;
    std::size_t NonPlayableBuildingBarsInUse() const { return ShownItems(m_nonPlayableBars); }
    std::size_t PopulationInfoViewsInUse() const { return ShownItems(m_populationInfos); }
    // Its pool is made at the first call (the maps add their locked sectors before the pools of
    // InitializePools are made).
    ILockedSectorLabel* GetLockedSubSectorBar() override;
    // The lock labels out of their pool now.
    std::size_t LockedSectorLabelsInUse() const { return ShownItems(m_lockedSectorLabels); }
    IOrderMapObjectIcon* PopOrderIcon() override;
    void PushOrderIcon(IOrderMapObjectIcon* icon) override;
    // The order icons out of their container now.
    std::size_t OrderIconsInUse() const { return ShownItems(m_orderIcons); }
    CitizenGiftAttentionView* PopCitizenGiftAttention() override;
    void PushCitizenGiftAttention(CitizenGiftAttentionView* view) override;
    // The gift bubbles the pool made, and those out of it now.
    std::size_t CitizenGiftAttentionCount() const { return m_giftPool.InstanceCount(); }
    std::size_t CitizenGiftAttentionsInUse() const { return m_giftPool.InUseCount(); }
    // The hints over objects showing now.
    std::size_t HintsOverObjectsInUse() const { return ShownItems(m_hintsOverObjects); }
    engine::GameObject* EffectsParent() const { return m_effects.Get(); }
    // The effects of each kind playing now (out of their pools).
    std::size_t BuildEffectsInUse() const { return ShownItems(m_buildEffects); }
    std::size_t SpeedUpEffectsInUse() const { return ShownItems(m_speedUpEffects); }
    std::size_t UpgradeEffectsInUse() const { return ShownItems(m_upgradeEffects); }
    std::size_t TerrainRoadEffectsInUse() const { return ShownItems(m_terrainRoadEffects); }
    std::size_t TerrainGroundEffectsInUse() const { return ShownItems(m_terrainGroundEffects); }
    std::size_t RoadFinishedEffectsInUse() const { return ShownItems(m_roadFinishedEffects); }
    std::size_t SubSectorUnlockEffectsInUse() const { return ShownItems(m_subSectorUnlockEffects); }
    std::size_t WorkInProgressEffectsInUse() const { return ShownItems(m_workInProgressEffects); }
    std::size_t DowntimeEffectsInUse() const { return ShownItems(m_downtimeEffects); }
    std::size_t SatisfactionEffectsInUse() const { return ShownItems(m_satisfactionEffects); }
    std::size_t HighlightEffectsInUse() const { return ShownItems(m_highlightEffects); }
    std::size_t FireEffectsInUse() const { return ShownItems(m_fireEffects); }
    // The floating texts showing now, and the container's holder they show under.
    std::size_t HintsInUse() const { return ShownItems(m_floatingTexts); }
    std::size_t HintsWithImageInUse() const { return ShownItems(m_floatingTextsWithImage); }
    engine::GameObject* HintsContainer() const;

    // Makes the pools from their templates (logged and skipped where a template is missing); only
    // the first call does anything. Pools are not to be used before.
    void InitializePools();
    bool PoolsInitialized() const { return m_poolsInitialized; }
    engine::GameObject* ProgressBarsParent() const { return m_progressBars.Get(); }
    // The bars handed out and not removed, in their drawing order after the last ordering.
    std::vector<ConstructionProgressBar*> ActiveProgressBars() const;
    std::size_t ProgressBarCount() const { return m_progressBarPool.InstanceCount(); }
    // The sort key of a depth: round(depth x 100), halves to even.
    static long long DepthOrderKey(float depth);

    engine::GameObject* Root() const { return m_root.Get(); }
    engine::GameObject* LongTapHolder() const { return m_longTapHolder.Get(); }
    engine::GameObject* HintsParent() const { return m_hints.Get(); }
    // The rings the pool made, and those out of it now.
    std::size_t LongTapProgressCount() const { return m_longTapPool.InstanceCount(); }
    std::size_t LongTapProgressInUse() const { return m_longTapPool.InUseCount(); }

    engine::Engine* jEngine = nullptr;               // not owned
    assets::TemplateRegistry* jTemplates = nullptr;  // not owned; when bound: the rings' template
    // Not owned; when bound: the coming-soon hints are localized.
    localization::TranslationTable* jTranslationTable = nullptr;
    // Not owned; when bound: the bars are ordered at each depth sort.
    UpdateWorldSpaceDepth* jUpdateWorldSpaceDepth = nullptr;
    ISoundManager* jSoundManager = nullptr;  // not owned; may be null

private:
    // One kind of world button: its template tree (of no scene) and the pool of its clones.
    template <typename T>
    struct ButtonPool {
        std::unique_ptr<engine::GameObject> prototype;
        VantorPool<T> pool;
    };
    template <typename T>
    static ButtonCounts Counts(const ButtonPool<T>& buttons) {
        return {buttons.pool.InstanceCount(), buttons.pool.InUseCount()};
    }
    // Gives the pool its template: the template named `name`, holding a T; a missing one logs
    // "ViewPrefab of type <name> not found in PrefabsLinks." (or, for a template looked up by its
    // own name, "ViewPrefab named '<name>' not found in PrefabsLinks.") and leaves the pool empty.
    template <typename T>
    void InitButtonPool(ButtonPool<T>& buttons, const char* name, bool byName);
    // Gives the pool the template `name` of the template registry, or logs "Unable to load prefab
    // <name>" and leaves it empty.
    template <typename T>
    void InitViewPool(ButtonPool<T>& views, const char* name);
    template <typename T>
    T* PopButton(ButtonPool<T>& buttons, engine::GameObject* parent);
    // Back to the pool and under `parent` (the scene's root for none); a button of another kind, or
    // one back already, is left as it is.
    template <typename T, typename Button>
    void PushButton(ButtonPool<T>& buttons, Button* button, engine::GameObject* parent);

    // One kind of effect: its template tree (of no scene) and the item container that pools its
    // clones.
    struct EffectPool {
        std::unique_ptr<engine::GameObject> prototype;
        engine::ObjectRef<ItemContainer> container;
    };

    // Makes the pool's template from the registry, or logs "Unable to load prefab <name>" and
    // leaves the pool without one.
    template <typename T>
    std::unique_ptr<engine::GameObject> LoadTemplate(const char* name, T*& component);
    void InitEffectPool(EffectPool& effects, const char* containerName, const char* templateName, int ahead);
    // A container of T items under `parent` (the effects' parent for none).
    template <typename T>
    void InitItemPool(EffectPool& items, const char* containerName, const char* templateName, int ahead,
                      engine::GameObject* parent = nullptr);
    static IMapObjectEffect* TakeEffect(const EffectPool& effects);
    static std::size_t ShownItems(const EffectPool& effects);
    bool EnsureLongTapTemplate();
    bool EnsureCloudButtonTemplate();
    bool EnsureMineButtonTemplate();

    engine::ObjectRef<engine::GameObject> m_root;
    engine::ObjectRef<engine::GameObject> m_buildingAttentions;
    engine::ObjectRef<engine::GameObject> m_giftAttentions;
    engine::ObjectRef<engine::GameObject> m_longTapHolder;
    engine::ObjectRef<engine::GameObject> m_hints;
    // The ring's template tree, of no scene (its clones are).
    std::unique_ptr<engine::GameObject> m_longTapTemplate;
    VantorPool<LongTapProgressView> m_longTapPool;
    engine::ObjectRef<engine::GameObject> m_cloudLabels;
    engine::ObjectRef<engine::GameObject> m_cloudButtons;
    std::unique_ptr<engine::GameObject> m_cloudLabelTemplate;
    std::unique_ptr<engine::GameObject> m_cloudButtonTemplate;
    VantorPool<CloudWorldButtonView> m_cloudButtonPool;
    engine::ObjectRef<engine::GameObject> m_mineButtons;
    std::unique_ptr<engine::GameObject> m_mineButtonTemplate;
    VantorPool<RockWorldButtonView> m_mineButtonPool;
    engine::ObjectRef<engine::GameObject> m_pickButtons;
    engine::ObjectRef<engine::GameObject> m_useDepositButtons;
    engine::ObjectRef<engine::GameObject> m_worldButtons;
    ButtonPool<RewardBoxButtonView> m_rewardBoxButtons;
    ButtonPool<fd::MergeableWorldButtonView> m_mergeableButtons;
    ButtonPool<RewardWorldButtonView> m_rewardButtons;
    ButtonPool<RewardWorldButtonView> m_platformRewardButtons;
    ButtonPool<PartitionWorldButtonView> m_partitionButtons;
    ButtonPool<TimerWorldButtonView> m_timerButtons;
    ButtonPool<fd::HighwayUpgradeWorldButtonView> m_highwayButtons;
    ButtonPool<fd::PickButtonView> m_pickButtonPool;
    ButtonPool<fd::UseDepositButtonView> m_useDepositButtonPool;
    engine::ObjectRef<fd::PickButtonView> m_pickButton;
    engine::ObjectRef<fd::UseDepositButtonView> m_useDepositButton;
    engine::ObjectRef<fd::MergeableWorldButtonView> m_mergeableButton;
    engine::ObjectRef<fd::HighwayUpgradeWorldButtonView> m_highwayButton;
    engine::ObjectRef<RockWorldButtonView> m_rockButton;
    engine::ObjectRef<engine::GameObject> m_progressBars;
    std::unique_ptr<engine::GameObject> m_progressBarTemplate;
    VantorPool<ConstructionProgressBar> m_progressBarPool;
    std::vector<engine::ObjectRef<ConstructionProgressBar>> m_activeProgressBars;
    engine::ObjectRef<engine::GameObject> m_effects;
    EffectPool m_buildEffects;
    EffectPool m_lockedSectorLabels;
    EffectPool m_speedUpEffects;
    EffectPool m_upgradeEffects;
    EffectPool m_roadFinishedEffects;
    EffectPool m_subSectorUnlockEffects;
    EffectPool m_terrainRoadEffects;
    EffectPool m_terrainGroundEffects;
    EffectPool m_terrainDustEffects;
    EffectPool m_terrainWaterEffects;
    EffectPool m_highlightEffects;
    EffectPool m_fireEffects;
    EffectPool m_workInProgressEffects;
    EffectPool m_downtimeEffects;
    EffectPool m_satisfactionEffects;
    EffectPool m_floatingTexts;
    EffectPool m_floatingTextsWithImage;
    EffectPool m_nonPlayableBars;
    EffectPool m_populationInfos;
    engine::ObjectRef<BuildingSatisfactionEffectHandler> m_satisfactionHandler;
    engine::ObjectRef<engine::GameObject> m_loadingSpinners;
    ButtonPool<LoadingSpinner> m_loadingSpinnerPool;
    engine::ObjectRef<engine::GameObject> m_repairPanels;
    ButtonPool<RepairRepairablePanel> m_repairPanelPool;
    engine::ObjectRef<RepairRepairablePanel> m_repairPanel;
    EffectPool m_hintsOverObjects;
    EffectPool m_orderIcons;
    engine::ObjectRef<engine::GameObject> m_readyProducts;
    std::unique_ptr<engine::GameObject> m_readyProductTemplate;
    ReadyProductView* m_readyProductPrefab = nullptr;  // in m_readyProductTemplate
    std::unique_ptr<engine::GameObject> m_giftTemplate;
    VantorPool<CitizenGiftAttentionView> m_giftPool;
    bool m_poolsInitialized = false;
    // Lives as long as the canvas: the ways back of the bars and effects it handed out check it,
    // since their scene objects may outlive it to the end of the frame.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    signals::ScopedConnection m_depthListener;
    // An ordering asked for and not done yet (see OrderProgressBars).
    signals::ScopedConnection m_orderPending;
};

}  // namespace fd
