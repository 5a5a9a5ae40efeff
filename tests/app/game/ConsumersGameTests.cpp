#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/consumers/DwellingHouseMapObject.h"
#include "city/mapobjects/consumers/PlatformMapObject.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimer.h"
#include "localserver/LocalServer.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/QueltAnalyticsStub.h"
#include "support/RewardButtonTap.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/FlyDestinationType.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace consumers_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

// The sample Town's consumers (see the local server's data README).
constexpr int kVilla = 150;       // type 60 at level 1, requires one well
constexpr int kWell = 155;        // type 61 at level 1
constexpr int kOtherVilla = 157;  // type 60 at level 1 too
constexpr int kTerrace = 158;     // a platform: slot 1 a hut, slot 2 (its parent is 1) a well
constexpr int kHut = 159;
constexpr int kCottage = 156;  // type 62 at level 1, with a reward timer of 300 s (pool entry 910)
constexpr int kRewardSeconds = 300;
constexpr int kUpgradeSeconds = 60;
constexpr std::int64_t kServerTime = 1'700'000'000;

// The deliveries the analytics facade heard, one line each.
class DeliveryAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void UseBuildingItem(const std::string& targetId, const std::string& targetLevel,
                         const std::string& sourceId, const std::string& sourceLevel) override {
        heard.push_back("use " + targetId + " " + targetLevel + " " + sourceId + " " + sourceLevel);
    }
    void PlatformIsCompleted(const std::string& id) override { heard.push_back("platform " + id); }

    std::vector<std::string> heard;
};

class ConsumersGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
            context.GetInjectionBinder().Bind<IQueltAnalytics>().ToValue(analytics);
        };
        if (editOptions) {
            editOptions(options);
        }
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(120);
        town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
    }

    template <typename T>
    std::shared_ptr<T> Placed(int mapId) const {
        return std::dynamic_pointer_cast<T>(town->GetMapObjectById(Id_IMapObject(mapId)));
    }
    Json Stored(int mapId) {
        const Json map = Json::parse(game->Server().StoredMap(1));
        for (const Json& building : map["map_buildings"]) {
            if (building.value("building_map_id", 0) == mapId) {
                return building;
            }
        }
        return nullptr;
    }
    std::vector<localserver::RecordedRequest> Uses(const std::string& targetType) const {
        std::vector<localserver::RecordedRequest> found;
        for (const localserver::RecordedRequest& request : game->Requests()) {
            bool use = false;
            bool type = false;
            for (const auto& [key, value] : request.parameters) {
                use = use || (key == "action" && value == "use");
                type = type || (key == "target_type" && value == targetType);
            }
            if (request.method == "PUT" && use && type) {
                found.push_back(request);
            }
        }
        return found;
    }
    static std::string Parameter(const localserver::RecordedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.parameters) {
            if (key == name) {
                return value;
            }
        }
        return {};
    }
    // The villa's well delivered as a drop delivers it: its upgrade timer runs.
    void StartTheVillasUpgrade(std::shared_ptr<DwellingHouseMapObject>& villa, MapObjectView*& view) {
        villa = Placed<DwellingHouseMapObject>(kVilla);
        const auto well = town->GetMapObjectById(Id_IMapObject(kWell));
        ASSERT_NE(villa, nullptr) << game->LogText();
        ASSERT_NE(well, nullptr);
        villa->AddRequiredMapObject(well);
        town->RemoveMapObject(well);
        ASSERT_TRUE(villa->IsConstructionInProgress()) << game->LogText();
        view = game->Get<IGameManager>()->GetMapObjectView(villa);
        ASSERT_NE(view, nullptr);
    }
    void RunServerSeconds(int seconds) {
        for (int second = 1; second <= seconds; ++second) {
            game->Server().SetServerTime(kServerTime + second);
            game->RunFrames(60);
        }
    }

    // Changes the game's options before it starts (a test's own server data).
    std::function<void(WholeGame::Options&)> editOptions;
    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::shared_ptr<DeliveryAnalytics> analytics = std::make_shared<DeliveryAnalytics>();
    ICityMap* town = nullptr;
};

