/*
 * Runs the live event from before its start to the purchase offer after its finish, choosing each
 * step by comparing the clock with StartDate, FinishDate and AfterEndDate. SetData must store the
 * loaded event before Init, which connects the other signals only when that data exists. Once the
 * HUD is ready, one HUD timer is restarted for each phase in turn, while a separate timer advances
 * the event day. After the finish the final product is requested once, and the answer registers it
 * for purchase before the popup offers it. A purchase or a reward building then leads through a
 * map reload to the buildings shop.
 */
#include "store/liveevent/TheEventService.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <optional>
#include <string>
#include <typeindex>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IMapDataReloader.h"
#include "contracts/app/startup/SignalTheEventDataIsLoaded.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/server/IEventBaseDataProvider.h"
#include "contracts/store/EventBuildingSignals.h"
#include "contracts/store/EventPopupSettings.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "store/BaseEventData.h"
#include "store/StoreSignals.h"
#include "store/liveevent/LiveEventRecords.h"
#include "store/purchases/IIapService.h"

namespace fd {

namespace {

constexpr double kEventDaySeconds = 86400.0;
// OnFinishData tests only whether this key exists; the stored value 1 is not read here.
constexpr const char* kPurchasePopupShownKey = "purchase_popup_shown";
constexpr float kFxAnimLength = 2.0f;
constexpr int kFxAchievement = 2;
constexpr float kDelayShowPurchasePopup = 0.5f;

// Cancels a running timer without completing it and empties the field.
void DropEventTimer(std::shared_ptr<ITimer>& timer) {
    // A null field is accepted, so callers can drop a timer without knowing whether one is
    // running.
    if (timer != nullptr) {
        timer->CancelTimer(false);
        timer.reset();
    }
}

// The countdown text of `seconds` left, truncated toward zero.
std::string EventCountdownText(double seconds) {
    // With 59.9 seconds left the formatter receives 59, and with -0.5 it receives 0.
    return UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(std::trunc(seconds)));
}

}  // namespace

// The live event service (see ITheEventService). Phases follow the device's clock
// (ITimerManager::SystemUTC); countdowns are server-time timers. Main thread only.
class TheEventService final : public ITheEventService {
public:
    void Inject(ioc::Injector& in) {
        in(jSignalTheEventDataIsLoaded)(jTimerManager)(jPlayerExperience)(jPlayerResources)(jIapService);
        in(jEventProvider)(jPopupManager)(jSignalEnableEventButton)(jSignalSetEventTimerOnHud);
        in(jSignalDisableAttention)(jSignalOpenUpgradeWindow)(jSignalPreEventEndHintTrigger)(jSignalTheEventIsEnds);
        in(jSignalChangeFreeBuildingCount)(jShowWindowSignal)(jPlayerOpenedPanelSignal)(jSignalCannotUpgrade);
        in(jSignalOpenTheEventPanel)(jSignalCheckUnclaimed)(jMapBuildingSyncSignal)(jSignalHudIsInitialized);
        in(jPurchaseFinishedSignal)(jSignalOnHidePanel)(jMapDataReloader)(jGameManager)(jUIManager)(jAnalytics);
        in(jGameCamera)(jSignalShowFxPopup)(jTranslations);
        // This subscription has to exist before Init, because Init returns early without the data.
        // It is kept apart from m_listeners since SetData drops it on the first dispatch.
        m_dataLoaded = jSignalTheEventDataIsLoaded->AddListener(
            [this](const std::shared_ptr<BaseEventData>& data) { SetData(data); });
    }

    // --- ITheEventService ----------------------------------------------------------------------

    std::shared_ptr<BaseEventData> EventDataBase() const override { return m_data; }
    bool OpenTimelineTab() const override { return m_openTimelineTab; }
    void OpenTimelineTab(bool value) override { m_openTimelineTab = value; }

    // Gives null when there is no game manager or when the event building is not on the map.
    MapObjectView* GetEventBuildingView() const override {
        const std::shared_ptr<IEventBuilding> building = EventBuilding();
        return building != nullptr && jGameManager != nullptr ? jGameManager->GetMapObjectView(building)
                                                              : nullptr;
    }

