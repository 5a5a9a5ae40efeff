/*
 * Runs the whole game through a live event against the local server and checks the HUD button, the
 * popups, the event panel and the requests sent. A test takes the server's sample event or writes
 * a record with dates relative to one fixed time, starts the game with it, then moves the clock or
 * sends signals as a player would. The device clock and the popup manager are replaced by test
 * versions, so popups are kept as settings whose callbacks the tests call in place of taps. Window
 * requests, hints and freed buildings are recorded by listeners connected once the game is ready.
 */
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "camera/CameraSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/store/EventBuildingSignals.h"
#include "contracts/store/EventPopupSettings.h"
#include "contracts/store/ITheEventService.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "contracts/ui/popups/StorePopupSettings.h"
#include "core/clock/IClockEnvironment.h"
#include "core/localization/LocalizationUtils.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ShaderGlobals.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/IPlayerResources.h"
#include "store/BaseEventData.h"
#include "store/StoreSignals.h"
#include "store/liveevent/TheEventService.h"
#include "store/panels/TheEventPanelView.h"
#include "store/purchases/IIapService.h"
#include "support/FrameClock.h"
#include "support/QuietPopupManager.h"
#include "support/WholeGame.h"
#include "ui/hud/panels/HudView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/IGameService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace live_event_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

// The server's clock and the device's both begin here, so no event date depends on the real time:
// a start of 40 means 1'800'000'040.
constexpr std::int64_t kServerTime = 1'800'000'000;

// A valid seven-day event whose dates are seconds from kServerTime.
std::string EventStartingIn(std::int64_t start, std::int64_t finish, std::int64_t afterEnd,
                            int unlockLevel = 0) {
    Json days = Json::array();
    Json stages = Json::array();
    for (int day = 1; day <= 7; ++day) {
        // Json::array keeps the reward a list even though it has one item. The amount tells the
        // days apart: day 3 gives 30, under the reward ids 103 and 203.
        const Json item = Json::array({{{"type", 20}, {"id", 0}, {"amount", 10 * day}}});
        days.push_back(
            {{"common", {{"reward_id", 100 + day}, {"ui_type", 1}, {"amount", 10}, {"reward", item}}},
             {"premium", {{"reward_id", 200 + day}, {"ui_type", 2}, {"amount", 10}, {"reward", item}}}});
        // Each stage begins neither completed nor claimed. Tests that need another state parse the
        // record and edit it by index, where stage n is at n - 1.
        stages.push_back({{"is_completed", false}, {"is_claimed", false}});
    }
    return Json{{"name", "Harvest fair"},
                {"current_day", 1},
                {"unlock_level", unlockLevel},
                {"building_stage_id", 1},
                {"main_building_id", 90},
                {"start_date", kServerTime + start},
                {"finish_date", kServerTime + finish},
                {"date_after_end", kServerTime + afterEnd},
                {"show_end_only_once", false},
                {"daily_reward", days},
                {"building_stage", stages}}
        .dump();
}

