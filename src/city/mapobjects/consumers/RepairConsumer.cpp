/*
 * Joins the delivery list of a repaired building to its repair timer. Matching of deliveries is
 * left to the requirements helpers and the timer questions to repair_timer, with the services
 * looked up on each call, so this class keeps only the list, the signals and the timer-end
 * connection. StartTimer leads either to a timer with a finish listener or straight to Unlock.
 */
#include "city/mapobjects/consumers/RepairConsumer.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "city/mapobjects/consumers/ConsumerOperations.h"
#include "city/mapobjects/consumers/RepairTimer.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/IDepositEndpoints.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/Logging.h"
#include "player/IPlayerResources.h"

namespace fd {

RepairConsumer::RepairConsumer(bool emptyIsFulfilled) : m_emptyIsFulfilled(emptyIsFulfilled) {}

RepairConsumer::~RepairConsumer() = default;

void RepairConsumer::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    requirements::Read(json, context, m_requirements);
}

// --- Requirements ----------------------------------------------------------------------------------

const MapObjectRequirements& RepairConsumer::Requirements() const {
    // Static because a reference is returned and must outlive the call. A missing list and an
    // empty one look alike here, while IsFulfilled tells them apart.
    static const MapObjectRequirements kNone;
    return m_requirements.has_value() ? *m_requirements : kNone;
}

bool RepairConsumer::Requires(const IMapObject& mapObject) const {
    return requirements::Requires(m_requirements, mapObject);
}

IRequirementsProvider::ProviderGroups RepairConsumer::AvailableProviders() const {
    // The filter goes through the virtual Requires, so a kind that overrides it also changes which
    // providers are offered.
    return requirements::AvailableProviders(Service<IDepositService>(), IsFulfilled(),
                                            [this](const IMapObject& object) { return Requires(object); });
}

IMapObjectRequirement* RepairConsumer::FirstOpenRequirementFor(const IMapObject& building) const {
    // Matches by type id and level alone; unlike Requires, it is not given the object and so
    // cannot notice that it is blocked.
    return requirements::FirstOpen(m_requirements, building.ObjectTypeID().Value(), building.Level());
}

void RepairConsumer::ReportDelivery(const IMapObject& building, std::function<void()> onAnswer) {
    auto* endpoints = Service<IDepositEndpoints>();
    // On this path onAnswer is dropped without being run, so callers must not rely on it for work
    // that has to happen.
    if (endpoints == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "The delivery to " + GetMapIDString() +
                                                  " is not reported: the game has no deposit requests.");
        return;
    }
    const Vector2F position = building.MapPosition();
    endpoints->AddRequiredMapObject(
        MapID().Value(), building.MapID().Value(), {position.intX(), position.intY()},
        static_cast<BusinessSectorsTypes>(building.SectorId().Value()), std::move(onAnswer));
}

// --- The repair timer ------------------------------------------------------------------------------

const TimersData* RepairConsumer::GetTimerData() const {
    return repair_timer::Data(*this, Service<ITimerService>());
}

bool RepairConsumer::IsConstructionInProgress() const {
    return repair_timer::InProgress(*this, Service<ITimerService>());
}

bool RepairConsumer::ReadyToPickUp() const {
    // Both halves are needed: a timer at 0 with a delivery still open gives false, and so does a
    // complete list without a timer.
    return IsFulfilled() && repair_timer::TimeIsUp(*this, Service<ITimerService>());
}

bool RepairConsumer::IsNeedWorkers() const {
    return repair_timer::NeedsWorkers(*this, Service<ITimerService>(), Service<IWorkersService>());
}

bool RepairConsumer::IsNeedAndCanDecreaseWorkers() {
    // True here means nothing stands in the way. An object without a timer configuration needs no
    // workers and passes too.
    if (!IsNeedWorkers()) {
        return true;
    }
    return repair_timer::CanPayWorkers(Self(), Service<IPlayerResources>(), Service<IGameManager>());
}

void RepairConsumer::StartTimer() {
    // The listener can only be attached once a timer exists, hence after the start. A false result
    // covers both a missing configuration and a start that gave no timer; no timer end will come
    // then, so the object is unlocked now.
    if (repair_timer::Start(*this, Service<ITimerService>(), Service<IBuildingEndpoints>())) {
        m_onTimerStarted.Dispatch();
        AddConsumerFinishedListener();
        return;
    }
    Unlock();
}

void RepairConsumer::AddConsumerFinishedListener() {
    // The qualifier is required, as this method's own name hides the free function.
    fd::AddConsumerFinishedListener(*this, Service<ITimerService>(), m_timerEnd);
}

ConsumerTimerKey RepairConsumer::TimerKey() const {
    return repair_timer::Key(*this);
}

void RepairConsumer::SkipTimer(std::function<void()> onSkipped) {
    SkipConsumerTimer(*this, {Service<ITimerService>(), Service<IPopupManager>(), SkipTimerHelper()},
                      std::move(onSkipped));
}

}  // namespace fd