    // Takes the same two steps as a successful purchase of the final product: the event button
    // goes off and the map data is reloaded, which is one of the two conditions for opening the
    // buildings shop.
    void OnGettingEventRewardBuilding() override {
        DisableTheEvent();
        UpdateBuildingsInfo();
    }

    void AddReward(const std::vector<WorthData>& rewards, int lootBoxType) override;

    // Half of a two-part gate. The animation and the map reload may finish in either order, so
    // each sets its own flag and then tries to open the shop; the later one succeeds.
    void OnDisappearAnimEnds() override {
        m_disappearAnimCompleted = true;
        OpenBuildingShopRewardBuilding();
    }

    void OpenEventPanel() override {
        jShowWindowSignal->Dispatch(std::type_index(typeid(ITheEventPanelView)), std::any());
        jPlayerOpenedPanelSignal->Dispatch();
    }

    // True for StartDate <= now < FinishDate. The null check has to come first, because the two
    // phase helpers dereference m_data.
    bool MainStateOfEvent() const override {
        return m_data != nullptr && EventIsStarted() && !EventIsEnded();
    }

    // --- IGameService ----------------------------------------------------------------------------

    void Init() override;
    void PostInit() override {}
    void Dispose() override {
        // Only this service's own listeners: another's stay.
        m_listeners.clear();
        // These two connections are made and dropped on their own while the event runs, so
        // clearing m_listeners does not cover them.
        m_hidePanel.Disconnect();
        m_purchase.Disconnect();
        // The callbacks of all four timers capture this, so none may stay running once the service
        // is disposed.
        DropEventTimer(m_hudTimer);
        DropEventTimer(m_popupTimer);
        DropEventTimer(m_nextDayTimer);
        DropEventTimer(m_delayTimer);
    }

    // The wiring, one field per key.
    SignalTheEventDataIsLoaded* jSignalTheEventDataIsLoaded = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IIapService* jIapService = nullptr;
    IEventBaseDataProvider* jEventProvider = nullptr;
    IPopupManager* jPopupManager = nullptr;
    SignalEnableEventButton* jSignalEnableEventButton = nullptr;
    SignalSetEventTimerOnHud* jSignalSetEventTimerOnHud = nullptr;
    SignalDisableAttentionViewOnEventBuilding* jSignalDisableAttention = nullptr;
    SignalOpenUpgradeWindowEventBuilding* jSignalOpenUpgradeWindow = nullptr;
    SignalPreEventEndHintTrigger* jSignalPreEventEndHintTrigger = nullptr;
    SignalTheEventIsEnds* jSignalTheEventIsEnds = nullptr;
    SignalChangeFreeBuildingCount* jSignalChangeFreeBuildingCount = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    PlayerOpenedPanelSignal* jPlayerOpenedPanelSignal = nullptr;
    SignalClickOnTheEventBuildingWhenCannotUpgrade* jSignalCannotUpgrade = nullptr;
    SignalOpenTheEventPanel* jSignalOpenTheEventPanel = nullptr;
    SignalCheckUnclaimedStageRewards* jSignalCheckUnclaimed = nullptr;
    MapBuildingSyncSignal* jMapBuildingSyncSignal = nullptr;
    SignalHudIsInitialized* jSignalHudIsInitialized = nullptr;
    PurchaseFinishedSignal* jPurchaseFinishedSignal = nullptr;
    SignalOnHidePanel* jSignalOnHidePanel = nullptr;
    IMapDataReloader* jMapDataReloader = nullptr;
    // May be null, as may jUIManager, jAnalytics, jGameCamera, jSignalShowFxPopup and
    // jTranslations: each use of them is checked first. The other injected fields are used without
    // a check.
    IGameManager* jGameManager = nullptr;
    IUIManager* jUIManager = nullptr;
    IQueltAnalytics* jAnalytics = nullptr;
    IGameCamera* jGameCamera = nullptr;
    SignalShowFxPopup* jSignalShowFxPopup = nullptr;
    localization::TranslationTable* jTranslations = nullptr;

private:
    void SetData(const std::shared_ptr<BaseEventData>& data);