// The whole game with the device's clock and the server's at kServerTime, the popups kept by the
// test.
class LiveEventGameTest : public ::testing::Test {
protected:
    // A record passed as event replaces what the server would serve, so tests that pass one leave
    // sampleEvent false. beforeStart runs when the game and its server exist but start-up has not
    // begun, which is the moment to prepare stored state that start-up may read.
    void Start(bool sampleEvent, std::string event = {}, const std::function<void()>& beforeStart = {}) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.server.event = sampleEvent;
        // The lambda captures this and reads clock when it runs, not when it is made. At this
        // point clock is still empty or belongs to an earlier game, because the new one needs the
        // engine of the game built below.
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(clock);
            context.GetInjectionBinder().Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
        };
        game = std::make_unique<WholeGame>(std::move(options));
        clock = std::make_shared<fd::testing::FrameClock>(game->Engine(), static_cast<double>(kServerTime));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        // The server gets the same time as the device clock, so both sides place the event in the
        // same phase.
        game->Server().SetServerTime(kServerTime);
        if (!event.empty()) {
            game->Server().SetEventData(std::move(event));
        }
        if (beforeStart) {
            beforeStart();
        }
        ASSERT_TRUE(game->StartUntilReady());
        // The listeners are connected after start-up and two more frames, so windows, hints and
        // free buildings signalled earlier are not counted. Popups differ: the fixture's manager
        // is already bound during start-up and keeps those shown then as well.
        game->RunFrames(2);
        Listen();
    }
    void Listen() {
        // The argument is stored beside the window's type, so a test can later cast it to the
        // settings that window was opened with.
        windows = game->Get<ShowWindowSignal>()->AddListener(
            [this](std::type_index type, const std::any& argument) { opened.emplace_back(type, argument); });
        hints = game->Get<SignalPreEventEndHintTrigger>()->AddListener([this] { ++hintCount; });
        freeBuildings = game->Get<SignalChangeFreeBuildingCount>()->AddListener(
            [this](int id, int amount) { freed.emplace_back(id, amount); });
    }
    void RunSeconds(int seconds) { game->RunServerSeconds(kServerTime, seconds); }

    std::shared_ptr<ITheEventService> Service() const { return game->Get<ITheEventService>(); }
    HudView* Hud() const { return game->Find<HudView>(); }
    // False when the button is missing, when it is inactive, and when it sits under an inactive
    // parent. The HUD itself must already exist.
    bool EventButtonShown() const {
        ui::Button* button = Hud()->TheEventButton();
        return button != nullptr && button->GetGameObject().ActiveInHierarchy();
    }
    // A marker text stands for a missing timer object or label, so a timer that is absent can be
    // told from one that is present but blank.
    std::string HudTimer() const {
        engine::GameObject* timer = Hud()->GetGameObject().FindInChildren(HudView::kTheEventTimer);
        auto* label = timer != nullptr ? timer->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : std::string("(no timer)");
    }
    // Counts the recorded requests to show a window, not the windows on screen, so a count that
    // stays at 1 also proves that nothing asked a second time.
    int OpenedCount(const std::type_info& type) const {
        int count = 0;
        for (const auto& [opened_type, argument] : opened) {
            count += opened_type == std::type_index(type) ? 1 : 0;
        }
        return count;
    }
    // Picks out the popups of one settings type in the order they were shown. The pointers are
    // shared with the popup manager, so a callback called through them belongs to the settings the
    // game passed in, not to a copy.
    template <typename Settings>
    std::vector<std::shared_ptr<Settings>> Shown() const {
        std::vector<std::shared_ptr<Settings>> found;
        for (const auto& settings : popups.shown) {
            if (auto typed = std::dynamic_pointer_cast<Settings>(settings)) {
                found.push_back(typed);
            }
        }
        return found;
    }

    std::shared_ptr<fd::testing::FrameClock> clock;
    // Bound by reference into the game's context, so it has to outlive the game. Members die in
    // reverse order: first the connections, then the game, and only after it the popup manager and
    // the clock. Keep that order when adding members.
    fd::testing::QuietPopupManager popups;
    std::unique_ptr<WholeGame> game;
    std::vector<std::pair<std::type_index, std::any>> opened;
    std::vector<std::pair<int, int>> freed;
    int hintCount = 0;
    signals::ScopedConnection windows;
    signals::ScopedConnection hints;
    signals::ScopedConnection freeBuildings;
};

TEST_F(LiveEventGameTest, WithoutAnEventThereIsNoButtonNoPopupAndNoStatusRequest) {
    Start(false);
    EXPECT_EQ(Service()->EventDataBase(), nullptr);
    EXPECT_FALSE(EventButtonShown());
    EXPECT_TRUE(Shown<PurchaseEventPopupSetting>().empty());
    // Having no event at all must stay silent; this message is for a record that arrived and was
    // refused, as in the next test.
    EXPECT_FALSE(game->Logged("The Event data is not valid"));
    EXPECT_EQ(game->RequestCount("/v1/event/status"), 0u);
}

TEST_F(LiveEventGameTest, ARecordWithAnInvalidPremiumItemIsRejected) {
    Json event = Json::parse(EventStartingIn(-100, 1000, 2000));
    // Index 4 is the fifth day, whose amount was 50. One zero among the fourteen rewards is enough
    // to drop the whole record, not just that day.
    event["daily_reward"][4]["premium"]["reward"][0]["amount"] = 0;
    Start(false, event.dump());
    EXPECT_TRUE(game->Logged("The Event data is not valid"));
    EXPECT_EQ(Service()->EventDataBase(), nullptr);
    EXPECT_FALSE(EventButtonShown());
}

