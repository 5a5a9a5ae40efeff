/*
 * Connects a dwelling house model to what the player sees and taps. Initialisation raises a fresh
 * house to level 1, starts its reward timer and subscribes to the signals after which the
 * attention must be refreshed; disposal drops those subscriptions before the base view goes down.
 * A building tap walks a fixed list of cases and stops at the first that applies: the merge timer,
 * an open dwelling panel, unclaimed rewards, then the upgrade panel. A tap on the upgrade
 * attention compares the populations of two levels before the base view may act on it.
 */
#include "views/mapobjects/kinds/DwellingMapObjectView.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IPanelOpeningGate.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PopulationLimitPopupSettings.h"
#include "contracts/views/map/IHighlightController.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/IMapObjectsVfxComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/kinds/KindTaps.h"

namespace fd {

void DwellingMapObjectView::Inject(ioc::Injector& in) {
    AMapBuildingView::Inject(in);
    // The highlight controller is the optional dependency here: without a binding it stays null,
    // which is why OnBuildingTap checks it before use.
    in(jPopupManager)(jCityPopulation)(jMapObjectsData)(jPanelOpeningGate)(jSignalMapObjectViewDrag)(jSignalInitializeDwellingViewDispatch)
        .IfBound(jHighlightController);
}

std::shared_ptr<IDwellingHouseMapObject> DwellingMapObjectView::TargetModel() const {
    return std::dynamic_pointer_cast<IDwellingHouseMapObject>(MapObjectModel());
}

std::span<const std::string_view> DwellingMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kDwellingMapObjectView;
}

// --- Use ---

void DwellingMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    // The base view goes first, while a fresh model is still at level 0, so KeepConstructAnimation
    // can answer true during that call. Raising the level earlier would lose this.
    AMapBuildingView::InitializeView(model);
    if (model == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[DwellingMapObjectView] " + GetGameObject().Name() + " was given no model.");
        return;
    }
    if (model->Level() == 0) {
        model->Level(1);
    }
    // Timed rewards are an optional side of the model, found by a cast; a house without them
    // simply gets no timer.
    if (auto* rewards = engine::CachedDynamicCast<ITimedRewards>(model.get())) {
        rewards->InitTimerForReward();
    }
    // Initialising the view again must not leave two copies of each handler, so the group is
    // emptied before it is filled.
    m_dwellingListeners.DisconnectAll();
    // The handler does not look at which view is dragged, so moving another building refreshes
    // this house's attention too.
    m_dwellingListeners += jSignalMapObjectViewDrag->AddListener(
        [this](MapObjectView* /*dragged*/, engine::Vector3 /*point*/) { RefreshAttention(); });
    m_dwellingListeners += jSignalOnConstructControllerChangeState->AddListener([this](bool state) {
        if (!state) {
            RefreshAttention();
        }
    });
    // The house's build end changes nothing of the view; heard so that a later handler has its place.
    m_buildFinished = model->EventOnMapObjectBuildFinished().AddListener([](IMapObject& /*built*/) {});
    // Announced last, when the level, the timer and the listeners are in place, so that a receiver
    // meets a view that is fully set up.
    jSignalInitializeDwellingViewDispatch->Dispatch();
}

void DwellingMapObjectView::DisposeView() {
    m_dwellingListeners.DisconnectAll();
    m_buildFinished.Disconnect();
    // The indicator is hidden before the base disposal, which takes the view's components down.
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->HideSatisfactionIndicator();
    }
    AMapBuildingView::DisposeView();
}

// Both answers of the model must be true. Without a model the view stays put, and the manual
// unblock is not asked once the flag has refused.
bool DwellingMapObjectView::IsMovable() const {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    return model != nullptr && model->IsMovable() && model->ManualUnblockMove();
}

// Turns false as soon as InitializeView has raised a level 0 house to level 1; also false without
// a model.
bool DwellingMapObjectView::KeepConstructAnimation() const {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    return model != nullptr && model->Level() < 1;
}

