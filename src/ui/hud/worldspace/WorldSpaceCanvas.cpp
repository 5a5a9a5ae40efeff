/*
 * Owns the scene objects that float over the city map and lends them out from pools. PostConstruct
 * builds the root and its holder objects; InitializePools then loads the templates, fills the
 * pools and makes a few items ahead. Items come from two kinds of pool: Pop and Push pairs over
 * typed pools, and item containers whose items go back through FreeObject. A missing template is
 * logged and makes the matching getter return null, so callers must check. Progress bars are also
 * kept in a list, which is sorted by depth to set their order under their holder.
 */
#include "ui/hud/worldspace/WorldSpaceCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/logging/Logging.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "core/sound/ISoundManager.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"
#include "ui/hud/worldspace/CloudLockedLabelView.h"
#include "ui/hud/worldspace/HintOverObjectUI.h"
#include "ui/hud/worldspace/LockedSectorLabel.h"
#include "ui/hud/worldspace/MapObjectEffectTemplates.h"
#include "ui/hud/worldspace/NonPlayableBuildUI.h"
#include "ui/hud/worldspace/OrderMapObjectIconView.h"
#include "ui/hud/worldspace/PopulationInfoView.h"
#include "ui/hud/worldspace/ReadyProductView.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// An item of the container's pool as a T: null while the pool is not made, or for an item of
// another type, which is not handed out and goes back.
template <typename T>
T* TakeCanvasItem(ItemContainer* container) {
    if (container == nullptr || !container->IsInstantiateed()) {
        return nullptr;
    }
    // AddItem has already marked the item as taken, so one that fails the cast must be freed here
    // or it would stay out of the container for good.
    IPullableObject* item = container->AddItem();
    auto* taken = engine::CachedDynamicCast<T>(item);
    if (taken == nullptr && item != nullptr) {
        item->FreeObject();
    }
    return taken;
}

// Makes `object` a world-space canvas seen through the main camera (the game camera), one world
// unit to a sprite's pixels per unit, so that the widgets under it take touches where they float.
engine::GameObject& MakeWorldLayer(engine::GameObject& object) {
    // The layout under the layer is in pixels, and this factor turns it into world units: if a
    // sprite had 100 pixels per unit, a widget 200 wide would span 2 units.
    const float scale = 1.0f / ui::Sprite::kPixelsPerUnit;
    object.GetTransform().SetLocalScale(engine::Vector3{scale, scale, scale});
    object.AddComponent<ui::Canvas>().SetRenderMode(ui::RenderMode::WorldSpace);
    object.AddComponent<ui::GraphicRaycaster>();
    return object;
}

}  // namespace

void WorldSpaceCanvas::Inject(ioc::Injector& in) {
    // The engine and the templates are required. The other three may stay null, so the depth
    // signal is tested before use, and the sound manager and translations are passed on as they
    // are.
    in(jEngine)(jTemplates).IfBound(jUpdateWorldSpaceDepth).IfBound(jSoundManager).IfBound(jTranslationTable);
}

// Must run after Inject and before InitializePools. Holders made by MakeWorldLayer are world-space
// canvases; those given a sorting order are canvases of their own kind, and the plain ones only
// group their children.
void WorldSpaceCanvas::PostConstruct() {
    engine::GameObject& root = jEngine->CreateGameObject(kObjectName);
    m_root = &root;
    // What floats over the map is laid out on world-space canvases, so a screen draws it where
    // it floats and a touch finds it there.
    m_buildingAttentions = &MakeWorldLayer(root.CreateChild(kBuildingAttentionsParentName));
    m_giftAttentions = &MakeWorldLayer(root.CreateChild(kCitizensGiftsAttentionsParentName));
    m_longTapHolder = &root.CreateChild(kLongTapHolderName);
    m_hints = &MakeWorldLayer(root.CreateChild(kHintsParentName));
    m_cloudLabels = &MakeWorldLayer(root.CreateChild(kCloudLockedParentName));
    engine::GameObject& buttons = root.CreateChild(kCloudButtonsName);
    buttons.AddComponent<ui::RectTransform>();
    // Under the HUD, the panels and the popups.
    buttons.AddComponent<ui::Canvas>().SetSortingOrder(kCloudButtonsSortingOrder);
    buttons.AddComponent<ui::GraphicRaycaster>();
    m_cloudButtons = &buttons;
    engine::GameObject& mines = root.CreateChild(kMineButtonsName);
    // This and the following button holders share the sorting order of the cloud buttons, so they
    // all stay beneath the same screens.
    mines.AddComponent<ui::RectTransform>();
    mines.AddComponent<ui::Canvas>().SetSortingOrder(kCloudButtonsSortingOrder);
    mines.AddComponent<ui::GraphicRaycaster>();
    m_mineButtons = &mines;
    engine::GameObject& picks = root.CreateChild(kPickButtonParentName);
    picks.AddComponent<ui::RectTransform>();
    picks.AddComponent<ui::Canvas>().SetSortingOrder(kCloudButtonsSortingOrder);
    picks.AddComponent<ui::GraphicRaycaster>();
    m_pickButtons = &picks;
    engine::GameObject& deposits = root.CreateChild(kUseDepositButtonParentName);
    deposits.AddComponent<ui::RectTransform>();
    deposits.AddComponent<ui::Canvas>().SetSortingOrder(kCloudButtonsSortingOrder);
    deposits.AddComponent<ui::GraphicRaycaster>();
    m_useDepositButtons = &deposits;
    m_worldButtons = &MakeWorldLayer(root.CreateChild(kWorldButtonParentName));
    m_progressBars = &MakeWorldLayer(root.CreateChild(kProgressBarsName));
    m_effects = &root.CreateChild(kEffectsName);
    m_readyProducts = &MakeWorldLayer(root.CreateChild(kReadyProductsParentName));
    m_loadingSpinners = &root.CreateChild(kLoadingSpinnersName);
    m_repairPanels = &root.CreateChild(kRepairSeaportPanelParentName);
    // A depth change sorts the bars at once, while a newly shown bar asks through
    // OrderProgressBars, which waits for the end of the frame.
    if (jUpdateWorldSpaceDepth != nullptr) {
        m_depthListener = jUpdateWorldSpaceDepth->AddListener([this] { OrderProgressBarsNow(); });
    }
}