// The sample event (its third day): the button and the countdown to the finish; the event
// building stands on the global map as its own model; a sync at level 4 completes stage 4 and
// opens the panel on its timeline; a level without a stage is logged and changes nothing.
TEST_F(LiveEventGameTest, TheSampleEventRunsAndAStageIsCompletedByTheBuildingsLevel) {
    Start(true);
    const std::shared_ptr<BaseEventData> data = Service()->EventDataBase();
    ASSERT_NE(data, nullptr) << game->LogText();
    EXPECT_EQ(data->CurrentEventDay, 3);
    EXPECT_TRUE(Service()->MainStateOfEvent());
    EXPECT_TRUE(EventButtonShown());
    EXPECT_NE(HudTimer(), "(no timer)");
    EXPECT_FALSE(HudTimer().empty());

    const auto building =
        game->Get<IGameManager>()->FindMapObjectByType<IEventBuilding>(MapObjectintTypes::EventBuilding);
    ASSERT_NE(building, nullptr) << "the event building is not on the map";
    EXPECT_EQ(building->ObjectTypeID().Value(), 90);
    EXPECT_NE(Service()->GetEventBuildingView(), nullptr);

    auto* synced = game->Get<MapBuildingSyncSignal>().get();
    // The signal carries only the building, so the new level has to be set before the dispatch.
    // Stage n is at index n - 1, which is why level 4 completes index 3.
    building->Level(4);
    synced->Dispatch(building);
    EXPECT_TRUE((*data->BuildingStages)[3].IsCompleted);
    // The panel is asked for within the dispatch, before any frame runs. The frames that follow
    // give the view time to appear.
    EXPECT_EQ(OpenedCount(typeid(ITheEventPanelView)), 1);
    game->RunFrames(10);
    auto* panel = game->Find<TheEventPanelView>();
    ASSERT_NE(panel, nullptr) << game->LogText();
    EXPECT_TRUE(panel->TimelineShown()) << "opened on its timeline";
    EXPECT_FALSE(Service()->OpenTimelineTab()) << "the panel took the request";
    // Stages 1 to 4 completed in a row, of the template's seven items.
    EXPECT_FLOAT_EQ(panel->TimelineScroll(), 4.0f / 7.0f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(TheEventPanelView::kScrollPositionGlobal), 4.0f / 7.0f)
        << "the timeline's scroll reaches the shaders";

    // The levels just outside the stages 1 to 7; taken as stages they would be the indexes -1 and
    // 7. The open count staying at 1 shows that neither asked for the panel again.
    for (const int level : {0, 8}) {
        building->Level(level);
        synced->Dispatch(building);
    }
    EXPECT_TRUE(game->Logged("The event building's level 0 has no building stage"));
    EXPECT_TRUE(game->Logged("The event building's level 8 has no building stage"));
    EXPECT_FALSE(Service()->OpenTimelineTab());
    EXPECT_EQ(OpenedCount(typeid(ITheEventPanelView)), 1);
}

// Claimed rewards: coins granted, energy left out, a building made free, one reward box of the
// record's gift box.
TEST_F(LiveEventGameTest, AClaimedRewardGrantsItsKindsAndShowsOneRewardBox) {
    Start(true);
    const std::shared_ptr<IPlayerResources> wallet = game->Get<IPlayerResources>();
    const int coins = wallet->SoftCurrency();
    // Four kinds in one claim, among them one the event does not know: 150 coins go to the wallet,
    // building 22 is announced as free once, and kind 999 is only logged. The 2 is the gift box
    // the single popup must carry.
    Service()->AddReward(
        {WorthData(WorthType::Soft, 0, 150), WorthData(WorthType::Energy, 0, 5),
         WorthData(WorthType::Building, 22, 1), WorthData(static_cast<WorthType>(999), 0, 1)},
        2);
    EXPECT_EQ(wallet->SoftCurrency(), coins + 150);
    EXPECT_EQ(freed, (std::vector<std::pair<int, int>>{{22, 1}}));
    EXPECT_TRUE(game->Logged("The Event reward of kind 999 is not one the event grants"));
    const auto boxes = Shown<RewardBoxPopupSettings>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GiftBoxType, 2);
    EXPECT_EQ(boxes[0]->Source, RewardSource::Event);
}

// The phases on the test clock: the countdown to the start, the hint at the start, the countdown
// to the finish; at the finish the status names the final product (day 7: 100007), which the
// store registers, and its popup shows; at the after-end date the button goes.
TEST_F(LiveEventGameTest, ThePhasesFollowTheClockAndTheFinishRegistersTheFinalProduct) {
    // Start, finish and after-end lie at 40, 80 and 120 s. The steps below add up to 45, 85 and
    // 130 s, so each one stops just inside the next phase.
    Start(false, EventStartingIn(40, 80, 120));
    ASSERT_NE(Service()->EventDataBase(), nullptr) << game->LogText();
    EXPECT_FALSE(Service()->MainStateOfEvent());
    EXPECT_TRUE(EventButtonShown());
    const std::string beforeStart = HudTimer();
    EXPECT_FALSE(beforeStart.empty());
    EXPECT_EQ(hintCount, 0);

    RunSeconds(45);
    EXPECT_EQ(hintCount, 1);
    EXPECT_TRUE(Service()->MainStateOfEvent());
    // The start alone must not ask for the status; the request belongs to the finish.
    EXPECT_EQ(game->RequestCount("/v1/event/status"), 0u);

    RunSeconds(40);
    ASSERT_TRUE(game->WaitForRequests("GET", "/v1/event/status", 1)) << game->LogText();
    game->RunFrames(10);
    bool registered = false;
    for (const auto& product : game->Get<IIapService>()->AllProducts()) {
        // Both ids have to match on the same product, so they are tested together; two products
        // that each match one of them would not count.
        registered = registered || (product->ProductId() == 100007 &&
                                    product->ProductStoreId() == "farrowdale.event.final");
    }
    EXPECT_TRUE(registered) << "the final product is not in the store's list";
    ASSERT_EQ(Shown<PurchaseEventPopupSetting>().size(), 1u);
    EXPECT_TRUE(EventButtonShown());

    RunSeconds(45);
    EXPECT_FALSE(EventButtonShown());
    // Still one request after the third phase: the after-end date hides the button without asking
    // for the status again.
    EXPECT_EQ(game->RequestCount("/v1/event/status"), 1u);
}

