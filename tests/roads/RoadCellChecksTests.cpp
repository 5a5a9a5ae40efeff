#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "city/map/CitySectorService.h"
#include "city/map/CitySectors.h"
#include "city/map/MCityGrid.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "roads/constructor/RoadConstructorContext.h"
#include "roads/constructor/RoadConstructorParts.h"
#include "support/CityMapStubs.h"
#include "support/GameContext.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/OverlayUiManager.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "vocabulary/BlockReason.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace road_cell_checks_tests {

using engine::Vector2Int;

constexpr int kRoad = 6;
constexpr int kLayoutRoad = 31;
constexpr int kHouse = 1;

// A map object of a type, kind and map id.
class Piece final : public StubMapBuilding {
public:
    Piece(int type, MapObjectintTypes kind, int mapId) : m_type(type), m_kind(kind), m_mapId(mapId) {}
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_type); }
    MapObjectintTypes MapObjectType() const override { return m_kind; }
    Id_IMapObject MapID() const override { return Id_IMapObject(m_mapId); }

private:
    int m_type;
    MapObjectintTypes m_kind;
    int m_mapId;
};

// A Town map of 40 x 40 cells with a real cell grid and the objects a test stands on its cells.
class TownMap final : public StubCityMap {
public:
    TownMap() {
        size = {40, 40};
        sector = BusinessSectorsTypes::Town;
        subLockedMap = std::make_shared<CitySubLockedMap>();
        grid.CreateGrid(40, 40);
    }
    using StubCityMap::GetMapObject;
    ICityGrid& CityGrid() override { return grid; }
    const ICityGrid& CityGrid() const override { return grid; }
    std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const override {
        const auto found = standing.find({position.intX(), position.intY()});
        return found != standing.end() ? found->second : nullptr;
    }

    MCityGrid grid;
    std::map<std::pair<int, int>, std::shared_ptr<IMapObject>> standing;
};

class TownManager final : public testing::GameManagerStub {
public:
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? town.get() : nullptr;
    }
    std::shared_ptr<TownMap> town = std::make_shared<TownMap>();
};

class AreaData final : public ICityAreaData {
public:
    const std::vector<std::shared_ptr<ISectorArea>>& Areas() const override { return areas; }
    const std::vector<std::shared_ptr<LockedSector>>& Sectors() const override { return sectors; }
    const std::string& DataHash() const override { return hash; }
    void DataHash(std::string value) override { hash = std::move(value); }
    void LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback) override {}

    std::vector<std::shared_ptr<ISectorArea>> areas;
    std::vector<std::shared_ptr<LockedSector>> sectors;
    std::string hash;
};

// A general tutorial that approves building everywhere but on one cell.
class RefusingTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    bool IsGeneralTutorialActive() const override { return true; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
    bool IsBuildingApprovedByTutorial(Vector2Int cell) const override { return cell != refused; }

    Vector2Int refused{8, 8};
};

// A Town area over the rectangle; no types makes it a disabled one.
std::shared_ptr<SectorArea> TownArea(int x, int y, int width, int height, const std::vector<int>& types) {
    auto area = std::make_shared<SectorArea>();
    area->BusinessSectorIdValue = Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town));
    area->X = x;
    area->Y = y;
    area->Width = width;
    area->Height = height;
    if (!types.empty()) {
        area->Buildings.emplace();
        for (const int type : types) {
            area->Buildings->push_back(Id_IMapObjectType(type));
        }
    }
    area->Init();
    return area;
}

// The process's platform services, which the context's services need, made before the context
// and gone after it.
struct ChecksPlatform {
    engine::Engine platformEngine;
    PlatformServices platform{platformEngine};
};

