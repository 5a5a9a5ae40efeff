#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/signals/Signal.h"
#include "vocabulary/Id.h"

namespace fd {

class IProducingItemData;

// One production slot of a production building: its position ("slot_id", from 1), the server's id
// of the run in it ("id", 0 when none is known), the recipe it runs ("producing_item", none when
// empty) and the seconds left ("time_left"), kept by a server-time timer of the game clock.
//
// States: locked (not IsUnlocked); empty (unlocked, no recipe); producing (a recipe, time left);
// awaiting confirmation (a recipe, no time left, not confirmed); finished (IsFinishedProduce).
// IsWaitingResponse is set while a request for the slot is outstanding. Main thread only.
class IProduceSlot {
public:
    IProduceSlot() = default;
    IProduceSlot(const IProduceSlot&) = delete;
    IProduceSlot& operator=(const IProduceSlot&) = delete;
    virtual ~IProduceSlot() = default;

    virtual bool IsWaitingResponse() const = 0;
    virtual void IsWaitingResponse(bool value) = 0;
    virtual bool IsUnlocked() const = 0;
    virtual void IsUnlocked(bool value) = 0;
    virtual int UnlockPremiumPrice() const = 0;
    virtual void UnlockPremiumPrice(int value) = 0;
    virtual bool IsFinishedProduceConfirm() const = 0;
    virtual void IsFinishedProduceConfirm(bool value) = 0;
    virtual float CurrentProducingTime() const = 0;
    virtual void CurrentProducingTime(float seconds) = 0;
    virtual float TimeToProduce() const = 0;
    virtual std::shared_ptr<IProducingItemData> ItemDataIsProducing() const = 0;
    virtual void ItemDataIsProducing(std::shared_ptr<IProducingItemData> recipe) = 0;
    virtual int Id() const = 0;
    virtual void Id(int value) = 0;
    virtual fd::Id<IProduceSlot> SlotId() const = 0;
    virtual void SlotId(fd::Id<IProduceSlot> value) = 0;

    // No recipe.
    bool IsEmpty() const { return ItemDataIsProducing() == nullptr; }
    // Unlocked, confirmed by the server and holding its recipe.
    bool IsFinishedProduce() const { return IsUnlocked() && IsFinishedProduceConfirm() && !IsEmpty(); }
    // Whether a timer runs.
    virtual bool IsTimerRunning() const = 0;

    // Stores the recipe and starts the timer for `seconds`.
    virtual void StartProduceGood(std::shared_ptr<IProducingItemData> recipe, float seconds) = 0;
    // Starts the timer for the time left when there is some and a recipe; false otherwise.
    virtual bool ResumeProduceGood() = 0;
    // Ends a running timer at once (its end step runs); nothing without a timer.
    virtual void SkipTimer() = 0;
    // Zeroes the time left; the recipe stays.
    virtual void ClearSlot() = 0;
    // Restarts a running timer for the time left now; nothing without a timer.
    virtual void RefreshTimerTimeout() = 0;
    // Shows the full duration before the first tick.
    virtual void MakeFirstFakeTick() = 0;
    // SlotId and Id as decimal text, for the requests.
    virtual std::string GetSlotId() const = 0;
    virtual std::string GetId() const = 0;

    // Raised when the timer runs out or is skipped: the slot and its recipe.
    virtual signals::Signal<std::shared_ptr<IProduceSlot>, std::shared_ptr<IProducingItemData>>&
    OnFinishProduceGood() = 0;
    // Raised after OnFinishProduceGood; its one-shot listeners go after each dispatch.
    virtual signals::Signal<>& OnPayedOperationNotActual() = 0;
    // Raised at each tick and at the first fake tick.
    virtual signals::Signal<>& OnTimerTick() = 0;
};

}  // namespace fd