    double Now() const { return jTimerManager->SystemUTC(); }
    // This and the helpers below read m_data unchecked, so call them only once SetData has
    // accepted an event.
    bool EventIsStarted() const { return Now() >= static_cast<double>(m_data->StartDate); }
    bool EventIsEnded() const { return Now() >= static_cast<double>(m_data->FinishDate); }
    bool EventIsCompletelyEnded() const { return Now() >= static_cast<double>(m_data->AfterEndDate); }
    double GetTimeLeft(std::int64_t time) const { return static_cast<double>(time) - Now(); }
    // Seconds until the current event day ends. With StartDate 1000000, CurrentEventDay 1 and the
    // clock at 1050000, the result is 1000000 + 86400 - 1050000 = 36400.
    double GetTimeLeftToTextDay() const {
        return static_cast<double>(m_data->StartDate) + m_data->CurrentEventDay * kEventDaySeconds - Now();
    }
    // A player exactly at UnlockLevel is not below it and takes part in the event.
    bool BelowUnlockLevel() const { return jPlayerExperience->CurrentLevel() < m_data->UnlockLevel; }
    // Returns the zero-based index of the last completed stage: completed flags of true, true,
    // false give 1. The result is 0 both when no stage is completed and when only the first one
    // is.
    int GetEventBuildingCurrentStage() const {
        int last = 0;
        const std::vector<BuildingStageInfo>& stages = *m_data->BuildingStages;
        for (std::size_t index = 0; index < stages.size(); ++index) {
            if (stages[index].IsCompleted) {
                last = static_cast<int>(index);
            }
        }
        return last;
    }
    bool HasUnclaimedStageRewards() const {
        const std::vector<BuildingStageInfo>& stages = *m_data->BuildingStages;
        return std::any_of(stages.begin(), stages.end(), [](const BuildingStageInfo& stage) {
            return stage.IsCompleted && !stage.IsClaimed;
        });
    }
    // Looks the building up on each call instead of caching it, so the result follows the current
    // map. It can be null, and callers check for that.
    std::shared_ptr<IEventBuilding> EventBuilding() const {
        return jGameManager != nullptr
                   ? jGameManager->FindMapObjectByType<IEventBuilding>(MapObjectintTypes::EventBuilding)
                   : nullptr;
    }
    void SetBuildingReady(bool ready) {
        if (const auto building = EventBuilding()) {
            building->ReadyToUpgrade(ready);
        }
    }

    void StartTimerToNextDay();
    void OnHudInitialized();
    void StartHudTimer(std::int64_t time, void (TheEventService::*endAction)());
    void OnPreEventTimerEnds();
    void OnEventTimerEnds();
    // Ends the last phase: no further HUD timer is started, and the event button goes off.
    void OnPostEventTimerEnds() {
        DropEventTimer(m_hudTimer);
        DisableTheEvent();
    }
    void DisableTheEvent() { jSignalEnableEventButton->Dispatch(false); }
    void OnEventEnding();
    void OnFinishData(FinishEventData data);
    void ShowPurchaseEventPopup();
    void BuyFinalProduct();
    void OnPurchaseFinalBuilding(const std::shared_ptr<IStoreProduct>& product, bool success);
    void ShowDelayedPurchasePopup();
    void ShowPreEventPopup(bool hideTimer);
    void OnClickOpenEventPanelButton();
    void OnClickTheEventBuildingWhenCannotUpgrade();
    void OnClickEventBuildingWhenCanUpgrade();
    void OnBuildEventBuilding(const std::shared_ptr<IMapObject>& mapObject);
    void UpdateBuildingsInfo();
    void OpenBuildingShopRewardBuilding();
    // A server timer of `seconds` whose ticks hand the countdown text to `tick`.
    std::shared_ptr<ITimer> StartCountdown(double seconds, std::function<void(const std::string&)> tick,
                                           std::function<void()> end);
    // The shown popup's countdown of `seconds`: its text now and on each tick, its end action at the
    // end. The popup's view sets both actions when it shows, so they are read at each call.
    template <class Settings>
    void StartPopupCountdown(const std::shared_ptr<Settings>& settings, double seconds) {
        // Both callbacks share ownership of the settings, so the actions they read stay reachable
        // while the timer holds the callbacks.
        m_popupTimer = StartCountdown(
            seconds,
            [settings](const std::string& text) {
                if (settings->TimerTickAction) {
                    settings->TimerTickAction(text);
                }
            },
            [this, settings] {
                DropEventTimer(m_popupTimer);
                if (settings->OnTimerEnds) {
                    settings->OnTimerEnds();
                }
            });
        if (settings->TimerTickAction) {
            settings->TimerTickAction(EventCountdownText(seconds));
        }
    }

