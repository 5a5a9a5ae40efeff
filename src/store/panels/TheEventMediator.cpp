/*
 * Runs the event panel: it takes the event data from the service, draws the daily rewards and the
 * building stages, and sends claims to the event provider. OnShown attaches the handlers, starts
 * the countdown and rebuilds both tabs from m_data. m_activeCommon, m_activePremium and
 * m_raisedStage hold the one day that can be clicked in each row, with 0 for none, and
 * m_pendingRequest lets one claim run at a time. Days count from 1, while the data's lists count
 * from 0. A pass purchase and the closing popup may finish after the panel was hidden.
 */
#include "store/panels/TheEventMediator.h"

#include <array>
#include <cmath>
#include <string>

#include "contracts/camera/IGameCamera.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IEventBaseDataProvider.h"
#include "contracts/store/EventBuildingSignals.h"
#include "contracts/store/EventPopupSettings.h"
#include "contracts/store/IStoreProduct.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/StorePopupSettings.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/ShaderGlobals.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "player/IPlayerResources.h"
#include "store/BaseEventData.h"
#include "store/liveevent/LiveEventRecords.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/IIapService.h"
#include "store/purchases/PurchaseProviders.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// The daily progress bar's value by the current day (0 to 7); a later day keeps the last value.
constexpr std::array<float, 8> kFillPositions = {0.0f, 0.1f, 0.23f, 0.4f, 0.54f, 0.7f, 0.85f, 1.0f};

// Takes the caller's pointer by reference and empties it, so a second call finds null and does
// nothing.
void DropPanelTimer(std::shared_ptr<ITimer>& timer) {
    if (timer != nullptr) {
        timer->CancelTimer(false);
        timer.reset();
    }
}

}  // namespace

void TheEventMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jTheEventService)(jEventProvider)(jTimerManager)(jPlayerProfile)(jPlayerResources)(jPopupManager);
    in(jSignalCheckUnclaimed)(jSignalCannotUpgrade)(jTranslations)(jBankContext)(jGameCamera);
    in(jSignalOnBricksChanged);
}

// Either source is enough: m_passBought covers a purchase that ended in this mediator, even while
// the profile does not report it yet.
bool TheEventMediator::PremiumUser() const {
    return m_passBought || jPlayerProfile->IsPremiumUser();
}

// The smallest of three counts bounds the day loops, so a day in range has a reward record, a
// stage and a place on the panel. With 5 reward records and 7 stages on a panel of 7 days, the
// result is 5. m_data has to be set.
int TheEventMediator::Days() const {
    const int days = static_cast<int>(std::min(m_data->DailyRewards->size(), m_data->BuildingStages->size()));
    return std::min(days, TheEventPanelView::kDays);
}

// `day` has to lie between 1 and Days(), as day 1 reads index 0 without a range check. The pointer
// leads into m_data, so writing through it changes the event data itself; null means that the day
// has no reward in this row.
RewardInfo* TheEventMediator::Reward(int day, bool premium) const {
    std::optional<DailyRewardInfo>& entry = (*m_data->DailyRewards)[static_cast<std::size_t>(day - 1)];
    std::optional<RewardInfo>& reward = premium ? entry->PremiumRewards : entry->CommonRewards;
    return reward ? &*reward : nullptr;
}

