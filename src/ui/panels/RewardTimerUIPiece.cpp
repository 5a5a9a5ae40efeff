/*
 * Shows the countdown to a building's next timed reward and offers to skip it. Show first asks the
 * building to collect what is due; the answer reaches OnRewardsAsked, which either hides the piece
 * or goes on to OnTimerReady to follow the timer. Each tick renews the time and the skip offer,
 * while the timer's end and an accepted skip both close the whole panel through HidePanel. The
 * building is held weakly, so each step locks it again and copes with its absence.
 */
#include "ui/panels/RewardTimerUIPiece.h"

#include <optional>
#include <utility>

#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimerType.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UIPieceSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/localization/CompositeFormat.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/panels/BuildingPanelView.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

void TimerSetTextAt(engine::GameObject& root, std::string_view path, std::string_view text) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    if (auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr) {
        label->SetText(text);
    }
}

void TimerSetActiveAt(engine::GameObject& root, std::string_view path, bool active) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        object->SetActive(active);
    }
}

}  // namespace

void RewardTimerUIPiece::Inject(ioc::Injector& in) {
    UIPiece<IUsesRewardTimerUIPiece>::Inject(in);
    in(jSkipTimerHelper)(jPopupManager)(jTimerService)(jUIManager)(jSignalEnableUiPieces)(jTranslationTable);
}

std::string RewardTimerUIPiece::Term(std::string_view term) const {
    return jTranslationTable->GetTranslation(term).value_or(std::string(term));
}

void RewardTimerUIPiece::Start() {
    engine::GameObject& root = GetGameObject();
    TimerSetTextAt(root, kNextRewardIn, Term("UICommon/NEXT_REWARD"));
    TimerSetTextAt(root, kSkipText, Term("UICommon/SKIP_BUTTON_TEXT"));
    const std::string reward = Term("Localization/SHARED_LABEL_REWARD");
    const FormatArg args[] = {FormatArg(reward)};
    const std::string ready = Term("Localization/OBJECT_PUSHNOTIFICATION_13_LOCKEY_1");
    Result<std::string> formatted = CompositeFormat(ready, args);
    // If the text can't take the reward word, it is shown with its placeholder.
    TimerSetTextAt(root, kReady, formatted.Ok() ? formatted.Value() : ready);
    m_listeners.DisconnectAll();
    if (engine::GameObject* skip = ui::FindDescendant(root, kSkipButton)) {
        if (auto* button = skip->GetComponent<ui::Button>()) {
            m_listeners += button->OnClick().AddListener([this] { OnSkipClick(); });
        }
    }
    UIPiece<IUsesRewardTimerUIPiece>::Start();
}

// The listeners capture this, and the timer and the building can outlive the piece.
void RewardTimerUIPiece::OnDestroy() {
    m_listeners.DisconnectAll();
    m_timerListeners.DisconnectAll();
    m_rewardWait.Disconnect();
    m_timerIsReady.Disconnect();
    UIPiece<IUsesRewardTimerUIPiece>::OnDestroy();
}

// Gives 0 when there is no panel or the panel has no target.
int RewardTimerUIPiece::MapId() const {
    const std::shared_ptr<IMapBuilding> building = m_panel.Get() != nullptr ? m_panel->GetTarget() : nullptr;
    return building != nullptr ? building->MapID().Value() : 0;
}

