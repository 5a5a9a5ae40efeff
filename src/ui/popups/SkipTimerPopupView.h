#pragma once

#include <memory>
#include <string_view>

#include "contracts/city/map/TimerType.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/popups/ConfirmPopupView.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::engine {
class GameObject;
}

namespace fd {

class IIconProvider;
class IPlayerResources;
class IQueltAnalytics;
class ISkipTimerHelper;
class ITimer;
class ITimerService;
class WorthData;

// Offers to finish a running timer at once for the price of its time left, shown with
// SkipTimerPopupSettings. While shown it follows the timer: each tick prices the time left again
// (a price of 0 shows the free label and drops the price icon for the rest of the showing) and the
// timer's end closes it with Cancel. Its buy button checks the price against the player's
// resources: enough takes it, reports it ("spend_currency", place SkipTimer), reports the skip to
// the timer service (unless the settings ignore it) and closes with Ok; a shortage shows the
// shortage popup, whose Ok (the player went to get more) closes this one with Hide. A time left
// that no price band covers offers no buy: logged once naming the map id, closed with Cancel.
// Parts found by name: the labels "Title", "Message", "Timer", "FinishText", the price icon's place
// "PriceImageRoot", the buttons "BuyButton" and "CancelButton" with their labels "Text". Main
// thread only.
class SkipTimerPopupView final : public engine::CloneableComponent<SkipTimerPopupView, QuestionPopupView> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kMessage = "Message";
    static constexpr std::string_view kTimer = "Timer";
    static constexpr std::string_view kFinishText = "FinishText";
    static constexpr std::string_view kPriceImageRoot = "PriceImageRoot";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kBuyText = "BuyButton/Text";
    static constexpr std::string_view kCancelButton = "CancelButton";
    static constexpr std::string_view kCancelText = "CancelButton/Text";
    static constexpr std::string_view kTitleTerm = "UICommon/SKIP_TIMER";
    static constexpr std::string_view kMessageTerm = "UICommon/SKIP_TIMER_MESSAGE";
    static constexpr std::string_view kFreeTerm = "Localization/FREE_LABEL";
    static constexpr std::string_view kCancelKey = "SHARED_BTN_NO";

    SkipTimerPopupView() = default;
    SkipTimerPopupView(const SkipTimerPopupView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IPlayerResources* jPlayerResources = nullptr;
    ITimerService* jTimerService = nullptr;
    ISkipTimerHelper* jSkipTimerHelper = nullptr;
    IQueltAnalytics* jAnalytics = nullptr;
    IIconProvider* jIconProvider = nullptr;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    using BasePopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;

    void OnBuyClick();
    void OnCancelClick();
    // The current price of the time left; null when none covers it.
    const std::shared_ptr<WorthData>& CurrentPrice() const { return m_worthData; }

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    int SecondsLeft() const;
    void SetPriceText();
    void OnFinishedAction();
    void OnConfirmClick();
    // Logs the missing price once per showing and closes with Cancel.
    void NoPrice(int secondsLeft);
    void DestroyPriceIcon();

    std::shared_ptr<ITimer> m_timer;
    std::shared_ptr<WorthData> m_worthData;
    TimerType m_timerType = TimerType::Non;
    int m_mapId = 0;
    bool m_ignoreTimerService = false;
    int m_timeLeft = 0;
    bool m_isVisible = false;
    bool m_noPriceLogged = false;
    // Counts the showings, so that a shortage popup's late answer reaches only its own.
    int m_showing = 0;
    engine::ObjectRef<engine::GameObject> m_spawnedPriceIcon;
    signals::ConnectionGroup m_timerConnections;
};

// Registers the popup's template unless one is registered.
void RegisterSkipTimerPopupTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