WorldSpaceCanvas::~WorldSpaceCanvas() {
    // The listener captures this canvas, so it is cut before anything is torn down and no depth
    // update can reach a half-destroyed object.
    m_depthListener.Disconnect();
    // Every ring and hint is under the root: they go with it.
    if (engine::GameObject* root = m_root.Get()) {
        engine::Destroy(root);
    }
}

void WorldSpaceCanvas::ShowHint(Vector3F worldPosition, std::string_view text, TypeHintText type) {
    // Without a text template or before the pools exist there is no item, and the hint is dropped
    // silently; the missing template was logged when it was loaded.
    auto* hint = TakeCanvasItem<FloatingTextObject>(m_floatingTexts.container.Get());
    if (hint == nullptr) {
        return;
    }
    hint->Show(worldPosition, text, type);
}

void WorldSpaceCanvas::ShowHint(Vector3F worldPosition, std::string_view text,
                                const engine::GameObject& image) {
    // Texts with a picture come from a container of their own, since their items are of another
    // type than the plain ones.
    auto* hint = TakeCanvasItem<FloatingTextAndSpriteObject>(m_floatingTextsWithImage.container.Get());
    if (hint == nullptr) {
        return;
    }
    hint->Show(worldPosition, text, image);
}

engine::GameObject* WorldSpaceCanvas::HintsContainer() const {
    const ItemContainer* container = m_floatingTexts.container.Get();
    return container != nullptr ? container->Container() : nullptr;
}

bool WorldSpaceCanvas::EnsureLongTapTemplate() {
    // The provider doubles as the sign that the template is ready, so the work below is done once.
    // After a failure it stays unset, and the next call tries again.
    if (m_longTapPool.InstanceProvider() != nullptr) {
        return true;
    }
    if (m_root.Get() == nullptr) {
        return false;
    }
    m_longTapTemplate = jTemplates->Build(LongTapProgressView::kTemplateName);
    // The view is a component inside the template object, so m_longTapTemplate has to keep that
    // object for as long as the pool clones from it.
    LongTapProgressView* view =
        m_longTapTemplate != nullptr ? m_longTapTemplate->GetComponent<LongTapProgressView>() : nullptr;
    if (view == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, std::string("[WorldSpaceCanvas] No long-tap ring: the template ") +
                                             LongTapProgressView::kTemplateName +
                                             " is missing or holds no ring.");
        // A template without the ring component is thrown away too, which leaves the same state as
        // no template at all.
        m_longTapTemplate.reset();
        return false;
    }
    m_longTapPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*view));
    return true;
}

LongTapProgressView* WorldSpaceCanvas::PopLongTapProgress() {
    if (!EnsureLongTapTemplate()) {
        return nullptr;
    }
    const std::shared_ptr<LongTapProgressView> view = m_longTapPool.Pop();
    if (view == nullptr) {
        return nullptr;
    }
    // The pool hands the ring out without regard to place, so it is moved under the long-tap
    // holder each time. PushLongTapProgress moves it back under the root.
    view->GetGameObject().SetParent(m_longTapHolder.Get(), false);
    return view.get();
}

void WorldSpaceCanvas::PushLongTapProgress(LongTapProgressView* view) {
    // A ring that is back already stays as it is.
    if (view == nullptr || !view->IsRetained()) {
        return;
    }
    m_longTapPool.Push(view);
    view->GetGameObject().SetParent(m_root.Get(), false);
}

ICloudLockedLabel* WorldSpaceCanvas::CreateCloudLockedLabel() {
    engine::GameObject* parent = m_cloudLabels.Get();
    if (parent == nullptr) {
        return nullptr;
    }
    // Cloud labels are not pooled: each call instantiates a new one, and only the template is
    // built once and reused. A failed build is reset, so a later call tries again.
    if (m_cloudLabelTemplate == nullptr) {
        m_cloudLabelTemplate = jTemplates->Build(CloudLockedLabelView::kTemplateName);
        if (m_cloudLabelTemplate == nullptr ||
            m_cloudLabelTemplate->GetComponent<CloudLockedLabelView>() == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Ui, std::string("[WorldSpaceCanvas] No cloud label: the template ") +
                                                 CloudLockedLabelView::kTemplateName +
                                                 " is missing or holds no label.");
            m_cloudLabelTemplate.reset();
            return nullptr;
        }
    }
    engine::GameObject* label = jEngine->Instantiate(*m_cloudLabelTemplate, parent);
    // The component was checked on the template, and a clone carries it too; the null test covers
    // an instantiation that gave nothing.
    return label != nullptr ? label->GetComponent<CloudLockedLabelView>() : nullptr;
}