// The villa's last required building, delivered as a drop delivers it, sends one use request
// naming the well's map id and starts the free upgrade timer that needs no worker; once it has run
// out, Unlock puts the level-2 villa on the same cell with the same map id, with its energy. The
// other villa of the same type and level still needs its own well.
TEST_F(ConsumersGameTest, AVillaTakesItsWellRunsItsTimerAndOpensIntoItsNextLevel) {
    const auto villa = Placed<DwellingHouseMapObject>(kVilla);
    const auto well = town->GetMapObjectById(Id_IMapObject(kWell));
    ASSERT_NE(villa, nullptr) << game->LogText();
    ASSERT_NE(well, nullptr);
    const Vector2F cell = villa->MapPosition();
    ASSERT_TRUE(villa->Requires(*well));
    ASSERT_FALSE(villa->IsFulfilled());

    villa->AddRequiredMapObject(well);
    town->RemoveMapObject(well);
    EXPECT_TRUE(villa->IsFulfilled());
    ASSERT_TRUE(game->RunUntil([&] {
        const auto uses = Uses("2");
        return !uses.empty() && uses.back().status != 0;
    })) << game->LogText();
    const auto uses = Uses("2");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].path, "/v1/user/building/" + std::to_string(kWell));
    EXPECT_EQ(Parameter(uses[0], "target_id"), std::to_string(kVilla));
    EXPECT_EQ(uses[0].status, 200);
    EXPECT_TRUE(Stored(kWell).is_null()) << "the server took the well off the Town";
    EXPECT_EQ(Stored(kVilla)["requirements"][0].value("status", 0), 1);
    EXPECT_TRUE(villa->IsConstructionInProgress()) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return !analytics->heard.empty(); })) << game->LogText();
    EXPECT_EQ(analytics->heard, std::vector<std::string>{"use 60 1 61 1"}) << "the villa and its well";

    const auto other = Placed<DwellingHouseMapObject>(kOtherVilla);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->IsFulfilled()) << "each villa needs its own well";

    const int energy = game->Get<IPlayerResources>()->EnergyCurrency();
    std::vector<std::string> flown;
    const signals::ScopedConnection flying =
        game->Get<AddRewardItemSignal>()->AddListener([&flown](const AddItemSettings& item) {
            if (item.Target() == FlyDestinationType::Citizens ||
                item.Target() == FlyDestinationType::Energy) {
                flown.push_back((item.Target() == FlyDestinationType::Citizens ? "citizens " : "energy ") +
                                item.AmountText);
            }
        });
    RunServerSeconds(kUpgradeSeconds + 2);
    ASSERT_TRUE(game->RunUntil([&] { return villa->ReadyToPickUp(); })) << game->LogText();
    villa->Unlock();
    ASSERT_TRUE(game->RunUntil([&] {
        const auto now = Placed<DwellingHouseMapObject>(kVilla);
        return now != nullptr && now != villa && now->Level() == 2;
    })) << game->LogText();
    const auto opened = Placed<DwellingHouseMapObject>(kVilla);
    EXPECT_EQ(opened->MapPosition(), cell);
    EXPECT_EQ(opened->MaxPopulation(), 4);
    EXPECT_EQ(game->Get<IPlayerResources>()->EnergyCurrency(), energy + 5);
    EXPECT_EQ(flown, (std::vector<std::string>{"citizens 2", "energy 5"}))
        << "from the new level's view: the population it adds over level 1, its energy";
    EXPECT_TRUE(villa->IsRemovedBuilding());
    EXPECT_EQ(town->GetMapObject(cell), opened);
}

