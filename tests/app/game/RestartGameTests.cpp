#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/ScriptedInput.h"
#include "city/map/CitySectors.h"
#include "city/map/LockedAreaViews.h"
#include "city/map/MapLockedSector.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICloudsService.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace restart_game_tests {

using fd::testing::WholeGame;

// The server time at the first start.
constexpr std::int64_t kServerStart = 1800000000;

// What a player sees of the city, the wallet and the warehouse, one line each, so that a
// difference between two starts reads as the lines that differ.
struct CityPicture {
    std::vector<std::string> buildings;  // "<sector> <map id>: type <t> level <l> at (x, y)", sorted
    std::vector<std::string> lockedSectors;
    std::vector<std::string> clouds;
    std::vector<std::string> wallet;
    std::vector<std::string> products;
};

std::string Describe(int sector, IMapObject& object) {
    const Vector2F at = object.MapPosition();
    return std::to_string(sector) + " " + std::to_string(object.MapID().Value()) + ": type " +
           std::to_string(object.ObjectTypeID().Value()) + " level " + std::to_string(object.Level()) +
           " at (" + std::to_string(at.intX()) + ", " + std::to_string(at.intY()) + ")";
}

CityPicture Picture(const WholeGame& game) {
    CityPicture picture;
    const std::shared_ptr<IGameManager> manager = game.Get<IGameManager>();
    const std::shared_ptr<LockedAreaViews> areas = game.Get<LockedAreaViews>();
    for (const BusinessSectorsTypes sector :
         {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
        const ICityMap* map = manager->GetMap(sector);
        if (map == nullptr) {
            picture.buildings.push_back("no map of sector " + std::to_string(static_cast<int>(sector)));
            continue;
        }
        // The map's load list, and what stands on its grid: the buildings the server makes later
        // (a split's, an order's rewards) and those the edit mode puts back are only on the grid.
        std::set<const IMapObject*> seen;
        const auto add = [&](const std::shared_ptr<IMapObject>& object) {
            if (object != nullptr && seen.insert(object.get()).second) {
                picture.buildings.push_back(Describe(static_cast<int>(sector), *object));
            }
        };
        for (const std::shared_ptr<IMapObject>& object : map->GetMapObjects()) {
            add(object);
        }
        const ICityGrid& grid = map->CityGrid();
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                add(grid.GetMapObject(Vector2F(static_cast<float>(x), static_cast<float>(y))));
            }
        }
        for (const std::shared_ptr<CityLockedSector>& locked : map->SubLockedMap()->LockedSectors) {
            if (locked == nullptr || locked->LockedSector == nullptr) {
                continue;
            }
            const LockedSector& area = *locked->LockedSector;
            // The deposit the sector has taken: its map object's, once the map shows the sector
            // (deposits lower what it still takes), else the load record's.
            int paid = locked->DepositActualAmount;
            if (const std::shared_ptr<MapLockedSector> model = areas->Model(sector, area.Id.Value())) {
                paid = static_cast<int>(model->TotalDeposit() - model->RemainingDeposit());
            }
            picture.lockedSectors.push_back(std::to_string(static_cast<int>(sector)) + " at (" +
                                            std::to_string(area.GetX()) + ", " + std::to_string(area.GetY()) +
                                            ") level " + std::to_string(locked->CurrentLevel) + " paid " +
                                            std::to_string(paid));
        }
    }
    if (IGlobalCityMap* global = manager->GlobalCityMap(); global != nullptr) {
        for (const std::shared_ptr<IMapObject>& object : global->GetMapObjects()) {
            if (object != nullptr) {
                picture.buildings.push_back(Describe(0, *object));
            }
        }
    }
    std::sort(picture.buildings.begin(), picture.buildings.end());
    std::sort(picture.lockedSectors.begin(), picture.lockedSectors.end());
    // The sample city's clouds ("city/clouds.json").
    const std::shared_ptr<ICloudsService> clouds = game.Get<ICloudsService>();
    for (const int cloud : {1, 2, 3}) {
        picture.clouds.push_back("cloud " + std::to_string(cloud) +
                                 (clouds->HasCloud(cloud) ? " covers" : " open"));
    }
    const std::shared_ptr<IPlayerProfile> profile = game.Get<IPlayerProfile>();
    const IPlayerResources& resources = profile->PlayerResources();
    // The live level and experience (the profile's own fields keep what the last profile answer
    // said; the experience model counts on from there as the player gains some).
    const IPlayerExperience& experience = profile->CurrentLevelData();
    picture.wallet = {"coins " + std::to_string(resources.SoftCurrency()),
                      "hard " + std::to_string(resources.HardCurrency()),
                      "keys " + std::to_string(resources.KeyCurrency()),
                      "gems " + std::to_string(resources.QueltGems()),
                      "bricks " + std::to_string(resources.BrickCurrency()),
                      "level " + std::to_string(experience.CurrentLevel()),
                      "experience " + std::to_string(experience.CurrentExperience())};
    std::sort(picture.wallet.begin(), picture.wallet.end());
    for (const auto& [product, amount] : resources.PlayerProducts()) {
        if (amount != 0) {
            picture.products.push_back("product " + std::to_string(product) + ": " + std::to_string(amount));
        }
    }
    std::sort(picture.products.begin(), picture.products.end());
    return picture;
}

