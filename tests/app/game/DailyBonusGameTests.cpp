/*
 * Runs the whole game against its local server and checks the daily bonus from the loaded calendar
 * to the panel's collect button. A collection goes out as a PUT for one day, and its outcome is
 * read from callbacks, signals, the wallet and the player's profile. The base fixture starts the
 * game, loads the calendar and records the signals; one derived fixture feeds it a faulty
 * calendar, the other opens the panel and counts flown and dropped awards. Scripted server answers
 * have to be queued before the request they are meant for.
 */
#include <memory>
#include <string>
#include <vector>

#include "analytics/CurrencyInfo.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/store/IDailyBonusBalanceData.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "localserver/LocalServer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "player/IPlayerResources.h"
#include "store/panels/DailyBonusView.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace daily_bonus_game_tests {

using fd::testing::WholeGame;

// The whole game with the daily bonus calendar loaded as a caller loads it (no step of the game
// does), against the local server's three sample days.
class DailyBonusGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        // The game has to be ready before the calendar is loaded, because the services used below
        // are taken from it.
        ASSERT_TRUE(game->StartUntilReady());
        calendar = game->Get<IDailyBonusBalanceData>();
        if (!calendarAnswer.empty()) {
            game->Server().AnswerNext("GET", "/v1/game/daily-bonus", 200, calendarAnswer);
        }
        bool loaded = false;
        calendar->LoadData(*game->Get<IServerCommunicator>(), *game->Get<ILocalDataManager>(),
                           [&loaded](IGameBalanceData&) { loaded = true; });
        // Loading ends in a callback, so frames are run until it comes. The listeners are added
        // only afterwards, so the lists hold just what a test itself causes.
        ASSERT_TRUE(game->RunUntil([&] { return loaded; })) << game->LogText();
        currencies = game->Get<SignalOnActionWithCurrency>()->AddListener(
            [this](const std::shared_ptr<CurrencyInfo>& info) { reported.push_back(info->Title); });
        collections = game->Get<SignalOnDailyBonusCollected>()->AddListener(
            [this](const std::shared_ptr<DailyBonusData>& day) { collected.push_back(day->Day); });
    }

    // The calendar the server answers in place of its sample (empty: the sample).
    std::string calendarAnswer;
    // Declared before the connections: members are destroyed in reverse order, so the listeners
    // are disconnected while the game and the lists they write to still exist.
    std::unique_ptr<WholeGame> game;
    std::shared_ptr<IDailyBonusBalanceData> calendar;
    std::vector<std::string> reported;
    std::vector<int> collected;
    signals::ScopedConnection currencies;
    signals::ScopedConnection collections;
};

// Asking for day 0 collects day 1: the path, the "day" parameter, the analytics title and the
// collected signal all carry 1. The wallet grows by that day's 100 coins.
TEST_F(DailyBonusGameTest, DayZeroCollectsDayOneGrantsReportsAndMarksTheProfile) {
    ASSERT_EQ(calendar->DailyBonusDatas().size(), 3u);
    EXPECT_EQ(calendar->GetDailyBonusDataByDay(2)->Day, 2);
    // A day outside the calendar gives null, so callers have to check before using the result.
    EXPECT_EQ(calendar->GetDailyBonusDataByDay(4), nullptr);
    const std::shared_ptr<IPlayerProfile> profile = game->Get<IPlayerProfile>();
    const std::shared_ptr<IPlayerResources> wallet = game->Get<IPlayerResources>();
    EXPECT_FALSE(profile->IsDailyBonusCollectedToday());
    const int coins = wallet->SoftCurrency();

    int done = 0;
    calendar->CollectDailyBonus(0, [&done] { ++done; });
    ASSERT_TRUE(game->WaitForRequests("PUT", "/v1/quest/daily-bonus/1", 1)) << game->LogText();
    // The request reaching the server is not the end: the wallet and profile are checked only once
    // the done callback has run.
    ASSERT_TRUE(game->RunUntil([&] { return done == 1; }, 600)) << game->LogText();
    EXPECT_EQ(fd::testing::Parameter(game->RequestsTo("PUT", "/v1/quest/daily-bonus/1")[0], "day"), "1");
    EXPECT_EQ(wallet->SoftCurrency(), coins + 100);
    EXPECT_EQ(reported, std::vector<std::string>{"Day: 1"});
    EXPECT_EQ(collected, std::vector<int>{1});
    EXPECT_TRUE(profile->IsDailyBonusCollectedToday());
    EXPECT_EQ(game->Server().StoredProfile().find("\"daily_bonus_day\":1") != std::string::npos, true)
        << game->Server().StoredProfile();
}

