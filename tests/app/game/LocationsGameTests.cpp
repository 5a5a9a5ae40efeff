/*
 * Runs the whole game with two of its bindings replaced, so that the tests can see what the
 * free-location and debris-highlighting services ask of their collaborators. One double counts
 * placement searches and passes them to the game's own search, so the answers stay real; the other
 * only records highlight calls. The fixture starts the game and loads the catalogue, and each test
 * must load the sector maps before it uses them. The tests then call Init and PostInit on the
 * service by hand, drive it through calls and signals, and compare the recorded calls with exact
 * expected lists.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/GameLoadingModel.h"
#include "city/map/CitySectors.h"
#include "city/map/ContinuousLocationRetriever.h"
#include "city/map/HighlightedForBuildingService.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/map/MapObjectPlacementService.h"
#include "city/mapobjects/Product.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/views/map/IHighlightController.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/CityMapStubs.h"
#include "support/MapObjectViewTemplates.h"
#include "support/WholeGame.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace locations_game_tests {

using fd::testing::WholeGame;
using Cell = std::optional<engine::Vector2Int>;

// Counts the searches for a building type the retriever asks for and hands each search to the
// game's own placement search (found under its class key once the game runs). Searches for room of
// a size alone (the reward box's view asks whether its rewards fit) are passed on uncounted.
class CountingPlacement final : public StubMapObjectPlacementService {
public:
    void GetFirstConstructablePositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                            tasks::CancellationToken token, CellCallback callback) override {
        // Counted before forwarding, so the list keeps the order of the requests even if a search
        // answers inside its own call.
        Count(searchData);
        real->GetFirstConstructablePositionAsync(start, searchData, std::move(token), std::move(callback));
    }
    void GetConstructableCameraPositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                             tasks::CancellationToken token, CellCallback callback) override {
        Count(searchData);
        real->GetConstructableCameraPositionAsync(start, searchData, std::move(token), std::move(callback));
    }

    // Null until SetUp fills it after the start. Both overrides use it without a check, so no
    // search, counted or not, may arrive earlier.
    std::shared_ptr<MapObjectPlacementService> real;
    std::vector<int> searchedTypes;

private:
    void Count(const SearchData& searchData) {
        // The type ids 1 and 6 used below are recorded, one entry per search, so a repeated search
        // for a type shows up as a repeated number.
        if (searchData.ObjectTypeId > 0) {
            searchedTypes.push_back(searchData.ObjectTypeId);
        }
    }
};

// Keeps each call as a pair of view and flag, in call order, and changes nothing on the view. The
// pointers are not owned and serve only for comparing addresses. RemoveLastHighlight leaves no
// trace in either list.
class RecordingHighlightController final : public IHighlightController {
public:
    void ChangeHighlightForProduct(MapObjectView& view, bool on) override { product.emplace_back(&view, on); }
    void ChangeHighlightForQuest(MapObjectView& view, bool on) override { quest.emplace_back(&view, on); }
    void RemoveLastHighlight() override {}
    std::vector<std::pair<MapObjectView*, bool>> product;
    std::vector<std::pair<MapObjectView*, bool>> quest;
};

// The sample city's three sector maps loaded onto their grids through the context, as the city
// map load does.
class LocationsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        // The lambda hands the fixture's doubles to the binder in place of the game's own objects.
        // It has to be in the options before the game is built from them.
        options.rebind = [this](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            binder.Bind<IMapObjectPlacementService>().ToValue(placement);
            binder.Bind<IHighlightController>().ToValue(controller);
        };
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        // Fetched by its class, because the interface key now leads to the counting double. Taking
        // it by the interface would make the double forward to itself without end.
        placement->real = game->Get<MapObjectPlacementService>();
        ASSERT_NE(placement->real, nullptr);
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
    }

    ::testing::AssertionResult LoadSectors() { return fd::testing::LoadSectors(*game, maps); }

    // A placed object of the sector map.
    std::shared_ptr<IMapObject> PlacedObject(BusinessSectorsTypes sector) const {
        // Throws if the sector is not in the map, so LoadSectors must have succeeded first.
        const auto& map = maps.at(sector);
        for (const auto& object : map->GetMapObjects()) {
            // Takes the first object whose own id leads back to that same object on the map;
            // listed objects that fail this lookup are passed over.
            if (map->GetMapObject(object->MapID()) == object) {
                return object;
            }
        }
        return nullptr;
    }

    // Both doubles exist before SetUp runs, since the rebind lambda copies these pointers.
    // Declared ahead of the game, they are also released by the fixture after it.
    std::shared_ptr<CountingPlacement> placement = std::make_shared<CountingPlacement>();
    std::shared_ptr<RecordingHighlightController> controller =
        std::make_shared<RecordingHighlightController>();
    std::unique_ptr<WholeGame> game;
    std::map<BusinessSectorsTypes, std::shared_ptr<ICityMap>> maps;
};

// Follows two requests through waiting, answering, refreshing and disposal. The change counter
// goes from 0 to 2 with the finished building and to 4 with the removal, while the searches go
// from 0 to 2 to 4 and then stay there.
TEST_F(LocationsGameTest, TheRetrieverAnswersEachBuildingTypeOnceReadyAndRefreshesOnMapEvents) {
    ASSERT_TRUE(LoadSectors());
    const auto retriever = game->Get<IContinuousLocationRetriever>();
    ASSERT_NE(retriever, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<ContinuousLocationRetriever>(retriever),
              game->Get<ContinuousLocationRetriever>());
    auto& service = dynamic_cast<IGameService&>(*retriever);
    service.Init();
    service.PostInit();
    const auto loading = game->Get<GameLoadingModel>();
    // Set before anything is queued: the requests must meet a game that is not ready, or the check
    // after five frames would prove nothing.
    loading->SetLoadingState(GameLoadingState::PostLoadingActions);
    int changed = 0;
    signals::ScopedConnection heard =
        retriever->OnFreeLocationsChanged().AddListener([&changed] { ++changed; });

    const std::shared_ptr<IMapObject> built = PlacedObject(BusinessSectorsTypes::Town);
    ASSERT_NE(built, nullptr);
    const engine::Vector2Int size{built->Dimensions().intX(), built->Dimensions().intY()};
    const auto& town = maps.at(BusinessSectorsTypes::Town);
    std::map<int, Cell> answers;
    for (const int typeId : {1, 6}) {
        SearchData data;
        // A raw pointer into the fixture's maps, which keep the town alive for the whole test.
        data.CityMap = town.get();
        data.BusinessSector = BusinessSectorsTypes::Town;
        data.ObjectTypeId = typeId;
        data.MapObjectId = MapObjectId{typeId, 1, 0};
        data.BuildingDimension = size;
        // The callback holds the type id by value because the loop variable is gone when the
        // answer comes. Answers are keyed by type, so the wait for two entries ends only when both
        // types have been answered.
        retriever->EnqueueGetConstructablePositionAsync(
            {0, 0}, data, false, IContinuousLocationRetriever::SearchType::Camera,
            [&answers, typeId](Cell cell) { answers[typeId] = cell; });
    }
    game->RunFrames(5);
    EXPECT_TRUE(placement->searchedTypes.empty()) << "searched before the game was ready";

    loading->SetLoadingState(GameLoadingState::GameReady);
    ASSERT_TRUE(game->RunUntil([&] { return answers.size() == 2; }));
    // Two building types of one size and sector: two searches of the game's placement search,
    // each answered with a cell where that building can be built.
    EXPECT_EQ(placement->searchedTypes, (std::vector<int>{1, 6}));
    for (const auto& [typeId, cell] : answers) {
        SCOPED_TRACE(typeId);
        ASSERT_TRUE(cell.has_value());
        EXPECT_TRUE(town->IsEmptyCell(*cell));
        // Rebuilds the search data from sector and size, then adds the type, so the cell is judged
        // for the building it was found for. The real service is asked directly, as the double
        // forwards only the two searches.
        SearchData data = placement->real->GetSearchData(BusinessSectorsTypes::Town, size);
        data.ObjectTypeId = typeId;
        EXPECT_TRUE(placement->real->IsConstructable(*cell, false, data));
    }

    // A building of that size finished in the town: both found positions may be taken now.
    game->Get<SignalOnMapObjectBuildFinished>()->Dispatch(built);
    // One change is raised for each of the two types, so a single finished building brings the
    // counter to 2 and repeats both searches in the same order.
    ASSERT_TRUE(game->RunUntil([&] { return changed == 2; }));
    EXPECT_EQ(placement->searchedTypes, (std::vector<int>{1, 6, 1, 6}));
    // A removal where both found a position: nothing to search, the views are told all the same.
    game->Get<SignalOnMapObjectRemoved>()->Dispatch(built);
    // No frame runs between the dispatch and this check, so both notifications must come inside
    // the dispatch itself.
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(placement->searchedTypes.size(), 4u);

    // After disposal the same signal that caused two changes before must cause none. The three
    // frames leave time for a late one to show.
    service.Dispose();
    game->Get<SignalOnMapObjectBuildFinished>()->Dispatch(built);
    game->RunFrames(3);
    EXPECT_EQ(changed, 4);
}

// Takes one object of the city through both reasons to glow, first the quest and then the product,
// switching the product highlight off and on again in between.
TEST_F(LocationsGameTest, DebrisGlowsForQuestsAndForTheProductsALockedSectorLacks) {
    ASSERT_TRUE(LoadSectors());
    const auto highlight = game->Get<IHighlightedForBuildingService>();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<HighlightedForBuildingService>(highlight),
              game->Get<HighlightedForBuildingService>());
    auto& service = dynamic_cast<IGameService&>(*highlight);
    service.Init();
    service.PostInit();

    const auto products = game->Get<IProductsData>();
    // Loaded only when the start has left the catalogue empty, so products already present are not
    // loaded a second time.
    if (products->Products().empty()) {
        ASSERT_TRUE(fd::testing::LoadBalanceData(*game, dynamic_cast<IGameBalanceData&>(*products)));
    }
    // A product of the sample catalogue whose building stands in the sample city.
    std::shared_ptr<Product> product;
    std::shared_ptr<IMapObject> debris;
    for (const auto& candidate : products->Products()) {
        for (const auto& [sector, map] : maps) {
            for (const auto& object : map->GetMapObjects()) {
                // A match needs both the building id and the level; the same building at another
                // level does not count. Products without building data are skipped before they are
                // read. The null check on the product keeps the first match, though the loops run
                // on to the end.
                if (candidate->BuildingData &&
                    object->ObjectTypeID().Value() == candidate->BuildingData->BuildingId &&
                    object->Level() == candidate->BuildingData->Level && product == nullptr) {
                    product = candidate;
                    debris = object;
                }
            }
        }
    }
    ASSERT_NE(product, nullptr) << "no product of the catalogue is made by a building of the city";

    std::vector<std::tuple<int, int, bool>> quests;
    int rechecks = 0;
    signals::ConnectionGroup heard;
    heard += game->Get<SignalHighlightDebrisForQuest>()->AddListener(
        [&quests](int id, int level, bool on) { quests.emplace_back(id, level, on); });
    heard +=
        game->Get<SignalHighlightDebrisNeededForLockedSector>()->AddListener([&rechecks] { ++rechecks; });

    // A separate engine local to the test owns the view, so the reference and the recorded
    // addresses stay valid until the last check.
    engine::Engine engine;
    // A view with no named components: the game's context is current, so it registers there.
    MapObjectView& view = engine.CreateGameObject("Debris").AddComponent<fd::testing::NamedComponentsView>();
    // The view gets the very object whose type and level are passed to the service below, so that
    // the entries and the view match.
    view.MapObjectModel(debris);
    const int typeId = debris->ObjectTypeID().Value();

    highlight->ChangeListNeedForQuestHighlightedDebris(typeId, debris->Level(), true);
    EXPECT_EQ(quests, (std::vector<std::tuple<int, int, bool>>{{typeId, debris->Level(), true}}));
    EXPECT_TRUE(highlight->QuestHighlightDebrisFindListAfterInitializeView(view, true));
    EXPECT_EQ(controller->quest, (std::vector<std::pair<MapObjectView*, bool>>{{&view, true}}));

    const int productId = product->ProductTypeID.Value();
    highlight->UpdateBuildingForProductSector(productId, 2, true);
    // The answer follows the service's entries and not the flag passed in: false gives true here,
    // and true gives false once the need is withdrawn at the end.
    EXPECT_TRUE(highlight->HighlightDebrisNeededForLockedSector(view, false));
    EXPECT_EQ(controller->product, (std::vector<std::pair<MapObjectView*, bool>>{{&view, true}}));

    // Switching off raises the recheck signal once and makes the building answer no, although its
    // product entry has not been withdrawn.
    highlight->NeedDisableHighlightProductForSector(true);
    EXPECT_EQ(rechecks, 1);
    EXPECT_FALSE(highlight->NeedHighlightBuilding(typeId, debris->Level()));
    // Switched back on before the need is withdrawn, so the final false comes from the missing
    // entry and not from the switch.
    highlight->NeedDisableHighlightProductForSector(false);
    highlight->UpdateBuildingForProductSector(productId, 2, false);
    EXPECT_FALSE(highlight->HighlightDebrisNeededForLockedSector(view, true));
    EXPECT_EQ(controller->product.back(), std::make_pair(&view, false));
}

}  // namespace locations_game_tests
}  // namespace fd::test