void RewardTimerUIPiece::Show(UIPanelView* panel) {
    // A panel that doesn't use this piece leaves it as it was, including its current target.
    if (dynamic_cast<IUsesRewardTimerUIPiece*>(panel) == nullptr) {
        return;
    }
    UIPiece<IUsesRewardTimerUIPiece>::Show(panel);
    // A panel of another base leaves the reference empty, which ends in the error branch below.
    m_panel = engine::ObjectRef<BuildingPanelView<void>>(dynamic_cast<BuildingPanelView<void>*>(panel));
    const std::shared_ptr<IMapBuilding> building = m_panel.Get() != nullptr ? m_panel->GetTarget() : nullptr;
    const std::shared_ptr<ITimedRewards> target = std::dynamic_pointer_cast<ITimedRewards>(building);
    if (target == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[RewardTimerUIPiece] " + Name() +
                                             ": the panel's target is no building with timed rewards");
        GetGameObject().SetActive(false);
        return;
    }
    m_panel->RewardTimerUIPiece = engine::ObjectRef<UIView>(this);
    m_target = target;
    // The piece is reused, so ticks of the previous building's timer must stop before the new one
    // is asked. Clearing the flag allows one missing-price message per showing.
    m_timerListeners.DisconnectAll();
    m_timer.reset();
    m_noPriceLogged = false;
    // The building answers through its reward-icon event, at once or later; a panel that hides
    // first drops the wait (UnregisterPanel).
    m_asking = true;
    // Lives on this stack frame, so the listener may write to it only while m_asking is true; a
    // later answer goes straight to OnRewardsAsked. The listener is connected before
    // AutoCollectRewards because the event may fire inside that call.
    std::optional<bool> answered;
    m_rewardWait = target->RewardIconClicked().AddOnce([this, &answered] {
        const std::shared_ptr<ITimedRewards> asked = m_target.lock();
        auto* object = dynamic_cast<IMapObject*>(asked.get());
        // True when the building reports unclaimed rewards at the moment of the event; a target
        // that is gone counts as false.
        const bool collected = object != nullptr && object->HasUnclaimedRewards();
        if (m_asking) {
            answered = collected;
        } else {
            OnRewardsAsked(collected);
        }
    });
    // OnRewardsAsked reads this flag, which is known only once the call returns. That is why an
    // answer given during the call is stored and handled afterwards.
    m_hideOnlyRewardTimerUiPiece = target->AutoCollectRewards();
    m_asking = false;
    if (answered.has_value()) {
        m_rewardWait.Disconnect();
        OnRewardsAsked(*answered);
    }
}

void RewardTimerUIPiece::OnRewardsAsked(bool collected) {
    m_rewardWait.Disconnect();
    const std::shared_ptr<ITimedRewards> target = m_target.lock();
    if (collected) {
        GetGameObject().SetActive(false);
        // Unless the building asked for only this piece to hide, the panel's other pieces are
        // switched off and the background is reset too.
        if (!m_hideOnlyRewardTimerUiPiece && m_panel.Get() != nullptr) {
            jSignalEnableUiPieces->Dispatch(m_panel.Get(), false);
            jUIManager->ResetBackground();
        }
        return;
    }
    // Without a running reward there is nothing to count, so only the piece hides and the panel
    // stays open.
    if (target != nullptr && target->HasTimedReward() && target->RewardTimer() != nullptr) {
        OnTimerReady();
        return;
    }
    GetGameObject().SetActive(false);
}

void RewardTimerUIPiece::OnTimerReady() {
    m_timerIsReady.Disconnect();
    const std::shared_ptr<ITimedRewards> target = m_target.lock();
    m_timer = target != nullptr ? target->RewardTimer() : nullptr;
    // A timer that has already run out closes the panel, just as one that finishes while shown.
    if (m_timer == nullptr || m_timer->TimeLeft() <= 0.0f) {
        HidePanel();
        return;
    }
    m_worthData = SkipPrice();
    SetTimerBackgroundColor();
    TimerSetTextAt(GetGameObject(), kTimer,
                   UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(m_timer->TimeLeft())));
    // Clearing first keeps a repeated call from handling each tick twice.
    m_timerListeners.DisconnectAll();
    m_timerListeners += m_timer->OnTickAction().AddListener([this](float) { SetText(); });
    m_timerListeners += m_timer->OnFinishedAction().AddListener([this] { OnTimerComplete(); });
}