void TheEventMediator::OnShown() {
    TheEventPanelView* view = View();
    m_data = jTheEventService->EventDataBase();
    if (view == nullptr || m_data == nullptr) {
        Hide();
        return;
    }
    // Drops the handlers of an earlier showing, so that one click does not run its action twice.
    m_listeners = signals::ConnectionGroup();
    view->SetText("Bricks", std::to_string(jPlayerResources->BrickCurrency()));
    m_listeners += jSignalOnBricksChanged->AddListener([this](int bricks) {
        if (TheEventPanelView* shown = View()) {
            shown->SetText("Bricks", std::to_string(bricks));
        }
    });
    if (ui::Button* pass = view->Button(TheEventPanelView::kBuyQueltPassButton)) {
        m_listeners += pass->OnClick().AddListener([this] { OnBuyQueltPassClick(); });
    }
    if (ui::Button* close = view->Button(TheEventPanelView::kCloseButton)) {
        m_listeners += close->OnClick().AddListener([this] { Hide(); });
    }
    if (ui::Button* daily = view->Button(TheEventPanelView::kDailyTabButton)) {
        m_listeners += daily->OnClick().AddListener([this] {
            if (TheEventPanelView* shown = View()) {
                shown->ShowTimeline(false);
            }
        });
    }
    if (ui::Button* timeline = view->Button(TheEventPanelView::kTimelineTabButton)) {
        m_listeners += timeline->OnClick().AddListener([this] { OnTimelineTabClick(); });
    }
    // Handlers go on all days the panel has, which can be more than Days(). A day beyond Days()
    // never becomes the active or raised one, so the click methods turn it away before reading any
    // data.
    for (int day = 1; day <= TheEventPanelView::kDays; ++day) {
        for (const bool premium : {false, true}) {
            if (ui::Button* reward = view->Button(TheEventPanelView::RewardName(day, premium))) {
                m_listeners +=
                    reward->OnClick().AddListener([this, day, premium] { OnRewardClick(day, premium); });
            }
        }
        if (engine::GameObject* stage = view->Part(TheEventPanelView::StageName(day))) {
            if (engine::GameObject* claim = stage->FindChild("ClaimButton")) {
                m_listeners += claim->GetComponent<ui::Button>()->OnClick().AddListener(
                    [this, day] { OnStageClick(day); });
            }
            if (engine::GameObject* goTo = stage->FindChild("GoToButton")) {
                m_listeners +=
                    goTo->GetComponent<ui::Button>()->OnClick().AddListener([this] { OnGoToClick(); });
            }
        }
    }
    SetAdditionalData();

    DropPanelTimer(m_timer);
    // Subtracted as double and narrowed to float afterwards. Near 1,700,000,000, the size of
    // present-day Unix times, a float moves in steps of 128, which would spoil the countdown.
    const double seconds = static_cast<double>(m_data->FinishDate) - jTimerManager->SystemUTC();
    m_timer = jTimerManager->StartServerTimerForDuration(
        static_cast<float>(seconds),
        [this] {
            DropPanelTimer(m_timer);
            Hide();
        },
        [this, seconds](float passed) {
            // `passed` counts up from the start, so it is taken from the full duration: 100
            // seconds with 40.5 passed leave 59.5, formatted as 59.
            if (TheEventPanelView* shown = View()) {
                shown->SetText("TimeLeft", UiUtilities::GetFormattedTimeFromSecondsShorted(
                                               static_cast<int>(std::trunc(seconds - passed))));
            }
        });
    // Fills the label right away, before the timer's first update.
    view->SetText("TimeLeft",
                  UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(std::trunc(seconds))));

    InitDailyTab();
    SetTimelineElements();
    SetNotifications();
    if (PremiumUser()) {
        OnQueltPassIsPurchased();
    } else {
        // Switched on explicitly, because OnQueltPassIsPurchased switches the same button off.
        if (engine::GameObject* buy = view->Part(TheEventPanelView::kBuyQueltPassButton)) {
            buy->SetActive(true);
        }
        view->SetText(TheEventPanelView::kQueltPassLabel,
                      LocalizationUtils::GetUITerm("EVENTS_PANEL_QUELTPASS_BEFORE_PURCHASE"));
    }
    view->ShowTimeline(false);
    // The request to open on the timeline is used up here, so the next showing starts on the daily
    // tab unless it is asked for again.
    if (jTheEventService->OpenTimelineTab()) {
        jTheEventService->OpenTimelineTab(false);
        OnTimelineTabClick();
    }
}

// m_passPurchase and m_finalTimer are not touched, so a pass purchase or the final stage's popup
// still completes with the panel closed.
void TheEventMediator::OnHidden() {
    m_listeners = signals::ConnectionGroup();
    DropPanelTimer(m_timer);
}

void TheEventMediator::SetAdditionalData() {
    // The data is stamped, and a surplus of days logged, once in this mediator's life and not at
    // each showing.
    if (m_additionalDataIsInitialized) {
        return;
    }
    m_additionalDataIsInitialized = true;
    const int records = static_cast<int>(m_data->DailyRewards->size());
    if (records > TheEventPanelView::kDays) {
        FD_LOG_ERROR(LoggingChannel::Debug, "The Event has " + std::to_string(records) + " days, the panel " +
                                                std::to_string(TheEventPanelView::kDays) +
                                                ": the later days are left out");
    }
    for (int day = 1; day <= Days(); ++day) {
        for (const bool premium : {false, true}) {
            if (RewardInfo* reward = Reward(day, premium)) {
                reward->Day = day;
                reward->IsPremium = premium;
            }
        }
        (*m_data->BuildingStages)[static_cast<std::size_t>(day - 1)].Day = day;
    }
}