bool WorldSpaceCanvas::EnsureCloudButtonTemplate() {
    // Follows the same steps as the long-tap ring: ready once the provider is set, tried again
    // after a failure.
    if (m_cloudButtonPool.InstanceProvider() != nullptr) {
        return true;
    }
    if (m_root.Get() == nullptr) {
        return false;
    }
    m_cloudButtonTemplate = jTemplates->Build(CloudWorldButtonView::kTemplateName);
    CloudWorldButtonView* view = m_cloudButtonTemplate != nullptr
                                     ? m_cloudButtonTemplate->GetComponent<CloudWorldButtonView>()
                                     : nullptr;
    if (view == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, std::string("[WorldSpaceCanvas] No cloud button: the template ") +
                                             CloudWorldButtonView::kTemplateName +
                                             " is missing or holds no button.");
        m_cloudButtonTemplate.reset();
        return false;
    }
    m_cloudButtonPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*view));
    return true;
}

ICloudWorldButton* WorldSpaceCanvas::PopCloudWorldButton() {
    if (!EnsureCloudButtonTemplate()) {
        return nullptr;
    }
    const std::shared_ptr<CloudWorldButtonView> view = m_cloudButtonPool.Pop();
    if (view == nullptr) {
        return nullptr;
    }
    view->GetGameObject().SetParent(m_cloudButtons.Get(), false);
    return view.get();
}

void WorldSpaceCanvas::PushCloudWorldButton(ICloudWorldButton* button) {
    // Callers hold the button by its interface, so the cast recovers the pooled type. A null
    // button, a foreign one or one already back in the pool is ignored.
    auto* view = dynamic_cast<CloudWorldButtonView*>(button);
    if (view == nullptr || !view->IsRetained()) {
        return;
    }
    m_cloudButtonPool.Push(view);
    view->GetGameObject().SetParent(m_root.Get(), false);
}

bool WorldSpaceCanvas::EnsureMineButtonTemplate() {
    // The provider is the ready flag here too; m_mineButtonTemplate keeps the object that the view
    // belongs to.
    if (m_mineButtonPool.InstanceProvider() != nullptr) {
        return true;
    }
    if (m_root.Get() == nullptr) {
        return false;
    }
    m_mineButtonTemplate = jTemplates->Build(RockWorldButtonView::kTemplateName);
    RockWorldButtonView* view =
        m_mineButtonTemplate != nullptr ? m_mineButtonTemplate->GetComponent<RockWorldButtonView>() : nullptr;
    if (view == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, std::string("[WorldSpaceCanvas] No mine button: the template ") +
                                             RockWorldButtonView::kTemplateName +
                                             " is missing or holds no button.");
        m_mineButtonTemplate.reset();
        return false;
    }
    m_mineButtonPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*view));
    return true;
}

IMineWorldButton* WorldSpaceCanvas::PopMineButton() {
    if (!EnsureMineButtonTemplate()) {
        return nullptr;
    }
    const std::shared_ptr<RockWorldButtonView> view = m_mineButtonPool.Pop();
    if (view == nullptr) {
        return nullptr;
    }
    view->GetGameObject().SetParent(m_mineButtons.Get(), false);
    // Remembers the button handed out last. PushMineButton does not clear it, so it names a button
    // and does not tell whether that button is in use.
    m_rockButton = view.get();
    return view.get();
}

void WorldSpaceCanvas::PushMineButton(IMineWorldButton* button) {
    // A null pointer gives a null cast, so one test covers no button, another type and, with
    // IsRetained, a button already returned.
    auto* view = dynamic_cast<RockWorldButtonView*>(button);
    if (view == nullptr || !view->IsRetained()) {
        return;
    }
    m_mineButtonPool.Push(view);
    view->GetGameObject().SetParent(m_root.Get(), false);
}

// Checks the registry first, so that an unregistered name gets its own message; a registered
// template lacking the component is reported by LoadTemplate instead. The byName flag only picks
// the wording and changes nothing in the pool.
template <typename T>
void WorldSpaceCanvas::InitButtonPool(ButtonPool<T>& buttons, const char* name, bool byName) {
    if (!jTemplates->Has(name)) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     byName ? std::string("ViewPrefab named '") + name + "' not found in PrefabsLinks."
                            : std::string("ViewPrefab of type ") + name + " not found in PrefabsLinks.");
        return;
    }
    T* view = nullptr;
    // The prototype is stored next to the pool because view points into it.
    buttons.prototype = LoadTemplate(name, view);
    if (view != nullptr) {
        buttons.pool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*view));
    }
}

// Differs from InitButtonPool only in skipping the registry check, so a missing template is
// reported by LoadTemplate alone.
template <typename T>
void WorldSpaceCanvas::InitViewPool(ButtonPool<T>& views, const char* name) {
    T* view = nullptr;
    views.prototype = LoadTemplate(name, view);
    if (view != nullptr) {
        views.pool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*view));
    }
}

LoadingSpinner* WorldSpaceCanvas::PopLoadingSpinner() {
    return PopButton(m_loadingSpinnerPool, m_loadingSpinners.Get());
}

void WorldSpaceCanvas::PushLoadingSpinner(LoadingSpinner* spinner) {
    // No parent is passed, so a returned spinner does not stay under the spinner holder;
    // PopLoadingSpinner puts it there again.
    PushButton(m_loadingSpinnerPool, spinner, nullptr);
}

