/*
 * Leads taps on the castle through its repair and, once that is done, to its panel. A tap tries
 * the repaired castle, the running timer and the finished timer in that order, and shows the
 * repair bubble if none applies. Opening the panel first notifies the shop service, then closes a
 * visible panel, then asks the gate. Initialization also starts the reward timer on the model.
 */
#include "views/mapobjects/kinds/CastleMapObjectView.h"

#include <string>
#include <typeinfo>

#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IPanelOpeningGate.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/IMapObjectsVfxComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/kinds/KindTaps.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

void CastleMapObjectView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jPopupManager)(jMapObjectsData)(jPanelOpeningGate)(jShowRepairSeaportPanelSignal)(jHideWindowSignal);
}

std::span<const std::string_view> CastleMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kCastleMapObjectView;
}

// A fixed sector, given without asking the model, so the answer is the same before a model is set.
std::optional<Id<IBusinessSector>> CastleMapObjectView::SectorId() const {
    return Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town));
}

// --- Use ---

void CastleMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AGlobalCityBuildingView::InitializeView(model);
    // The base has already made the object inactive for a null model, but it returns normally, so
    // null must be caught again before the cast.
    if (model == nullptr) {
        return;
    }
    if (auto* rewards = engine::CachedDynamicCast<ITimedRewards>(model.get())) {
        rewards->InitTimerForReward();
        return;
    }
    // Through a reference to the object, typeid yields the model's real class and not the
    // interface, which is what the log needs. The view stays initialized after this error.
    const IMapObjectViewModel& shown = *model;
    FD_LOG_ERROR(LoggingChannel::Debug, "Expected ITimedRewards but got " + ioc::TypeName(typeid(shown)));
}

void CastleMapObjectView::DisposeView() {
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->HideSatisfactionIndicator();
    }
    // AGlobalCityBuildingView declares no DisposeView of its own, so naming the class above it
    // passes nothing over.
    AMapBuildingView::DisposeView();
}

void CastleMapObjectView::SetColliderMesh() {
    CreateColliderFromSpriteAndTransform();
}

// Replaces the base version without calling it: the effect plays without a test of the lock or of
// construction, and the construction animation is not touched.
void CastleMapObjectView::OnMapObjectBuildingRepaired() {
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->ShowUpgradeFxEffect();
    }
}

void CastleMapObjectView::RefreshAttention() {
    if (IBuildingAttentionComponent* attention = AttentionComponent()) {
        attention->UpdateAttentionView();
    }
}

// --- Taps ---

void CastleMapObjectView::OnObjectTapInternal() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    if (!Interactable || model == nullptr) {
        return;
    }
    // Tested before the timer, so a repaired castle opens its panel whatever its consumer reports.
    if (const auto* castle = engine::CachedDynamicCast<const ICastleBuilding>(model.get());
        castle != nullptr && castle->IsRepaired()) {
        OnBuildingTap();
        return;
    }
    if (auto* consumer = engine::CachedDynamicCast<IBaseConsumer>(model.get())) {
        if (consumer->IsConstructionInProgress()) {
            // The attention is refreshed when the consumer runs this callback, not at the tap. It
            // uses this view, which must still exist by then.
            consumer->SkipTimer([this] { RefreshAttention(); });
            return;
        }
        if (consumer->ReadyToPickUp()) {
            consumer->Unlock();
            return;
        }
    }
    // Reached when the model is no consumer, or when its timer neither runs nor has finished.
    ShowRepairBubble();
}

void CastleMapObjectView::OnBuildingTap() {
    // While a build confirmation is active the tap is dropped whole, with neither the scale
    // animation nor the panel.
    if (kinds::IsBuildConfirmActive(*jServices->jUIManager)) {
        return;
    }
    PlayScaleTap();
    ShowCastlePanel();
}

void CastleMapObjectView::ShowCastlePanel() {
    jBuildingShopService->BuildingPanelViewTapped(this);
    // A visible panel is told to hide before the gate is asked, so if the gate refuses, nothing
    // takes its place. The shop service has heard of the tap in either case.
    if (kinds::IsPanelVisible(*jServices->jUIManager, typeid(ICastlePanelView))) {
        jHideWindowSignal->Dispatch(typeid(ICastlePanelView));
    }
    if (jPanelOpeningGate->CanOpenPanel()) {
        ShowWindow(typeid(ICastlePanelView), MapBuildingModel());
    }
}

void CastleMapObjectView::ShowRepairBubble() {
    jShowRepairSeaportPanelSignal->Dispatch(this);
}

}  // namespace fd