    std::shared_ptr<BaseEventData> m_data;
    // Empty until the server answers. Showing the purchase popup and buying both depend on it,
    // since it carries the price and the store id.
    std::optional<FinishEventData> m_finishData;
    // This class only raises the flag, just before it opens the event panel; lowering it is left
    // to callers of the setter.
    bool m_openTimelineTab = false;
    // Together with m_disappearAnimCompleted this gates the buildings shop. Each reload lowers it
    // first and raises it again on completion.
    bool m_buildingsDataIsUpdated = false;
    bool m_disappearAnimCompleted = false;
    // True while a purchase popup waits for the open panels to close.
    bool m_showPurchaseDelayed = false;
    // The purchase popup was asked for before the status answered: shown when it does.
    bool m_purchasePopupWanted = false;
    // Raised by the first request for the final product and not lowered again, so one service
    // instance sends that request once.
    bool m_statusAsked = false;
    // Set by a successful purchase, after which a click on the event building no longer offers the
    // final product.
    bool m_purchased = false;
    // Kept after the popup is shown, because the purchase outcome arrives later by signal and has
    // to reach this popup's OnPurchase.
    std::shared_ptr<PurchaseEventPopupSetting> m_purchaseSettings;
    std::shared_ptr<ITimer> m_hudTimer;
    std::shared_ptr<ITimer> m_popupTimer;
    std::shared_ptr<ITimer> m_nextDayTimer;
    std::shared_ptr<ITimer> m_delayTimer;
    signals::ScopedConnection m_dataLoaded;
    std::vector<signals::ScopedConnection> m_listeners;
    signals::ScopedConnection m_hidePanel;
    signals::ScopedConnection m_purchase;
};

void TheEventService::SetData(const std::shared_ptr<BaseEventData>& data) {
    // Only the first dispatch is heard: the connection goes before the data is even checked.
    m_dataLoaded.Disconnect();
    // When any of these is missing, m_data stays null, and Init then connects nothing.
    if (data == nullptr || !data->DailyRewards || !data->BuildingStages) {
        return;
    }
    m_data = data;
    // Entry i of both lists is day i + 1: lists of different lengths count to the shorter.
    const std::size_t days = m_data->DailyRewards->size();
    const std::size_t stages = m_data->BuildingStages->size();
    // Seven rewards and five stages leave five of each, so later code can use one day index for
    // both lists. The resize changes the shared data object itself, which callers of EventDataBase
    // also see.
    if (days != stages) {
        const std::size_t kept = std::min(days, stages);
        FD_LOG_WARNING(LoggingChannel::Debug, "The Event has " + std::to_string(days) +
                                                  " daily rewards and " + std::to_string(stages) +
                                                  " building stages: the first " + std::to_string(kept) +
                                                  " days count");
        m_data->DailyRewards->resize(kept);
        m_data->BuildingStages->resize(kept);
    }
}

void TheEventService::Init() {
    // The handlers connected below use m_data without a check, so none of them may be connected
    // when there is no event.
    if (m_data == nullptr) {
        return;
    }
    m_listeners.push_back(
        jSignalCannotUpgrade->AddListener([this] { OnClickTheEventBuildingWhenCannotUpgrade(); }));
    m_listeners.push_back(jSignalOpenTheEventPanel->AddListener([this] { OnClickOpenEventPanelButton(); }));
    m_listeners.push_back(jMapBuildingSyncSignal->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnBuildEventBuilding(mapObject); }));
    m_listeners.push_back(
        jSignalCheckUnclaimed->AddListener([this] { OnClickEventBuildingWhenCanUpgrade(); }));
    m_listeners.push_back(jSignalHudIsInitialized->AddListener([this] { OnHudInitialized(); }));
    if (jAnalytics != nullptr) {
        jAnalytics->TheEventStartInfo(m_data->EventName, m_data->CurrentEventDay,
                                      GetEventBuildingCurrentStage());
    }
    StartTimerToNextDay();
}

