// The second half of the merge service: the checks at the moment of merging, the payment, the
// instant or timed merge and the server's confirmation.

#include <exception>
#include <string>
#include <utility>

#include "analytics/CurrencyInfo.h"
#include "city/map/BuildingConstructor.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/merge/MergeService.h"
#include "city/merge/MergeStateInfo.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimerType.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PopulationLimitPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "player/IPlayerResources.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

constexpr const char* kNotMergeable =
    "[MergeService] TryPerformMerge: Merging Cancelled - Building to upgrade ";

}  // namespace

void MergeService::TryPerformMerge(const std::shared_ptr<IMapObject>& buildingToUpgrade,
                                   const std::shared_ptr<IMapObject>& buildingToRemove) {
    // Copies: the pair may be the state record's own, which is cleared first.
    const std::shared_ptr<IMapObject> target = buildingToUpgrade;
    const std::shared_ptr<IMapObject> dragged = buildingToRemove;
    MergeStateInfo()->Clear();
    if (target != nullptr && target->IsLanding()) {
        return;
    }
    if (dragged != nullptr && dragged->IsRemovedBuilding()) {
        WarnBuildings(
            "[MergeService] TryPerformMerge: Merging Cancelled - The building to merge with was removed");
        return;
    }
    m_buildingToUpgrade = target;
    m_buildingToRemove = dragged;
    // The one-argument test compares with the dragged building's identity; a pair handed in by the
    // building animation may come without an activation of its own.
    if (dragged != nullptr && m_buildingToRemoveId == MapObjectId{}) {
        m_buildingToRemoveId = dragged->Id();
    }
    if (!IsMergeable(target)) {
        m_allowAutoMergeInCaseNoFreeSpace = true;
        if (!jBuildingConstructor->IsBuildNewBuilding() || jBuildConfirmPanelModel->IsQuickBuild()) {
            WarnBuildings(std::string(kNotMergeable) +
                          (target != nullptr ? target->Id().ToString() : std::string()) +
                          " is non mergeable!");
        } else {
            WarnBuildings(
                "[MergeService] TryPerformMerge: Merging Cancelled - If we drag a building from mini-shop "
                "and "
                "construct it - do not send merging attempt");
        }
        return;
    }
    if (!m_allowAutoMergeInCaseNoFreeSpace) {
        jConstructionController->DisableAcceptClick(true);
        m_allowAutoMergeInCaseNoFreeSpace = true;
        m_buildingToUpgrade = nullptr;
        WarnBuildings(
            "[MergeService] TryPerformMerge: Merging Cancelled - Not _allowAutoMergeInCaseNoFreeSpace!");
        return;
    }
    m_nextBuilding = jMapObjectsData->GetNextBuildingLevelData<IMapBuilding>(*target);
    if (m_nextBuilding == nullptr) {
        WarnBuildings(std::string(kNotMergeable) + target->Id().ToString() + " has no next level!");
        return;
    }
    if (dynamic_cast<const IDwellingHouseMapObject*>(dragged.get()) != nullptr) {
        const auto* next = dynamic_cast<const IPopulationProvider*>(m_nextBuilding.get());
        const auto* own = dynamic_cast<const IPopulationProvider*>(target.get());
        const int factor = dragged->IsConstructFinished() ? 2 : 1;
        const int needed = (next != nullptr ? next->MaxPopulation() : 0) -
                           (own != nullptr ? own->MaxPopulation() : 0) * factor;
        if (!jCityPopulation->CanBeBuilding(needed)) {
            jPopupManager->Show(std::make_shared<PopulationLimitPopupSettings>(), {});
            jSignalOnCloseConstractInView->Dispatch();
            return;
        }
    }
    // Merging crops costs nothing: this merge's price is empty, the catalogue entry keeps its own.
    m_nextCost =
        dynamic_cast<const ICropBuilding*>(dragged.get()) != nullptr ? Price{} : m_nextBuilding->CostPrice();
    const auto* targetProvider = dynamic_cast<const IMapObjectProvider*>(target.get());
    const auto* draggedProvider = dynamic_cast<const IMapObjectProvider*>(dragged.get());
    if ((targetProvider != nullptr && targetProvider->HasAvailableMapObjectConsumers()) ||
        (draggedProvider != nullptr && draggedProvider->HasAvailableMapObjectConsumers())) {
        // A consumer still wants one of the two: the merge waits for the player's confirmation,
        // whose popup comes with the drop behaviours; the current drag ends at once either way.
        CancelCurrentMerge();
        return;
    }
    ContinueTryingToMerge();
}

