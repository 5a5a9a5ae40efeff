#include <algorithm>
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
#include "platform/addressables/AssetReference.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MaterialMode.h"
#include "views/mapobjects/kinds/LockedSectorView.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace unlock_sector_game_tests {

using fd::testing::WholeGame;

// The sample Town's priced sector that no cloud covers, and the warehouse hidden under it.
constexpr int kPricedSector = 6;
constexpr int kHiddenWarehouse = 114;
constexpr engine::Vector2Int kSectorCorner{32, 32};
// A scene template of the shipped content, standing in for a sector's art.
constexpr const char* kSectorTemplate = "04b068900f0a1dd689464edd41ecf990";

// The Town's sector under the priced cloud, and the debris hidden in it.
constexpr int kCloudSector = 2;
constexpr int kHiddenDebris = 182;
// The house hidden in the same sector, which the unlock's answer places as well.
constexpr int kHiddenHouse = 107;

// A general tutorial whose step is under way while the test says so.
class SwitchedStep final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    bool IsGeneralTutorialActive() const override { return underWay; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}

    bool underWay = false;
};

class UnlockSectorGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) { Rebind(context.GetInjectionBinder()); };
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
        service = game->Get<UnlockSectorService>();
        ASSERT_NE(service, nullptr);
        sector = service->GetLockedSectorById(kPricedSector);
        ASSERT_NE(sector, nullptr);
        game->Server().ClearRequests();
    }

    // The game's own services, unless a test's fixture replaces some.
    virtual void Rebind(ioc::InjectionBinder& /*binder*/) {}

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

// The game with a general tutorial (a double: the game has none yet) whose step the test starts.
class UnlockSectorTutorialGameTest : public UnlockSectorGameTest {
protected:
    void Rebind(ioc::InjectionBinder& binder) override {
        binder.Bind<IGeneralTutorial>().ToValue(static_cast<IGeneralTutorial&>(step));
    }

    SwitchedStep step;
};

// The priced sector bought during a general tutorial step: the tutorial request goes at once; the
// ordinary one follows the next step's finish, once, and its answer completes the unlock.
TEST_F(UnlockSectorTutorialGameTest, InATutorialStepTheOrdinaryRequestFollowsTheNextStepOnce) {
    ASSERT_EQ(service->fGeneralTutorial, &step) << "the game's service asks the bound tutorial";
    step.underWay = true;
    service->BuySector(sector);
    ASSERT_TRUE(game->RunUntil([this] { return !SectorRequests().empty(); }));
    game->RunFrames(10);
    EXPECT_EQ(SectorRequests(), std::vector<std::string>{"PUT /v1/tutorial/locked-sector/6"});
    EXPECT_TRUE(Held());

    auto* finished = game->Get<CurrentTutorialStepFinishSignal>().get();
    // The next step is under way as well: the deferred request goes all the same, and only once.
    finished->Dispatch(1);
    finished->Dispatch(2);
    ASSERT_TRUE(game->RunUntil([this] { return !Held(); }));
    game->RunFrames(10);
    finished->Dispatch(3);
    game->RunFrames(10);
    EXPECT_EQ(service->GetLockedSectorById(kPricedSector), nullptr);
    EXPECT_EQ(SectorRequests(),
              (std::vector<std::string>{"PUT /v1/tutorial/locked-sector/6", "PUT /v1/user/locked-sector/6"}));
    EXPECT_NE(game->Get<IGameManager>()->GetMapObjectByMapId<IMapObject>(Id_IMapObject(kHiddenWarehouse)),
              nullptr);
}