// The terrace's second slot waits for its first: the well is refused until a hut fills slot 1.
// Each filled slot takes its building off every cell of the grid into the platform and counts its
// population; the completing drop starts the platform's timed reward.
TEST_F(ConsumersGameTest, ATerraceFillsItsSlotsInOrderAndCompletesIntoItsReward) {
    const auto terrace = Placed<PlatformMapObject>(kTerrace);
    const auto hut = town->GetMapObjectById(Id_IMapObject(kHut));
    const auto well = town->GetMapObjectById(Id_IMapObject(kWell));
    ASSERT_NE(terrace, nullptr) << game->LogText();
    ASSERT_NE(hut, nullptr);
    ASSERT_NE(well, nullptr);
    EXPECT_FALSE(terrace->Requires(*well));
    EXPECT_TRUE(terrace->IsRequirementHaveLockedParent(*well));
    terrace->AddRequiredMapObject(well);
    EXPECT_TRUE(game->Logged("No Available Requirement Slot"));
    EXPECT_TRUE(Uses("4").empty());

    std::vector<std::pair<IPlatformMapObject*, IMapObject*>> dropped;
    signals::ScopedConnection droppedListener = game->Get<SignalOnPlatformDropped>()->AddListener(
        [&dropped](IPlatformMapObject* platform, IMapObject* building) {
            dropped.emplace_back(platform, building);
        });
    // Each building taken into a slot is told to the game (the platform conditions listen).
    std::vector<IMapObject*> taken;
    signals::ScopedConnection takenListener = game->Get<SignalAddRequirementToPlatform>()->AddListener(
        [&taken](const std::shared_ptr<IMapObject>& building) { taken.push_back(building.get()); });
    const Vector2F hutCell = hut->MapPosition();
    terrace->AddRequiredMapObject(hut);
    EXPECT_EQ(town->GetMapObject(hutCell), nullptr) << "the hut left the grid";
    EXPECT_TRUE(game->Get<IPlatformsService>()->IsPartOfPlatform(kHut));
    EXPECT_EQ(terrace->MaxPopulation(), 1);

    const Vector2F wellCell = well->MapPosition();
    ASSERT_TRUE(terrace->Requires(*well));
    terrace->AddRequiredMapObject(well);
    EXPECT_EQ(town->GetMapObject(wellCell), nullptr);
    EXPECT_TRUE(terrace->IsFulfilled());
    ASSERT_EQ(dropped.size(), 2u) << "each filled slot tells of its drop once";
    EXPECT_EQ(dropped[0].first, static_cast<IPlatformMapObject*>(terrace.get()));
    EXPECT_EQ(dropped[0].second, hut.get());
    EXPECT_EQ(dropped[1].second, well.get());
    EXPECT_EQ(taken, (std::vector<IMapObject*>{hut.get(), well.get()}));
    ASSERT_TRUE(game->RunUntil([&] {
        const auto uses = Uses("4");
        return uses.size() == 2 && uses.back().status != 0;
    })) << game->LogText();
    const auto uses = Uses("4");
    EXPECT_EQ(uses[0].path, "/v1/user/building/" + std::to_string(kHut)) << "the hut's map id";
    EXPECT_EQ(Parameter(uses[0], "requirement_id"), "1");
    EXPECT_EQ(uses[1].path, "/v1/user/building/" + std::to_string(kWell));
    EXPECT_EQ(Parameter(uses[1], "requirement_id"), "2");
    const Json slots = Stored(kTerrace)["platform_requirements"];
    EXPECT_EQ(slots[0].value("source_building_id", 0), kHut);
    EXPECT_EQ(slots[1].value("source_building_id", 0), kWell);
    EXPECT_FALSE(Stored(kHut).is_null()) << "kept as part of the platform";
    ASSERT_TRUE(game->RunUntil([&] { return analytics->heard.size() >= 3; })) << game->LogText();
    EXPECT_EQ(analytics->heard, (std::vector<std::string>{"use 63 1 64 1", "use 63 1 61 1", "platform 63"}))
        << "the completing drop reports the platform too";

    EXPECT_TRUE(terrace->HasTimedReward());
    EXPECT_TRUE(terrace->HasUnclaimedRewards() || terrace->RewardTimer() != nullptr) << game->LogText();

    // After a restart the filled slots take their buildings in again.
    ASSERT_TRUE(game->Reload()) << game->LogText();
    game->RunFrames(120);
    town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const auto restored = Placed<PlatformMapObject>(kTerrace);
    ASSERT_NE(restored, nullptr) << game->LogText();
    EXPECT_TRUE(restored->IsFulfilled());
    EXPECT_TRUE(game->Get<IPlatformsService>()->IsPartOfPlatform(kHut)) << game->LogText();
    EXPECT_TRUE(game->Get<IPlatformsService>()->IsPartOfPlatform(kWell));
    EXPECT_EQ(town->GetMapObject(hutCell), nullptr) << "the hut is in the platform, not on its cell";
    EXPECT_EQ(restored->MaxPopulation(), 1);
}

