/*
 * Takes a locked sector from its deposits through its timer to its opening. AddDeposit lowers the
 * remaining amount and, once nothing is left and neither a price nor workers stand in the way,
 * calls StartTimer; that starts the server timer or, failing this, goes straight to Unlock. The
 * timer questions all go through TimerData and ActiveTimer, which look the service up anew at each
 * call and answer null without a service or a sector.
 */
#include "city/map/MapLockedSector.h"

#include <algorithm>

#include "city/map/TimerUtils.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/server/IDepositEndpoints.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "player/IPlayerResources.h"

namespace fd {

int MapLockedSector::SectorIdValue() const {
    return LockedSector != nullptr ? LockedSector->SectorId().Value() : 0;
}

const TimersData* MapLockedSector::TimerData() const {
    const ITimerService* timers = jTimerService();
    if (timers == nullptr || LockedSector == nullptr) {
        return nullptr;
    }
    return timers->GetTimersData(TimerType::LockedSectorTimer, SectorIdValue(), 0);
}

std::shared_ptr<ITimer> MapLockedSector::ActiveTimer() const {
    ITimerService* timers = jTimerService();
    if (timers == nullptr || LockedSector == nullptr) {
        return nullptr;
    }
    return timers->GetActiveTimer(TimerType::LockedSectorTimer, SectorIdValue());
}

ITimerService* MapLockedSector::jTimerService() const {
    return Service<ITimerService>();
}

IPopupManager* MapLockedSector::jPopupManager() const {
    return Service<IPopupManager>();
}

void MapLockedSector::AddDeposit(IDepositProvider* provider) {
    if (provider == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Can not add deposit. Invalid deposit value null");
        return;
    }
    const int amount = provider->DepositAmount();
    if (amount < 1) {
        FD_LOG(LoggingChannel::Debug, "Can not add deposit. Invalid deposit value <= 0");
        return;
    }
    // A deposit that is already complete takes nothing more, so the timer start at the end of this
    // method is reached only by the deposit that completes it.
    if (m_remainingDeposit <= 0) {
        FD_LOG(LoggingChannel::Debug, "Can not add deposit. Remaining Deposit <= 0");
        return;
    }
    // An excess is cut off, not carried over: with 5 remaining, a deposit of 8 leaves 0.
    m_remainingDeposit = std::max(0.0F, m_remainingDeposit - static_cast<float>(amount));
    // Comes after the subtraction: a provider that is no map object has its amount counted, but is
    // neither reported nor able to start the timer.
    auto* mapObject = dynamic_cast<IMapObject*>(provider);
    if (mapObject == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Can not add deposit. Provider is not a Map Object");
        return;
    }
    if (auto* endpoints = Service<IDepositEndpoints>()) {
        const Vector2F position = mapObject->MapPosition();
        endpoints->AddLockedSectorDeposit(
            SectorIdValue(), mapObject->MapID().Value(), {position.intX(), position.intY()},
            static_cast<BusinessSectorsTypes>(mapObject->SectorId().Value()), {});
    } else {
        FD_LOG_WARNING(LoggingChannel::Debug, "The deposit into locked sector " +
                                                  std::to_string(SectorIdValue()) +
                                                  " is not reported: the game has no deposit requests.");
    }
    // StartTimerPrice returns by value; binding the result to a const reference keeps it alive to
    // the end of the method.
    const std::optional<Price>& price = StartTimerPrice();
    const bool free = !price.has_value() || price->PriceType == PriceType::None;
    if (m_remainingDeposit <= 0 && free && !IsNeedWorkers()) {
        StartTimer();
    }
}

void MapLockedSector::Unlock() {
    ITimerService* timers = jTimerService();
    if (timers == nullptr || LockedSector == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Locked sector " + std::to_string(SectorIdValue()) +
                                                " cannot be unlocked: the game has no timer service.");
        return;
    }
    timers->ConfirmTimer(TimerType::LockedSectorTimer, SectorIdValue());
    RefreshAttention();
}

std::optional<Price> MapLockedSector::StartTimerPrice() const {
    return LockedSector != nullptr ? LockedSector->Price : std::nullopt;
}

// A deposit still open rules this out even if a timer has run down. Without a timer the answer is
// false, not true.
bool MapLockedSector::ReadyToPickUp() const {
    if (m_remainingDeposit > 0) {
        return false;
    }
    const std::shared_ptr<ITimer> timer = ActiveTimer();
    return timer != nullptr && timer->TimeLeft() <= 0;
}

// Looks at the timer alone, whatever deposit remains.
bool MapLockedSector::IsConstructionInProgress() const {
    const std::shared_ptr<ITimer> timer = ActiveTimer();
    return timer != nullptr && timer->TimeLeft() > 0;
}

void MapLockedSector::StartTimer() {
    if (TimerData() != nullptr) {
        const std::optional<TargetData> target = TimerUtils::GetTargetDataByModel(*this);
        // The timer service needs no null check here, because TimerData gives null without it.
        if (target && jTimerService()->StartTimerOnServer(TimerType::LockedSectorTimer, *target) != nullptr) {
            RefreshAttention();
            return;
        }
    }
    // Reached without timer data, without a target, or when the server start returns null.
    Unlock();
}

bool MapLockedSector::IsNeedWorkers() const {
    const TimersData* data = TimerData();
    if (data == nullptr) {
        return false;
    }
    const IWorkersService* workers = Service<IWorkersService>();
    // The workers service decides when there is one; otherwise the flag in the timer's
    // configuration does.
    return workers != nullptr ? workers->IsTimerNeedWorker(data->Id) : data->NeedWorker;
}

// True also when no workers are needed. Only when they are needed does the answer depend on the
// player's resources, and without those it is false.
bool MapLockedSector::IsNeedAndCanDecreaseWorkers() {
    if (!IsNeedWorkers()) {
        return true;
    }
    IPlayerResources* resources = Service<IPlayerResources>();
    const Vector2F position = MapPosition();
    return resources != nullptr && resources->IsEnoughForBuyWorkers(Vector3F(position.X, position.Y, 0));
}

// Either condition is enough: the flag the building keeps itself, or the block set on the sector's
// record.
bool MapLockedSector::IsRemovedBuilding() const {
    return MapBuilding::IsRemovedBuilding() || (LockedSector != nullptr && LockedSector->IsBlocked);
}

}  // namespace fd