void DwellingMapObjectView::RefreshAttention() {
    if (IBuildingAttentionComponent* attention = AttentionComponent()) {
        attention->UpdateAttentionView();
    }
}

// --- Taps ---

void DwellingMapObjectView::OnBuildingTap() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    if (model == nullptr || kinds::IsUnconfirmedConstruction(*model)) {
        return;
    }
    // The consumer's states are tested before any panel, and their order matters: a pick-up
    // animation swallows the tap, a running timer is skipped, a finished one unlocks the house,
    // and only then may a fulfilled house start its timer. Testing fulfilment first could start
    // the timer of a house that is already under construction.
    if (auto* consumer = engine::CachedDynamicCast<IMergeConsumer>(model.get())) {
        if (consumer->IsWaitingForPickUpAnimationEnd()) {
            return;
        }
        if (consumer->IsConstructionInProgress()) {
            // The refresh is handed over as a callback, so the consumer decides when it runs;
            // nothing is refreshed on return from this call.
            consumer->SkipTimer([this] { RefreshAttention(); });
            return;
        }
        if (consumer->ReadyToPickUp()) {
            consumer->Unlock();
            return;
        }
        if (const auto* fulfillable = engine::CachedDynamicCast<const IFulfillable>(model.get());
            fulfillable != nullptr && fulfillable->IsFulfilled()) {
            consumer->StartTimer();
            RefreshAttention();
            return;
        }
    }
    // Reported before the panel checks, so the shop service hears of the tap even when the gate
    // then refuses to open a panel.
    jBuildingShopService->BuildingPanelViewTapped(this);
    const std::shared_ptr<IDwellingHouseMapObject> house = TargetModel();
    // A dwelling panel that is already visible is pointed at this house instead of being opened
    // again, and the gate is not asked.
    if (kinds::IsPanelVisible(*jServices->jUIManager, typeid(IDwellingPanelView))) {
        if (jHighlightController != nullptr) {
            jHighlightController->RemoveLastHighlight();
        }
        if (house != nullptr) {
            house->UpdateUiPiece();
        }
        return;
    }
    if (!jPanelOpeningGate->CanOpenPanel()) {
        return;
    }
    // Rewards come before the upgrade: a tap that claims does not open the upgrade panel as well.
    if (model->HasUnclaimedRewards()) {
        if (house == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "[DwellingMapObjectView] " + GetGameObject().Name() +
                             " has rewards but shows no dwelling house to claim them.");
            return;
        }
        house->TryClaimReward();
        return;
    }
    ShowWindow(typeid(IHouseUpgradePanelView), MapBuildingModel());
}

void DwellingMapObjectView::OnUpgradeAttentionTap() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    if (model == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[DwellingMapObjectView] " + GetGameObject().Name() +
                                                " cannot check the population of an upgrade.");
        return;
    }
    const std::shared_ptr<IPopulationProvider> below =
        jMapObjectsData->GetPreviousBuildingLevelData<IPopulationProvider>(*model);
    const std::shared_ptr<IPopulationProvider> current =
        jMapObjectsData->GetMapObjectData<IPopulationProvider>(*model, model->Level());
    // Without both levels the gain cannot be worked out, so neither the panel nor the popup
    // appears. With maxima of 50 at this level and 20 at the level below, the city is asked about
    // 50 - 2 * 20 = 10; with 35 and 20 the figure is -5 and is passed on as it is.
    if (below == nullptr || current == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[DwellingMapObjectView] No dwelling level data of " +
                                                model->Id().ToString() + " and the level below it.");
        return;
    }
    // Twice the level below: the upgrade panel shows the same gain.
    if (jCityPopulation->CanBeBuilding(current->MaxPopulation() - 2 * below->MaxPopulation())) {
        AMapBuildingView::OnUpgradeAttentionTap();
        return;
    }
    jPopupManager->Show(std::make_shared<PopulationLimitPopupSettings>(), {});
}

}  // namespace fd