// The filled terrace's reward waits under a reward button of the platforms' own pool, over the
// terrace; pressed, it claims the reward and goes back to that pool.
TEST_F(ConsumersGameTest, AFilledTerracesRewardIsClaimedThroughThePlatformsRewardButton) {
    const auto terrace = Placed<PlatformMapObject>(kTerrace);
    ASSERT_NE(terrace, nullptr) << game->LogText();
    const auto canvas = std::dynamic_pointer_cast<WorldSpaceCanvas>(game->Get<IWorldSpaceCanvas>());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(fd::testing::ShownRewardButton(*game, terrace), nullptr) << "nothing to claim yet";
    const std::size_t commonInUse = canvas->RewardButtons().inUse;
    terrace->AddRequiredMapObject(town->GetMapObjectById(Id_IMapObject(kHut)));
    terrace->AddRequiredMapObject(town->GetMapObjectById(Id_IMapObject(kWell)));
    ASSERT_TRUE(terrace->IsFulfilled()) << game->LogText();
    if (const std::shared_ptr<ITimer> timer = terrace->RewardTimer()) {
        RunServerSeconds(static_cast<int>(timer->TimeLeft()) + 2);
    }
    ASSERT_TRUE(game->RunUntil([&] { return fd::testing::ShownRewardButton(*game, terrace) != nullptr; }))
        << game->LogText();
    EXPECT_EQ(canvas->PlatformRewardButtons().inUse, 1u);
    EXPECT_EQ(canvas->RewardButtons().inUse, commonInUse) << "not the common pool's";
    const RewardWorldButtonView* button = fd::testing::ShownRewardButton(*game, terrace);
    EXPECT_EQ(button->GetGameObject().Name(), "RewardButton");

    const std::optional<fd::testing::ButtonClaim> claim =
        fd::testing::ClaimThroughRewardButton(*game, terrace);
    ASSERT_TRUE(claim.has_value()) << game->LogText();
    EXPECT_FALSE(claim->received.ReceivedRewards.empty());
    ASSERT_TRUE(game->RunUntil([&] { return fd::testing::ShownRewardButton(*game, terrace) == nullptr; }))
        << game->LogText();
    EXPECT_EQ(canvas->PlatformRewardButtons().inUse, 0u) << "back in its pool";
    EXPECT_FALSE(terrace->HasUnclaimedRewards());
}

}  // namespace consumers_game_tests
}  // namespace fd::test

namespace fd::test {
namespace consumers_game_tests {

// The time bar on the villa's upgrade timer, as the state label over it drives it: 15 of its 60 s
// gone shows a bar three quarters full and "45s"; once the timer has run out the take button
// opens the villa into its next level.
TEST_F(ConsumersGameTest, TheTimeBarFollowsTheVillasUpgradeAndItsTakeOpensTheNextLevel) {
    std::shared_ptr<DwellingHouseMapObject> villa;
    MapObjectView* view = nullptr;
    StartTheVillasUpgrade(villa, view);
    ASSERT_FALSE(HasFatalFailure());

    const std::unique_ptr<engine::GameObject> made =
        game->Get<assets::TemplateRegistry>()->Build(kConstructionTimeBarTemplate);
    ASSERT_NE(made, nullptr) << "the HUD registers the time bar's template";
    auto* bar =
        game->Engine().Instantiate(*made, &view->GetGameObject())->GetComponent<ConstructionTimeBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->jTimerService, nullptr) << "the bar is injected from the game's context";
    bar->SetTarget(view);
    const ConsumerTimerKey key = villa->TimerKey();
    const std::shared_ptr<ITimer> timer = game->Get<ITimerService>()->GetActiveTimer(key.Type, key.MapId);
    ASSERT_NE(timer, nullptr);
    RunServerSeconds(15);
    bar->SetTimer(timer);
    EXPECT_NEAR(bar->GetParts().imageProgress->FillAmount(), 0.75f, 0.02f);
    EXPECT_EQ(bar->GetParts().textTime->Text(), "45s");