RepairRepairablePanel* WorldSpaceCanvas::PopRepairSeaportPanel() {
    // The same pool helpers serve the repair bubble; InitializePools pops one and keeps it in
    // m_repairPanel.
    return PopButton(m_repairPanelPool, m_repairPanels.Get());
}

void WorldSpaceCanvas::PushRepairSeaportPanel(RepairRepairablePanel* panel) {
    PushButton(m_repairPanelPool, panel, nullptr);
}

IMapObjectEffect* WorldSpaceCanvas::GetSatisfactionChangeItem() {
    IMapObjectEffect* effect = TakeEffect(m_satisfactionEffects);
    // TakeEffect gives whatever effect the container holds, and the replay handler needs this
    // exact type. An effect of another type is freed again, so it is not lost to its container.
    auto* indicator = dynamic_cast<BuildingSatisfactionChangeEffect*>(effect);
    if (indicator == nullptr) {
        if (effect != nullptr) {
            effect->FreeObject();
        }
        return nullptr;
    }
    // The handler sits on the effects holder and is found through m_satisfactionHandler, so later
    // indicators join the same one. If the holder is gone no handler is made, and the indicator is
    // still returned.
    if (m_satisfactionHandler.Get() == nullptr && m_effects.Get() != nullptr) {
        // Made with the first indicator, so a city without moods keeps no replay ticking.
        auto& handler = m_effects.Get()->AddComponent<BuildingSatisfactionEffectHandler>();
        handler._happyMinPeriod = kHappyMinPeriod;
        handler._happyMaxPeriod = kHappyMaxPeriod;
        handler._unhappyMinPeriod = kUnhappyMinPeriod;
        handler._unhappyMaxPeriod = kUnhappyMaxPeriod;
        handler._sadMinPeriod = kSadMinPeriod;
        handler._sadMaxPeriod = kSadMaxPeriod;
        m_satisfactionHandler = &handler;
    }
    if (BuildingSatisfactionEffectHandler* handler = m_satisfactionHandler.Get()) {
        // Each indicator handed out is passed to the handler, including one reused from the
        // container.
        handler->AddBuildingSatisfactionEffect(indicator);
    }
    return indicator;
}