// The lines of `before` and `after` that the other lacks (both lists sorted).
::testing::AssertionResult Same(const char* what, const std::vector<std::string>& before,
                                const std::vector<std::string>& after) {
    if (before == after) {
        return ::testing::AssertionSuccess();
    }
    std::vector<std::string> lost;
    std::vector<std::string> gained;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(lost));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(gained));
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << what << " differ after the restart";
    for (const std::string& line : lost) {
        failure << "\n  before only: " << line;
    }
    for (const std::string& line : gained) {
        failure << "\n  after only:  " << line;
    }
    return failure;
}

// What the local server does not keep yet of a script's road, so that a restart shows it
// otherwise: the part of the picture that differs, and why. A row whose part no longer differs
// fails, so the table shrinks as the server catches up.
struct KnownGap {
    const char* script;
    const char* part;
    const char* why;
};
constexpr KnownGap kKnownGaps[] = {
    {"deposit-debris.txt", "buildings",
     "the house 107 and the building 182 of the sector the cloud uncovered stand on the client's grid "
     "once the cloud opens, the second start leaves them off the map"},
    {"edit-mode-move.txt", "buildings",
     "the save reloads each sector from its map alone (\"/v1/user/map?type=\"), so the tiles, walls and "
     "debris the start took from their own requests, and the hidden buildings of the locked sector, are "
     "off the client's maps until the next start"},
    {"upgrade-warehouse.txt", "buildings",
     "the upgrade's 120 s still run at the run's end, so the client shows level 1 under construction; "
     "the server keeps the paid level 2 at once, its map record carries no build time left"},
};

const KnownGap* GapOf(const std::string& script, std::string_view part) {
    for (const KnownGap& gap : kKnownGaps) {
        if (script == gap.script && part == gap.part) {
            return &gap;
        }
    }
    return nullptr;
}

// Each example script played on a fresh device against a server that keeps its city, then the
// game and the server started again on the same device and state folder: the second start shows
// the city, wallet and warehouse as the first run left them.
class RestartGameTest : public ::testing::TestWithParam<std::string> {
protected:
    WholeGame::Options FirstStart() const {
        WholeGame::Options options;
        options.agreementAccepted = false;
        options.dataCollectionAccepted = false;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.dataFolder = device.Path() / "persistent";
        options.server.stateDir = (device.Path() / "localserver").string();
        // The opening orbs cross the start view, where a script's touch may catch one by chance: only
        // the orb script's road has orbs in it.
        if (GetParam() != "catch-orb.txt") {
            options.rebind = [](FarrowdaleGameContext& context) {
                context.GetInjectionBinder().GetInstance<IBuildSettings>()->DisableOrbs(true);
            };
        }
        return options;
    }

    fd::testing::TempFolder device;
};