    int ended = 0;
    const signals::ScopedConnection endings = villa->OnTimerEnded()->AddListener([&ended] { ++ended; });
    for (int second = 16; second <= kUpgradeSeconds + 2; ++second) {
        game->Server().SetServerTime(kServerTime + second);
        game->RunFrames(60);
    }
    ASSERT_TRUE(game->RunUntil([&] { return villa->ReadyToPickUp(); })) << game->LogText();
    EXPECT_GE(ended, 1);
    bar->ButtonTake()->OnClick().Dispatch();
    ASSERT_TRUE(game->RunUntil([&] {
        const auto now = Placed<DwellingHouseMapObject>(kVilla);
        return now != nullptr && now != villa && now->Level() == 2;
    })) << game->LogText();
}

// The sample server with skips of up to a minute for free.
class FreeSkipGameTest : public ConsumersGameTest {
protected:
    FreeSkipGameTest() {
        editOptions = [this](WholeGame::Options& options) {
            std::filesystem::copy(options.server.dataDir, data.Path() / "server",
                                  std::filesystem::copy_options::recursive);
            const std::filesystem::path config = data.Path() / "server" / "config.json";
            Json parsed = Json::parse(std::ifstream(config));
            parsed["timer_config"][0]["skip_price"]["amount"] = 0;
            std::ofstream(config) << parsed.dump();
            options.server.dataDir = (data.Path() / "server").string();
        };
    }
    fd::testing::TempFolder data;
};

// The time bar on the HUD's canvas over the villa's upgrade timer, pressed through the event
// system: the free skip ends the timer with one OnTimerEnded and brings the take button, whose press
// opens the villa into its next level.
TEST_F(FreeSkipGameTest, TheTimeBarsSkipAndTakePressedOnScreenOpenTheVilla) {
    std::shared_ptr<DwellingHouseMapObject> villa;
    MapObjectView* view = nullptr;
    StartTheVillasUpgrade(villa, view);
    ASSERT_FALSE(HasFatalFailure());
    auto* hud = game->Find<BalancePanelView>();
    ASSERT_NE(hud, nullptr);
    engine::GameObject& canvas =
        hud->GetGameObject().GetComponentInParent<ui::Canvas>(true)->RootCanvas()->GetGameObject();
    const std::unique_ptr<engine::GameObject> made =
        game->Get<assets::TemplateRegistry>()->Build(kConstructionTimeBarTemplate);
    ASSERT_NE(made, nullptr);
    auto* bar = game->Engine().Instantiate(*made, &canvas)->GetComponent<ConstructionTimeBar>();
    ASSERT_NE(bar, nullptr);
    bar->SetTarget(view);
    const ConsumerTimerKey key = villa->TimerKey();
    bar->SetTimer(game->Get<ITimerService>()->GetActiveTimer(key.Type, key.MapId));
    bar->SetButtonSkipVisibility(true);
    game->RunFrames(2);

    int ended = 0;
    const signals::ScopedConnection endings = villa->OnTimerEnded()->AddListener([&ended] { ++ended; });
    ASSERT_TRUE(game->Press(bar->ButtonSkip()->GetGameObject())) << "the skip button is on screen";
    ASSERT_TRUE(game->RunUntil([&] { return villa->ReadyToPickUp(); })) << game->LogText();
    game->RunFrames(30);
    EXPECT_EQ(ended, 1) << "the skip tells of the end once";
    ASSERT_TRUE(bar->ButtonTake()->GetGameObject().ActiveInHierarchy()) << "take shows";
    ASSERT_TRUE(game->Press(bar->ButtonTake()->GetGameObject()));
    ASSERT_TRUE(game->RunUntil([&] {
        const auto now = Placed<DwellingHouseMapObject>(kVilla);
        return now != nullptr && now != villa && now->Level() == 2;
    })) << game->LogText();
}

// The sample server with a price of 800 coins on the villa's next level, more than the player's
// 500: the delivered well leaves the upgrade waiting for the time bar's clear button.
class PricedUpgradeGameTest : public ConsumersGameTest {
protected:
    static constexpr int kPrice = 800;
    PricedUpgradeGameTest() {
        editOptions = [this](WholeGame::Options& options) {
            std::filesystem::copy(options.server.dataDir, data.Path() / "server",
                                  std::filesystem::copy_options::recursive);
            const std::filesystem::path buildings = data.Path() / "server" / "building.json";
            Json parsed = Json::parse(std::ifstream(buildings));
            for (Json& building : parsed["buildings"]) {
                if (building.value("building_id", 0) == 60 && building.value("building_level", 0) == 2) {
                    building["cost"] = {{"cost_soft", kPrice}, {"cost_type", 1}};
                }
            }
            std::ofstream(buildings) << parsed.dump();
            options.server.dataDir = (data.Path() / "server").string();
        };
    }
    fd::testing::TempFolder data;
};

// Clear pressed on screen without the coins opens the not-enough popup; a second press meanwhile
// opens no other; closing it changes nothing and leaves clear usable; pressed again, topped up
// and answered with Ok, the upgrade is paid once and its timer runs.
TEST_F(PricedUpgradeGameTest, ClearWithoutTheCoinsWaitsForThePopupAndPaysOnce) {
    const auto villa = Placed<DwellingHouseMapObject>(kVilla);
    const auto well = town->GetMapObjectById(Id_IMapObject(kWell));
    ASSERT_NE(villa, nullptr) << game->LogText();
    ASSERT_NE(well, nullptr);
    villa->AddRequiredMapObject(well);
    town->RemoveMapObject(well);
    game->RunFrames(30);
    ASSERT_FALSE(villa->IsConstructionInProgress()) << "the price holds the upgrade back";
    MapObjectView* view = game->Get<IGameManager>()->GetMapObjectView(villa);
    ASSERT_NE(view, nullptr);

    auto* hud = game->Find<BalancePanelView>();
    ASSERT_NE(hud, nullptr);
    engine::GameObject& canvas =
        hud->GetGameObject().GetComponentInParent<ui::Canvas>(true)->RootCanvas()->GetGameObject();
    const std::unique_ptr<engine::GameObject> made =
        game->Get<assets::TemplateRegistry>()->Build(kConstructionTimeBarTemplate);
    ASSERT_NE(made, nullptr);
    auto* bar = game->Engine().Instantiate(*made, &canvas)->GetComponent<ConstructionTimeBar>();
    ASSERT_NE(bar, nullptr);
    bar->SetTarget(view);
    bar->SetButtonClearVisibility(true, "");
    game->RunFrames(2);

    const std::shared_ptr<IPlayerResources> resources = game->Get<IPlayerResources>();
    const int coins = resources->SoftCurrency();
    ASSERT_LT(coins, kPrice);
    const ConsumerTimerKey key = villa->TimerKey();
    const auto timerRuns = [&] {
        return game->Get<ITimerService>()->GetActiveTimer(key.Type, key.MapId) != nullptr;
    };

    ASSERT_TRUE(game->Press(bar->ButtonClear()->GetGameObject())) << "clear is on screen";
    game->RunFrames(60);
    auto* popup = game->Find<NotEnoughMoneyPopupView>();
    ASSERT_NE(popup, nullptr) << game->LogText();
    EXPECT_TRUE(bar->IsClearPending());
    bar->ButtonClear()->OnClick().Dispatch();
    game->RunFrames(10);
    EXPECT_EQ(game->Engine().FindObjectsOfType<NotEnoughMoneyPopupView>().size(), 1u)
        << "a press meanwhile asks nothing";
    ASSERT_TRUE(game->Press(popup->GetGameObject(), NotEnoughMoneyPopupView::kClose));
    game->RunFrames(60);
    EXPECT_FALSE(bar->IsClearPending());
    EXPECT_TRUE(bar->ButtonClear()->Interactable());
    EXPECT_EQ(resources->SoftCurrency(), coins);
    EXPECT_FALSE(timerRuns());

    ASSERT_TRUE(game->Press(bar->ButtonClear()->GetGameObject()));
    game->RunFrames(60);
    popup = game->Find<NotEnoughMoneyPopupView>();
    ASSERT_NE(popup, nullptr) << game->LogText();
    resources->AddSoftCurrency(kPrice);
    ASSERT_TRUE(game->Press(popup->GetGameObject(), NotEnoughMoneyPopupView::kGetMoreButton));
    ASSERT_TRUE(game->RunUntil(timerRuns)) << game->LogText();
    game->RunFrames(30);
    EXPECT_EQ(resources->SoftCurrency(), coins) << "topped up by the price and paid once";
    EXPECT_FALSE(bar->ButtonClear()->Interactable());
    EXPECT_TRUE(villa->IsConstructionInProgress());
}

}  // namespace consumers_game_tests
}  // namespace fd::test