// The timer reports the seconds passed, while the text needs the seconds left: a countdown of 90
// with 30 passed shows 60. A null tick leaves the timer without a tick action, as the next-day
// timer does.
std::shared_ptr<ITimer> TheEventService::StartCountdown(double seconds,
                                                        std::function<void(const std::string&)> tick,
                                                        std::function<void()> end) {
    TimerTickAction onTick;
    if (tick) {
        onTick = [seconds, tick](float passed) { tick(EventCountdownText(seconds - passed)); };
    }
    return jTimerManager->StartServerTimerForDuration(static_cast<float>(seconds), std::move(end),
                                                      std::move(onTick));
}

void TheEventService::StartTimerToNextDay() {
    // Also ends the chain of restarts: the timer's callback calls this method again, and once
    // FinishDate is reached no new timer starts.
    if (!MainStateOfEvent()) {
        return;
    }
    DropEventTimer(m_nextDayTimer);
    m_nextDayTimer = StartCountdown(GetTimeLeftToTextDay(), nullptr, [this] {
        DropEventTimer(m_nextDayTimer);
        // The day has to advance before the timer restarts, because the next boundary is computed
        // from CurrentEventDay. With the old value the time left would already be used up.
        ++m_data->CurrentEventDay;
        SetBuildingReady(true);
        jSignalDisableAttention->Dispatch(false);
        StartTimerToNextDay();
    });
}

void TheEventService::OnHudInitialized() {
    // In a session that begins after the finish, OnEventTimerEnds does not run, so the final
    // product is requested here. Players below the unlock level are left out, as they are there.
    if (EventIsEnded() && !BelowUnlockLevel()) {
        OnEventEnding();
    }
    // Picks the phase the session starts in. Each end action then starts the timer of the
    // following phase, until the one for AfterEndDate ends the sequence.
    if (!EventIsStarted()) {
        StartHudTimer(m_data->StartDate, &TheEventService::OnPreEventTimerEnds);
    } else if (!EventIsEnded()) {
        StartHudTimer(m_data->FinishDate, &TheEventService::OnEventTimerEnds);
    } else {
        StartHudTimer(m_data->AfterEndDate, &TheEventService::OnPostEventTimerEnds);
    }
    jSignalEnableEventButton->Dispatch(true);
}

// One timer serves all phases, so the previous one is dropped before the new one starts. The end
// action is a member function that is called on this service when the time runs out.
void TheEventService::StartHudTimer(std::int64_t time, void (TheEventService::*endAction)()) {
    DropEventTimer(m_hudTimer);
    const double seconds = GetTimeLeft(time);
    m_hudTimer = StartCountdown(
        seconds, [this](const std::string& text) { jSignalSetEventTimerOnHud->Dispatch(text); },
        [this, endAction] { (this->*endAction)(); });
    // StartCountdown sends text only from its ticks, so without this the HUD would keep the
    // previous phase's text until the first tick.
    jSignalSetEventTimerOnHud->Dispatch(EventCountdownText(seconds));
}

// Moves from waiting to the running event: the building becomes upgradable, the hint is triggered,
// and the HUD goes on to count toward FinishDate.
void TheEventService::OnPreEventTimerEnds() {
    SetBuildingReady(true);
    DropEventTimer(m_hudTimer);
    jSignalPreEventEndHintTrigger->Dispatch();
    StartHudTimer(m_data->FinishDate, &TheEventService::OnEventTimerEnds);
}

void TheEventService::OnEventTimerEnds() {
    jSignalTheEventIsEnds->Dispatch();
    DropEventTimer(m_hudTimer);
    jSignalDisableAttention->Dispatch(true);
    // A player who never reached the level gets no purchase phase: the button goes off, and
    // neither the AfterEndDate countdown nor the product request is started.
    if (BelowUnlockLevel()) {
        DisableTheEvent();
        return;
    }
    SetBuildingReady(false);
    StartHudTimer(m_data->AfterEndDate, &TheEventService::OnPostEventTimerEnds);
    OnEventEnding();
}