// An answer that is no award list: logged, nothing granted or marked, the failure handed back.
TEST_F(DailyBonusGameTest, AnAnswerThatIsNoAwardListIsLoggedAndGivesTheCallerBackItsTurn) {
    // The status is 200 on purpose, so the failure can come only from the body, not from a refused
    // request.
    game->Server().AnswerNext("PUT", "/v1/quest/daily-bonus/1", 200, "{\"oops\": 1}");
    int done = 0;
    int failed = 0;
    calendar->CollectDailyBonus(
        1, [&done] { ++done; }, [&failed] { ++failed; });
    ASSERT_TRUE(game->RunUntil([&] { return failed == 1; }, 600)) << game->LogText();
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(game->Logged("The daily bonus day 1 was answered with no award list"));
    EXPECT_FALSE(game->Get<IPlayerProfile>()->IsDailyBonusCollectedToday());

    // A day the calendar lacks collects nothing.
    calendar->CollectDailyBonus(
        9, [&done] { ++done; }, [&failed] { ++failed; });
    // No frame is run before this check: for a missing day the failure callback is called before
    // CollectDailyBonus returns, taking the count from 1 to 2.
    EXPECT_EQ(failed, 2);
    EXPECT_TRUE(game->Logged("The daily bonus calendar has no day 9"));
}

// A calendar day without awards, or with only an award that cannot be read, is logged and left out;
// the other days stay.
class DailyBonusBadCalendarGameTest : public DailyBonusGameTest {
protected:
    void SetUp() override {
        // Day 1 has an empty award list, day 3 has no list at all and day 4 has only an award of
        // type 999, which cannot be read. Day 2 alone is left.
        calendarAnswer = R"([{"day": 1, "award-actions": []},
            {"day": 2, "award-actions": [{"id": 902, "action_type": 2,
                                          "params": [{"attribute_name": "value_1", "value": "40"}]}]},
            {"day": 3},
            {"day": 4, "award-actions": [{"id": 904, "action_type": 999}]}])";
        // The answer must be set before this call, since the base SetUp queues it and loads the
        // calendar at once.
        DailyBonusGameTest::SetUp();
    }
};

TEST_F(DailyBonusBadCalendarGameTest, ACalendarDayWithoutAwardsIsLoggedAndLeftOut) {
    ASSERT_EQ(calendar->DailyBonusDatas().size(), 1u) << game->LogText();
    EXPECT_EQ(calendar->DailyBonusDatas()[0]->Day, 2);
    for (const char* day : {"1", "3", "4"}) {
        EXPECT_TRUE(game->Logged(std::string("The daily bonus day ") + day + " has no awards: left out"))
            << day;
    }
}

// The daily bonus panel, opened by the test (no step of the game opens it).
class DailyBonusPanelGameTest : public DailyBonusGameTest {
protected:
    // The base SetUp goes first because it creates the game these signals are taken from.
    void SetUp() override {
        DailyBonusGameTest::SetUp();
        flights = game->Get<AddRewardItemSignal>()->AddListener([this](const AddItemSettings&) { ++flown; });
        gemDrops = game->Get<SignalOnQueltGemsDropped>()->AddListener(
            [this](int amount) { gems.push_back(amount); });
    }
    // Returns null when the panel is not active two frames after the request, which is how a test
    // sees that it refused to open.
    DailyBonusView* Open() {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(DailyBonusView), std::any());
        game->RunFrames(2);
        return Shown() ? game->Find<DailyBonusView>() : nullptr;
    }
    bool Shown() const { return game->Get<IUIManager>()->GetActiveView(typeid(DailyBonusView)) != nullptr; }
    // A calendar entry of that day whose first award is read from the award record.
    std::shared_ptr<DailyBonusData> Day(int day, const std::string& award) {
        // Builds the entry without the server, so a test can choose the days and their order. The
        // award text must be a record the serializer can read.
        auto entry = std::make_shared<DailyBonusData>();
        entry->Day = day;
        auto read = game->Get<IStringSerializer>()->DeserializeParsed<std::shared_ptr<IAwardAction>>(
            nlohmann::json::parse(award));
        entry->AwardActionDatas.push_back(std::move(read).Value());
        entry->AwardActionDatas.back()->InitServerData();
        return entry;
    }
    // Gives one text per item in the panel's order, such as "1 done" or "3 today", so one
    // comparison covers number, look and order.
    static std::vector<std::string> Looks(const DailyBonusView& view) {
        std::vector<std::string> looks;
        for (int index = 0; index < view.ItemCount(); ++index) {
            const auto state = DailyBonusView::ShownState(*view.GetItem(index));
            const char* name = !state                                       ? "none"
                               : *state == DailyBonusItemStateKind::Current ? "today"
                               : *state == DailyBonusItemStateKind::Next    ? "next"
                                                                            : "done";
            // The day number after the translated day label.
            const std::string text = DailyBonusView::DayText(*view.GetItem(index));
            // Keeps what follows the last space: "Day 12" gives "12". With no space, rfind returns
            // npos, adding 1 wraps to 0, and the whole text is kept.
            looks.push_back(text.substr(text.rfind(' ') + 1) + " " + name);
        }
        return looks;
    }

    // Fills days whose award is never collected by these tests.
    static constexpr const char* kSoft =
        R"({"id": 1, "action_type": 2, "params": [{"attribute_name": "value_1", "value": "50"}]})";
    static constexpr const char* kGems =
        R"({"id": 2, "action_type": 7, "params": [{"attribute_name": "value_1", "value": "4"}]})";

    int flown = 0;
    // Keeps the amounts rather than a count, so a test checks both how many drops there were and
    // their size.
    std::vector<int> gems;
    signals::ScopedConnection flights;
    signals::ScopedConnection gemDrops;
};

