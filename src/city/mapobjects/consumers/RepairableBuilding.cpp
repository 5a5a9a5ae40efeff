#include "city/mapobjects/consumers/RepairableBuilding.h"

#include <nlohmann/json.hpp>
#include <string>

#include "city/mapobjects/consumers/ConsumerOperations.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/IDepositEndpoints.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/rx/FrameScheduler.h"
#include "player/IPlayerResources.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

RepairableBuilding::RepairableBuilding() : RepairableBuilding(true) {}

RepairableBuilding::RepairableBuilding(bool emptyIsFulfilled) : m_emptyIsFulfilled(emptyIsFulfilled) {}

RepairableBuilding::~RepairableBuilding() = default;

void RepairableBuilding::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    requirements::Read(json, context, m_requirements);
}

// --- Placing and copying ---------------------------------------------------------------------------

void RepairableBuilding::OnInitOnMap(IMapObject& prototype) {
    MapBuilding::OnInitOnMap(prototype);
    SetRepairedOnInit(!IsLocked());
}

void RepairableBuilding::UpgradeMapObject() {
    Level(Level() + 1);
    FinishBuilding();
}

void RepairableBuilding::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    if (auto* repairable = dynamic_cast<RepairableBuilding*>(&target)) {
        repairable->m_isAvailable.SetValue(m_isAvailable.Value());
    }
}

void RepairableBuilding::CopyRequirementsTo(RepairableBuilding& target) const {
    target.m_requirements = requirements::Copy(m_requirements);
}

void RepairableBuilding::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    if (const auto* record = dynamic_cast<const RepairableBuilding*>(&building)) {
        m_requirements = requirements::Copy(record->m_requirements);
    }
    MapBuilding::SetData(building, sectorId);
}

// --- Requirements ----------------------------------------------------------------------------------

bool RepairableBuilding::Requires(const IMapObject& mapObject) const {
    return requirements::Requires(m_requirements, mapObject);
}

IRequirementsProvider::ProviderGroups RepairableBuilding::AvailableProviders() const {
    return requirements::AvailableProviders(Service<IDepositService>(), IsFulfilled(),
                                            [this](const IMapObject& object) { return Requires(object); });
}

void RepairableBuilding::AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Can not add map object. Invalid object");
        return;
    }
    IMapObjectRequirement* requirement =
        requirements::FirstOpen(m_requirements, mapObject->ObjectTypeID().Value(), mapObject->Level());
    if (requirement == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Object not part of the requirements");
        return;
    }
    requirement->Status(1);
    ReportDelivery(*mapObject);
    if (IsFulfilled() && !IsNeedWorkers()) {
        StartTimer();
        return;
    }
    ShowRepairBubbleNextFrame();
}

void RepairableBuilding::ReportDelivery(const IMapObject& building) {
    auto* endpoints = Service<IDepositEndpoints>();
    if (endpoints == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "The delivery to " + GetMapIDString() +
                                                  " is not reported: the game has no deposit requests.");
        return;
    }
    const Vector2F position = building.MapPosition();
    endpoints->AddRequiredMapObject(MapID().Value(), building.MapID().Value(),
                                    {position.intX(), position.intY()},
                                    static_cast<BusinessSectorsTypes>(building.SectorId().Value()), {});
}

void RepairableBuilding::ShowRepairBubbleNextFrame() {
    auto* hooks = Service<engine::IFrameHooks>();
    auto* signal = Service<ShowRepairSeaportPanelSignal>();
    if (hooks == nullptr || signal == nullptr) {
        return;
    }
    const std::weak_ptr<IMapObject> weak = weak_from_this();
    m_bubbleWait.Set(rx::NextFrame(*hooks).Subscribe([this, weak, signal](rx::Unit) {
        const std::shared_ptr<IMapObject> self = weak.lock();
        auto* game = Service<IGameManager>();
        if (self == nullptr || game == nullptr) {
            return;
        }
        if (MapObjectView* view = game->GetMapObjectView(self)) {
            signal->Dispatch(view);
        }
    }));
}

// --- The repair timer ------------------------------------------------------------------------------

const TimersData* RepairableBuilding::GetTimerData() const {
    const auto* timers = Service<ITimerService>();
    return timers != nullptr ? timers->GetTimersData(TimerType::UpgradeTimer, ObjectTypeID().Value(), Level())
                             : nullptr;
}

