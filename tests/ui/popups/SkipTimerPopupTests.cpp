/*
 * Tests the popup that offers to finish a running timer for a price. The fixture binds doubles for
 * prices, timers, wallet and analytics, and a stepped timer whose remaining time a test sets by
 * ticking it. Open shows the popup at a chosen time left; a press on buy then leaves its traces in
 * the wallet's removals, the analytics entries and the timer skips. The tests compare those
 * records with the popup's result for paid, free, abandoned and unpriced showings.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "core/clock/ISkipTimerHelper.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/MapModelFakes.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "ui/popups/PopupsFixture.h"
#include "ui/popups/SkipTimerPopupView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::skip_timer_popup_tests {

using popups_fixture::PopupsTest;

// Prices by time left: above 30 s 10 gems, from 1 to 30 s free, above 1000 s no band at all.
class BandedPrices final : public ISkipTimerHelper {
public:
    // Forwards to the other overload, so whole and fractional seconds follow the same bands.
    std::shared_ptr<WorthData> GetWorthDataForTime(int seconds) const override {
        return GetWorthDataForTime(static_cast<float>(seconds));
    }
    std::shared_ptr<WorthData> GetWorthDataForTime(float seconds) const override {
        // The bounds are strict: exactly 1000 s still costs 10, and exactly 30 s is already free.
        // Null means that no price exists, which is different from a price of 0.
        if (seconds > 1000.0f) {
            return nullptr;
        }
        return std::make_shared<WorthData>(WorthType::Hard, 0, seconds > 30.0f ? 10 : 0);
    }
};

// Records skips and answers the other calls with null or with no effect. The using declaration
// keeps the base overloads of GetTimersData visible beside the one overridden here.
class RecordingTimers final : public ITimerService {
public:
    using ITimerService::GetTimersData;
    std::shared_ptr<ITimer> GetActiveTimer(TimerType, int) override { return nullptr; }
    void ConfirmTimer(TimerType, int) override {}
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType, const TargetData&) override { return nullptr; }
    const TimersData* GetTimersData(TimerType, int, int) const override { return nullptr; }
    void SkipTimer(TimerType type, int mapId) override { skips.emplace_back(type, mapId); }
    std::vector<std::pair<TimerType, int>> skips;
};

// Enough while `enough` holds; a shortage keeps the shortage popup's callback for the test.
class Wallet final : public test::FakePlayerResources {
public:
    using FakePlayerResources::IsEnoughForBuy;
    using FakePlayerResources::RemoveCurrencyOrProduct;
    // The callback is kept only when the caller also wants the shortage popup, so a stored one
    // proves that it was asked for. A null price counts as payable even with the wallet set to
    // short.
    bool IsEnoughForBuy(const WorthData* worth, bool showPopup, PopupCallback callback) override {
        if (!enough && showPopup) {
            shortage = std::move(callback);
        }
        return enough || worth == nullptr;
    }
    bool RemoveCurrencyOrProduct(const WorthData* worth) override {
        // A null price is recorded as -1, which keeps it apart from a real charge of 0. The
        // removal succeeds whatever `enough` says.
        removed.push_back(worth != nullptr ? worth->Amount : -1);
        return true;
    }
    bool enough = true;
    PopupCallback shortage;
    std::vector<int> removed;
};

class Spending final : public testing::QueltAnalyticsStub {
public:
    void OnPlayerCurrenciesDecrease(CurencyType, int amount, CurrenciesSpendingPlace place,
                                    const std::string& target) override {
        // Packs one spending into a single string, amount@place:target, with the place as its
        // number, so one comparison covers all three.
        spent.push_back(std::to_string(amount) + "@" + std::to_string(static_cast<int>(place)) + ":" +
                        target);
    }
    std::vector<std::string> spent;
};

class SkipTimerPopupTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        UseEnglish({{"UICommon/SKIP_TIMER", "Skip"},
                    {"UICommon/SKIP_TIMER_MESSAGE", "Finish now?"},
                    {"Localization/FREE_LABEL", "Free"},
                    {"Localization/SHARED_BTN_NO", "No"}});
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The casts make the binder receive the interface type that is being bound rather than the
        // double's own class.
        binder.Bind<ISkipTimerHelper>().ToValue(static_cast<ISkipTimerHelper&>(prices));
        binder.Bind<ITimerService>().ToValue(static_cast<ITimerService&>(timers));
        binder.Bind<IPlayerResources>().ToValue(static_cast<IPlayerResources&>(wallet));
        binder.Bind<IQueltAnalytics>().ToValue(static_cast<IQueltAnalytics&>(analytics));
        // Starts at tick 0 with 100 s to run, so a later tick of 10 leaves 90 s. Open relies on
        // this length.
        timer->Start(100.0f, 0, {}, {});
    }

    // Ticks the timer before the popup is shown, so the first price and text already match the
    // time left: 90 gives tick 10. The cast drops fractions, so whole seconds should be passed.
    // The view must be of the expected class, because a failed reference cast throws.
    SkipTimerPopupView& Open(float secondsLeft, bool ignoreTimerService = false, int timeLeft = 0) {
        timer->OnServerTick(static_cast<std::int64_t>(100.0f - secondsLeft));
        auto settings = std::make_shared<SkipTimerPopupSettings>();
        settings->Timer = timer;
        settings->MapId = 7;
        settings->Type = TimerType::OrderSkipTimer;
        settings->IgnoreTimerService = ignoreTimerService;
        settings->TimeLeft = timeLeft;
        ShowPopup(settings);
        return dynamic_cast<SkipTimerPopupView&>(Shown(SkipTimerPopupSettings::kPopupKind));
    }
    bool Active() const { return popups->IsPopupActive(SkipTimerPopupSettings::kPopupKind); }
    // Counts log entries that contain the text; an entry that holds it twice still counts once.
    int CountLogged(std::string_view text) const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    BandedPrices prices;
    RecordingTimers timers;
    Wallet wallet;
    Spending analytics;
    // Shared with the popup's settings, and replaced by a fresh one for each row of the table test
    // below.
    std::shared_ptr<test::SteppedTimer> timer = std::make_shared<test::SteppedTimer>();
    engine::ScopedLogCapture log;
};

TEST_F(SkipTimerPopupTest, APaidSkipChargesOnceReportsItAndSkipsTheTimerOnce) {
    SkipTimerPopupView& view = Open(90.0f);
    EXPECT_EQ(TextOf(view, SkipTimerPopupView::kTitle), "Skip");
    EXPECT_EQ(TextOf(view, SkipTimerPopupView::kMessage), "Finish now?");
    EXPECT_EQ(TextOf(view, SkipTimerPopupView::kCancelText), "No");
    EXPECT_EQ(TextOf(view, SkipTimerPopupView::kTimer), "01m 30s");
    EXPECT_EQ(TextOf(view, SkipTimerPopupView::kBuyText), "10");
    EXPECT_TRUE(IsShownPart(view, SkipTimerPopupView::kFinishText));
    EXPECT_TRUE(IsShownPart(view, SkipTimerPopupView::kPriceImageRoot));
    // Goes through the button, unlike the direct call that follows, so the wiring of the button is
    // covered too.
    PressAt(view.GetGameObject(), SkipTimerPopupView::kBuyButton);
    view.OnBuyClick();  // a second press while it hides
    FinishEffects();
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    // One entry here, in the analytics and in the skips, though buy was asked for twice.
    EXPECT_EQ(wallet.removed, std::vector<int>{10});
    EXPECT_EQ(analytics.spent, std::vector<std::string>{"10@34:OrderSkipTimer"});
    EXPECT_EQ(timers.skips, (std::vector<std::pair<TimerType, int>>{{TimerType::OrderSkipTimer, 7}}));
}

TEST_F(SkipTimerPopupTest, APriceFallingToZeroShowsFreeDropsTheIconAndStillSkips) {
    SkipTimerPopupView& view = Open(40.0f);
    ASSERT_EQ(TextOf(view, SkipTimerPopupView::kBuyText), "10");
    // The popup is already open, so this checks that text, price and icon follow the timer without
    // a new showing.
    timer->OnServerTick(80);  // 20 s left: free
    EXPECT_EQ(TextOf(view, SkipTimerPopupView::kBuyText), "Free");
    EXPECT_EQ(TextOf(view, SkipTimerPopupView::kTimer), "20s");
    EXPECT_FALSE(IsShownPart(view, SkipTimerPopupView::kFinishText));
    EXPECT_FALSE(IsShownPart(view, SkipTimerPopupView::kPriceImageRoot));
    // Nothing is removed from the wallet, yet the timer service still has to hear of the skip,
    // since that is what ends the timer.
    view.OnBuyClick();
    FinishEffects();
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_TRUE(wallet.removed.empty()) << "a price of 0 takes nothing";
    EXPECT_EQ(timers.skips.size(), 1u) << "the free skip is still reported";
}

// How a showing ends without a paid skip: nothing charged, nothing skipped.
TEST_F(SkipTimerPopupTest, ShowingsThatEndWithoutASkip) {
    enum class Act { PressCancel, TimerEnds, Nothing, ShortThenGetMore, ShortThenCancel };
    struct Case {
        const char* name;
        float secondsLeft;
        Act act;
        // An empty result means that the popup must still be active and have reported nothing.
        std::optional<PopupResult> result;  // none: still open
    };
    const std::vector<Case> cases = {
        {"cancel pressed", 90.0f, Act::PressCancel, PopupResult::Cancel},
        {"the timer ends", 90.0f, Act::TimerEnds, PopupResult::Cancel},
        {"no price band: no buy offered", 2000.0f, Act::Nothing, PopupResult::Cancel},
        {"short, the shortage popup's Ok (went to get more)", 90.0f, Act::ShortThenGetMore,
         PopupResult::Hide},
        {"short, the shortage popup cancelled", 90.0f, Act::ShortThenCancel, std::nullopt},
    };
    // The rows share one fixture, so the timer, the results and the wallet's answer are set anew
    // each time. The removals and skips are left to pile up on purpose: they must be empty after
    // every row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row with more than 100 s left needs a longer timer: 2000 s left of 3000 means tick
        // 1000.
        const float duration = c.secondsLeft > 100.0f ? 3000.0f : 100.0f;
        timer = std::make_shared<test::SteppedTimer>();
        timer->Start(duration, 0, {}, {});
        timer->OnServerTick(static_cast<std::int64_t>(duration - c.secondsLeft));
        results.clear();
        const bool short_ = c.act == Act::ShortThenGetMore || c.act == Act::ShortThenCancel;
        wallet.enough = !short_;
        // Clears the callback of an earlier row, so the check further down can't pass on a stale
        // one.
        wallet.shortage = nullptr;
        auto settings = std::make_shared<SkipTimerPopupSettings>();
        settings->Timer = timer;
        settings->MapId = 7;
        settings->Type = TimerType::OrderSkipTimer;
        ShowPopup(settings);
        FinishEffects();
        // The row without a price has closed by itself at this point and skips the actions.
        if (Active()) {
            auto& view = dynamic_cast<SkipTimerPopupView&>(Shown(SkipTimerPopupSettings::kPopupKind));
            if (c.act == Act::PressCancel) {
                PressAt(view.GetGameObject(), SkipTimerPopupView::kCancelButton);
            } else if (c.act == Act::TimerEnds) {
                // A tick equal to the duration leaves 0 s, which ends the timer while the popup is
                // open.
                timer->OnServerTick(static_cast<std::int64_t>(duration));
            } else if (short_) {
                view.OnBuyClick();
                // Checked before the call below, which plays the shortage popup's answer. Ok means
                // the player left to get more, so this popup hides; Cancel leaves it open for
                // another try.
                ASSERT_TRUE(static_cast<bool>(wallet.shortage));
                wallet.shortage(c.act == Act::ShortThenGetMore ? PopupResult::Ok : PopupResult::Cancel);
            }
        }
        FinishEffects();
        if (c.result.has_value()) {
            EXPECT_EQ(results, std::vector<PopupResult>{*c.result});
            EXPECT_FALSE(Active());
        } else {
            EXPECT_TRUE(results.empty());
            EXPECT_TRUE(Active());
            // The popup that stayed open is closed by hand, so a row placed after this one would
            // start with none showing.
            popups->ForceClosePopup(SkipTimerPopupSettings::kPopupKind);
            FinishEffects();
        }
        EXPECT_TRUE(wallet.removed.empty());
        EXPECT_TRUE(timers.skips.empty());
    }
}

TEST_F(SkipTimerPopupTest, ANoPriceShowingIsLoggedOnceNamingTheMapId) {
    // A negative tick stretches the time left beyond the duration: 100 + 1900 = 2000 s.
    timer->OnServerTick(-1900);  // 2000 s left: no band
    auto settings = std::make_shared<SkipTimerPopupSettings>();
    settings->Timer = timer;
    settings->MapId = 7;
    settings->Type = TimerType::OrderSkipTimer;
    ShowPopup(settings);
    FinishEffects();
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    // The message has to carry the seconds, the timer's type and the map id, and appear once even
    // though the effects run on after the showing.
    EXPECT_EQ(CountLogged("No skip price covers the 2000 s left on the OrderSkipTimer of map id 7"), 1);
}

TEST_F(SkipTimerPopupTest, IgnoringTheTimerServiceCountsFromTimeLeftAndReportsNoSkip) {
    // The timer has 90 s left while the settings say 40. Both times cost 10, so it is the text
    // "40s" that shows which of them is used.
    SkipTimerPopupView& view = Open(90.0f, true, 40);
    EXPECT_EQ(TextOf(view, SkipTimerPopupView::kTimer), "40s");
    EXPECT_EQ(TextOf(view, SkipTimerPopupView::kBuyText), "10");
    view.OnBuyClick();
    FinishEffects();
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(wallet.removed, std::vector<int>{10});
    // The price is still charged; what this mode leaves out is the report to the timer service.
    EXPECT_TRUE(timers.skips.empty());
}

}  // namespace fd::skip_timer_popup_tests