// Shared by the button, spinner and repair bubble pools. A pool whose template failed has no
// provider and yields null; otherwise the view is placed under the given parent before the caller
// sees it.
template <typename T>
T* WorldSpaceCanvas::PopButton(ButtonPool<T>& buttons, engine::GameObject* parent) {
    if (buttons.pool.InstanceProvider() == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<T> view = buttons.pool.Pop();
    if (view == nullptr) {
        return nullptr;
    }
    view->GetGameObject().SetParent(parent, false);
    return view.get();
}

// T is the pooled view type and Button the type the caller holds, usually an interface. A null,
// foreign or already returned button leaves the pool as it was.
template <typename T, typename Button>
void WorldSpaceCanvas::PushButton(ButtonPool<T>& buttons, Button* button, engine::GameObject* parent) {
    // Only a button of this pool comes back to it (the reward and platform reward pools share a
    // view type), and only once.
    auto* view = dynamic_cast<T*>(button);
    if (view == nullptr || !buttons.pool.IsInUse(view)) {
        return;
    }
    // The button goes back to the pool first and is moved afterwards; the pointer is still good
    // because the pool keeps the view.
    buttons.pool.Push(view);
    view->GetGameObject().SetParent(parent, false);
}

IMapObjectWorldButton* WorldSpaceCanvas::PopRewardBoxButton() {
    // Reward box buttons use the mine buttons' holder both in use and at rest, unlike those that
    // move between the pick and world button holders.
    return PopButton(m_rewardBoxButtons, m_mineButtons.Get());
}

void WorldSpaceCanvas::PushRewardBoxButton(IMapObjectWorldButton* button) {
    PushButton(m_rewardBoxButtons, button, m_mineButtons.Get());
}

IMapObjectWorldButton* WorldSpaceCanvas::PopMergeableWorldButton() {
    fd::MergeableWorldButtonView* view = PopButton(m_mergeableButtons, m_pickButtons.Get());
    // The last mergeable button handed out is remembered. A failed pop leaves the earlier one in
    // place, so the field does not turn null when the pool has nothing to give.
    if (view != nullptr) {
        m_mergeableButton = view;
    }
    return view;
}

void WorldSpaceCanvas::PushMergeableWorldButton(IMapObjectWorldButton* button) {
    // The button rests under the world button holder and returns to the pick holder at the next
    // pop.
    PushButton(m_mergeableButtons, button, m_worldButtons.Get());
}

IMapObjectWorldButton* WorldSpaceCanvas::PopRewardButton() {
    return PopButton(m_rewardButtons, m_pickButtons.Get());
}

void WorldSpaceCanvas::PushRewardButton(IMapObjectWorldButton* button) {
    PushButton(m_rewardButtons, button, m_worldButtons.Get());
}

IMapObjectWorldButton* WorldSpaceCanvas::PopPlatformRewardButton() {
    // Uses its own pool although its view type is the same as the reward button's, because the two
    // are cloned from different templates.
    return PopButton(m_platformRewardButtons, m_pickButtons.Get());
}

void WorldSpaceCanvas::PushPlatformRewardButton(IMapObjectWorldButton* button) {
    // Must be given a button from PopPlatformRewardButton: a plain reward button passes the cast
    // but is not in use in this pool, so it would be ignored.
    PushButton(m_platformRewardButtons, button, m_worldButtons.Get());
}

IMapObjectWorldButton* WorldSpaceCanvas::PopPartitionButton() {
    return PopButton(m_partitionButtons, m_pickButtons.Get());
}

void WorldSpaceCanvas::PushPartitionButton(IMapObjectWorldButton* button) {
    PushButton(m_partitionButtons, button, m_worldButtons.Get());
}

IMapObjectWorldButton* WorldSpaceCanvas::PopTimerButton() {
    return PopButton(m_timerButtons, m_pickButtons.Get());
}

void WorldSpaceCanvas::PushTimerButton(IMapObjectWorldButton* button) {
    PushButton(m_timerButtons, button, m_worldButtons.Get());
}

IHighwayUpgradeWorldButton* WorldSpaceCanvas::PopHighwayUpgradeWorldButton() {
    fd::HighwayUpgradeWorldButtonView* view = PopButton(m_highwayButtons, m_pickButtons.Get());
    // Handled as the mergeable button is: only a successful pop replaces the remembered one.
    if (view != nullptr) {
        m_highwayButton = view;
    }
    return view;
}

void WorldSpaceCanvas::PushHighwayUpgradeWorldButton(IHighwayUpgradeWorldButton* button) {
    PushButton(m_highwayButtons, button, m_worldButtons.Get());
}

fd::PickButtonView* WorldSpaceCanvas::PopPickButton() {
    return PopButton(m_pickButtonPool, m_pickButtons.Get());
}

void WorldSpaceCanvas::PushPickButton(fd::PickButtonView* button) {
    PushButton(m_pickButtonPool, button, nullptr);
}

IUseDepositButton* WorldSpaceCanvas::PopUseDepositButton() {
    // Returns the view as its interface, so InitializePools casts it back to reach Hide and the
    // registration.
    return PopButton(m_useDepositButtonPool, m_useDepositButtons.Get());
}

void WorldSpaceCanvas::PushHasDepositButton(IUseDepositButton* button) {
    PushButton(m_useDepositButtonPool, button, nullptr);
}

// Runs its work once, and needs the holders from PostConstruct. The steps are ordered: a template
// must be loaded before its pool is popped, so the items made ahead come after the matching Init
// or Ensure call.
void WorldSpaceCanvas::InitializePools() {
    if (m_poolsInitialized) {
        return;
    }
    // Set before any work, so a repeated call cannot add second containers under the holders.
    m_poolsInitialized = true;
    if (m_root.Get() == nullptr) {
        return;
    }
    ConstructionProgressBar* bar = nullptr;
    m_progressBarTemplate = LoadTemplate(ConstructionProgressBar::kTemplateName, bar);
    if (bar != nullptr) {
        m_progressBarPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*bar));
    }
    // The last argument is how many items the container makes ahead: ten for finished roads, two
    // for builds and upgrades, one for most others.
    InitEffectPool(m_buildEffects, "BuildEffectItemContainer", kBuildingBuildEffectTemplate, 2);
    InitEffectPool(m_speedUpEffects, "SpeedUpEffectItemContainer", kBuildingSpeedUpEffectTemplate, 1);
    InitEffectPool(m_upgradeEffects, "UpgradeEffectItemContainer", kBuildingUpgradeEffectTemplate, 2);
    InitEffectPool(m_roadFinishedEffects, "RoadFinishItemContainer", kRoadFinishedEffectTemplate, 10);
    InitEffectPool(m_subSectorUnlockEffects, "UnlockedSubSectorItemContainer", kSubSectorUnlockEffectTemplate,
                   1);
    InitEffectPool(m_terrainRoadEffects, "TerrainRoadEffectItemContainer", kTerrainRoadEffectTemplate, 1);
    InitEffectPool(m_terrainGroundEffects, "TerrainGroundEffectItemContainer", kTerrainGroundEffectTemplate,
                   1);
    InitEffectPool(m_terrainDustEffects, "TerrainDustEffectItemContainer", kTerrainDustEffectTemplate, 1);
    InitEffectPool(m_terrainWaterEffects, "TerrainWaterEffectItemContainer", kTerrainWaterEffectTemplate, 1);
    InitEffectPool(m_highlightEffects, "HighlightEffectItemContainer", kHighlightEffectTemplate, 1);
    InitEffectPool(m_fireEffects, "FireEffectItemContainer", kFireEffectTemplate, 1);
    InitEffectPool(m_workInProgressEffects, "WorkInProgressItemContainer", kWorkInProgressEffectTemplate, 1);
    InitEffectPool(m_downtimeEffects, "DowntimeItemContainer", kBuildingDowntimeEffectTemplate, 1);
    // None is made ahead, so the first indicator is created when a building first asks for one.
    InitEffectPool(m_satisfactionEffects, "SatisfactionItemContainer",
                   kBuildingSatisfactionChangeEffectTemplate, 0);
    InitItemPool<HintOverObjectUI>(m_hintsOverObjects, "HintOverObjectsContainer",
                                   HintOverObjectUI::kTemplateName, 2);
    // Both kinds of text hints live under the hints layer, which is a world-space canvas. The
    // containers that name no parent go under the effects holder.
    InitItemPool<FloatingTextObject>(m_floatingTexts, "HintsContainer", FloatingTextObject::kTemplateName, 2,
                                     m_hints.Get());
    InitItemPool<FloatingTextAndSpriteObject>(m_floatingTextsWithImage, "HintsTextSpriteContainer",
                                              FloatingTextAndSpriteObject::kTemplateName, 2, m_hints.Get());
    InitItemPool<NonPlayableBuildUI>(m_nonPlayableBars, "NonPlayableBuildsContainer",
                                     NonPlayableBuildUI::kTemplateName, 10);
    InitItemPool<PopulationInfoView>(m_populationInfos, "PopulationInfoContainer",
                                     PopulationInfoView::kTemplateName, 1);
    InitItemPool<OrderMapObjectIconView>(m_orderIcons, "OrderIconsContainer",
                                         OrderMapObjectIconView::kTemplateName, 4);
    CitizenGiftAttentionView* gift = nullptr;
    m_giftTemplate = LoadTemplate(CitizenGiftAttentionView::kTemplateName, gift);
    if (gift != nullptr) {
        m_giftPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*gift));
    }
    // The canvas makes no pool for ready products. It keeps the template and its view, and
    // ReadyProductsComponent gives the canvas's prefab to the pool that it shares with other
    // buildings.
    m_readyProductTemplate = LoadTemplate(ReadyProductView::kTemplateName, m_readyProductPrefab);
    InitViewPool(m_loadingSpinnerPool, LoadingSpinner::kTemplateName);
    InitViewPool(m_repairPanelPool, RepairRepairablePanel::kTemplateName);
    // The pools that exist so far take their templates now too, and one ring is made ahead.
    EnsureCloudButtonTemplate();
    EnsureMineButtonTemplate();
    // Popping and pushing straight away creates one ring and leaves it in the pool, so the first
    // long tap need not build it.
    if (LongTapProgressView* ring = PopLongTapProgress()) {
        PushLongTapProgress(ring);
    }
    // One spinner made ahead; it waits in the pool, since a spinner left out would show over
    // nothing.
    if (LoadingSpinner* spinner = PopLoadingSpinner()) {
        PushLoadingSpinner(spinner);
    }
    InitButtonPool(m_pickButtonPool, fd::PickButtonView::kTemplateName, false);
    InitButtonPool(m_useDepositButtonPool, fd::UseDepositButtonView::kTemplateName, false);
    InitButtonPool(m_rewardButtons, RewardWorldButtonView::kTemplateName, false);
    // The template has its own name but the view type of the line above, so the message for a
    // missing one speaks of a name and not of a type.
    InitButtonPool(m_platformRewardButtons, RewardWorldButtonView::kPlatformTemplateName, true);
    InitButtonPool(m_partitionButtons, PartitionWorldButtonView::kTemplateName, false);
    InitButtonPool(m_rewardBoxButtons, RewardBoxButtonView::kTemplateName, false);
    InitButtonPool(m_timerButtons, TimerWorldButtonView::kTemplateName, false);
    InitButtonPool(m_mergeableButtons, fd::MergeableWorldButtonView::kTemplateName, false);
    InitButtonPool(m_highwayButtons, fd::HighwayUpgradeWorldButtonView::kTemplateName, false);
    // The one pick button and use-deposit button, kept hidden until something shows them.
    // Each is registered at once, so that its mediator hears what shows it before it is ever shown.
    if (fd::PickButtonView* pick = PopPickButton()) {
        // Hidden before it is registered, so nothing the registration triggers finds the bubble
        // still showing from its creation.
        pick->HideBubble();
        m_pickButton = pick;
        // A view may have registered itself already on creation, and this test keeps it from being
        // registered twice.
        if (!pick->IsRegistered()) {
            pick->RegisterWithOwnContext();
        }
    }
    // The cast of a null result is null as well, so a failed pop skips the whole block.
    if (auto* deposit = dynamic_cast<fd::UseDepositButtonView*>(PopUseDepositButton())) {
        deposit->Hide();
        m_useDepositButton = deposit;
        if (!deposit->IsRegistered()) {
            deposit->RegisterWithOwnContext();
        }
    }
    // The one repair bubble, hidden until a repairable building asks for it.
    m_repairPanel = PopRepairSeaportPanel();
}