void TheEventMediator::InitDailyTab() {
    TheEventPanelView* view = View();
    // Day 3 gives 0.4 and day 9 is clamped to index 7, which gives 1.0; a negative day reads index
    // 0.
    const int current = m_data->CurrentEventDay;
    // A day past the table keeps the bar at its last value.
    view->Progress(kFillPositions[static_cast<std::size_t>(
        std::clamp(current, 0, static_cast<int>(kFillPositions.size()) - 1))]);
    // Puts all cells into the locked base state first. UnlockRow removes locks and adds marks but
    // never takes a glow or check away, so it has to run after this loop.
    for (int day = 1; day <= Days(); ++day) {
        for (const bool premium : {false, true}) {
            const std::string name = TheEventPanelView::RewardName(day, premium);
            const RewardInfo* reward = Reward(day, premium);
            view->SetText(name + "/Amount",
                          reward != nullptr ? std::to_string(reward->Amount) : std::string());
            view->SetMark(name, "Glow", false);
            view->SetMark(name, "Lock", true);
            view->SetMark(name, "Check", false);
        }
    }
    UnlockRow(false);
    if (PremiumUser()) {
        UnlockRow(true);
    }
}

// Unlocks the days reached so far and makes the earliest unclaimed one active. On day 3 with day 1
// claimed, days 1 to 3 lose their lock, day 1 gets the check, day 2 glows and the active day is 2.
// Days without a reward are passed over, and the active day stays 0 when nothing is left to claim.
void TheEventMediator::UnlockRow(bool premium) {
    TheEventPanelView* view = View();
    int& active = premium ? m_activePremium : m_activeCommon;
    active = 0;
    for (int day = 1; day <= std::min(Days(), m_data->CurrentEventDay); ++day) {
        const std::string name = TheEventPanelView::RewardName(day, premium);
        const RewardInfo* reward = Reward(day, premium);
        view->SetMark(name, "Lock", false);
        if (reward != nullptr && reward->IsClaimed) {
            view->SetMark(name, "Check", true);
        } else if (reward != nullptr && active == 0) {
            active = day;
            view->SetMark(name, "Glow", true);
        }
    }
}

void TheEventMediator::SetTimelineElements() {
    TheEventPanelView* view = View();
    const std::vector<BuildingStageInfo>& stages = *m_data->BuildingStages;
    m_raisedStage = 0;
    // Counts the completed stages up to the first gap: with stages 1, 2 and 4 completed the count
    // is 2, because stage 3 ends the run. The scroll position is that count as a share of the
    // panel's days.
    int completedInARow = 0;
    bool inARow = true;
    for (int day = 1; day <= Days(); ++day) {
        const BuildingStageInfo& stage = stages[static_cast<std::size_t>(day - 1)];
        const std::string name = TheEventPanelView::StageName(day);
        inARow = inARow && stage.IsCompleted;
        completedInARow += inARow ? 1 : 0;
        view->SetMark(name, "Check", stage.IsClaimed);
        view->SetMark(name, "ClaimButton", false);
        view->SetMark(name, "GoToButton", false);
        // Just the first reached and unclaimed stage gets a button, so stages are claimed in
        // order. If stages 2 and 3 are both open, 2 shows its button and 3 waits until 2 is
        // claimed.
        if (m_raisedStage == 0 && !stage.IsClaimed && day <= m_data->CurrentEventDay) {
            m_raisedStage = day;
            view->SetMark(name, stage.IsCompleted ? "ClaimButton" : "GoToButton", true);
        }
    }
    view->TimelineScroll(static_cast<float>(completedInARow) / static_cast<float>(TheEventPanelView::kDays));
    // The position is read back from the view, so the shader gets what the view reports and not
    // the value computed above.
    engine::Shader::SetGlobalFloat(TheEventPanelView::kScrollPositionGlobal, view->TimelineScroll());
}

