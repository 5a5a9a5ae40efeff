#include "city/mapobjects/consumers/RepairableBuilding.h"

#include <nlohmann/json.hpp>
#include <string>

#include "city/mapobjects/consumers/ConsumerOperations.h"
#include "city/mapobjects/consumers/RepairTimer.h"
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
    return repair_timer::Data(*this, Service<ITimerService>());
}

std::shared_ptr<ITimer> RepairableBuilding::ActiveTimer() const {
    return repair_timer::Active(*this, Service<ITimerService>());
}

bool RepairableBuilding::IsConstructionInProgress() const {
    return repair_timer::InProgress(*this, Service<ITimerService>());
}

bool RepairableBuilding::ReadyToPickUp() const {
    return IsFulfilled() && repair_timer::TimeIsUp(*this, Service<ITimerService>());
}

bool RepairableBuilding::IsNeedWorkers() const {
    return repair_timer::NeedsWorkers(*this, Service<ITimerService>(), Service<IWorkersService>());
}

bool RepairableBuilding::IsNeedAndCanDecreaseWorkers() {
    if (!IsNeedWorkers()) {
        return true;
    }
    return repair_timer::CanPayWorkers(Self(), Service<IPlayerResources>(), Service<IGameManager>());
}

void RepairableBuilding::StartTimer() {
    if (repair_timer::Start(*this, Service<ITimerService>(), Service<IBuildingEndpoints>())) {
        m_onTimerStarted.Dispatch();
        AddConsumerFinishedListener();
        return;
    }
    Unlock();
}

void RepairableBuilding::AddConsumerFinishedListener() {
    fd::AddConsumerFinishedListener(*this, Service<ITimerService>(), m_timerEnd);
}

ConsumerTimerKey RepairableBuilding::TimerKey() const {
    return repair_timer::Key(*this);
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