// Builds the template and finds its component, giving both or neither. The component belongs to
// the returned object, so the caller must keep that object as long as it uses the pointer; callers
// store it in a member for that reason.
template <typename T>
std::unique_ptr<engine::GameObject> WorldSpaceCanvas::LoadTemplate(const char* name, T*& component) {
    std::unique_ptr<engine::GameObject> prototype = jTemplates->Build(name);
    component = prototype != nullptr ? prototype->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, std::string("Unable to load prefab ") + name);
        prototype.reset();
    }
    return prototype;
}

void WorldSpaceCanvas::InitEffectPool(EffectPool& effects, const char* containerName,
                                      const char* templateName, int ahead) {
    // Needs the effects holder to exist, which InitializePools ensures by checking the root. The
    // holder is both the object carrying the container and the parent of its items, which is what
    // ShownItems counts.
    engine::GameObject& holder = m_effects.Get()->CreateChild(containerName);
    auto& container = holder.AddComponent<ItemContainer>();
    container.SetContainer(&holder);
    // Stored even if the template fails below. The container is then never instantiated, and
    // TakeCanvasItem returns null for it.
    effects.container = &container;
    ParticleSpecialEffect* effect = nullptr;
    effects.prototype = LoadTemplate(templateName, effect);
    if (effect != nullptr) {
        container.InstaniteContainer(effect, ahead);
    }
}