void MergeService::ContinueTryingToMerge() {
    const std::shared_ptr<IMapObject> target = m_buildingToUpgrade;
    const std::shared_ptr<IMapObject> dragged = m_buildingToRemove;
    if (target == nullptr || dragged == nullptr) {
        return;
    }
    if (HasTimer(*target)) {
        jSignalMergeStartedReturnMapObj->Dispatch(dragged, target);
        StartBuildingMerge(target, dragged);
    } else if (IsEnoughForBuy(true)) {
        jSignalMergeStartedReturnMapObj->Dispatch(dragged, target);
        OnPurchase();
    } else {
        CancelCurrentMerge();
    }
}

void MergeService::CancelCurrentMerge() {
    jSignalOnMergeCancel->Dispatch(m_buildingToRemove);
    jBuildConfirmPanelModel->HasMergeBeenCancelled(true);
    jSignalSetActiveConstructConfirmUI->Dispatch(false);
    jSignalOnCloseConstractInView->Dispatch();
}

std::optional<Price> MergeService::ShopPriceOf(const IMapObject& building) const {
    const BuildingItemDataList* entries =
        jBuildingShopService->GetBuildingDataListById(building.ObjectTypeID().Value());
    if (entries == nullptr || entries->empty() || entries->front() == nullptr) {
        return std::nullopt;
    }
    return entries->front()->Instance != nullptr
               ? std::optional<Price>(entries->front()->Instance->Price.Clone())
               : std::nullopt;
}

bool MergeService::IsEnoughForBuy(bool needPopup) {
    if (dynamic_cast<const ICropBuilding*>(m_nextBuilding.get()) != nullptr) {
        return true;
    }
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    const auto onClose = [this](PopupResult result) { OnCloseNotEnoughPopup(static_cast<int>(result)); };
    if (m_buildingToRemove->IsConstructFinished()) {
        return resources.IsEnoughForBuy(&m_nextCost, needPopup, onClose);
    }
    // A new building pays its shop price with the next level's cost: both are checked together,
    // currency by currency, so that neither can go unpaid.
    const std::optional<Price> shopPrice = ShopPriceOf(*m_buildingToRemove);
    if (!shopPrice) {
        FD_LOG_ERROR(
            LoggingChannel::Buildings,
            "[MergeService] TryPerformMerge: Merging Cancelled - The shop sells no building of type " +
                std::to_string(m_buildingToRemove->ObjectTypeID().Value()) + ": its price is unknown");
        return false;
    }
    const Price total = *shopPrice + m_nextCost;
    return resources.IsEnoughForBuy(&total, needPopup, onClose);
}

void MergeService::OnCloseNotEnoughPopup(int result) {
    if (result == static_cast<int>(PopupResult::Cancel) || result == static_cast<int>(PopupResult::Hide)) {
        jSignalOnCloseConstractInView->Dispatch();
    }
}

