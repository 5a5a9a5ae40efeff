/*
 * Keeps one run's recipe and time left, driven by a server-time timer. Ticks recompute the time
 * left from m_timeToProduce, and the end step zeroes it and tells the listeners. Starting,
 * resuming and refreshing all pass through StartTimer, which drops the old timer first, so a slot
 * has at most one.
 */
#include "city/mapobjects/production/ProduceSlot.h"

#include <string>

#include "city/mapobjects/MapObjectServices.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

ProduceSlot::ProduceSlot() = default;

ProduceSlot::~ProduceSlot() {
    DropTimer();
}

void ProduceSlot::Inject(ioc::Injector& in) {
    in(jServices);
}

void ProduceSlot::StartProduceGood(std::shared_ptr<IProducingItemData> recipe, float seconds) {
    m_recipe = std::move(recipe);
    m_timeToProduce = seconds;
    // The time left is not set here: it keeps its old value until a tick or MakeFirstFakeTick.
    StartTimer(seconds);
}

bool ProduceSlot::ResumeProduceGood() {
    m_timeToProduce = m_currentProducingTime;
    if (m_timeToProduce <= 0 || m_recipe == nullptr) {
        return false;
    }
    StartTimer(m_timeToProduce);
    return true;
}

void ProduceSlot::StartTimer(float seconds) {
    DropTimer();
    auto* timers = jServices != nullptr ? jServices->Find<ITimerManager>() : nullptr;
    if (timers == nullptr) {
        return;
    }
    // The timer's callbacks hold the slot weakly: a slot that went with its building is not called.
    std::weak_ptr<ProduceSlot> weak = weak_from_this();
    m_timer = timers->StartServerTimerForDuration(
        seconds,
        [weak] {
            if (const auto self = weak.lock()) {
                self->OnTimerEnd();
            }
        },
        [weak](float elapsed) {
            if (const auto self = weak.lock()) {
                self->OnTick(elapsed);
            }
        });
}

void ProduceSlot::DropTimer() {
    if (m_timer == nullptr) {
        return;
    }
    // The member is emptied before the cancel, so the slot already counts as having no timer while
    // the old one is being cancelled.
    const std::shared_ptr<ITimer> timer = std::move(m_timer);
    m_timer = nullptr;
    timer->OnFinishedAction().RemoveAllListeners();
    timer->CancelTimer(false);
}

void ProduceSlot::OnTick(float elapsed) {
    // The elapsed time counts from the timer's start: 45 seconds into a run of 120 leave 75.
    m_currentProducingTime = m_timeToProduce - elapsed;
    m_timerStarted = true;
    m_onTimerTick.Dispatch();
}

void ProduceSlot::MakeFirstFakeTick() {
    m_currentProducingTime = m_timeToProduce;
    m_timerStarted = true;
    m_onTimerTick.Dispatch();
}

void ProduceSlot::OnTimerEnd() {
    // State is reset before the dispatch, so a listener sees no running timer and may start a new
    // one. The local recipe stays valid even if a listener replaces the slot's.
    m_timer = nullptr;
    m_timerStarted = false;
    m_currentProducingTime = 0;
    const std::shared_ptr<IProduceSlot> self = weak_from_this().lock();
    const std::shared_ptr<IProducingItemData> recipe = m_recipe;
    m_onFinishProduceGood.Dispatch(self, recipe);
    m_onPayedOperationNotActual.Dispatch();
}

void ProduceSlot::SkipTimer() {
    if (m_timer == nullptr) {
        return;
    }
    DropTimer();
    OnTimerEnd();
}

void ProduceSlot::RefreshTimerTimeout() {
    if (m_timer == nullptr) {
        return;
    }
    // OnTick subtracts from this value. After a cut from 150 to 60 seconds, a tick at 5 must give
    // 55, not 145.
    m_timeToProduce = m_currentProducingTime;
    StartTimer(m_currentProducingTime);
}

std::string ProduceSlot::GetSlotId() const {
    return std::to_string(m_slotId.Value());
}

std::string ProduceSlot::GetId() const {
    return std::to_string(m_id);
}

}  // namespace fd