// The road constructor's cell checks in a started game context, over a Town map laid out as the
// sample Town's areas are: its corner (0, 0) 6 x 4 and its block (0, 20) 20 x 20 list houses and
// the road 6; besides them an area for other buildings only, a disabled area and a locked sector.
class RoadCellChecksTest : public ChecksPlatform, public ::testing::Test {
protected:
    void SetUp() override {
        areas.areas = {TownArea(0, 0, 6, 4, {kHouse, kRoad}), TownArea(0, 20, 20, 20, {kHouse, kRoad}),
                       TownArea(10, 10, 4, 4, {3, 4}), TownArea(24, 10, 3, 3, {})};
        auto locked = std::make_shared<CityLockedSector>();
        locked->LockedSector = std::make_shared<LockedSector>();
        locked->LockedSector->X = 30;
        locked->LockedSector->Y = 0;
        locked->LockedSector->Width = 10;
        locked->LockedSector->Height = 10;
        locked->LockedSector->Init();
        manager.town->subLockedMap->LockedSectors.push_back(locked);
        manager.town->standing[{16, 16}] =
            std::make_shared<Piece>(kHouse, MapObjectintTypes::DwellingHouse, 50);
        manager.town->standing[{17, 17}] = std::make_shared<Piece>(kRoad, MapObjectintTypes::Road, 51);

        testing::GameContextValues values;
        values.platform = &platform;
        values.cityMapSettings = std::make_shared<CityMapSettings>();
        values.uiManager = &panels;
        values.rebind = [this](FarrowdaleGameContext& started) {
            ioc::InjectionBinder& binder = started.GetInjectionBinder();
            binder.Bind<IGameManager>().ToValue(testing::Unowned(manager));
            binder.Bind<ICityAreaData>().ToValue(testing::Unowned(areas));
            binder.Bind<IGeneralTutorial>().ToValue(testing::Unowned(tutorial));
        };
        context.MapObjectViewSettings = std::make_shared<GlobalMapObjectViewSettings>();
        testing::StartGameContext(context, std::move(values));
        // The area index is built when the game services start.
        Get<CitySectorService>().PostInit();
        Get<IGridBlockerService>().SetBlockedState(Id<IBusinessSector>(kTown), {15, 15},
                                                   BlockReason::UnmovableBlockPath, true);
    }

    template <typename T>
    T& Get() {
        return context.GetInjectionBinder().Get<T>();
    }

    // Whether the cell takes a drawing of the type, begun in `drawnIn`, as the constructor asks.
    bool Takes(Vector2Int cell, int type, MapObjectintTypes kind, int drawnIn) {
        RoadConstructorContext& roads = Get<RoadConstructorContext>();
        RoadConstructorModel& model = roads.Model();
        model.SelectedModel = std::make_shared<Piece>(type, kind, -1);
        model.DrawingMapObjectType = kind;
        model.LastCityIMap = manager.town.get();
        model.LastMapId = kTown;
        model.FirstRoadMapId = drawnIn;
        return roads.Checkers().IsPossibleToBuild(cell);
    }

    static constexpr int kTown = static_cast<int>(BusinessSectorsTypes::Town);

    engine::Engine engine;
    FarrowdaleGameContext context;
    TownManager manager;
    AreaData areas;
    RefusingTutorial tutorial;
    OverlayUiManager panels;
};

// An area refuses a road cell only when it covers the cell and does not list the road's type: a
// cell that lies in no area takes every road (the cell rule, not the building footprint rule that
// holds a listed type to the areas listing it).
TEST_F(RoadCellChecksTest, ACellTakesARoadUnlessAnAreaOverItLeavesTheRoadOut) {
    constexpr int kIndustry = static_cast<int>(BusinessSectorsTypes::HeavyIndustry);
    struct Case {
        const char* name;
        Vector2Int cell;
        bool takes;
        int type = kRoad;
        MapObjectintTypes kind = MapObjectintTypes::Road;
        int drawnIn = kTown;
    };
    const std::vector<Case> cases = {
        {"in the corner area, which lists the road", {2, 2}, true},
        {"in the block, which lists the road", {5, 25}, true},
        {"outside every area, beside the block", {19, 19}, true},
        {"outside every area, east of the block", {22, 21}, true},
        {"outside every area, above the corner", {1, 4}, true},
        {"in an area that lists other buildings only", {11, 11}, false},
        {"in a disabled area", {25, 11}, false},
        {"just beside the disabled area", {27, 11}, true},
        {"the layout road in an area that does not list it", {2, 2}, false, kLayoutRoad},
        {"the layout road outside every area", {19, 19}, true, kLayoutRoad},
        {"in the locked sector", {31, 1}, false},
        {"just beside the locked sector", {29, 1}, true},
        {"on a cell the grid blocker holds", {15, 15}, false},
        {"on a cell the tutorial does not approve", {8, 8}, false},
        {"outside the grid, east", {40, 5}, false},
        {"outside the grid, south", {5, -1}, false},
        {"on a house", {16, 16}, false},
        {"on a road", {17, 17}, true},
        {"a wall on a road", {17, 17}, false, 8, MapObjectintTypes::Walls},
        {"in a drawing begun in another sector", {19, 19}, false, kRoad, MapObjectintTypes::Road, kIndustry},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Takes(c.cell, c.type, c.kind, c.drawnIn), c.takes)
            << c.name << ": (" << c.cell.x << ", " << c.cell.y << ") type " << c.type;
    }
}

}  // namespace road_cell_checks_tests
}  // namespace fd::test