void MergeService::OnPurchase() {
    const std::shared_ptr<IMapObject> target = m_buildingToUpgrade;
    const std::shared_ptr<IMapObject> dragged = m_buildingToRemove;
    if (m_didStartMerging || (target == m_lastBuildingToUpgrade && dragged == m_lastBuildingToRemove)) {
        WarnBuildings("Merge already in progress");
        return;
    }
    m_lastBuildingToUpgrade = target;
    m_lastBuildingToRemove = dragged;
    m_didStartMerging = true;
    try {
        const Price cost = m_nextCost;
        jPlayerProfile->PlayerResources().RemoveCurrencyOrProduct(&cost);
        const std::string nextType = std::to_string(m_nextBuilding->ObjectTypeID().Value());
        jQueltAnalytics->OnPlayerCurrenciesDecrease(cost, CurrenciesSpendingPlace::UpgradeBuilding, nextType);
        jSignalOnActionWithCurrency->Dispatch(
            std::make_shared<SoftInfo>(CurrencyConsumeActions::Build, cost, m_nextBuilding->Name()));
        StartMerge(target, dragged);
        jSignalOnCloseConstractInView->Dispatch();
    } catch (const std::exception& error) {
        FD_LOG_ERROR(LoggingChannel::Buildings, std::string("Error while merging: ") + error.what() + "\n");
    }
    ResetLastMergeData(true);
}

void MergeService::ResetLastMergeData(bool nextFrame) {
    const auto reset = [this] {
        m_lastBuildingToUpgrade = nullptr;
        m_lastBuildingToRemove = nullptr;
        m_didStartMerging = false;
    };
    if (!nextFrame || jFrameHooks == nullptr) {
        reset();
        return;
    }
    const std::int64_t armedIn = jFrameHooks->Time().frameCount;
    m_resetNextFrame = jFrameHooks->OnPhase(engine::FramePhase::Update)
                           .AddListener([this, armedIn, reset](const engine::FrameTime& time) {
                               if (time.frameCount != armedIn) {
                                   reset();
                                   m_resetNextFrame.Disconnect();
                               }
                           });
}

void MergeService::RemoveFromMap(const std::shared_ptr<IMapObject>& building) {
    if (ICityMap* map = jGameManager->GetMap(building->SectorId())) {
        map->RemoveMapObject(building);
    }
}

void MergeService::StartMerge(const std::shared_ptr<IMapObject>& target,
                              const std::shared_ptr<IMapObject>& dragged) {
    target->IsVerificated(false);
    jBuildConfirmPanelModel->HasMergeBeenTriggered(true);
    const bool isNew = !dragged->IsConstructFinished();
    if (isNew) {
        if (auto* building = dynamic_cast<IMapBuilding*>(target.get())) {
            building->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
        }
        jSignalOnMapObjectBuildFinished->Dispatch(dragged);
    }
    MapObjectView* targetView = ViewOf(target);
    MapObjectView* draggedView = ViewOf(dragged);
    // The camera's near-merge state hears the merge start before the target's local step, whose
    // completion may arrive before StartMerging returns.
    jSignalMergeStarted->Dispatch(targetView, {draggedView});
    target->StartMerging(dragged->MapID(), [this, target, dragged] {
        if (jGeneralTutorial != nullptr && jGeneralTutorial->IsGeneralTutorialActive() &&
            jGeneralTutorial->IsMergeStepActive()) {
            m_tutorialStepFinished =
                jCurrentTutorialStepFinishSignal->AddListener([this, target, dragged](int) {
                    m_tutorialStepFinished.Disconnect();
                    SendBuildingMerge(target, dragged);
                });
            return;
        }
        SendBuildingMerge(target, dragged);
    });
    jSignalOnMergePerform->Dispatch(targetView, draggedView);
    if (!isNew) {
        RemoveFromMap(dragged);
    } else {
        jBuildingShopService->PayAndRemoveFromStorage(*dragged);
        jBuildingShopService->RemoveItemFromShopAndData(dragged->MapID().Value());
    }
    if (auto* mergeable = dynamic_cast<IMergeable*>(target.get())) {
        if (signals::Signal<>* completed = mergeable->EventOnMergeCompletedLocal()) {
            completed->Dispatch();
        }
        // The merge animation of the target's view announces the completed merge when it ends; a
        // target shown without one (or not shown) has completed now.
        const MapObjectView* shown = ViewOf(target);
        if (shown == nullptr || shown->BuildingAnimationsComponent() == nullptr) {
            mergeable->DispatchMergeCompleted(*jSignalMergeCompleted);
        }
    }
}