// A player below the event's level after its start: the popup shows the level counted from 1 and
// no countdown; at the finish the button goes and no status is asked.
TEST_F(LiveEventGameTest, APlayerBelowTheLevelSeesItAndTheFinishHidesTheButton) {
    // The event started 10 s ago, finishes in 20 s and needs level 40, which is counted from 0;
    // the popup therefore shows 41.
    Start(false, EventStartingIn(-10, 20, 60, 40));
    ASSERT_NE(Service()->EventDataBase(), nullptr) << game->LogText();
    game->Get<SignalOpenTheEventPanel>()->Dispatch();
    const auto shown = Shown<PreEventPopupSettings>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->LowLevel);
    EXPECT_EQ(shown[0]->UnlockLevel, 41);
    EXPECT_TRUE(shown[0]->DisableTimer);

    // 25 s is past the finish at 20 but before the after-end at 60, so it is the finish that hides
    // the button here. A player who has the level keeps it until the after-end date, as the test
    // above shows.
    RunSeconds(25);
    EXPECT_FALSE(EventButtonShown());
    EXPECT_EQ(game->RequestCount("/v1/event/status"), 0u);
}

// The final product bought through the store stand-in: POST "/v1/event/buy"; another purchase's
// outcome changes nothing; the shop opens on Town, Special only after both the catalogue reload
// and the popup's disappear animation.
TEST_F(LiveEventGameTest, BuyingTheFinalProductReloadsTheCatalogueAndOpensTheShopAfterBoth) {
    // The event finished 100 s before the game starts, so the status request comes without moving
    // the clock.
    Start(false, EventStartingIn(-200, -100, 600));
    ASSERT_TRUE(game->WaitForRequests("GET", "/v1/event/status", 1)) << game->LogText();
    game->RunFrames(10);
    const auto purchase = Shown<PurchaseEventPopupSetting>();
    ASSERT_EQ(purchase.size(), 1u);
    std::vector<bool> outcomes;
    // The test's recorder takes the place of the popup's own callback, so outcomes holds exactly
    // what the popup would have been told.
    purchase[0]->OnPurchase = [&outcomes](bool success) { outcomes.push_back(success); };

    // Another product's outcome is not the final product's.
    game->Get<PurchaseFinishedSignal>()->Dispatch(
        std::make_shared<StoreProductEvent>("other", StoreProductType::Consumable, 5), true);
    EXPECT_TRUE(outcomes.empty());

    // Read before the purchase, because the count covers the whole run; only a request beyond this
    // number is the reload.
    const std::size_t catalogueLoads = game->RequestCount("/v1/game/building");
    purchase[0]->OnBuyEventBuilding();
    ASSERT_TRUE(game->WaitForRequests("POST", "/v1/event/buy", 1)) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return !outcomes.empty(); }, 600)) << game->LogText();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_FALSE(EventButtonShown());
    ASSERT_TRUE(game->WaitForRequests("GET", "/v1/game/building", catalogueLoads + 1)) << game->LogText();
    // The catalogue request has been seen and has had time to be answered, so the missing
    // disappear animation is what still keeps the shop closed.
    game->RunFrames(20);
    EXPECT_EQ(OpenedCount(typeid(IBuildingsShopPanelView)), 0) << "the popup has not disappeared yet";

    purchase[0]->OnDisappearAnimationEnds();
    // With the other condition already met, the shop is asked for within the callback, without
    // another frame.
    ASSERT_EQ(OpenedCount(typeid(IBuildingsShopPanelView)), 1);
    for (const auto& [type, argument] : opened) {
        if (type == std::type_index(typeid(IBuildingsShopPanelView))) {
            // any_cast on a pointer gives null for another type instead of throwing, so a wrong
            // argument fails the assertion below.
            const auto* shop = std::any_cast<BuildingShopData>(&argument);
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->BusinessSector, BusinessSectorsTypes::Town);
            EXPECT_EQ(shop->Category, BuildingsCategories::Special);
        }
    }
}

