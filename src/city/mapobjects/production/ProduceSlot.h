#pragma once

#include <memory>

#include "city/mapobjects/production/IProduceSlot.h"

namespace fd {

namespace ioc {
class Injector;
}

class ITimer;
class MapObjectServices;

// A production slot (see IProduceSlot). Made through the container, per request, so that it finds
// the game clock through its finder when its timer starts (the player's city is read on a worker).
// A slot without a clock keeps its time and starts no timer.
class ProduceSlot final : public IProduceSlot, public std::enable_shared_from_this<ProduceSlot> {
public:
    ProduceSlot();
    ~ProduceSlot() override;

    void Inject(ioc::Injector& in);

    bool IsWaitingResponse() const override { return m_isWaitingResponse; }
    void IsWaitingResponse(bool value) override { m_isWaitingResponse = value; }
    bool IsUnlocked() const override { return m_isUnlocked; }
    void IsUnlocked(bool value) override { m_isUnlocked = value; }
    int UnlockPremiumPrice() const override { return m_unlockPremiumPrice; }
    void UnlockPremiumPrice(int value) override { m_unlockPremiumPrice = value; }
    bool IsFinishedProduceConfirm() const override { return m_isFinishedProduceConfirm; }
    void IsFinishedProduceConfirm(bool value) override { m_isFinishedProduceConfirm = value; }
    float CurrentProducingTime() const override { return m_currentProducingTime; }
    void CurrentProducingTime(float seconds) override { m_currentProducingTime = seconds; }
    float TimeToProduce() const override { return m_timeToProduce; }
    std::shared_ptr<IProducingItemData> ItemDataIsProducing() const override { return m_recipe; }
    void ItemDataIsProducing(std::shared_ptr<IProducingItemData> recipe) override {
        m_recipe = std::move(recipe);
    }
    int Id() const override { return m_id; }
    void Id(int value) override { m_id = value; }
    fd::Id<IProduceSlot> SlotId() const override { return m_slotId; }
    void SlotId(fd::Id<IProduceSlot> value) override { m_slotId = value; }
    bool IsTimerRunning() const override { return m_timer != nullptr; }

    void StartProduceGood(std::shared_ptr<IProducingItemData> recipe, float seconds) override;
    bool ResumeProduceGood() override;
    void SkipTimer() override;
    void ClearSlot() override { m_currentProducingTime = 0; }
    void RefreshTimerTimeout() override;
    void MakeFirstFakeTick() override;
    std::string GetSlotId() const override;
    std::string GetId() const override;

    signals::Signal<std::shared_ptr<IProduceSlot>, std::shared_ptr<IProducingItemData>>& OnFinishProduceGood()
        override {
        return m_onFinishProduceGood;
    }
    signals::Signal<>& OnPayedOperationNotActual() override { return m_onPayedOperationNotActual; }
    signals::Signal<>& OnTimerTick() override { return m_onTimerTick; }

    // For a slot made outside the container (a unit test, a fallback of the reader).
    void Services(MapObjectServices* services) { jServices = services; }

    MapObjectServices* jServices = nullptr;  // not owned

private:
    void StartTimer(float seconds);
    // Cancels the running timer without its end step.
    void DropTimer();
    void OnTick(float elapsed);
    void OnTimerEnd();

    bool m_isWaitingResponse = false;
    bool m_isUnlocked = true;
    int m_unlockPremiumPrice = 0;
    bool m_isFinishedProduceConfirm = false;
    float m_currentProducingTime = 0;  // "time_left"
    float m_timeToProduce = 0;
    std::shared_ptr<IProducingItemData> m_recipe;  // "producing_item"
    int m_id = 0;                                  // "id"
    fd::Id<IProduceSlot> m_slotId;                 // "slot_id"
    bool m_timerStarted = false;
    std::shared_ptr<ITimer> m_timer;
    signals::Signal<std::shared_ptr<IProduceSlot>, std::shared_ptr<IProducingItemData>> m_onFinishProduceGood;
    signals::Signal<> m_onPayedOperationNotActual;
    signals::Signal<> m_onTimerTick;
};

}  // namespace fd
