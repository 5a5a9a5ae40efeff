#include <memory>
#include <string>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/UnlockSectorService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "localserver/LocalServer.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace unlock_sector_game_tests {

using fd::testing::WholeGame;

// The sample Town's priced sector that no cloud covers, and the warehouse hidden under it.
constexpr int kPricedSector = 6;
constexpr int kHiddenWarehouse = 114;
constexpr engine::Vector2Int kSectorCorner{32, 32};

// A general tutorial step that is always under way.
class StepUnderWay final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    bool IsGeneralTutorialActive() const override { return true; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
};

class UnlockSectorGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUntil([this] { return game->Logged(WholeGame::kGameReadyLine); }));
        service = game->Get<UnlockSectorService>();
        ASSERT_NE(service, nullptr);
        sector = service->GetLockedSectorById(kPricedSector);
        ASSERT_NE(sector, nullptr);
        game->Server().ClearRequests();
    }

    // The requests sent to the locked sector paths, as "METHOD path".
    std::vector<std::string> SectorRequests() const {
        std::vector<std::string> sent;
        for (const localserver::RecordedRequest& request : game->Server().Requests()) {
            if (request.path.find("locked-sector") != std::string::npos) {
                sent.push_back(request.method + " " + request.path);
            }
        }
        return sent;
    }
    bool Held() const {
        return game->Get<IGridBlockerService>()->GetBlockedState(sector->BusinessSectorId, kSectorCorner,
                                                                 {BlockReason::UnlockingArea});
    }
    ICityMap& Town() const { return *game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town); }

    std::unique_ptr<WholeGame> game;
    std::shared_ptr<UnlockSectorService> service;
    std::shared_ptr<CityLockedSector> sector;
};

// The priced sector bought as its panel buys it: the price checked, then BuySector. The request
// leaves at once and the cells are held until its answer has been placed; the answer's buildings
// come after one depth sort, the hidden warehouse is revealed (not built a second time), the cells
// are released and the sector is no longer listed.
TEST_F(UnlockSectorGameTest, TheBoughtSectorPlacesItsBuildingsAndRevealsTheHiddenOne) {
    // The sample's hut (sector 12 of the HeavyIndustry) is listed as the maps put it up.
    EXPECT_EQ(service->GetHutsAmount(), 1);
    ASSERT_EQ(service->GetHiddenBuildingByLockedSector(std::to_string(kPricedSector)).size(), 1u);
    EXPECT_EQ(game->Get<IGameManager>()->GetMapObjectByMapId<IMapObject>(Id_IMapObject(kHiddenWarehouse)),
              nullptr);
    ASSERT_TRUE(game->Get<IPlayerResources>()->IsEnoughForBuy(&*sector->LockedSector->Price, false, nullptr));
    int sorts = 0;
    const signals::ScopedConnection countSorts =
        game->Get<UpdateWorldSpaceDepth>()->AddListener([&sorts] { ++sorts; });

    service->BuySector(sector);
    EXPECT_TRUE(Held());
    EXPECT_EQ(sorts, 0);
    ASSERT_TRUE(game->RunUntil([this] { return !Held(); }));

    EXPECT_EQ(SectorRequests(), std::vector<std::string>{"PUT /v1/user/locked-sector/6"});
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(service->RunningCompletions(), 0u);
    EXPECT_EQ(service->GetLockedSectorById(kPricedSector), nullptr);
    EXPECT_TRUE(service->GetHiddenBuildingByLockedSector(std::to_string(kPricedSector)).empty());
    const auto warehouse =
        game->Get<IGameManager>()->GetMapObjectByMapId<IMapObject>(Id_IMapObject(kHiddenWarehouse));
    ASSERT_NE(warehouse, nullptr);
    EXPECT_EQ(warehouse->LockedSectorId(), "");
    // One warehouse: the map's lookup and its cell hold the one the answer placed.
    EXPECT_EQ(Town().GetMapObjectById(Id_IMapObject(kHiddenWarehouse)), warehouse);
    EXPECT_EQ(Town().CityGrid().GetMapObject(Vector2F(35, 35)), warehouse);
    EXPECT_FALSE(game->Logged("[UnlockSectorService]"));
}

// During a general tutorial step the tutorial request goes first and the ordinary one follows the
// next step's finish, once.
TEST_F(UnlockSectorGameTest, InATutorialStepTheOrdinaryRequestFollowsTheNextStepOnce) {
    StepUnderWay step;
    IGeneralTutorial* const gameTutorial = service->fGeneralTutorial;
    service->fGeneralTutorial = &step;
    service->BuySector(sector);
    ASSERT_TRUE(game->RunUntil([this] { return !SectorRequests().empty(); }));
    game->RunFrames(10);
    EXPECT_EQ(SectorRequests(), std::vector<std::string>{"PUT /v1/tutorial/locked-sector/6"});
    EXPECT_TRUE(Held());

    auto* finished = game->Get<CurrentTutorialStepFinishSignal>().get();
    finished->Dispatch(1);
    finished->Dispatch(2);
    service->fGeneralTutorial = gameTutorial;
    ASSERT_TRUE(game->RunUntil([this] { return !Held(); }));
    game->RunFrames(10);
    EXPECT_EQ(service->GetLockedSectorById(kPricedSector), nullptr);
    EXPECT_EQ(SectorRequests(),
              (std::vector<std::string>{"PUT /v1/tutorial/locked-sector/6", "PUT /v1/user/locked-sector/6"}));
}

}  // namespace unlock_sector_game_tests
}  // namespace fd::test
