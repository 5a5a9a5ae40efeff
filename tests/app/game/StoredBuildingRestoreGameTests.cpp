/*
 * Runs a whole game against the local server with the tutorial service replaced by a test double,
 * and checks which endpoint a restored building is reported to. The test mounts a prepared house
 * on the Town map while the double reports an action, then clears that action and dispatches the
 * step-finish signal. The server's request log is the evidence: first the tutorial path, then the
 * user path, both for one map id.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/ActionStep.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace stored_building_restore_game_tests {

using fd::testing::WholeGame;

constexpr int kHouse = 1;
constexpr int kStoredMapId = 77;

// A general tutorial whose building action is active until the test ends it.
class TutorialWithBuildingAction final : public IGeneralTutorial {
public:
    // Non-null from construction, so an action is reported from the game's first query; setting it
    // to null is how a test ends the action.
    std::shared_ptr<ActionStep> step = std::make_shared<ActionStep>();

    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return step; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    // The value is dropped, so the getter above keeps answering false whatever the game sets.
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
};

// Matches the PUT method and the whole path on either route, so id 77 does not pick up 770. Both
// routes share one list in log order, which lets the position show which restore came first.
std::vector<localserver::RecordedRequest> RestoresOf(const WholeGame& game, int mapId) {
    std::vector<localserver::RecordedRequest> found;
    for (const auto& request : game.Requests()) {
        if (request.method == "PUT" && (request.path == "/v1/user/building/" + std::to_string(mapId) ||
                                        request.path == "/v1/tutorial/building/" + std::to_string(mapId))) {
            found.push_back(request);
        }
    }
    return found;
}

// A building taken out of the shop storage while a tutorial building action runs goes to the
// server as the tutorial's restore; the ordinary restore follows with the building's server id
// once the tutorial step has finished.
TEST(StoredBuildingRestoreGameTest, ARestoreDuringATutorialActionIsSentAgainAfterTheStep) {
    const auto tutorial = std::make_shared<TutorialWithBuildingAction>();
    WholeGame::Options options;
    // The pointer is captured by value, so the binder and the test share one object and a later
    // change to its step reaches the game.
    options.rebind = [tutorial](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IGeneralTutorial>().ToValue(tutorial);
    };
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));

    // The setters below work on a clone, not on the object the catalogue handed out.
    const auto stored = game.Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kHouse, 1)->Clone();
    stored->RestoredBuilding(true);
    stored->MapID(Id_IMapObject(kStoredMapId));
    stored->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    stored->MapPosition(Vector2F(2.0f, 3.0f));
    maps.at(BusinessSectorsTypes::Town)->MountObject(stored, {2, 3});

    ASSERT_TRUE(game.RunUntil([&] { return stored->MapID().Value() == kStoredMapId; })) << game.LogText();
    auto restores = RestoresOf(game, kStoredMapId);
    // Fatal on mismatch, because the next line indexes the first element.
    ASSERT_EQ(restores.size(), 1u);
    EXPECT_EQ(restores[0].path, "/v1/tutorial/building/" + std::to_string(kStoredMapId));

    // Cleared before the dispatch, so a listener that asks for the current action during the
    // signal already gets null.
    tutorial->step = nullptr;
    game.Get<CurrentTutorialStepFinishSignal>()->Dispatch(1);
    // The log is cumulative: the tutorial restore still counts, so a size of 2 means exactly one
    // new request.
    ASSERT_TRUE(game.RunUntil([&] { return RestoresOf(game, kStoredMapId).size() == 2; })) << game.LogText();
    // The earlier list is a snapshot with one element, so it is fetched again before index 1 is
    // read.
    restores = RestoresOf(game, kStoredMapId);
    EXPECT_EQ(restores[1].path, "/v1/user/building/" + std::to_string(kStoredMapId));
    EXPECT_EQ(stored->MapID().Value(), kStoredMapId);
}

}  // namespace stored_building_restore_game_tests
}  // namespace fd::test