void TheEventService::OnEventEnding() {
    // The HUD start, the end of the event timer and the purchase popup can all lead here; only the
    // first of them sends the request.
    if (m_statusAsked) {
        return;
    }
    m_statusAsked = true;
    jEventProvider->GetEventFinishedData([this](FinishEventData data) { OnFinishData(std::move(data)); });
}

void TheEventService::OnFinishData(FinishEventData data) {
    m_finishData = std::move(data);
    // The product is registered before any popup can offer it. Day 3 gives product id 100003,
    // which OnPurchaseFinalBuilding later uses to recognize the purchase.
    jIapService->AddProduct(std::make_shared<StoreProductEvent>(
        m_finishData->ProductStoreId, StoreProductType::Consumable, m_finishData->ProductId()));
    bool show = true;
    // With the once-only setting, the first answer finds no key, stores it and shows the popup;
    // later sessions find the key and stay quiet. The key is stored even if the popup is then
    // postponed behind an open panel.
    if (m_data->ShowPurchasePopupOnce) {
        show = !engine::PlayerPrefs::HasKey(kPurchasePopupShownKey);
        if (show) {
            engine::PlayerPrefs::SetInt(kPurchasePopupShownKey, 1);
        }
    }
    // A popup the player asked for by a click is shown even when the once-only rule would suppress
    // it.
    if (show || m_purchasePopupWanted) {
        m_purchasePopupWanted = false;
        ShowPurchaseEventPopup();
    }
}

void TheEventService::ShowPurchaseEventPopup() {
    if (!m_finishData) {
        // Shown once the status has answered with the final product.
        m_purchasePopupWanted = true;
        // If the request is already under way this call does nothing, and the pending answer finds
        // the raised flag.
        OnEventEnding();
        return;
    }
    DropEventTimer(m_popupTimer);
    auto settings = std::make_shared<PurchaseEventPopupSetting>();
    settings->Price = m_finishData->Price;
    settings->OnDisappearAnimationEnds = [this] { OnDisappearAnimEnds(); };
    settings->OnBuyEventBuilding = [this] { BuyFinalProduct(); };
    m_purchaseSettings = settings;
    // The popup appears at once only when no other view is in front; without a UI manager the way
    // counts as free.
    if (jUIManager == nullptr || !jUIManager->IsNotDefaultViewVisible()) {
        jPopupManager->Show(settings, nullptr);
        // Has to follow Show: the popup's view sets the tick action while showing, and the first
        // text is sent from inside this call.
        StartPopupCountdown(settings, GetTimeLeft(m_data->AfterEndDate));
        const auto building = EventBuilding();
        if (jGameCamera != nullptr && building != nullptr) {
            jGameCamera->FocusOnMapObject(building, std::nullopt, true);
        }
        return;
    }
    // The panel being hidden may not be the last one open, so this listener stays connected until
    // a delayed check finds the screen free and shows the popup.
    m_hidePanel = jSignalOnHidePanel->AddListener([this](UIPanelView*) { ShowDelayedPurchasePopup(); });
    m_showPurchaseDelayed = true;
    if (jSignalShowFxPopup != nullptr && jTranslations != nullptr) {
        // Tells the player that the event is over while the purchase popup is held back.
        jSignalShowFxPopup->Dispatch(FxPopupData{
            LocalizationUtils::LocalizeUI(*jTranslations, "EVENT_IS_OVER"), kFxAnimLength, kFxAchievement});
    }
}

void TheEventService::BuyFinalProduct() {
    // Stops the countdown first, so that its end action does not run on the popup while the
    // purchase is in progress.
    DropEventTimer(m_popupTimer);
    if (!m_finishData) {
        return;
    }
    // Connected before the purchase starts, so that an outcome reported right away is not missed.
    m_purchase = jPurchaseFinishedSignal->AddListener(
        [this](const std::shared_ptr<IStoreProduct>& product, bool success) {
            OnPurchaseFinalBuilding(product, success);
        });
    jIapService->BuyProductAsync(m_finishData->ProductStoreId);
}