// A premium reward counts towards the daily notice only for a premium user, as the others cannot
// claim it. Called again after each claim and after the pass is bought, since both change the
// outcome.
void TheEventMediator::SetNotifications() {
    TheEventPanelView* view = View();
    const bool premiumUser = PremiumUser();
    bool daily = false;
    for (int day = 1; day <= std::min(Days(), m_data->CurrentEventDay); ++day) {
        for (const bool premium : {false, true}) {
            const RewardInfo* reward = Reward(day, premium);
            daily = daily || (reward != nullptr && !reward->IsClaimed && (!premium || premiumUser));
        }
    }
    bool timeline = false;
    for (const BuildingStageInfo& stage : *m_data->BuildingStages) {
        timeline = timeline || (stage.IsCompleted && !stage.IsClaimed);
    }
    view->SetMark(TheEventPanelView::kDailyTabButton, "Notice", daily);
    view->SetMark(TheEventPanelView::kTimelineTabButton, "Notice", timeline);
}

void TheEventMediator::OnRewardClick(int day, bool premium) {
    const int active = premium ? m_activePremium : m_activeCommon;
    // The pending flag is shared with the stage clicks, so a reward and a stage cannot be claimed
    // at the same time. An active day of 0 matches no button.
    if (m_pendingRequest || day != active) {
        return;
    }
    RewardInfo* reward = Reward(day, premium);
    // Raised before the request, so that an answer arriving within the call can lower it again.
    m_pendingRequest = true;
    const std::shared_ptr<BaseEventData> data = m_data;
    jEventProvider->ClaimDailyReward(reward->RewardId, [this, data, day, premium] {
        m_pendingRequest = false;
        RewardInfo* claimed = Reward(day, premium);
        // Set before SetNotifications below, which reads this flag to decide on the notice.
        claimed->IsClaimed = true;
        jTheEventService->AddReward(claimed->Rewards.value_or(std::vector<WorthData>{}),
                                    claimed->LootBoxType);
        // The reward is handed over above in any case; the marks are updated only when there is
        // still a view.
        if (TheEventPanelView* view = View()) {
            const std::string name = TheEventPanelView::RewardName(day, premium);
            view->SetMark(name, "Glow", false);
            view->SetMark(name, "Check", true);
            // The next day of the row, when it is reached.
            int& activeRow = premium ? m_activePremium : m_activeCommon;
            // After claiming day 2 on event day 3, day 3 becomes active. After claiming day 3 on
            // that same day the value stays 0, and the row takes no more clicks.
            activeRow = 0;
            if (day < Days() && m_data->CurrentEventDay >= day + 1) {
                activeRow = day + 1;
                view->SetMark(TheEventPanelView::RewardName(day + 1, premium), "Glow", true);
            }
            SetNotifications();
        }
    });
}

void TheEventMediator::OnStageClick(int day) {
    // The order of the tests matters: once `day` equals m_raisedStage it is known to lie within
    // Days(), so the list can be indexed.
    if (m_pendingRequest || day != m_raisedStage ||
        !(*m_data->BuildingStages)[static_cast<std::size_t>(day - 1)].IsCompleted) {
        return;
    }
    m_pendingRequest = true;
    jEventProvider->ClaimStageReward(day, [this, day](ClaimStageRewardData answer) {
        m_pendingRequest = false;
        (*m_data->BuildingStages)[static_cast<std::size_t>(day - 1)].IsClaimed = true;
        jTheEventService->AddReward(answer.Rewards, answer.LootBoxType);
        if (View() != nullptr) {
            // Rebuilds the timeline instead of moving a single mark, because the claim also
            // decides which stage is raised next and where its button goes.
            SetTimelineElements();
            SetNotifications();
        }
        // The last stage is taken from the event data's own list, not from the number of days on
        // the panel.
        if (day == static_cast<int>(m_data->BuildingStages->size())) {
            OnClaimRewardFinalStage();
        }
    });
}