// The debris hidden in the sector under the priced cloud: the cloud lies beside open ground with
// no condition left, so the sector shows the veil and the debris stands in it in the locked look,
// its record still hidden. When the sector opens the same debris is revealed: ordinary look, no
// locked sector, off the hidden list, and not built a second time.
TEST_F(UnlockSectorGameTest, TheHiddenDebrisStandsVeiledUnderItsCloudAndIsRevealedOnUnlock) {
    IGameManager& manager = *game->Get<IGameManager>();
    CityMapView* townView = manager.GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(townView, nullptr);
    const LockedSectorView* veil = townView->LockedSubMapView().GetSectorView(kCloudSector);
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->CurrentState(), LockedSectorState::Veil);
    // The priced sector that no cloud covers is open to unlocking.
    ASSERT_NE(townView->LockedSubMapView().GetSectorView(kPricedSector), nullptr);
    EXPECT_EQ(townView->LockedSubMapView().GetSectorView(kPricedSector)->CurrentState(),
              LockedSectorState::Available);

    const auto debris = manager.GetMapObjectByMapId<IMapObject>(Id_IMapObject(kHiddenDebris));
    ASSERT_NE(debris, nullptr) << game->LogText();
    EXPECT_EQ(debris->LockedSectorId(), std::to_string(kCloudSector));
    EXPECT_EQ(Town().GetMapObjectById(Id_IMapObject(kHiddenDebris)), debris);
    const auto lockedLook = [&manager](const std::shared_ptr<IMapObject>& object) {
        MapObjectView* view = manager.GetMapObjectView(object);
        MapObjectSemiTransparentComponent* look =
            view != nullptr ? view->SemiTransparentComponent() : nullptr;
        return look != nullptr && look->ActiveMods().contains(MaterialMode::LockedSector);
    };
    ASSERT_NE(manager.GetMapObjectView(debris), nullptr);
    EXPECT_TRUE(lockedLook(debris));
    const auto house = manager.GetMapObjectByMapId<IMapObject>(Id_IMapObject(kHiddenHouse));
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(lockedLook(house));
    std::vector<int> hiddenIds;
    for (const auto& record : service->GetHiddenBuildingByLockedSector(std::to_string(kCloudSector))) {
        hiddenIds.push_back(record->MapID().Value());
    }
    EXPECT_NE(std::find(hiddenIds.begin(), hiddenIds.end(), kHiddenDebris), hiddenIds.end());
    EXPECT_NE(std::find(hiddenIds.begin(), hiddenIds.end(), kHiddenHouse), hiddenIds.end());

    const std::shared_ptr<CityLockedSector> covered = service->GetLockedSectorById(kCloudSector);
    ASSERT_NE(covered, nullptr);
    service->UnlockFreeSector(covered);
    ASSERT_TRUE(game->RunUntil([this] {
        return service->GetLockedSectorById(kCloudSector) == nullptr && service->RunningCompletions() == 0;
    }));
    game->RunFrames(10);
    EXPECT_EQ(SectorRequests(), std::vector<std::string>{"PUT /v1/user/locked-sector/2"});
    EXPECT_EQ(manager.GetMapObjectByMapId<IMapObject>(Id_IMapObject(kHiddenDebris)), debris);
    EXPECT_EQ(debris->LockedSectorId(), "");
    EXPECT_FALSE(lockedLook(debris));
    EXPECT_TRUE(service->GetHiddenBuildingByLockedSector(std::to_string(kCloudSector)).empty());
    EXPECT_EQ(townView->LockedSubMapView().GetSectorView(kCloudSector), nullptr);
    // The house of the answer was standing already: revealed, not built a second time.
    EXPECT_EQ(manager.GetMapObjectByMapId<IMapObject>(Id_IMapObject(kHiddenHouse)), house);
    EXPECT_EQ(house->LockedSectorId(), "");
    EXPECT_FALSE(lockedLook(house));
    const auto& objects = Town().GetMapObjects();
    EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                            [](const auto& object) { return object->MapID().Value() == kHiddenHouse; }),
              1);
}

// The scene template of a locked sector's art loads once and is kept; a reference the content
// does not hold gives none, logged, and is tried again at the next request.
TEST_F(UnlockSectorGameTest, ALockedSectorTemplateLoadsOnceAndAMissingOneIsTriedAgain) {
    auto& content = *game->Get<addressables::IAddressables>();
    const addressables::AssetReference art(kSectorTemplate);
    const std::shared_ptr<assets::TemplateAsset> first = service->GetLockedSectorTemplate(art);
    ASSERT_NE(first, nullptr) << game->LogText();
    EXPECT_EQ(service->GetLockedSectorTemplate(art), first);
    EXPECT_EQ(content.LoadCount(kSectorTemplate), 1);

    const addressables::AssetReference missing("00000000000000000000000000000000");
    EXPECT_EQ(service->GetLockedSectorTemplate(missing), nullptr);
    EXPECT_EQ(service->GetLockedSectorTemplate(missing), nullptr);
    EXPECT_EQ(game->LogCount("Failed to load asset at address: 00000000000000000000000000000000"), 2u);

    // Disposed with the service: the load is given back.
    service->Dispose();
    EXPECT_EQ(content.LoadCount(kSectorTemplate), 0);
    service->Init();
}

}  // namespace unlock_sector_game_tests
}  // namespace fd::test
