/*
 * Runs a factory's slots as a queue on top of ProductionBuilding. A new run lasts for the longest
 * time left among the busy slots plus its own time, so the timers tick together but end one after
 * another. When a slot ends, its listener in m_queueListeners picks the busy slot with the least
 * time left and resets it to its own production time. ListenToQueue is repeated where the slot
 * list may have grown, since a slot without a listener would end without moving the queue on.
 */
#include "city/mapobjects/production/FactoryObject.h"

#include <string>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "core/logging/Logging.h"

namespace fd {

FactoryObject::FactoryObject() = default;
FactoryObject::~FactoryObject() = default;

void FactoryObject::InitializeBuildingTimers() {
    // The base call adds missing slots, so listening comes after it.
    ProductionBuilding::InitializeBuildingTimers();
    ListenToQueue();
}

void FactoryObject::StartProduceGood(const std::shared_ptr<IProducingItemData>& recipe,
                                     const std::shared_ptr<IProduceSlot>& slot,
                                     std::function<void(int)> onSuccess) {
    ListenToQueue();
    ProductionBuilding::StartProduceGood(recipe, slot, std::move(onSuccess));
}

void FactoryObject::SkipSlot(const std::shared_ptr<IProduceSlot>& slot, SlotCallback callback) {
    // A running timer's end reaches the queue's listener; a slot without one is refreshed here.
    const bool timerRan = slot != nullptr && slot->IsTimerRunning();
    // Taken before the base call, which clears the time and recipe read here. The conditions
    // mirror the base's own refusals, so a refused skip leaves the queue alone.
    const bool skippable = slot != nullptr && slot->CurrentProducingTime() > 0 && slot->Id() != 0 &&
                           !slot->IsEmpty() && !slot->IsWaitingResponse();
    ProductionBuilding::SkipSlot(slot, std::move(callback));
    if (skippable && !timerRan) {
        RefreshNextSlotTimeout(slot);
    }
}

void FactoryObject::UnlockSlot(const std::shared_ptr<IProduceSlot>& slot) {
    // The unlock may append the next locked slot, which has to be heard too.
    ProductionBuilding::UnlockSlot(slot);
    ListenToQueue();
}

void FactoryObject::ListenToQueue() {
    for (const std::shared_ptr<IProduceSlot>& slot : CurrentProduceSlots()) {
        if (m_queueListeners.contains(slot.get())) {
            continue;
        }
        m_queueListeners.emplace(slot.get(),
                                 slot->OnFinishProduceGood().AddListener(
                                     [this](const std::shared_ptr<IProduceSlot>& finished,
                                            const std::shared_ptr<IProducingItemData>& /*recipe*/) {
                                         RefreshNextSlotTimeout(finished);
                                     }));
    }
}

float FactoryObject::QueueProductionTime() const {
    // With 40 and 100 seconds left in two busy slots the result is 100, and a recipe of 60 seconds
    // then gets a timer of 160. An idle factory gives 0.
    float longest = 0;
    for (const std::shared_ptr<IProduceSlot>& slot : CurrentProduceSlots()) {
        if (!slot->IsEmpty() && slot->CurrentProducingTime() > longest) {
            longest = slot->CurrentProducingTime();
        }
    }
    return longest;
}

void FactoryObject::RefreshNextSlotTimeout(const std::shared_ptr<IProduceSlot>& finished) {
    if (finished == nullptr) {
        return;
    }
    std::shared_ptr<IProduceSlot> next;
    for (const std::shared_ptr<IProduceSlot>& slot : CurrentProduceSlots()) {
        if (slot->SlotId() == finished->SlotId() || slot->IsEmpty() || slot->CurrentProducingTime() <= 0) {
            continue;
        }
        // The least positive time left marks the next run; the other runs keep their timers.
        if (next == nullptr || slot->CurrentProducingTime() < next->CurrentProducingTime()) {
            next = slot;
        }
    }
    if (next == nullptr) {
        return;
    }
    const std::shared_ptr<IProducingItemData> running = next->ItemDataIsProducing();
    std::shared_ptr<IProducingItemData> recipe;
    // The time is computed from the building's recipe and not from the slot's copy, whose
    // ProducingTime is overwritten below: reusing that would adjust an already adjusted value.
    for (const std::shared_ptr<IProducingItemData>& candidate : AvailableProducingGoods()) {
        if (candidate != nullptr && candidate->OutcomingProducts() == running->OutcomingProducts()) {
            recipe = candidate;
            break;
        }
    }
    if (recipe == nullptr) {
        // Without its recipe the slot's own time cannot be known: it keeps the time it has.
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "The next slot " + next->GetSlotId() + " of factory " + GetMapIDString() +
                           " runs product " + std::to_string(running->OutcomingProducts()) +
                           ", which the factory's recipes lack; it keeps its remaining time.");
        return;
    }
    const float newTime = BoostedProductionTime(*recipe);
    FD_LOG(LoggingChannel::Debug,
           "producingTimeNew: " + std::to_string(static_cast<int>(newTime)) +
               " producingTimeOld: " + std::to_string(static_cast<int>(next->CurrentProducingTime())));
    // RefreshTimerTimeout takes the slot's time left as the new duration, so the time is set
    // first.
    running->ProducingTime(newTime);
    next->CurrentProducingTime(newTime);
    next->RefreshTimerTimeout();
}

void FactoryObject::FinishVerifyProduceGood(const std::shared_ptr<IProduceSlot>& /*slot*/) {
    if (auto* signal = Service<SignalFactoryProduceSlotFinished>()) {
        signal->Dispatch(MapID());
    }
}

std::shared_ptr<IMapObject> FactoryObject::Clone() {
    return CloneAs<IFactoryObject>();
}

}  // namespace fd