namespace fd::test {
namespace consumers_game_tests {

// The claims of the cottage the server answered, each with its "reward" parameter read.
std::vector<Json> CottageClaims(const WholeGame& game) {
    std::vector<Json> claims;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path != "/v1/user/building/claim" || request.status == 0) {
            continue;
        }
        EXPECT_EQ(request.status, 200) << request.body;
        bool cottage = false;
        Json reward;
        for (const auto& [key, value] : request.parameters) {
            cottage = cottage || (key == "building_id" && value == std::to_string(kCottage));
            if (key == "reward") {
                reward = Json::parse(value, nullptr, false);
            }
        }
        if (cottage) {
            claims.push_back(reward);
        }
    }
    return claims;
}

// The cottage stands with a reward timer configured and none running on the server: its view sets
// its reward up as the game starts, so the reward (30 coins and two wells) waits to be claimed.
// The claim goes to the server, and the reward click that follows with nothing left sends the empty
// claim and starts the next reward timer; the cottage keeps its place on the server's map. Once the
// timer has run out, the reward waits again and a second claim pays it again.
TEST_F(ConsumersGameTest, TheCottagesRewardWaitsAfterTheStartAndComesBackAfterItsTimer) {
    const auto cottage = Placed<DwellingHouseMapObject>(kCottage);
    ASSERT_NE(cottage, nullptr) << game->LogText();
    EXPECT_NE(dynamic_cast<DwellingMapObjectView*>(game->Get<IGameManager>()->GetMapObjectView(cottage)),
              nullptr)
        << "the houses' view kind shows the cottage";
    ASSERT_TRUE(cottage->HasTimedReward());
    EXPECT_EQ(cottage->RewardTimer(), nullptr);
    EXPECT_TRUE(cottage->HasUnclaimedRewards()) << game->LogText();
    EXPECT_TRUE(cottage->IsRewardAttentionAvailable());
    ASSERT_EQ(cottage->RewardsToSpawn().size(), 3u) << "the coins, and each well on its own";

    auto* resources = game->Get<IPlayerResources>().get();
    const int coins = resources->SoftCurrency();
    const auto claim = [&](std::size_t claimsAfter) {
        std::optional<fd::testing::ButtonClaim> made = fd::testing::ClaimThroughRewardButton(*game, cottage);
        EXPECT_TRUE(made.has_value()) << game->LogText();
        EXPECT_TRUE(game->RunUntil([&] { return CottageClaims(*game).size() == claimsAfter; }))
            << game->LogText();
        game->RunFrames(10);
        return made.value_or(fd::testing::ButtonClaim{});
    };
    const fd::testing::ButtonClaim first = claim(2);
    EXPECT_EQ(first.placed.size(), 2u) << "the two wells";
    EXPECT_EQ(resources->SoftCurrency(), coins + 30);
    std::vector<Json> claims = CottageClaims(*game);
    ASSERT_EQ(claims.size(), 2u);
    ASSERT_EQ(claims[0].size(), 3u) << claims[0].dump();
    for (const Json& record : claims[0]) {
        EXPECT_EQ(record.value("claimed", -1), 1) << claims[0].dump();
    }
    EXPECT_EQ(claims[1], Json::array()) << "the empty claim that ends the cycle";
    EXPECT_FALSE(Stored(kCottage).is_null()) << "the server keeps the cottage on its map";
    EXPECT_FALSE(cottage->HasUnclaimedRewards());
    EXPECT_FALSE(cottage->IsRewardAttentionAvailable());
    ASSERT_NE(cottage->RewardTimer(), nullptr) << "the next reward timer runs";

    RunServerSeconds(kRewardSeconds + 2);
    ASSERT_TRUE(game->RunUntil([&] { return cottage->IsRewardAttentionAvailable(); })) << game->LogText();
    EXPECT_TRUE(cottage->HasUnclaimedRewards());
    EXPECT_EQ(cottage->RewardsToSpawn().size(), 3u);
    const fd::testing::ButtonClaim second = claim(4);
    EXPECT_EQ(second.placed.size(), 2u);
    EXPECT_EQ(resources->SoftCurrency(), coins + 60);
    EXPECT_FALSE(Stored(kCottage).is_null());
    EXPECT_NE(cottage->RewardTimer(), nullptr);
}

}  // namespace consumers_game_tests
}  // namespace fd::test