// Null means that no skip can be offered. This runs on every tick, so the flag limits the error to
// one line per showing.
std::shared_ptr<WorthData> RewardTimerUIPiece::SkipPrice() {
    if (m_timer == nullptr) {
        return nullptr;
    }
    std::shared_ptr<WorthData> price = jSkipTimerHelper->GetWorthDataForTime(m_timer->TimeLeft());
    if (price == nullptr && !m_noPriceLogged) {
        m_noPriceLogged = true;
        FD_LOG_ERROR(LoggingChannel::Ui, "[RewardTimerUIPiece] No skip price covers the " +
                                             std::to_string(static_cast<int>(m_timer->TimeLeft())) +
                                             " s left on the reward timer of map id " +
                                             std::to_string(MapId()) + ": no skip is offered.");
    }
    return price;
}

void RewardTimerUIPiece::SetText() {
    if (m_timer == nullptr) {
        return;
    }
    // The cast drops the fraction: 59.9 seconds left are formatted as 59.
    TimerSetTextAt(GetGameObject(), kTimer,
                   UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(m_timer->TimeLeft())));
    SetTimerBackgroundColor();
}

// Updates the skip button. The price depends on the time left, so it is asked for again on each
// tick; without one the button disappears, and it returns when a later tick finds a price.
void RewardTimerUIPiece::SetTimerBackgroundColor() {
    m_worthData = SkipPrice();
    engine::GameObject& root = GetGameObject();
    TimerSetActiveAt(root, kSkipButton, m_worthData != nullptr);
    if (m_worthData == nullptr) {
        return;
    }
    TimerSetTextAt(
        root, kSkipText,
        m_worthData->Amount != 0 ? Term("UICommon/SKIP_BUTTON_TEXT") : Term("Localization/FREE_LABEL"));
}

void RewardTimerUIPiece::OnTimerComplete() {
    HidePanel();
}

void RewardTimerUIPiece::OnSkipClick() {
    // Priced again at the click, so the popup gets the price of this moment and not that of the
    // last tick.
    m_worthData = SkipPrice();
    if (m_worthData == nullptr || m_timer == nullptr) {
        return;
    }
    if (m_worthData->Amount == 0) {
        // A free skip is still the server's to know: the claim that follows finds the timer ended.
        jTimerService->SkipTimer(TimerType::BuildingRewardTimer, MapId());
        SkipTimer();
        return;
    }
    auto settings = std::make_shared<SkipTimerPopupSettings>();
    settings->Timer = m_timer;
    settings->MapId = MapId();
    settings->Price = m_worthData;
    settings->Type = TimerType::BuildingRewardTimer;
    // The popup can outlast the piece or stay open while the piece moves on to another building,
    // so the callback holds a checked reference and the building it was opened for.
    const engine::ObjectRef<RewardTimerUIPiece> self(this);
    const std::weak_ptr<ITimedRewards> target = m_target;
    jPopupManager->ShowForResult(settings, [self, target](PopupResult result) {
        RewardTimerUIPiece* piece = self.Get();
        // A result for a building no longer shown is dropped. If both pointers have expired they
        // compare equal, and SkipTimer then only closes the panel.
        if (piece == nullptr || piece->m_target.lock() != target.lock()) {
            return;
        }
        // Results other than these two leave the panel open and the countdown running.
        if (result == PopupResult::Ok) {
            piece->SkipTimer();
        } else if (result == PopupResult::Hide) {
            piece->HidePanel();
        }
    });
}

// Tells the building, if it still exists, that its timer is over before the panel closes.
void RewardTimerUIPiece::SkipTimer() {
    if (const std::shared_ptr<ITimedRewards> target = m_target.lock()) {
        target->OnRewardTimerFinished();
    }
    HidePanel();
}

void RewardTimerUIPiece::HidePanel() {
    if (BuildingPanelView<void>* panel = m_panel.Get()) {
        panel->Hide();
    }
}

// Dropping the wait keeps a late answer from changing the piece after its panel has gone.
void RewardTimerUIPiece::UnregisterPanel(IUsesRewardTimerUIPiece* /*panel*/) {
    m_timerListeners.DisconnectAll();
    m_timerIsReady.Disconnect();
    m_rewardWait.Disconnect();
}

}  // namespace fd