TEST_F(DailyBonusPanelGameTest, TheCollectButtonCollectsTodayFliesItsAwardAndHidesThePanel) {
    DailyBonusView* view = Open();
    ASSERT_NE(view, nullptr) << game->LogText();
    EXPECT_EQ(Looks(*view), (std::vector<std::string>{"1 today", "2 next", "3 next"}));
    EXPECT_TRUE(view->ButtonInteractable());
    EXPECT_FLOAT_EQ(view->ScrollPosition(), DailyBonusView::MaxScrollPos);

    // The click is dispatched directly and no frame runs before the next two checks, so the button
    // must go off and the award must fly within the click itself.
    view->CollectButton()->OnClick().Dispatch();
    EXPECT_FALSE(view->ButtonInteractable()) << "off until the server answers";
    EXPECT_EQ(flown, 1) << "the award flies at once";
    // The panel hides itself after the answer; the test does not close it.
    ASSERT_TRUE(game->RunUntil([&] { return !Shown(); }, 600)) << game->LogText();
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/quest/daily-bonus/1").size(), 1u);
    EXPECT_EQ(collected, std::vector<int>{1});
    EXPECT_EQ(reported, std::vector<std::string>{"Day: 1"});
    EXPECT_TRUE(gems.empty());

    // Collected today: showing it again shows nothing.
    EXPECT_EQ(Open(), nullptr);
}

// An answer without awards leaves the panel open with its button on again, so the player can try
// once more.
TEST_F(DailyBonusPanelGameTest, AnAnswerThatCollectsNothingGivesTheButtonBack) {
    game->Server().AnswerNext("PUT", "/v1/quest/daily-bonus/1", 200, "{\"oops\": 1}");
    DailyBonusView* view = Open();
    ASSERT_NE(view, nullptr);
    view->CollectButton()->OnClick().Dispatch();
    ASSERT_TRUE(game->RunUntil([&] { return view->ButtonInteractable(); }, 600)) << game->LogText();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(collected.empty());
}

// Each item shows its own day's number and look, whatever the calendar's order or gaps; the
// button is on only when the calendar has the day to collect; gems are dropped, not flown.
TEST_F(DailyBonusPanelGameTest, ShortOrUnsortedCalendarsShowEachDayByItsNumber) {
    const std::shared_ptr<IPlayerProfile> profile = game->Get<IPlayerProfile>();
    // Given out of order and without day 2, to show that items go by day number, not by place in
    // the list.
    calendar->DailyBonusDatas({Day(3, kGems), Day(1, kSoft)});

    // The profile holds the last day collected, so 2 makes day 3 today's.
    profile->DailyBonusDay(2);
    DailyBonusView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Looks(*view), (std::vector<std::string>{"1 done", "3 today"}));
    EXPECT_TRUE(view->ButtonInteractable());
    // The 500 keeps day 3 from being collected; after a collection the panel would not open again
    // below. The gems drop on the click, whatever the answer.
    game->Server().AnswerNext("PUT", "/v1/quest/daily-bonus/3", 500, "{}");
    view->CollectButton()->OnClick().Dispatch();
    EXPECT_EQ(gems, std::vector<int>{4});
    EXPECT_EQ(flown, 0);
    view->Hide();
    game->RunFrames(2);

    // With day 1 collected, day 2 is due. The calendar lacks it, so day 3 stays "next" and the
    // button is off.
    profile->DailyBonusDay(1);
    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Looks(*view), (std::vector<std::string>{"1 done", "3 next"}))
        << "no item is today's when the calendar lacks day 2";
    EXPECT_FALSE(view->ButtonInteractable());
}

TEST_F(DailyBonusPanelGameTest, ThirtyDaysScrollToTheTopUpToDay25AndToTheBottomAfter) {
    IDailyBonusBalanceData::Days days;
    for (int day = 1; day <= 30; ++day) {
        days.push_back(Day(day, kSoft));
    }
    // Replaced before the panel opens, so that it opens with thirty items instead of the sample's
    // three.
    calendar->DailyBonusDatas(std::move(days));
    DailyBonusView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ItemCount(), 30);
    for (int day = 1; day <= 30; ++day) {
        view->SetScrollPositionOnADay(day);
        // The change is a jump, not a slide: day 25 still gives 1.1, and day 26 gives -0.1.
        EXPECT_FLOAT_EQ(view->ScrollPosition(), day <= 25 ? 1.1F : -0.1F) << "day " << day;
    }
}

}  // namespace daily_bonus_game_tests
}  // namespace fd::test
