/*
 * Chooses which store offer the HUD button counts down to and writes the remaining time into the
 * view's label. The mediator reacts to three signals: an update runs Refresh, which scans the
 * offers and starts or stops the countdown, while a level-up or a disable signal runs Disable.
 * When a countdown ends it calls Refresh again, so control passes from one offer to the next
 * without a new signal. The timer, the finish time and the shared HasValidOffers flag have to
 * change together, which is why starting goes through StopCountdown first.
 */
#include "ui/hud/panels/OffersTimerGlobalView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/store/StoreProducts.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Label.h"
#include "store/OffersValidationController.h"
#include "store/StoreSignals.h"
#include "store/purchases/IIapService.h"

namespace fd {

engine::GameObject* OffersTimerGlobalView::TimerObject() const {
    return GetGameObject().FindInChildren(kTimerObject);
}

engine::GameObject* OffersTimerGlobalView::Content() const {
    return GetGameObject().FindInChildren(kContent);
}

void OffersTimerGlobalView::SetTimerText(std::string_view text) const {
    engine::GameObject* part = GetGameObject().FindInChildren(kTimerText);
    if (auto* label = part != nullptr ? part->GetComponent<ui::TextLabel>() : nullptr) {
        label->SetText(text);
    }
}

std::string OffersTimerGlobalView::TimerText() const {
    engine::GameObject* part = GetGameObject().FindInChildren(kTimerText);
    const auto* label = part != nullptr ? part->GetComponent<ui::TextLabel>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

void OfferTimerGlobalMediator::Inject(ioc::Injector& in) {
    in(jIapService)(jTManager)(jUserLevelUpSignal)(jSignalOffersUpdated)(jOffersValidationController)(jDisableOffersButtonSignal);
}

OffersTimerGlobalView* OfferTimerGlobalMediator::View() const {
    // The cast gives null for a missing view or one of another type, so callers check the result
    // before using it.
    return dynamic_cast<OffersTimerGlobalView*>(GetView());
}

void OfferTimerGlobalMediator::OnRegister() {
    if (OffersTimerGlobalView* view = View()) {
        if (engine::GameObject* content = view->Content()) {
            content->SetActive(false);
        }
    }
    m_listeners += jUserLevelUpSignal->AddListener([this] { Disable(); });
    m_listeners += jDisableOffersButtonSignal->AddListener([this] { Disable(); });
    m_listeners += jSignalOffersUpdated->AddListener([this] { Refresh(); });
    // Offers loaded before the HUD came up count too.
    Refresh();
}

void OfferTimerGlobalMediator::OnRemove() {
    m_listeners.DisconnectAll();
    // The timer's callbacks capture this mediator, so the countdown has to be disposed of here as
    // well as the signal listeners.
    StopCountdown();
}

void OfferTimerGlobalMediator::StopCountdown() {
    m_finish = 0;
    if (m_timer != nullptr) {
        // The member is emptied before Dispose runs, so a nested call to StopCountdown finds no
        // timer and does not dispose of it twice. The local pointer keeps the timer alive until
        // Dispose returns.
        const std::shared_ptr<ITimer> timer = std::move(m_timer);
        timer->Dispose();
    }
}

void OfferTimerGlobalMediator::Disable() {
    // This only hides the parts. A later Refresh that finds a running offer turns the timer object
    // back on through StartCountdown.
    jOffersValidationController->HasValidOffers = false;
    StopCountdown();
    if (OffersTimerGlobalView* view = View()) {
        for (engine::GameObject* part : {view->TimerObject(), view->Content()}) {
            if (part != nullptr) {
                part->SetActive(false);
            }
        }
    }
}

void OfferTimerGlobalMediator::Refresh() {
    const std::vector<std::shared_ptr<InAppShopOffer>>* offers = jIapService->InAppShopOffers();
    // A null list leaves the flag and any running countdown untouched, unlike an empty list, which
    // clears both.
    if (offers == nullptr) {
        return;
    }
    // Cleared up front, so the flag ends up true only if one of the two searches below finds an
    // offer.
    jOffersValidationController->HasValidOffers = false;
    if (offers->empty()) {
        Disable();
        return;
    }
    const std::int64_t now = jTManager->CurrentTime();
    std::vector<const InAppShopOffer*> timed;
    for (const std::shared_ptr<InAppShopOffer>& offer : *offers) {
        // The end is exclusive: at now = 1000 an offer finishing at 1000 is out and one finishing
        // at 1001 is in. A finish time of 0 means open-ended and is left for the second search.
        // The raw pointers borrow from the service's list and are used only within this call.
        if (offer != nullptr && offer->FinishTime >= 1 && now < offer->FinishTime) {
            timed.push_back(offer.get());
        }
    }
    // Offers with the same finish time keep their list order, so the choice between them does not
    // vary from one refresh to the next.
    std::stable_sort(timed.begin(), timed.end(), [](const InAppShopOffer* a, const InAppShopOffer* b) {
        return a->FinishTime < b->FinishTime;
    });
    OffersTimerGlobalView* view = View();
    engine::GameObject* content = view != nullptr ? view->Content() : nullptr;
    for (const InAppShopOffer* offer : timed) {
        // At now = 1000 a start of 1019 passes and 1020 does not. An offer that ends first but
        // starts too late is passed over: with one running 1050 to 1100 and another 900 to 1200,
        // the second is counted down.
        if (offer->StartTime < now + kDelay) {
            jOffersValidationController->HasValidOffers = true;
            StartCountdown(offer->FinishTime);
            if (content != nullptr) {
                content->SetActive(false);
            }
            return;
        }
    }
    StopCountdown();
    // Reached only when no timed offer qualifies, so a timed offer takes precedence over an
    // open-ended one.
    const bool openEnded =
        std::any_of(offers->begin(), offers->end(), [now](const std::shared_ptr<InAppShopOffer>& offer) {
            return offer != nullptr && offer->FinishTime == 0 && offer->StartTime < now + kDelay;
        });
    if (openEnded) {
        jOffersValidationController->HasValidOffers = true;
        if (view != nullptr && view->TimerObject() != nullptr) {
            view->TimerObject()->SetActive(false);
        }
    }
    if (content != nullptr) {
        content->SetActive(false);
    }
}

void OfferTimerGlobalMediator::StartCountdown(std::int64_t finishTime) {
    // Must come before m_finish is set below, because StopCountdown resets it to 0.
    StopCountdown();
    OffersTimerGlobalView* view = View();
    // The server's clock on both sides: a wrong device clock or a daylight-saving change moves
    // neither.
    const std::int64_t secondsLeft = std::max<std::int64_t>(0, finishTime - jTManager->CurrentTime());
    m_finish = finishTime;
    if (view != nullptr && view->TimerObject() != nullptr) {
        view->TimerObject()->SetActive(true);
    }
    m_timer = jTManager->StartServerTimerForDuration(
        static_cast<float>(secondsLeft),
        [this] {
            // Stopping first resets the finish time and the timer even if Refresh then returns
            // early on a null list.
            StopCountdown();
            Refresh();
        },
        [this, secondsLeft](float elapsed) {
            // The view is fetched on each tick and may be null. With 90 seconds at the start and
            // 30.4 elapsed, 59.6 is left and 59 is formatted.
            if (OffersTimerGlobalView* shown = View()) {
                shown->SetTimerText(UiUtilities::GetFormattedTimeFromSecondsShorted(
                    static_cast<int>(static_cast<double>(secondsLeft) - static_cast<double>(elapsed))));
            }
        });
    if (view != nullptr) {
        // Writes the full duration at once, so the label does not show an old text until the first
        // tick.
        view->SetTimerText(UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(secondsLeft)));
        view->GetGameObject().SetActive(true);
    }
}

}  // namespace fd