void TheEventService::OnPurchaseFinalBuilding(const std::shared_ptr<IStoreProduct>& product, bool success) {
    // Another purchase's outcome is not the final product's.
    if (product == nullptr || !m_finishData || product->ProductId() != m_finishData->ProductId()) {
        return;
    }
    // Reached only for the final product: outcomes of other purchases return above and leave the
    // listener waiting.
    m_purchase.Disconnect();
    if (success) {
        m_purchased = true;
        DisableTheEvent();
        UpdateBuildingsInfo();
    }
    // The popup hears of failure as well as success. Its action may be unset, hence the check.
    if (m_purchaseSettings != nullptr && m_purchaseSettings->OnPurchase) {
        m_purchaseSettings->OnPurchase(success);
    }
}

void TheEventService::ShowDelayedPurchasePopup() {
    // Each hidden panel restarts the wait, so a quick series of closing panels leads to a single
    // check after the last one.
    DropEventTimer(m_delayTimer);
    m_delayTimer = jTimerManager->StartRealTimer(
        kDelayShowPurchasePopup,
        [this] {
            m_delayTimer.reset();
            // Another panel may have opened during the delay. The flag and the listener then stay
            // as they are, and the next hidden panel starts a new attempt.
            if (m_showPurchaseDelayed && (jUIManager == nullptr || !jUIManager->IsNotDefaultViewVisible())) {
                m_showPurchaseDelayed = false;
                m_hidePanel.Disconnect();
                ShowPurchaseEventPopup();
            }
        },
        nullptr, 1.0f);
}

void TheEventService::ShowPreEventPopup(bool hideTimer) {
    auto settings = std::make_shared<PreEventPopupSettings>();
    settings->OnPopupHide = [this] { DropEventTimer(m_popupTimer); };
    settings->LowLevel = BelowUnlockLevel();
    if (settings->LowLevel) {
        // The popup receives one more than the level that is compared: an UnlockLevel of 9 is
        // passed on as 10.
        settings->UnlockLevel = m_data->UnlockLevel + 1;
    }
    settings->DisableTimer = hideTimer;
    jPopupManager->Show(settings, nullptr);
    // Without a visible timer there is nothing to count down, so no popup timer is started.
    if (hideTimer) {
        return;
    }
    DropEventTimer(m_popupTimer);
    StartPopupCountdown(settings, GetTimeLeft(m_data->StartDate));
}

void TheEventService::OnClickOpenEventPanelButton() {
    // The level matters only from StartDate on. Before it, a low-level player gets the same
    // countdown popup as everyone else, with LowLevel set; afterwards the popup comes without a
    // timer in place of the event panel.
    if (BelowUnlockLevel() && EventIsStarted()) {
        ShowPreEventPopup(true);
    } else if (!EventIsStarted()) {
        ShowPreEventPopup(false);
    } else if (!EventIsEnded()) {
        OpenEventPanel();
    } else {
        ShowPurchaseEventPopup();
    }
}

void TheEventService::OnClickTheEventBuildingWhenCannotUpgrade() {
    if (MainStateOfEvent()) {
        // The next-day panel comes with the event panel; the building keeps the seconds it shows.
        if (const auto building = EventBuilding()) {
            building->SecondsToNextEventDay(static_cast<float>(GetTimeLeftToTextDay()));
        }
    } else if (EventIsEnded() && !EventIsCompletelyEnded() && !m_purchased) {
        ShowPurchaseEventPopup();
    } else if (!EventIsStarted()) {
        ShowPreEventPopup(false);
    }
}

void TheEventService::OnClickEventBuildingWhenCanUpgrade() {
    if (!MainStateOfEvent()) {
        return;
    }
    // Unclaimed rewards of completed stages come before the next upgrade: the click leads to the
    // timeline tab until they are claimed.
    if (HasUnclaimedStageRewards()) {
        m_openTimelineTab = true;
        OpenEventPanel();
    } else {
        jSignalOpenUpgradeWindow->Dispatch();
    }
}