// Does for any item type what InitEffectPool does for particle effects, with a choice of parent. A
// null parent means the effects holder, which must then exist.
template <typename T>
void WorldSpaceCanvas::InitItemPool(EffectPool& items, const char* containerName, const char* templateName,
                                    int ahead, engine::GameObject* parent) {
    engine::GameObject& holder = (parent != nullptr ? parent : m_effects.Get())->CreateChild(containerName);
    auto& container = holder.AddComponent<ItemContainer>();
    container.SetContainer(&holder);
    items.container = &container;
    T* item = nullptr;
    items.prototype = LoadTemplate(templateName, item);
    if (item != nullptr) {
        container.InstaniteContainer(item, ahead);
    }
}

HintOverObjectUI* WorldSpaceCanvas::GetHintOverOject() {
    // Each call takes another hint from the container, so two buildings can show theirs at the
    // same time.
    return TakeCanvasItem<HintOverObjectUI>(m_hintsOverObjects.container.Get());
}

NonPlayableBuildUI* WorldSpaceCanvas::GetNonPlayableBuildingBar() {
    auto* bar = TakeCanvasItem<NonPlayableBuildUI>(m_nonPlayableBars.container.Get());
    if (bar == nullptr) {
        return nullptr;
    }
    // Passed at every request, since a bar may be newly made and not yet have the table. The table
    // can be null when none was bound.
    bar->Translations(jTranslationTable);
    return bar;
}

PopulationInfoView* WorldSpaceCanvas::GetPopulationInfoView() {
    auto* info = TakeCanvasItem<PopulationInfoView>(m_populationInfos.container.Get());
    if (info == nullptr) {
        return nullptr;
    }
    // Items are reused, so a scale left from an earlier use is put back to one.
    info->GetGameObject().GetTransform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    return info;
}

ILockedSectorLabel* WorldSpaceCanvas::GetLockedSubSectorBar() {
    // This container is made at the first request and not in InitializePools. It is kept even when
    // the template is missing, so the failure is logged once and later calls return null without
    // loading again.
    if (m_lockedSectorLabels.container.Get() == nullptr) {
        if (m_effects.Get() == nullptr) {
            return nullptr;
        }
        InitItemPool<LockedSectorLabel>(m_lockedSectorLabels, kLockedSubSectorsContainerName,
                                        LockedSectorLabel::kTemplateName, 0);
    }
    auto* label = TakeCanvasItem<LockedSectorLabel>(m_lockedSectorLabels.container.Get());
    if (label == nullptr) {
        return nullptr;
    }
    label->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The label gets this canvas among its services. They are set at every request because the
    // item may be new, and the sound manager and translations may be null.
    label->SetServices({this, jSoundManager, jTranslationTable});
    return label;
}

IOrderMapObjectIcon* WorldSpaceCanvas::PopOrderIcon() {
    return TakeCanvasItem<OrderMapObjectIconView>(m_orderIcons.container.Get());
}

void WorldSpaceCanvas::PushOrderIcon(IOrderMapObjectIcon* icon) {
    auto* view = dynamic_cast<OrderMapObjectIconView*>(icon);
    // The InUse test makes a second push of the same icon harmless, as FreeObject runs only for an
    // icon that is out.
    if (view != nullptr && view->InUse()) {
        view->FreeObject();
    }
}

