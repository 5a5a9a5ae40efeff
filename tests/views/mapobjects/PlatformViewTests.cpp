#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/IPlatformSlots.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "contracts/ui/popups/PlatformRequirementsPopupSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/GameManagerStub.h"
#include "views/mapobjects/BuildingAnimationsFixture.h"
#include "views/mapobjects/KindViewFixture.h"
#include "views/mapobjects/kinds/PlatformMapObjectView.h"

#include <gtest/gtest.h>

namespace fd::platform_view_tests {

using namespace kind_view_fixture;
using engine::Vector2Int;

// A platform whose slots and fulfilment the test sets.
class FakePlatform : public test::KindModelState, public IPlatformSlots, public IFulfillable {
public:
    FakePlatform() { typeId = 63; }
    std::vector<PlatformSlotState> SlotStates() const override { return slots; }
    bool IsFulfilled() const override { return fulfilled; }
    using StubMapBuilding::MapPosition;
    Vector2F MapPosition() const override { return position; }

    std::vector<PlatformSlotState> slots;
    bool fulfilled = false;
    Vector2F position{0.0f, 0.0f};
};

// A building placed on a platform, with timed rewards, some of them waiting or not.
class TimedBuilding final : public test::KindModelState, public test::FakeTimedRewards {};

// Resolves map ids to the buildings the test placed, and gives the Town its grid.
class PlacedBuildings final : public testing::GameManagerStub {
public:
    ICityMap* GetMap(BusinessSectorsTypes /*sector*/) const override { return &town; }
    std::shared_ptr<IMapObject> GetMapObjectByMapId(Id_IMapObject mapId,
                                                    const std::function<bool(const IMapObject&)>& /*accepts*/,
                                                    std::string_view /*typeName*/) const override {
        for (const auto& building : buildings) {
            if (building->MapID() == mapId) {
                return building;
            }
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<IMapObject>> buildings;
    mutable building_animations_fixture::TownMap town;
};

class PlatformViewTest : public KindViewTest {
protected:
    PlatformViewTest() { binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(placed)); }

    // A platform view as the template builds one: `groups` slot groups of one sprite each.
    PlatformMapObjectView& MakePlatform(bool swapsArt, int groups = 2) {
        engine::GameObject& object = engine.CreateGameObject("Platform");
        object.SetActive(false);
        auto& view = object.AddComponent<PlatformMapObjectView>();
        view._replaceArtWhenFulfilled = swapsArt;
        view._materialDefault = std::make_shared<engine::Material>("Default", "Sprites/Default");
        view._materialPreview = std::make_shared<engine::Material>("Preview", "Sprites/Default");
        view._materialRequired = std::make_shared<engine::Material>("Required", "Sprites/Default");
        view._vertices = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
        for (int index = 0; index < groups; ++index) {
            BuildingGroup group;
            group.sprites.emplace_back(
                &object.CreateChild("Group_" + std::to_string(index)).AddComponent<ui::SpriteRenderer>());
            view._groups.push_back(group);
        }
        fulfilledArt = &object.CreateChild("FulfilledArt");
        view._graphicToEnableOnFulfilled.emplace_back(fulfilledArt);
        object.SetActive(true);
        binder.InjectInto(view);
        return view;
    }

    PlatformMapObjectView& Shown(const std::shared_ptr<IMapObject>& model, bool swapsArt) {
        PlatformMapObjectView& view = MakePlatform(swapsArt);
        view.InitializeView(model);
        view.SetGridPosition({2, 3});
        view.OnPositionSet();
        return view;
    }

    std::shared_ptr<TimedBuilding> Placed(int mapId, bool unclaimed) {
        auto building = std::make_shared<TimedBuilding>();
        building->mapId = Id_IMapObject(mapId);
        building->unclaimedRewards = unclaimed;
        placed.buildings.push_back(building);
        return building;
    }

    PlacedBuildings placed;
    engine::GameObject* fulfilledArt = nullptr;
};

// The footprint is the set of cells inside the polygon, x-major; cells on an axis-aligned right or
// top edge lie outside.
TEST(PlatformFootprintTest, ThePolygonGivesItsInsideCellsInXMajorOrder) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> vertices;
        std::vector<Vector2Int> cells;
    };
    const std::vector<Case> cases = {
        {"triangle",
         {{0, 0}, {4, 0}, {0, 4}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {3, 0}}},
        {"square",
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}},
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {"no vertices", {}, {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(PlatformMapObjectView::GetCellsInsidePolygon(each.vertices), each.cells) << each.name;
        // One cell at a time, in and around the polygon's box.
        for (int x = -2; x <= 6; ++x) {
            for (int y = -2; y <= 6; ++y) {
                const bool listed =
                    std::find(each.cells.begin(), each.cells.end(), Vector2Int{x, y}) != each.cells.end();
                EXPECT_EQ(PlatformMapObjectView::IsCellInsidePolygon(each.vertices, {x, y}), listed)
                    << each.name << " at " << x << ", " << y;
            }
        }
    }
}

// Each requirement colours the group of its index; one beyond the groups is refused with the
// warning and its slot stays hidden. The polygon's cells point to the platform on the grid, but
// for those past the grid's edge, skipped with one warning.
TEST_F(PlatformViewTest, RequirementsColourTheirGroupsAndThePolygonIsWrittenIntoTheGrid) {
    auto platform = std::make_shared<FakePlatform>();
    platform->slots = {{0, 64, 1, 159, PlatformSlotStatus::Complete},
                       {2, 61, 1, std::nullopt, PlatformSlotStatus::Available}};
    platform->position = {28.0f, 5.0f};
    PlatformMapObjectView& view = Shown(platform, false);

    ASSERT_EQ(view.ActiveGroups().size(), 1u);
    EXPECT_EQ(view.ActiveGroups().front(), view.Group(0));
    EXPECT_TRUE(view.Group(0)->IsShown()) << "a filled slot shows";
    EXPECT_FALSE(view.Group(1)->IsShown());
    EXPECT_EQ(Logged("Invalid requirement Index: 2. A number between 0 and 2 is required"), 1);

    const auto& cells = placed.town.grid.cells;
    EXPECT_EQ(cells.size(), 6u) << "x 28 and 29 of the three columns lie on the 30-cell grid";
    EXPECT_EQ(cells.at({29, 7}), platform);
    EXPECT_EQ(Logged("reaches past the grid"), 1);
}

// A slot is filled once: a second building for it logs the error and the first stays.
TEST_F(PlatformViewTest, ASlotFilledTwiceKeepsItsFirstBuilding) {
    auto platform = std::make_shared<FakePlatform>();
    platform->slots = {{0, 64, 1, std::nullopt, PlatformSlotStatus::Available}};
    PlatformMapObjectView& view = Shown(platform, false);

    view.SetBuilding(0, 159);
    EXPECT_TRUE(view.Group(0)->IsShown());
    view.SetBuilding(0, 160);
    EXPECT_EQ(view.BuildingInSlot(0), 159);
    EXPECT_EQ(Logged("Should not assign building to occupied slot!"), 1);
}

// A pooled platform view that showed one platform takes the slots of the next one it shows.
TEST_F(PlatformViewTest, APooledPlatformTakesTheSlotsOfItsNextModel) {
    auto first = std::make_shared<FakePlatform>();
    first->slots = {{0, 64, 1, std::nullopt, PlatformSlotStatus::Available}};
    PlatformMapObjectView& view = Shown(first, false);
    view.SetBuilding(0, 159);
    view.DisposeView();

    auto second = std::make_shared<FakePlatform>();
    second->mapId = Id_IMapObject(12);
    second->slots = first->slots;
    view.InitializeView(second);
    EXPECT_EQ(view.BuildingInSlot(0), std::nullopt);
    view.SetBuilding(0, 170);
    EXPECT_EQ(view.BuildingInSlot(0), 170);
    EXPECT_EQ(Logged("Should not assign building to occupied slot!"), 0);
}

// A fulfilled platform that swaps its art shows the fulfilled art and no slot; an unfulfilled one
// shows its slots, and filling the last slot swaps the art.
TEST_F(PlatformViewTest, AFulfilledSwapArtPlatformShowsItsFulfilledArtOnly) {
    auto platform = std::make_shared<FakePlatform>();
    platform->slots = {{0, 64, 1, 159, PlatformSlotStatus::Complete},
                       {1, 61, 1, 155, PlatformSlotStatus::Complete}};
    platform->fulfilled = true;
    PlatformMapObjectView& view = Shown(platform, true);
    EXPECT_TRUE(view.ActiveGroups().empty());
    EXPECT_FALSE(view.Group(0)->IsShown());
    EXPECT_FALSE(view.Group(1)->IsShown());
    EXPECT_TRUE(fulfilledArt->ActiveSelf());
    EXPECT_FALSE(view.IsNeighborhood());

    view.DisposeView();
    platform->fulfilled = false;
    platform->slots[1] = {1, 61, 1, std::nullopt, PlatformSlotStatus::Available};
    view.InitializeView(platform);
    EXPECT_FALSE(fulfilledArt->ActiveSelf());
    EXPECT_EQ(view.ActiveGroups().size(), 2u);
    platform->fulfilled = true;
    view.SetBuilding(1, 155);
    EXPECT_TRUE(fulfilledArt->ActiveSelf());
    EXPECT_FALSE(view.Group(1)->IsShown()) << "the fulfilled art replaces the slots";
}

// What a tap on an unfulfilled platform opens: nothing for one that swaps its art, nothing while
// every placed building holds unclaimed timed rewards, else the requirements popup with the
// platform. A fulfilled one opens its panel.
TEST_F(PlatformViewTest, ATapOpensTheRequirementsPopupUnlessEveryPlacedBuildingHoldsRewards) {
    auto platform = std::make_shared<FakePlatform>();
    platform->slots = {{0, 64, 1, 159, PlatformSlotStatus::Complete},
                       {1, 64, 1, 160, PlatformSlotStatus::Complete}};
    Placed(159, true);
    const auto second = Placed(160, true);

    PlatformMapObjectView& swapping = Shown(platform, true);
    swapping.OnMapObjectViewTap();
    EXPECT_TRUE(popups->shown.empty()) << "a swap-art platform opens nothing";
    swapping.DisposeView();

    PlatformMapObjectView& view = Shown(platform, false);
    view.OnMapObjectViewTap();
    EXPECT_TRUE(popups->shown.empty()) << "every placed building holds unclaimed rewards";

    second->unclaimedRewards = false;
    view.OnMapObjectViewTap();
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown.front(), PlatformRequirementsPopupSettings::kPopupKind);