void TheEventService::OnBuildEventBuilding(const std::shared_ptr<IMapObject>& mapObject) {
    // The map signal carries any kind of map object, so everything that is not the event building
    // is dropped here.
    if (mapObject == nullptr || dynamic_cast<const IEventBuilding*>(mapObject.get()) == nullptr) {
        return;
    }
    const int level = mapObject->Level();
    std::vector<BuildingStageInfo>& stages = *m_data->BuildingStages;
    // Levels count from 1 and stages from 0: level 3 completes stages[2]. With five stages, levels
    // 0 and 6 are logged and ignored, which keeps the index below in range.
    if (level < 1 || static_cast<std::size_t>(level) > stages.size()) {
        FD_LOG_WARNING(LoggingChannel::Debug, "The event building's level " + std::to_string(level) +
                                                  " has no building stage (the event has " +
                                                  std::to_string(stages.size()) + "): ignored");
        return;
    }
    stages[static_cast<std::size_t>(level - 1)].IsCompleted = true;
    if (jAnalytics != nullptr) {
        jAnalytics->OnBuildStageBuilding(level);
    }
    // Has to be set before the panel is opened, so that the flag is already up when the window
    // signal goes out.
    m_openTimelineTab = true;
    OpenEventPanel();
}

// Grants each reward by its kind, then shows one gift box popup for the whole list. The popup
// appears even when the list is empty or entries were left out.
void TheEventService::AddReward(const std::vector<WorthData>& rewards, int lootBoxType) {
    for (const WorthData& reward : rewards) {
        switch (reward.Type) {
            case WorthType::Soft: jPlayerResources->AddSoftCurrency(reward.Amount); break;
            case WorthType::Hard: jPlayerResources->AddHardCurrency(reward.Amount); break;
            case WorthType::Products:
                jPlayerResources->AddProduct(Id<Product>(reward.Id), reward.Amount, true);
                break;
            case WorthType::Key: jPlayerResources->AddGoldCurrency(reward.Amount); break;
            case WorthType::Bricks: jPlayerResources->AddBrickCurrency(reward.Amount); break;
            case WorthType::Building:
                // A building is not placed here; the signal announces its id and the change in the
                // number of free ones.
                jSignalChangeFreeBuildingCount->Dispatch(reward.Id, reward.Amount);
                break;
            case WorthType::Experience: jPlayerExperience->AddExperience(reward.Amount, true, false); break;
            case WorthType::Workers: jPlayerResources->IncreaseMaxWorkers(reward.Amount); break;
            // The event grants no energy, seed boosters or season pass.
            case WorthType::QueltPass:
            case WorthType::SeedBooster:
            case WorthType::Energy: break;
            // An unexpected kind is logged and skipped, and the remaining rewards are still
            // granted.
            default:
                FD_LOG_ERROR(LoggingChannel::Debug, "The Event reward of kind " +
                                                        std::to_string(static_cast<int>(reward.Type)) +
                                                        " is not one the event grants: left out");
                break;
        }
    }
    auto box = std::make_shared<RewardBoxPopupSettings>();
    box->GiftBoxType = lootBoxType;
    box->Source = RewardSource::Event;
    jPopupManager->Show(box, nullptr);
}

void TheEventService::UpdateBuildingsInfo() {
    // Lowered before the reload starts, so that a disappear animation ending meanwhile does not
    // open the shop ahead of the new map data.
    m_buildingsDataIsUpdated = false;
    jMapDataReloader->ReloadMapData([this] {
        m_buildingsDataIsUpdated = true;
        OpenBuildingShopRewardBuilding();
    });
}

void TheEventService::OpenBuildingShopRewardBuilding() {
    // Called after the reload and after the animation; the first of the two calls stops here.
    if (!m_buildingsDataIsUpdated || !m_disappearAnimCompleted) {
        return;
    }
    jShowWindowSignal->Dispatch(
        std::type_index(typeid(IBuildingsShopPanelView)),
        std::any(BuildingShopData(BusinessSectorsTypes::Town, BuildingsCategories::Special)));
}

void BindTheEventService(ioc::InjectionBinder& binder) {
    binder.Bind<ITheEventService>().To<TheEventService>().ToSingleton();
}

}  // namespace fd