// Daily rewards and stages of different lengths: the shorter counts, logged.
TEST_F(LiveEventGameTest, ListsOfDifferentLengthsCountToTheShorter) {
    Json event = Json::parse(EventStartingIn(-100, 1000, 2000));
    // After the first erase the last stage moves down to index 5, so erasing the same index twice
    // removes stages 6 and 7 and leaves 5.
    event["building_stage"].erase(5);
    event["building_stage"].erase(5);
    Start(false, event.dump());
    const std::shared_ptr<BaseEventData> data = Service()->EventDataBase();
    ASSERT_NE(data, nullptr) << game->LogText();
    EXPECT_EQ(data->DailyRewards->size(), 5u);
    EXPECT_EQ(data->BuildingStages->size(), 5u);
    EXPECT_TRUE(game->Logged("The Event has 7 daily rewards and 5 building stages: the first 5 days count"));
}

// The purchase popup asked for (the HUD button after the finish) before the status has answered
// waits for the answer and is shown once, with the final product's price.
TEST_F(LiveEventGameTest, APurchasePopupAskedForBeforeTheStatusWaitsForIt) {
    Json event = Json::parse(EventStartingIn(-200, -100, 600));
    game = nullptr;
    // Builds the game with the same bindings as Start but does not connect the listeners, so only
    // popups are recorded in this test.
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.rebind = [this](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(clock);
        context.GetInjectionBinder().Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
    };
    game = std::make_unique<WholeGame>(std::move(options));
    clock = std::make_shared<fd::testing::FrameClock>(game->Engine(), static_cast<double>(kServerTime));
    ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
    game->Server().SetServerTime(kServerTime);
    game->Server().SetEventData(event.dump());
    // Set before start-up because the event is already over and the status is asked for without
    // any clock step. Set later, the answer could arrive before the popup is asked for.
    game->Server().HoldNext("/v1/event/status");
    ASSERT_TRUE(game->StartUntilReady());
    // One held request means the status call has reached the server and waits there, so the signal
    // below is sent while the answer is still open.
    ASSERT_TRUE(game->RunUntil([this] { return game->Server().HeldCount() == 1; }, 600)) << game->LogText();
    game->Get<SignalOpenTheEventPanel>()->Dispatch();
    game->RunFrames(5);
    EXPECT_TRUE(Shown<PurchaseEventPopupSetting>().empty());
    game->Server().ReleaseHeld();
    ASSERT_TRUE(game->RunUntil([this] { return !Shown<PurchaseEventPopupSetting>().empty(); }, 600))
        << game->LogText();
    game->RunFrames(10);
    // There are two reasons to show this popup, the finish itself and the request made by the
    // signal; once the answer comes they must still give one popup.
    const auto shown = Shown<PurchaseEventPopupSetting>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->Price, 4.99f);
    EXPECT_EQ(game->RequestCount("/v1/event/status"), 1u);
}

// The panel's progress bar by the current day; a day past the table keeps its last value.
TEST_F(LiveEventGameTest, TheDailyProgressBarFollowsTheDayAndStaysAtItsLastValue) {
    for (const auto& [day, value] : {std::pair{4, 0.54f}, std::pair{9, 1.0f}}) {
        SCOPED_TRACE(day);
        Json event = Json::parse(EventStartingIn(-100, 1000, 2000));
        event["current_day"] = day;
        // These connections belong to signals of the game about to be destroyed, so they are cut
        // before it goes. Start connects them again to the new game.
        windows.Disconnect();
        hints.Disconnect();
        freeBuildings.Disconnect();
        // Cleared before Start, which would otherwise build the second game while the first one
        // was still alive.
        game = nullptr;
        Start(false, event.dump());
        Service()->OpenEventPanel();
        game->RunFrames(10);
        auto* panel = game->Find<TheEventPanelView>();
        ASSERT_NE(panel, nullptr) << game->LogText();
        EXPECT_FLOAT_EQ(panel->Progress(), value);
    }
}

