#pragma once

#include <any>
#include <memory>
#include <vector>

#include "contracts/store/ITheEventService.h"
#include "platform/signals/Signal.h"
#include "store/panels/TheEventPanelView.h"
#include "ui/framework/UIMediator.h"

namespace fd {

class BankContext;
class IEventBaseDataProvider;
class IGameCamera;
class IPurchaseProvider;
class SignalOnBricksCurrencyStateChanged;
class IPlayerProfile;
class IPlayerResources;
class IPopupManager;
class ITimer;
class ITimerManager;
class SignalCheckUnclaimedStageRewards;
class SignalClickOnTheEventBuildingWhenCannotUpgrade;
struct BaseEventData;
struct RewardInfo;
namespace localization {
class TranslationTable;
}

// The live event panel's mediator: it reads and changes the live event's record in place and
// sends the claims. In each row of the daily tab only the earliest unclaimed reward of the days
// reached glows and can be claimed (the premium row only with the season pass); in the timeline
// the first unclaimed stage of the days reached rises, with its claim button when it is completed
// and its go-to button otherwise. One claim at a time: a tap before the answer sends nothing. The
// last stage's claim closes the event: "/v1/event/finalise", and 3.5 s later the congratulation
// popup, the panel closed. The season pass is sold through the store's own offer of that style;
// only that product's successful outcome unlocks the premium row. The go-to button focuses the
// camera on the event building and taps it. A day the template lacks is logged and left out. Main
// thread only.
class TheEventMediator final : public UIMediator<TheEventPanelView, ITheEventPanelView> {
public:
    static constexpr float kFinalStageDelay = 3.5f;

    void Inject(ioc::Injector& in) override;

    ITheEventService* jTheEventService = nullptr;
    IEventBaseDataProvider* jEventProvider = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IPopupManager* jPopupManager = nullptr;
    SignalCheckUnclaimedStageRewards* jSignalCheckUnclaimed = nullptr;
    SignalClickOnTheEventBuildingWhenCannotUpgrade* jSignalCannotUpgrade = nullptr;
    localization::TranslationTable* jTranslations = nullptr;
    BankContext* jBankContext = nullptr;
    IGameCamera* jGameCamera = nullptr;
    SignalOnBricksCurrencyStateChanged* jSignalOnBricksChanged = nullptr;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    // The days the panel shows: the record's, at most the template's.
    int Days() const;
    RewardInfo* Reward(int day, bool premium) const;
    void SetAdditionalData();
    void InitDailyTab();
    void UnlockRow(bool premium);
    void SetTimelineElements();
    void SetNotifications();
    void OnRewardClick(int day, bool premium);
    void OnStageClick(int day);
    void OnGoToClick();
    void OnTimelineTabClick();
    void OnClaimRewardFinalStage();
    void OnBuyQueltPassClick();
    void OnSuccessfulPurchaseQueltPass();
    void OnQueltPassIsPurchased();
    bool PremiumUser() const;

    std::shared_ptr<BaseEventData> m_data;
    bool m_additionalDataIsInitialized = false;
    bool m_pendingRequest = false;
    // The glowing, claimable day of each row (0: none).
    int m_activeCommon = 0;
    int m_activePremium = 0;
    // The stage whose item is raised (0: none).
    int m_raisedStage = 0;
    std::shared_ptr<ITimer> m_timer;
    std::shared_ptr<ITimer> m_finalTimer;
    signals::ConnectionGroup m_listeners;
    // The season pass purchase under way: its provider and the outcome of its own product.
    std::shared_ptr<IPurchaseProvider> m_passProvider;
    signals::ScopedConnection m_passPurchase;
    bool m_passBought = false;
};

}  // namespace fd
