/*
 * Plays an instant merge of two placed statues through the started game and compares the client
 * with the local server afterwards. The fixture starts the game, finds both statues in the Town
 * and keeps their views and models; a test then lifts one onto the other and dispatches the
 * release of the touch, which merges them locally at once and sends a PUT. The helpers read the
 * server's side: the merge requests it recorded and the statues in its stored map. One test lets
 * the request succeed, the other makes it fail and expects the local result to stay.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "platform/engine/Log.h"
#include "player/IPlayerResources.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace merge_game_tests {

using Json = nlohmann::json;
using fd::testing::Parameter;
using fd::testing::WholeGame;

// kStatue is a building type, compared with building_id in the server's map, while the two ids
// after it each name one placed building, its building_map_id.
constexpr int kStatue = 21;
constexpr int kDragged = 111;
constexpr int kTarget = 112;

// The whole game against the local server, started as the executable starts it, with the sample
// city's two level-2 statues of the Town (map ids 111 at (21, 22) and 112 at (25, 22)).
class MergeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        // Added to the default channels rather than replacing them, so the lines of the default
        // channels are still logged.
        options.channels = options.channels | LoggingChannel::Buildings;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(std::move(options));
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
        // pointers set below without checking them again.
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        // These raw pointers are borrowed from the game's services and are valid only while game
        // lives.
        manager = game->Get<IGameManager>().get();
        merge = game->Get<IMergeService>().get();
        controller = game->Get<IConstructionController>().get();
        profile = game->Get<IPlayerProfile>().get();
        CityMapView* town = manager->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        dragged = town->GetMapObjectById(Id_IMapObject(kDragged));
        target = town->GetMapObjectById(Id_IMapObject(kTarget));
        ASSERT_NE(dragged, nullptr) << game->LogText();
        ASSERT_NE(target, nullptr);
        // The models are held by shared pointers, so they can still be read after the merge has
        // taken the dragged statue off the map.
        draggedModel = dragged->MapObjectModel();
        targetModel = target->MapObjectModel();
        // The expected level 3, the cost of 90 and the 12 points of experience in the tests all
        // start from level 2.
        ASSERT_EQ(targetModel->Level(), 2);
    }

    // The PUTs of the merge actions sent so far.
    std::vector<localserver::RecordedRequest> MergesSent() const {
        std::vector<localserver::RecordedRequest> sent;
        for (const auto& request : game->Requests()) {
            const std::string action = Parameter(request, "action");
            // rfind with position 0 matches only at the start of the path, so it works as a prefix
            // test. The action is searched for "merge" anywhere, so "build_merge" and
            // "timer_merge" would be listed as well.
            if (request.method == "PUT" && request.path.rfind("/v1/user/building/", 0) == 0 &&
                action.find("merge") != std::string::npos) {
                sent.push_back(request);
            }
        }
        return sent;
    }
    // The statues the local server keeps in the Town, as "id:level".
    std::vector<std::string> ServerStatues() const {
        std::vector<std::string> found;
        // Parsed anew on each call, so the result is the server's state at that moment. The map is
        // const, so indexing it needs the keys to be present.
        const Json map = Json::parse(game->Server().StoredMap(1));
        for (const Json& building : map["map_buildings"]) {
            if (building["building_id"] == kStatue) {
                found.push_back(std::to_string(building["building_map_id"].get<int>()) + ":" +
                                std::to_string(building["building_level"].get<int>()));
            }
        }
        return found;
    }

    // Lifts the dragged statue in build mode and moves it onto the target's cell, as the drag of
    // the input layer does.
    void LiftOntoTheTarget() {
        controller->ActivateBuildingMode(*dragged);
        // A failure here only leaves this helper, not the test that called it; the callers
        // therefore assert that the merge service is active before they go on.
        ASSERT_TRUE(controller->IsBuildModeEnabled());
        game->RunFrames(5);
        // The drag component is optional: with it the move takes the path of a real drag, without
        // it the view is put on the cell directly.
        if (MapObjectDrag* drag = dragged->DragComponent()) {
            drag->MoveToCell(target->GridPosition());
        } else {
            dragged->SetGridPosition(target->GridPosition());
        }
        game->RunFrames(2);
    }

    // Declared first and so destroyed last: the models below are released while the game still
    // exists.
    std::unique_ptr<WholeGame> game;
    IGameManager* manager = nullptr;
    IMergeService* merge = nullptr;
    IConstructionController* controller = nullptr;
    IPlayerProfile* profile = nullptr;
    // The views belong to the map, not to the fixture. Once a merge has gone through, the tests
    // use the models and leave the dragged view alone.
    MapObjectView* dragged = nullptr;
    MapObjectView* target = nullptr;
    std::shared_ptr<IMapObject> draggedModel;
    std::shared_ptr<IMapObject> targetModel;
};

// The whole road of an instant merge: the lifted statue marks its twin, the release over it merges
// the two locally (the price taken once, the target at level 3 before any answer) and confirms with
// one PUT of "merge", after which the server's city and profile agree with the client's.
TEST_F(MergeGameTest, ADraggedStatueReleasedOnItsTwinMergesAndTheServerAgrees) {
    IPlayerResources& wallet = profile->PlayerResources();
    const int coins = wallet.SoftCurrency();
    const int experience = profile->CurrentLevelData().CurrentExperience();
    // Records the order of the signals, not just their number; it is compared as a whole right
    // after the release.
    std::vector<std::string> heard;
    signals::ScopedConnection started = game->Get<SignalMergeStartedReturnMapObj>()->AddListener(
        [&](const std::shared_ptr<IMapObject>&, const std::shared_ptr<IMapObject>&) {
            heard.push_back("started");
        });
    signals::ScopedConnection paid = game->Get<SignalOnActionWithCurrency>()->AddListener(
        [&](const std::shared_ptr<CurrencyInfo>&) { heard.push_back("paid"); });
    signals::ScopedConnection performed = game->Get<SignalOnMergePerform>()->AddListener(
        [&](MapObjectView*, MapObjectView*) { heard.push_back("performed"); });
    // Counted apart from the ordered list because it is checked only at the end, after the
    // server's answer.
    int completed = 0;
    signals::ScopedConnection completion = game->Get<SignalMergeCompleted>()->AddListener(
        [&](const std::shared_ptr<MapBuilding>&) { ++completed; });
    int experienceUpdates = 0;
    signals::ScopedConnection landed =
        game->Get<SignalExperienceUpdate>()->AddListener([&] { ++experienceUpdates; });

    LiftOntoTheTarget();
    ASSERT_TRUE(merge->IsMergeServiceActive()) << game->LogText();
    // The roles are fixed by who is lifted: the dragged statue is the one to be removed, and the
    // marked list holds its twin but not itself.
    EXPECT_EQ(merge->BuildingToRemove(), draggedModel);
    EXPECT_TRUE(merge->ObjectContainsInList(target)) << "the twin is marked";
    EXPECT_FALSE(merge->ObjectContainsInList(dragged));
    // The highlight is checked only if the view has such a component; the list check above covers
    // the marking either way.
    if (auto* highlight = target->FindComponent<ColorHighlightComponent>()) {
        EXPECT_TRUE(highlight->IsHighlightActive());
    }

    // The drag moved the lifted statue's model onto its twin's cell: the server hears it from there.
    const Vector2F from = draggedModel->MapPosition();
    // No frame is run between this dispatch and the next checks, so the level, the signals and the
    // payment must all be settled inside it.
    game->Get<SignalOnReleaseTouch>()->Dispatch();
    EXPECT_EQ(targetModel->Level(), 3) << "merged before any answer\n" << game->LogText();
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "paid", "performed"}));
    EXPECT_EQ(wallet.SoftCurrency(), coins - 90) << "the level-3 cost, taken once";

    ASSERT_TRUE(game->RunUntil([&] {
        const auto sent = MergesSent();
        // A request is listed as soon as it is sent, with status 0 until its answer is in, so both
        // conditions are needed to wait for the answer.
        return !sent.empty() && sent.front().status != 0;
    })) << game->LogText();
    // The extra frames give a second PUT or a late signal time to show up before the requests are
    // counted.
    game->RunFrames(120);
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 1u);
    const auto& request = sent.front();
    // The path names the building that stays and source_building_id the one that goes: 111 is
    // merged into 112.
    EXPECT_EQ(request.path, "/v1/user/building/" + std::to_string(kTarget));
    EXPECT_EQ(request.status, 200);
    EXPECT_EQ(Parameter(request, "action"), "merge");
    EXPECT_EQ(Parameter(request, "source_building_id"), std::to_string(kDragged));
    EXPECT_EQ(Parameter(request, "source_x"), std::to_string(from.intX()));
    EXPECT_EQ(Parameter(request, "source_y"), std::to_string(from.intY()));
    EXPECT_EQ(Parameter(request, "target_x"), "25");
    EXPECT_EQ(Parameter(request, "target_y"), "22");
    EXPECT_EQ(Parameter(request, "bss_id"), "1");
    // One entry means that the server removed 111 and raised 112 from level 2 to 3.
    EXPECT_EQ(ServerStatues(), std::vector<std::string>{"112:3"});

    EXPECT_EQ(profile->CurrentLevelData().CurrentExperience(), experience + 12)
        << "the level-3 merge experience";
    EXPECT_GE(experienceUpdates, 1) << "the experience icon landed";
    const Json stored = Json::parse(game->Server().StoredProfile());
    // The default of -1 turns a missing field into a failed comparison instead of an exception.
    EXPECT_EQ(stored.value("quelt_coins", -1), wallet.SoftCurrency());
    EXPECT_EQ(stored.value("experience", -1), profile->CurrentLevelData().CurrentExperience());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(game->Logged("Merging Cancelled"));
    for (const engine::LogEntry& entry : game->LogEntries()) {
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
    }
}

// The local server failing the merge: the network-error handling takes the failure, and the local
// merge stays.
TEST_F(MergeGameTest, AMergeTheServerFailsStaysMergedLocally) {
    // Set before the release, because the request follows from it, and limited to the target's
    // path, so that the merge is the request that meets the error.
    game->Server().FailNext(500, "{}", "/v1/user/building/" + std::to_string(kTarget));
    LiftOntoTheTarget();
    ASSERT_TRUE(merge->IsMergeServiceActive());
    game->Get<SignalOnReleaseTouch>()->Dispatch();
    ASSERT_TRUE(game->RunUntil([&] {
        const auto sent = MergesSent();
        return !sent.empty() && sent.front().status != 0;
    })) << game->LogText();
    // Time for a rollback to happen, if there were one, before the level is checked.
    game->RunFrames(30);
    EXPECT_EQ(MergesSent().front().status, 500);
    EXPECT_EQ(targetModel->Level(), 3);
    // Client and server differ on purpose here: the target is at level 3 locally, while the server
    // still keeps both statues at level 2.
    EXPECT_EQ(ServerStatues(), (std::vector<std::string>{"111:2", "112:2"}));
}

}  // namespace merge_game_tests
}  // namespace fd::test