std::shared_ptr<ITimer> RepairableBuilding::ActiveTimer() const {
    auto* timers = Service<ITimerService>();
    return timers != nullptr ? timers->GetActiveTimer(TimerType::UpgradeTimer, MapID().Value()) : nullptr;
}

bool RepairableBuilding::IsConstructionInProgress() const {
    const std::shared_ptr<ITimer> timer = ActiveTimer();
    return timer != nullptr && timer->TimeLeft() > 0;
}

bool RepairableBuilding::ReadyToPickUp() const {
    if (!IsFulfilled()) {
        return false;
    }
    const std::shared_ptr<ITimer> timer = ActiveTimer();
    return timer != nullptr && timer->TimeLeft() <= 0;
}

bool RepairableBuilding::IsNeedWorkers() const {
    const TimersData* data = GetTimerData();
    if (data == nullptr) {
        return false;
    }
    const auto* workers = Service<IWorkersService>();
    return workers != nullptr ? workers->IsTimerNeedWorker(data->Id) : data->NeedWorker;
}

bool RepairableBuilding::IsNeedAndCanDecreaseWorkers() {
    if (!IsNeedWorkers()) {
        return true;
    }
    auto* resources = Service<IPlayerResources>();
    auto* game = Service<IGameManager>();
    const MapObjectView* view = game != nullptr ? game->GetMapObjectView(Self()) : nullptr;
    Vector3F position;
    if (view != nullptr) {
        const engine::Vector3 at = view->WorldPosition();
        position = Vector3F(at.x, at.y, at.z);
    }
    return resources != nullptr && resources->IsEnoughForBuyWorkers(position);
}

void RepairableBuilding::StartTimer() {
    auto* timers = Service<ITimerService>();
    if (timers != nullptr && GetTimerData() != nullptr) {
        const TargetData target =
            TargetData::NewRuinTargetData(ObjectTypeID().Value(), MapID().Value(), Level());
        if (timers->StartTimerOnServer(TimerType::UpgradeTimer, target) != nullptr) {
            m_onTimerStarted.Dispatch();
            AddConsumerFinishedListener();
            return;
        }
    } else {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "Can not find timer for " + std::to_string(static_cast<int>(TimerType::UpgradeTimer)) +
                           " " + std::to_string(ObjectTypeID().Value()) + " " + std::to_string(Level()));
        if (auto* endpoints = Service<IBuildingEndpoints>()) {
            endpoints->RepairBuilding(MapID(), {});
        }
    }
    Unlock();
}

void RepairableBuilding::AddConsumerFinishedListener() {
    fd::AddConsumerFinishedListener(*this, Service<ITimerService>(), m_timerEnd);
}

ConsumerTimerKey RepairableBuilding::TimerKey() const {
    return {TimerType::UpgradeTimer, MapID().Value()};
}

void RepairableBuilding::SkipTimer(std::function<void()> onSkipped) {
    SkipConsumerTimer(*this, {Service<ITimerService>(), Service<IPopupManager>(), SkipTimerHelper()},
                      std::move(onSkipped));
}

const MapObjectRequirements& RepairableBuilding::Requirements() const {
    static const MapObjectRequirements kNone;
    return m_requirements.has_value() ? *m_requirements : kNone;
}

void RepairableBuilding::Unlock() {
    if (auto* timers = Service<ITimerService>()) {
        timers->ConfirmTimer(TimerType::UpgradeTimer, MapID().Value());
    }
    // The building is raised where it stands: on the global map, else on its sector's map.
    auto* game = Service<IGameManager>();
    IGlobalCityMap* global = game != nullptr ? game->GlobalCityMap() : nullptr;
    if (global != nullptr && global->FindMapObject(MapID()).get() == this) {
        global->UpgradeObject(MapID());
    } else {
        UpgradeMapObject();
        if (ICityMap* map = game != nullptr
                                ? game->GetMap(static_cast<BusinessSectorsTypes>(SectorId().Value()))
                                : nullptr) {
            map->UpgradeMapObjectView(MapID(), false);
        }
    }
    IsLocked(false);
    FreeRepair(false);
    m_isRepaired = true;
    DispatchRepaired();
}

void RepairableBuilding::DispatchRepairAction() {
    if (auto* action = Service<SignalOnRepairBuildingAction>()) {
        action->Dispatch(std::dynamic_pointer_cast<IMapBuilding>(Self()));
    }
    if (auto* repaired = Service<SignalOnBuildingRepaired>()) {
        repaired->Dispatch(ObjectTypeID(), MapID());
    }
}

}  // namespace fd