TEST_P(RestartGameTest, TheSecondStartShowsTheCityTheFirstRunLeft) {
    ScriptedInputScript script =
        LoadScriptedInput(std::filesystem::path(FD_SCRIPTS_DIR) / "input" / GetParam());
    ASSERT_TRUE(script.error.empty()) << script.error;
    const WholeGame::Options first = FirstStart();
    CityPicture left;
    std::string changes;
    std::int64_t lastServerTime = 0;
    {
        WholeGame game(first);
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        // The server's clock moves with the game's, so that a script's timers and productions end
        // in its frames, whatever the machine's speed.
        const auto serverClock = [&game] {
            game.Server().SetServerTime(kServerStart +
                                        static_cast<std::int64_t>(game.Engine().Time().unscaledTime));
        };
        serverClock();
        game.Start();
        ScriptedInput input(std::move(script.entries), game.Engine(), game.Platform().Events(),
                            game.Platform().Pointer());
        input.SetAppStore(&game.Platform().AppStore());
        std::int64_t frames = 0;
        ASSERT_TRUE(game.RunUntil([&] {
            serverClock();
            input.OnFrame(++frames);
            return input.Done() && game.Logged(WholeGame::kGameReadyLine);
        })) << game.LogText();
        // The answers of the last actions land and the game settles.
        for (int frame = 0; frame < 120; ++frame) {
            serverClock();
            game.Tick();
            input.OnFrame(++frames);
        }
        input.Finish();
        left = Picture(game);
        lastServerTime = kServerStart + static_cast<std::int64_t>(game.Engine().Time().unscaledTime);
        for (const localserver::RecordedRequest& request : game.Requests()) {
            if (request.method != "GET") {
                changes +=
                    "\n  " + request.method + " " + request.path + " ->" + std::to_string(request.status);
                for (const auto& [key, value] : request.parameters) {
                    changes += " " + key + "=" + value;
                }
            }
        }
    }
    // A difference reads with what the first run asked the server to change.
    SCOPED_TRACE("the first run's changes:" + changes);

    WholeGame again(WholeGame::AgainOnTheSameDevice(first));
    again.Server().SetServerTime(lastServerTime + 1);
    ASSERT_TRUE(again.StartUntilReady());
    EXPECT_GT(again.Server().RestoredChanges(), 0)
        << "the second server did not read the state the first kept";
    const CityPicture shown = Picture(again);
    const auto expectSame = [&](const char* part, const std::vector<std::string>& before,
                                const std::vector<std::string>& after) {
        if (const KnownGap* gap = GapOf(GetParam(), part)) {
            EXPECT_NE(before, after) << part << " are the same now: the known gap \"" << gap->why
                                     << "\" is closed, remove its row";
        } else {
            EXPECT_TRUE(Same(part, before, after));
        }
    };
    expectSame("buildings", left.buildings, shown.buildings);
    expectSame("locked sectors", left.lockedSectors, shown.lockedSectors);
    expectSame("clouds", left.clouds, shown.clouds);
    expectSame("wallet", left.wallet, shown.wallet);
    expectSame("products", left.products, shown.products);
    // The kept city reads back as the game wrote it: no error or warning on the second start (a
    // bought building whose copy number the server lost, say).
    for (const engine::LogEntry& entry : again.LogEntries()) {
        EXPECT_EQ(entry.type, engine::LogType::Log) << "the second start logged: " << entry.message;
    }
}

std::vector<std::string> ExampleScripts() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(FD_SCRIPTS_DIR) / "input")) {
        // The live event's scripts play an event whose phase the device's clock decides, dated by
        // the server's; this test pins the server's clock far from the device's, so they are played
        // by their own whole-game tests only.
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".txt" &&
            !name.starts_with("claim-event")) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(ExampleScripts, RestartGameTest, ::testing::ValuesIn(ExampleScripts()),
                         [](const ::testing::TestParamInfo<std::string>& script) {
                             std::string name = script.param.substr(0, script.param.size() - 4);
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return std::isalnum(c) == 0; }, '_');
                             return name;
                         });

}  // namespace restart_game_tests
}  // namespace fd::test