// The panel's bricks follow every change; the season pass is sold through the store's own pass
// offer, and only that product's successful outcome unlocks the premium row of the days reached.
TEST_F(LiveEventGameTest, ThePanelFollowsTheBricksAndSellsTheSeasonPass) {
    Start(true);
    // On a profile that already had the pass, the locks and the unlocking below would prove
    // nothing.
    ASSERT_FALSE(game->Get<IPlayerProfile>()->IsPremiumUser());
    Service()->OpenEventPanel();
    game->RunFrames(10);
    auto* panel = game->Find<TheEventPanelView>();
    ASSERT_NE(panel, nullptr) << game->LogText();
    const std::shared_ptr<IPlayerResources> wallet = game->Get<IPlayerResources>();
    EXPECT_EQ(panel->Text("Bricks"), std::to_string(wallet->BrickCurrency()));
    wallet->AddBrickCurrency(7);
    // No frame runs between the change and this check, so the label has to be updated by the
    // change itself.
    EXPECT_EQ(panel->Text("Bricks"), std::to_string(wallet->BrickCurrency()));

    // The pointer is kept because the last checks look at the same button again and expect it to
    // be hidden after the purchase.
    engine::GameObject* buy = panel->Part(TheEventPanelView::kBuyQueltPassButton);
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->ActiveSelf());
    EXPECT_EQ(panel->Text(TheEventPanelView::kQueltPassLabel),
              "UICommon/EVENTS_PANEL_QUELTPASS_BEFORE_PURCHASE");
    EXPECT_TRUE(panel->Mark("Premium1", "Lock"));
    EXPECT_FALSE(panel->Mark("Premium1", "Glow"));

    panel->Button(TheEventPanelView::kBuyQueltPassButton)->OnClick().Dispatch();
    const auto pass = Shown<QueltPassPopupSettings>();
    ASSERT_EQ(pass.size(), 1u);
    ASSERT_NE(pass[0]->Offer, nullptr);
    // The popup has to carry the store's own pass offer; buying it is what later makes the profile
    // premium.
    EXPECT_EQ(pass[0]->Offer->Id, 205);
    EXPECT_TRUE(pass[0]->EnableBackground);

    // Another product's success is not the pass's.
    game->Get<PurchaseFinishedSignal>()->Dispatch(
        std::make_shared<StoreProductEvent>("other", StoreProductType::Consumable, 5), true);
    EXPECT_TRUE(panel->Mark("Premium1", "Lock"));

    // The callback has to be set before it is called on the next line.
    ASSERT_TRUE(pass[0]->OnBuy);
    pass[0]->OnBuy();
    // The purchase takes several frames to finish, so the lock is polled, for up to 600 frames,
    // rather than read at once.
    ASSERT_TRUE(game->RunUntil([&] { return !panel->Mark("Premium1", "Lock"); }, 600)) << game->LogText();
    EXPECT_TRUE(game->Get<IPlayerProfile>()->IsPremiumUser()) << "the offer's reward is the pass";
    // The sample event is on its third day, so the pass opens premium rewards 1 to 3, while reward
    // 4 stays locked although the pass is now owned.
    for (int day = 1; day <= 3; ++day) {
        EXPECT_FALSE(panel->Mark(TheEventPanelView::RewardName(day, true), "Lock")) << "day " << day;
    }
    EXPECT_TRUE(panel->Mark("Premium4", "Lock")) << "a day not reached stays locked";
    EXPECT_TRUE(panel->Mark("Premium1", "Glow")) << "the earliest unclaimed premium reward";
    EXPECT_FALSE(buy->ActiveSelf());
    EXPECT_EQ(panel->Text(TheEventPanelView::kQueltPassLabel), "UICommon/EVENTS_PANEL_QUELTPASS_PURCHASED");
}

// A stage not completed yet: its go-to button closes the panel, flies the camera to the event
// building and taps it (not ready: the next-day flow).
TEST_F(LiveEventGameTest, TheGoToButtonFocusesTheCameraOnTheEventBuildingAndTapsIt) {
    // No stage is completed in this record, so stage 1 shows its go-to button and not a claim
    // button.
    Start(false, EventStartingIn(-100, 1000, 2000));
    std::vector<Vector3F> flights;
    signals::ScopedConnection flying = game->Get<SignalOnAutoSwipeCamera>()->AddListener(
        [&flights](Vector3F position, CameraSwipeMode, CameraDuration, bool) {
            flights.push_back(position);
        });
    // The building's tap ends in one of two signals, depending on its state. Counting both lets
    // the test check that the tap ran exactly once without fixing which of the two it was.
    int cannotUpgrade = 0;
    int unclaimed = 0;
    signals::ScopedConnection notReady =
        game->Get<SignalClickOnTheEventBuildingWhenCannotUpgrade>()->AddListener(
            [&cannotUpgrade] { ++cannotUpgrade; });
    signals::ScopedConnection ready =
        game->Get<SignalCheckUnclaimedStageRewards>()->AddListener([&unclaimed] { ++unclaimed; });
    // The request for the timeline comes first, because the panel takes it as it opens; made
    // afterwards, it would miss this opening.
    Service()->OpenTimelineTab(true);
    Service()->OpenEventPanel();
    game->RunFrames(10);
    auto* panel = game->Find<TheEventPanelView>();
    ASSERT_NE(panel, nullptr) << game->LogText();
    ASSERT_TRUE(panel->Mark(TheEventPanelView::StageName(1), "GoToButton"));
    const MapObjectView* building = Service()->GetEventBuildingView();
    ASSERT_NE(building, nullptr);

    panel->Part(TheEventPanelView::StageName(1))
        ->FindChild("GoToButton")
        ->GetComponent<ui::Button>()
        ->OnClick()
        .Dispatch();
    game->RunFrames(2);
    EXPECT_EQ(game->Get<IUIManager>()->GetActiveView(typeid(ITheEventPanelView)), nullptr);
    const auto camera = game->Get<IGameCamera>();
    // The expected point comes from the building's view through the game's own camera. Only X and
    // Z are compared, so the height of the flight is left open.
    const Vector3F target = camera->Map2WorldPosition(camera->GetMapObjectPosition(*building));
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_NEAR(flights[0].X, target.X, 1e-3);
    EXPECT_NEAR(flights[0].Z, target.Z, 1e-3);
    EXPECT_EQ(cannotUpgrade + unclaimed, 1) << "the building's tap flow ran once";
}

