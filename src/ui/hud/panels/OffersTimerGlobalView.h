#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class DisableOffersButtonSignal;
class IIapService;
class ITimer;
class ITimerManager;
class OffersValidationController;
class SignalOffersUpdated;
class UserLevelUpSignal;

// The countdown on the HUD's offers button: scene parts kTimerObject (the countdown, with the label
// kTimerText) and kContent (kept inactive). Its mediator fills it. Main thread only.
class OffersTimerGlobalView final : public engine::CloneableComponent<OffersTimerGlobalView, ioc::View> {
public:
    static constexpr std::string_view kTimerObject = "OffersTimer";
    static constexpr std::string_view kTimerText = "OffersTimerText";
    static constexpr std::string_view kContent = "OffersContent";

    OffersTimerGlobalView() = default;
    OffersTimerGlobalView(const OffersTimerGlobalView& other) : CloneableComponent(other) {}

    engine::GameObject* TimerObject() const;
    engine::GameObject* Content() const;
    void SetTimerText(std::string_view text) const;
    std::string TimerText() const;
};

// Counts down the store's running special offer on the offers button and keeps the shared flag of
// whether an offer runs (the bank reads it). On each offers update it picks, among the offers
// that end later than now, the one ending first whose start is less than kDelay seconds away; with
// none, an open-ended offer that has started (or starts within kDelay) sets the flag without a
// countdown. A level-up or a bought offer clears the flag and the countdown until the next update.
// Times are the game server's (the timer manager's clock), never the device's. Main thread only.
class OfferTimerGlobalMediator final : public ioc::Mediator {
public:
    static constexpr std::int64_t kDelay = 20;

    void Inject(ioc::Injector& in) override;
    IIapService* jIapService = nullptr;
    ITimerManager* jTManager = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    SignalOffersUpdated* jSignalOffersUpdated = nullptr;
    OffersValidationController* jOffersValidationController = nullptr;
    DisableOffersButtonSignal* jDisableOffersButtonSignal = nullptr;

    void OnRegister() override;
    void OnRemove() override;

    void Refresh();
    void Disable();
    // The finish time the countdown runs to; 0 while none runs.
    std::int64_t CountdownFinish() const { return m_finish; }

private:
    OffersTimerGlobalView* View() const;
    void StartCountdown(std::int64_t finishTime);
    void StopCountdown();

    std::shared_ptr<ITimer> m_timer;
    std::int64_t m_finish = 0;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