// The event is finalized at once, while the congratulation waits for kFinalStageDelay. The timer
// is a member of its own, so closing the panel in the meantime does not stop the popup.
void TheEventMediator::OnClaimRewardFinalStage() {
    jEventProvider->FinalizeEvent(nullptr);
    DropPanelTimer(m_finalTimer);
    m_finalTimer = jTimerManager->StartRealTimer(
        kFinalStageDelay,
        [this] {
            m_finalTimer.reset();
            auto congrats = std::make_shared<CongratsEventFinishSetting>();
            congrats->Message = LocalizationUtils::LocalizeUI(*jTranslations, "EVENTS_CONGRATS_BODY");
            // The popup's callbacks capture the service alone, so they do not depend on this
            // mediator when the player answers later.
            ITheEventService* service = jTheEventService;
            congrats->OnClaim = [service] { service->OnGettingEventRewardBuilding(); };
            congrats->OnDisappearAnimationEnds = [service] { service->OnDisappearAnimEnds(); };
            jPopupManager->Show(congrats, nullptr);
            Hide();
        },
        nullptr, kFinalStageDelay);
}

void TheEventMediator::OnGoToClick() {
    // The panel closes whether or not the building is found; without one, the other panels and the
    // camera stay as they are.
    MapObjectView* building = jTheEventService->GetEventBuildingView();
    Hide();
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "The Event building is not on the map: nothing to go to");
        return;
    }
    jUIManager->HideAll(false);
    jGameCamera->FocusOnMapObject(building->MapObjectModel(), std::nullopt, true);
    // The building's tap flow: its upgrade panel when it can be upgraded, the next-day panel when not.
    building->OnMapObjectViewTap();
}

void TheEventMediator::OnBuyQueltPassClick() {
    // The list itself and its entries may be null. The first offer with the pass style is used,
    // and any later one is ignored.
    const auto* offers = jBankContext->jIapService->InAppShopOffers();
    std::shared_ptr<InAppShopOffer> pass;
    for (const std::shared_ptr<InAppShopOffer>& offer :
         offers != nullptr ? *offers : std::vector<std::shared_ptr<InAppShopOffer>>{}) {
        if (offer != nullptr && offer->UiStyle == OfferStyle::QueltPass) {
            pass = offer;
            break;
        }
    }
    if (pass == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "The store has no season pass offer: nothing to buy");
        return;
    }
    auto provider = std::make_shared<OffersPurchaseProvider>();
    provider->Initialize(*jBankContext);
    // Held as a member besides the popup's callback, so the provider does not go when the popup
    // releases its settings.
    m_passProvider = provider;
    // Only the pass's own outcome counts; the listener outlives a hidden panel, whose next showing
    // reads the profile.
    const std::string storeId = pass->StoreId;
    // Assigning replaces the connection of an earlier click, so opening the popup twice leaves one
    // listener and the purchase is handled once. It is in place before the popup can start a
    // purchase.
    m_passPurchase = jBankContext->jPurchaseFinishedSignal->AddListener(
        [this, storeId](const std::shared_ptr<IStoreProduct>& product, bool success) {
            if (product == nullptr || product->ProductStoreId() != storeId) {
                return;
            }
            m_passPurchase = signals::ScopedConnection();
            if (success) {
                OnSuccessfulPurchaseQueltPass();
            }
        });
    auto settings = std::make_shared<QueltPassPopupSettings>(pass);
    settings->EnableBackground = true;
    settings->OnBuy = [provider, pass] { provider->BuyProductClicked(pass); };
    jPopupManager->Show(settings, nullptr);
}

void TheEventMediator::OnSuccessfulPurchaseQueltPass() {
    // Set ahead of the view check, so a purchase that ends while there is no view is still
    // remembered, and the next OnShown draws the premium row unlocked.
    m_passBought = true;
    if (View() == nullptr || m_data == nullptr) {
        return;
    }
    UnlockRow(true);
    OnQueltPassIsPurchased();
    // Runs last because premium rewards now count towards the daily notice.
    SetNotifications();
}

// Needs an existing view; both callers have checked for one before they get here.
void TheEventMediator::OnQueltPassIsPurchased() {
    TheEventPanelView* view = View();
    if (engine::GameObject* buy = view->Part(TheEventPanelView::kBuyQueltPassButton)) {
        buy->SetActive(false);
    }
    view->SetText(TheEventPanelView::kQueltPassLabel,
                  LocalizationUtils::GetUITerm("EVENTS_PANEL_QUELTPASS_PURCHASED"));
}

void TheEventMediator::OnTimelineTabClick() {
    if (TheEventPanelView* view = View()) {
        view->ShowTimeline(true);
        // Recomputed at each switch to the tab, which also moves the scroll back to the end of the
        // completed run.
        SetTimelineElements();
    }
}

}  // namespace fd