// Disposed, the service stops hearing the building's tap and the HUD's start, and any other
// listener of those signals still hears them.
TEST_F(LiveEventGameTest, DisposeRemovesOnlyTheServicesOwnListeners) {
    Start(true);
    // The request is put down before the service is disposed, so finding it still down at the end
    // shows that neither signal made the service ask for the timeline.
    Service()->OpenTimelineTab(false);
    // Dispose is reached through another interface of the same object; the cast gives null if the
    // service's class does not implement it.
    auto* service = dynamic_cast<IGameService*>(Service().get());
    ASSERT_NE(service, nullptr);
    int othersHeard = 0;
    signals::ScopedConnection tap =
        game->Get<SignalCheckUnclaimedStageRewards>()->AddListener([&othersHeard] { ++othersHeard; });
    signals::ScopedConnection hud =
        game->Get<SignalHudIsInitialized>()->AddListener([&othersHeard] { ++othersHeard; });
    service->Dispose();
    game->Get<SignalCheckUnclaimedStageRewards>()->Dispatch();
    game->Get<SignalHudIsInitialized>()->Dispatch();
    game->RunFrames(5);
    // One call from each signal: removing the service's listeners must not clear the signals for
    // others.
    EXPECT_EQ(othersHeard, 2);
    EXPECT_EQ(OpenedCount(typeid(ITheEventPanelView)), 0) << "the disposed service opened the panel";
    EXPECT_FALSE(Service()->OpenTimelineTab());
}

// An event kept to show its purchase popup once: the first finish shows it and keeps the key;
// with the key kept, the finish shows none.
TEST_F(LiveEventGameTest, TheOnceOnlyPurchasePopupKeepsItsKeyInThePreferences) {
    for (const bool alreadyShown : {false, true}) {
        SCOPED_TRACE(alreadyShown);
        Json event = Json::parse(EventStartingIn(-200, -100, 600));
        event["show_end_only_once"] = true;
        windows.Disconnect();
        hints.Disconnect();
        freeBuildings.Disconnect();
        // The popup manager belongs to the fixture and outlives each game. Without this the second
        // pass would find the first pass's popup where it expects none.
        popups.shown.clear();
        game = nullptr;
        Start(false, event.dump(), [alreadyShown] {
            // Preferences are reached through static calls, not through the game, so both passes
            // begin by deleting the key. The first then runs without it, and the second sets it as
            // an earlier showing would have left it.
            engine::PlayerPrefs::DeleteKey("purchase_popup_shown");
            if (alreadyShown) {
                engine::PlayerPrefs::SetInt("purchase_popup_shown", 1);
            }
        });
        ASSERT_TRUE(game->WaitForRequests("GET", "/v1/event/status", 1)) << game->LogText();
        game->RunFrames(10);
        EXPECT_EQ(Shown<PurchaseEventPopupSetting>().size(), alreadyShown ? 0u : 1u);
        // In the first pass this proves that showing the popup wrote the key; in the second, that
        // the key was not removed.
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("purchase_popup_shown"));
    }
}