    platform->fulfilled = true;
    view.OnMapObjectViewTap();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().type, std::type_index(typeid(IPlatformPanelView)));
}

// While a building is dragged in build mode, the slots it fits light with the required material;
// its preview marks the first open slot it fits, and hiding it restores that slot.
TEST_F(PlatformViewTest, ADraggedBuildingPreviewsTheFirstSlotItFits) {
    auto platform = std::make_shared<FakePlatform>();
    platform->slots = {{0, 61, 1, std::nullopt, PlatformSlotStatus::Available},
                       {1, 64, 1, std::nullopt, PlatformSlotStatus::Available}};
    PlatformMapObjectView& view = Shown(platform, false);
    auto hut = std::make_shared<test::KindModelState>();
    hut->typeId = 64;
    MapObjectView& dragged = MakeView<MapObjectView>("Hut");
    dragged.MapObjectModel(hut);

    view.ShowPreview(dragged);
    EXPECT_TRUE(view.Group(1)->IsShown());
    EXPECT_EQ(view.Group(1)->ShownMaterial(), view._materialPreview);
    EXPECT_FALSE(view.Group(0)->IsShown());
    view.HidePreview();
    EXPECT_FALSE(view.Group(1)->IsShown());
}

}  // namespace fd::platform_view_tests