void MergeService::SendBuildingMerge(const std::shared_ptr<IMapObject>& target,
                                     const std::shared_ptr<IMapObject>& dragged) {
    const std::string targetId = target->GetMapIDString();
    jServerCommunicator->BuildingMerge(
        dragged->MapID().Value(), target->MapID().Value(), dragged->MapPosition(), target->MapPosition(),
        dragged->SectorId(), !dragged->IsConstructFinished(), [targetId](const SyncBuildingResponse&) {
            FD_LOG(LoggingChannel::Buildings,
                   "[MergeService] The server confirmed the merge into " + targetId);
        });
}

bool MergeService::HasTimer(const IMapObject& target) const {
    return jTimerService != nullptr &&
           jTimerService->GetTimersData(TimerType::MergeTimer, target.ObjectTypeID().Value(),
                                        target.Level()) != nullptr;
}

void MergeService::StartBuildingMerge(const std::shared_ptr<IMapObject>& target,
                                      const std::shared_ptr<IMapObject>& dragged) {
    auto* mergeable = dynamic_cast<IMergeable*>(target.get());
    if (mergeable == nullptr) {
        WarnBuildings(
            "[MergeService] TryPerformMerge: Merging Cancelled - Building to upgrade is not mergeable");
        return;
    }
    const bool isNew = !dragged->IsConstructFinished();
    if (!isNew) {
        RemoveFromMap(dragged);
    } else {
        const std::optional<Price> shopPrice = ShopPriceOf(*dragged);
        if (!shopPrice) {
            FD_LOG_ERROR(
                LoggingChannel::Buildings,
                "[MergeService] TryPerformMerge: Merging Cancelled - The shop sells no building of type " +
                    std::to_string(dragged->ObjectTypeID().Value()) + ": its price is unknown");
            return;
        }
        const Price placement = Price{} + *shopPrice;
        if (!jPlayerProfile->PlayerResources().IsEnoughForBuy(&placement, true, [this](PopupResult result) {
                OnCloseNotEnoughPopup(static_cast<int>(result));
            })) {
            WarnBuildings("[MergeService] TryPerformMerge: Merging Cancelled - If not enough to buy");
            return;
        }
        jBuildingShopService->PayAndRemoveFromStorage(*dragged);
        jBuildingShopService->RemoveItemFromShopAndData(dragged->MapID().Value());
        if (auto* building = dynamic_cast<IMapBuilding*>(target.get())) {
            building->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
        }
        jSignalOnMapObjectBuildFinished->Dispatch(dragged);
    }
    jServerCommunicator->StartBuildingMerge(dragged->MapID().Value(), target->MapID().Value(),
                                            dragged->MapPosition(), target->MapPosition(), target->SectorId(),
                                            isNew, [](const SyncBuildingResponse&) {});
    mergeable->SetMergeInProgress(true);
    if (auto* consumer = dynamic_cast<IMergeConsumer*>(target.get())) {
        const std::optional<Price>& startPrice = consumer->StartTimerPrice();
        const TimersData* timer = jTimerService->GetTimersData(
            TimerType::MergeTimer, target->ObjectTypeID().Value(), target->Level());
        const bool free = !startPrice || startPrice->PriceType == PriceType::None;
        if (free && (timer == nullptr || !timer->NeedWorker)) {
            MergeStateInfo()->Clear();
            consumer->StartTimer();
        }
    }
    MapObjectView* view = ViewOf(target);
    if (IBuildingAttentionComponent* attention = view != nullptr ? view->AttentionComponent() : nullptr) {
        attention->UpdateAttentionView();
        engine::ObjectRef<MapObjectView> kept = view;
        m_refreshAttentionOnce = jSignalOnConstructControllerChangeState->AddOnce([kept](bool) {
            if (MapObjectView* alive = kept.Get()) {
                if (IBuildingAttentionComponent* again = alive->AttentionComponent()) {
                    again->UpdateAttentionView();
                }
            }
        });
    }
}

}  // namespace fd