// An event of nine days in a panel of seven: logged, the seven shown, the later days left out.
TEST_F(LiveEventGameTest, MoreEventDaysThanThePanelHasAreLeftOut) {
    Json event = Json::parse(EventStartingIn(-100, 1000, 2000));
    // Both lists grow from 7 to 9 with copies of their first entry. They stay equal in length, so
    // the rule that the shorter list counts does not apply and only the panel's size limits the
    // days.
    for (int day = 8; day <= 9; ++day) {
        event["daily_reward"].push_back(event["daily_reward"][0]);
        event["building_stage"].push_back(event["building_stage"][0]);
    }
    event["current_day"] = 9;
    Start(false, event.dump());
    ASSERT_NE(Service()->EventDataBase(), nullptr) << game->LogText();
    Service()->OpenEventPanel();
    game->RunFrames(10);
    auto* panel = game->Find<TheEventPanelView>();
    ASSERT_NE(panel, nullptr) << game->LogText();
    EXPECT_TRUE(game->Logged("The Event has 9 days, the panel 7: the later days are left out"));
    // With day 9 reached, even the last reward the panel can show is unlocked, while the glow
    // stays on the first, the earliest still unclaimed.
    EXPECT_FALSE(panel->Mark("Common7", "Lock"));
    EXPECT_TRUE(panel->Mark("Common1", "Glow"));
    EXPECT_FLOAT_EQ(panel->Progress(), 1.0f);
}

// The last stage: one claim however often it is tapped before the answer, then "/v1/event/finalise",
// and 3.5 s later the congratulation popup with its message, the panel closed; its claim hides the
// HUD button and reloads the catalogue.
TEST_F(LiveEventGameTest, TheLastStagesClaimFinalisesTheEventAndCongratulates) {
    // A start six whole days and 100 s ago puts the current time in the seventh day, matching
    // current_day. The finish is still a day ahead, so the event is running.
    Json event = Json::parse(EventStartingIn(-6 * 86400 - 100, 86400, 2 * 86400));
    event["current_day"] = 7;
    // Each stage is completed and the first six are claimed, which leaves stage 7, at index 6, as
    // the only one to claim.
    for (int stage = 0; stage < 7; ++stage) {
        event["building_stage"][stage] = {{"is_completed", true}, {"is_claimed", stage < 6}};
    }
    Start(false, event.dump());
    game->Server().SetEventData(event.dump());
    Service()->OpenTimelineTab(true);
    Service()->OpenEventPanel();
    game->RunFrames(10);
    auto* panel = game->Find<TheEventPanelView>();
    ASSERT_NE(panel, nullptr) << game->LogText();
    EXPECT_TRUE(panel->TimelineShown());
    // Seven completed stages of seven put the scroll at its end: 7 / 7 = 1.
    EXPECT_FLOAT_EQ(panel->TimelineScroll(), 1.0f);
    ASSERT_TRUE(panel->Mark("Stage7", "ClaimButton"));
    engine::GameObject* claim = panel->Part("Stage7")->FindChild("ClaimButton");
    ASSERT_TRUE(game->Press(*claim));
    ASSERT_TRUE(game->Press(*claim)) << "the second tap before the answer";
    ASSERT_TRUE(game->WaitForRequests("GET", "/v1/event/reward/claim-stage/7", 1)) << game->LogText();
    ASSERT_TRUE(game->WaitForRequests("GET", "/v1/event/finalise", 1)) << game->LogText();
    // Counted after the finalise request has arrived, so a claim sent by the second tap would have
    // had time to show.
    EXPECT_EQ(game->RequestCount("/v1/event/reward/claim-stage/7"), 1u);
    game->RunFrames(60);
    EXPECT_TRUE(Shown<CongratsEventFinishSetting>().empty()) << "before the 3.5 s";
    // At 60 frames a second 3.5 s is 210 frames. The 60 frames before this stop well short of it,
    // and these 200 bring the total to 260, about 4.3 s.
    game->RunFrames(200);
    const auto congrats = Shown<CongratsEventFinishSetting>();
    ASSERT_EQ(congrats.size(), 1u);
    EXPECT_EQ(
        congrats[0]->Message,
        LocalizationUtils::LocalizeUI(*game->Get<localization::TranslationTable>(), "EVENTS_CONGRATS_BODY"));
    game->RunFrames(60);
    EXPECT_EQ(game->Get<IUIManager>()->GetActiveView(typeid(ITheEventPanelView)), nullptr)
        << "the panel closed";
    // Read before the claim, as in the purchase test, so that only a later catalogue request can
    // satisfy the wait below.
    const std::size_t catalogueLoads = game->RequestCount("/v1/game/building");
    congrats[0]->OnClaim();
    // The button has to be hidden as soon as the claim returns, since no frame runs in between;
    // only the catalogue request is waited for.
    EXPECT_FALSE(EventButtonShown());
    ASSERT_TRUE(game->WaitForRequests("GET", "/v1/game/building", catalogueLoads + 1)) << game->LogText();
}

}  // namespace live_event_game_tests
}  // namespace fd::test