CitizenGiftAttentionView* WorldSpaceCanvas::PopCitizenGiftAttention() {
    if (m_giftPool.InstanceProvider() == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<CitizenGiftAttentionView> view = m_giftPool.Pop();
    if (view == nullptr) {
        return nullptr;
    }
    // In use the gift sits under its own world-space layer; PushCitizenGiftAttention parks it
    // under the root.
    view->GetGameObject().SetParent(m_giftAttentions.Get(), false);
    return view.get();
}

void WorldSpaceCanvas::PushCitizenGiftAttention(CitizenGiftAttentionView* view) {
    if (view == nullptr || !view->IsRetained()) {
        return;
    }
    m_giftPool.Push(view);
    view->GetGameObject().SetParent(m_root.Get(), false);
}

ISubSectorUnlockEffect* WorldSpaceCanvas::GetSubSectorUnlockItem() {
    return TakeCanvasItem<SubSectorUnlockEffect>(m_subSectorUnlockEffects.container.Get());
}

IMapObjectEffect* WorldSpaceCanvas::TakeEffect(const EffectPool& effects) {
    // The cast is to the shared effect interface, so one helper serves all effect containers.
    // Callers that need a certain type, as the satisfaction indicator does, must check it
    // themselves.
    return TakeCanvasItem<IMapObjectEffect>(effects.container.Get());
}

std::size_t WorldSpaceCanvas::ShownItems(const EffectPool& effects) {
    const ItemContainer* container = effects.container.Get();
    const engine::GameObject* holder = container != nullptr ? container->Container() : nullptr;
    std::size_t shown = 0;
    for (std::size_t index = 0; holder != nullptr && index < holder->ChildCount(); ++index) {
        // Counts children by their own active flag, not that of their parents: a holder with ten
        // items made ahead and three switched on gives 3. A missing container or holder skips the
        // loop and gives 0.
        shown += holder->GetChild(index).ActiveSelf() ? 1 : 0;
    }
    return shown;
}

IConstructionProgressBar* WorldSpaceCanvas::GetConstractionProgressBar() {
    if (m_progressBarPool.InstanceProvider() == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<ConstructionProgressBar> bar = m_progressBarPool.Pop();
    if (bar == nullptr) {
        return nullptr;
    }
    bar->GetGameObject().SetParent(m_progressBars.Get(), true);
    // Set after the move, so whatever the change of parent did to the local scale, the bar ends at
    // one and only its layer scales it.
    bar->GetGameObject().GetTransform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    // A bar can be freed from elsewhere, even after this canvas is gone. The weak token then has
    // expired and the pool, a member of the canvas, is not touched; the IsRetained test keeps a
    // bar already in the pool from being pushed again.
    bar->SetFreeAction([this, alive = std::weak_ptr<bool>(m_alive)](ConstructionProgressBar& freed) {
        if (!alive.expired() && freed.IsRetained()) {
            m_progressBarPool.Push(&freed);
        }
    });
    // Listed before it has a target, so until the caller sets one, ActiveProgressBars leaves it
    // out and an ordering drops it from the list.
    m_activeProgressBars.emplace_back(bar.get());
    return bar.get();
}

void WorldSpaceCanvas::RemoveConstractionProgressBar(IConstructionProgressBar* bar) {
    auto* held = dynamic_cast<ConstructionProgressBar*>(bar);
    if (held == nullptr) {
        return;
    }
    // Taken off the list before it is freed, so the list no longer names the bar when its free
    // action puts it in the pool. Entries are compared by object, and a bar that is not listed is
    // still freed.
    std::erase_if(m_activeProgressBars, [held](const engine::ObjectRef<ConstructionProgressBar>& entry) {
        return entry.Get() == held;
    });
    held->FreeObject();
}

std::vector<ConstructionProgressBar*> WorldSpaceCanvas::ActiveProgressBars() const {
    std::vector<ConstructionProgressBar*> bars;
    // A bar freed straight back to its pool stays listed until the next ordering drops it.
    for (const engine::ObjectRef<ConstructionProgressBar>& entry : m_activeProgressBars) {
        // A null entry means the bar was destroyed, and a bar without a target is not on show over
        // anything.
        if (ConstructionProgressBar* bar = entry.Get(); bar != nullptr && bar->Target() != nullptr) {
            bars.push_back(bar);
        }
    }
    return bars;
}

// Turns a depth into a whole number of hundredths, so tiny differences do not reorder bars. A
// depth of 1.234 gives 123; 0.125 is exactly 12.5 hundredths and gives 12, while 0.375 gives 38.
long long WorldSpaceCanvas::DepthOrderKey(float depth) {
    // The default rounding mode rounds halves to the even neighbour.
    return std::llrint(static_cast<double>(depth) * 100.0);
}

void WorldSpaceCanvas::OrderProgressBars() {
    // Each bar shown asks for it, so a load that starts many timers in one frame would sort the
    // bars once per bar: they are ordered once, at the end of the frame, before anything is drawn.
    // A depth update orders them at once.
    if (m_orderPending.IsConnected()) {
        return;
    }
    // With no engine there is no end of frame to wait for, so the bars are sorted right away.
    if (jEngine == nullptr) {
        OrderProgressBarsNow();
        return;
    }
    // The connection is kept as the mark that an ordering is due: more requests in the same frame
    // find it connected and return.
    m_orderPending =
        jEngine->OnPhase(engine::FramePhase::EndOfFrame).AddOnce([this](const engine::FrameTime&) {
            OrderProgressBarsNow();
        });
}

void WorldSpaceCanvas::OrderProgressBarsNow() {
    // Cancels an ordering still waiting for the end of the frame, since this one does its work. It
    // also leaves the mark cleared, so the next request can schedule again.
    m_orderPending.Disconnect();
    // Must come before the keys are made: the loop below reads each bar's target without a test
    // and relies on every entry left having one.
    std::erase_if(m_activeProgressBars, [](const engine::ObjectRef<ConstructionProgressBar>& entry) {
        const ConstructionProgressBar* bar = entry.Get();
        return bar == nullptr || bar->Target() == nullptr;
    });
    // A stable sort by the rounded depth: a tolerance compare ("equal within 0.005") is not a
    // strict weak order, so bars of equal keys keep their last order instead.
    std::vector<std::pair<long long, ConstructionProgressBar*>> keyed;
    keyed.reserve(m_activeProgressBars.size());
    for (const engine::ObjectRef<ConstructionProgressBar>& entry : m_activeProgressBars) {
        keyed.emplace_back(DepthOrderKey(entry.Get()->Target()->Depth), entry.Get());
    }
    // Only the keys are compared, so bars at depths 1.999 and 2.001, both with key 200, keep the
    // order they had and do not swap from one update to the next.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The list is refilled in sorted order, which makes this result the starting order for ties in
    // the next sort.
    m_activeProgressBars.clear();
    std::vector<engine::GameObject*> order;
    order.reserve(keyed.size());
    for (const auto& [key, bar] : keyed) {
        m_activeProgressBars.emplace_back(bar);
        order.push_back(&bar->GetGameObject());
    }
    // The holder's children are put in the same order, smallest depth first. With no bars left
    // there is nothing to arrange, and the holder may already be destroyed.
    if (engine::GameObject* parent = m_progressBars.Get(); parent != nullptr && !order.empty()) {
        parent->SetChildrenOrder(order);
    }
}

}  // namespace fd
