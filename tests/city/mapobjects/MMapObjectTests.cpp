/*
 * Drives single map objects through their setters and checks what they answer, what they write to
 * the context's grid and which signals and events they raise. Cell blocking, road connection and
 * map id text run as tables of rows; the other tests walk one object through a sequence in which
 * each step starts from the state the last one left. Heard collects signals and the object's own
 * events as text in one list, so comparing it checks order as well as content. The later tests
 * follow an object through Init, moves, removal and destruction, and count the grid listeners and
 * clock timers it leaves behind.
 */
#include <functional>
#include <vector>

#include "city/mapobjects/MMapObjectFixture.h"

#include <gtest/gtest.h>

namespace fd::test::m_map_object_tests {

using namespace m_map_object_fixture;

// INT_MIN is the row that matters: its magnitude, 2147483648, is one more than an int can hold, so
// negating the id as an int would overflow. The text has to be made through a wider or unsigned
// type.
TEST_F(MMapObjectTest, MapIdTextIsTheAbsoluteValue) {
    const auto object = Make();
    const std::pair<int, const char*> rows[] = {{-3, "3"}, {7, "7"}, {0, "0"}, {INT_MIN, "2147483648"}};
    for (const auto& [id, text] : rows) {
        object->MapID(Id_IMapObject(id));
        EXPECT_EQ(object->GetMapIDString(), text) << id;
    }
}

TEST_F(MMapObjectTest, BlockedOnlyWhenEveryCellIsAndVeiledByALockedArea) {
    struct Row {
        const char* name;
        Vector2F position, dimensions;
        std::vector<engine::Vector2Int> blockedCells;      // in sector 2, the object's
        // Keeps the sector part of the lookup honest: the same cell blocked in sector 3 must not
        // count for an object in sector 2.
        std::vector<engine::Vector2Int> blockedElsewhere;  // in sector 3
        std::string lockedSectorId;
        bool blocked;
        VeiledType veiled;
    };
    // Position (4,5) with size (2,2) covers x 4 to 5 and y 5 to 6, so four cells must be blocked,
    // and three are not enough. A size of zero on either axis covers no cell and counts as not
    // blocked, although "every cell" would hold for an empty set. In the fractional rows
    // truncating 1.7 on its own would give one cell per axis, while the end at 2 gives cells 0 and
    // 1.
    const Row rows[] = {
        {"every cell", {4, 5}, {2, 2}, {{4, 5}, {4, 6}, {5, 5}, {5, 6}}, {}, "", true, VeiledType::Unveiled},
        {"one cell free", {4, 5}, {2, 2}, {{4, 5}, {4, 6}, {5, 5}}, {}, "", false, VeiledType::Open},
        {"no cell", {4, 5}, {2, 2}, {}, {}, "", false, VeiledType::Open},
        {"another sector's cells", {4, 5}, {1, 1}, {}, {{4, 5}}, "", false, VeiledType::Open},
        {"zero area, its cell blocked", {4, 5}, {0, 0}, {{4, 5}}, {}, "", false, VeiledType::Open},
        {"a line of no width", {4, 5}, {3, 0}, {{4, 5}, {5, 5}, {6, 5}}, {}, "", false, VeiledType::Open},
        {"zero area in a locked area", {4, 5}, {0, 0}, {}, {}, "area7", false, VeiledType::Veiled},
        {"locked area wins over blocked", {4, 5}, {1, 1}, {{4, 5}}, {}, "area7", true, VeiledType::Veiled},
        // The rectangle ends at the integer parts of position + dimensions: (0.5 + 1.7) -> 2.
        {"fractional: two cells wide",
         {0.5F, 0.5F},
         {1.7F, 1.7F},
         {{0, 0}, {0, 1}, {1, 0}},
         {},
         "",
         false,
         VeiledType::Open},
        {"fractional: all four",
         {0.5F, 0.5F},
         {1.7F, 1.7F},
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
         {},
         "",
         true,
         VeiledType::Unveiled},
    };
    for (const Row& row : rows) {
        // Each row needs its own grid: the first row blocks (4,5), which the "no cell" row needs
        // free.
        MapModelContext local;
        local.Start();
        const auto object = local.GetInjectionBinder().GetInstance<IMapObject>();
        object->SectorId(Id<IBusinessSector>(2));
        object->MapPosition(row.position);
        object->Dimensions(row.dimensions);
        object->LockedSectorId(row.lockedSectorId);
        for (const engine::Vector2Int cell : row.blockedCells) {
            // The reason LockedArea does not veil by itself: the "every cell" row blocks with it
            // and still expects Unveiled. Veiled comes from the locked area id on the object.
            local.grid.SetBlockedState(Id<IBusinessSector>(2), cell, BlockReason::LockedArea, true);
        }
        for (const engine::Vector2Int cell : row.blockedElsewhere) {
            local.grid.SetBlockedState(Id<IBusinessSector>(3), cell, BlockReason::LockedArea, true);
        }
        EXPECT_EQ(object->IsBlocked(), row.blocked) << row.name;
        EXPECT_EQ(object->GetVeiledType(), row.veiled) << row.name;
    }
}

TEST_F(MMapObjectTest, BlockingSetsEveryCellColumnByColumn) {
    const auto object = Make();
    object->SectorId(Id<IBusinessSector>(2));
    object->MapPosition({4, 5});
    object->Dimensions({2, 3});
    object->SetBlockedState(BlockReason::UnmovableBlockPath, true);
    std::vector<std::pair<int, int>> cells;
    // The grid records each write, so the loop checks sector, reason and value per cell and keeps
    // the cells in the order they were written.
    for (const auto& change : context.grid.changes) {
        EXPECT_EQ(change.sector, 2);
        EXPECT_EQ(change.reason, BlockReason::UnmovableBlockPath);
        EXPECT_TRUE(change.value);
        cells.emplace_back(change.cell.x, change.cell.y);
    }
    // x is the outer loop and y the inner one: the three cells of column 4 come before those of
    // column 5.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{4, 5}, {4, 6}, {4, 7}, {5, 5}, {5, 6}, {5, 7}}));
    EXPECT_TRUE(object->IsBlocked());
    object->SetBlockedState(BlockReason::UnmovableBlockPath, false);
    EXPECT_FALSE(object->IsBlocked());
    // The far edges are exclusive: 4 + 2 = 6 and 5 + 3 = 8, so (5,7) is the last cell inside,
    // while x = 6 and y = 8 lie outside.
    EXPECT_TRUE(object->HasPosition({5, 7}));
    EXPECT_FALSE(object->HasPosition({6, 7}));
    EXPECT_FALSE(object->HasPosition({5, 8}));
}

TEST_F(MMapObjectTest, TheKeyIsCachedAndRebuiltOnlyForItsTypeOrLevel) {
    const auto object = Make();
    object->ObjectTypeID(Id_IMapObjectType(12));
    object->Level(2);
    object->ArtId(5);
    EXPECT_EQ(object->Id(), (MapObjectId{12, 2, 5})) << "an all-zero cache is built";
    // Art 6 is written here but shows up in the key only after the level change below forces a
    // rebuild. Code that changes the art alone keeps reading the old key.
    object->ArtId(6);
    EXPECT_EQ(object->Id(), (MapObjectId{12, 2, 5})) << "an art change alone keeps the cache";
    object->Level(3);
    EXPECT_EQ(object->Id(), (MapObjectId{12, 3, 6}));
    object->ObjectTypeID(Id_IMapObjectType(13));
    object->ArtId(1);
    EXPECT_EQ(object->Id(), (MapObjectId{13, 3, 1}));

    // Make takes type, art, level, while the braces of MapObjectId list type, level, art: Make(7,
    // 3, 2) equals {7, 2, 3}. ArtId answers 5 from the art data, not the 3 held in the key.
    MMapObject light(MapObjectId::Make(7, 3, 2), ArtLevelData(5, 2));
    EXPECT_EQ(light.ObjectTypeID().Value(), 7);
    EXPECT_EQ(light.Level(), 2);
    EXPECT_EQ(light.Id(), (MapObjectId{7, 2, 3})) << "the light model keeps the key it was given";
    EXPECT_EQ(light.ArtId(), 5);
    ASSERT_NE(light.Art(), nullptr);
    EXPECT_EQ(*light.Art(), ArtLevelData(5, 2));
}

TEST_F(MMapObjectTest, LocalIdsAreDrawnOnceAndDifferPerObject) {
    const auto first = Make();
    const auto second = Make();
    const Id_IMapObject id = first->LocalID();
    EXPECT_GE(id.Value(), 1);
    // Reading again must give the stored id; drawing a new one per call would break anything that
    // keeps the id to find the object.
    EXPECT_EQ(first->LocalID(), id);
    EXPECT_NE(second->LocalID(), id);
}

TEST_F(MMapObjectTest, NameIsTheTranslatedBuildingText) {
    context.table.AddLanguage("test", {"English", "en"}, {{"Building/OBJECT_BUILDING_12", "Bakery"}});
    context.table.SetCurrentLanguage("en");
    const auto object = Make();
    object->ObjectTypeID(Id_IMapObjectType(12));
    EXPECT_EQ(object->Name(), "Bakery");
    EXPECT_EQ(object->GetName(), "Bakery");
    // The type id is part of the text key, so the name follows the type at once. No text is
    // registered for type 13, and a missing text reads as empty.
    object->ObjectTypeID(Id_IMapObjectType(13));
    EXPECT_EQ(object->Name(), "");
    EXPECT_EQ(object->Description(), "") << "no language object is registered";
}

TEST_F(MMapObjectTest, RoadConnectionDispatchesUnlessTrueStaysTrue) {
    struct Row {
        std::vector<bool> writes;
        int dispatches;
    };
    // A write is silent only when the value was true and stays true. For {true, false, false,
    // true, true} the first four writes dispatch and the last does not, which gives 4. A repeated
    // false dispatches again, even on a new object.
    const Row rows[] = {
        {{true}, 1},
        {{true, true}, 1},
        {{false}, 1},
        {{false, false}, 2},
        {{true, false, false, true, true}, 4},
    };
    for (const Row& row : rows) {
        const auto object = Make();
        Heard heard(Binder(), *object);
        for (const bool value : row.writes) {
            object->IsConnectedToGeneralRoad(value);
        }
        EXPECT_EQ(object->IsConnectedToGeneralRoad(), row.writes.back());
        std::vector<std::string> expected;
        for (int i = 0; i < row.dispatches; ++i) {
            expected.emplace_back("Road");  // the signal first, then the object's event
            expected.emplace_back("event:Road");
        }
        EXPECT_EQ(heard.lines, expected) << row.writes.size() << " writes";
    }
}

// Life on the map.

TEST_F(MMapObjectTest, InitActsOnceAndTheBlockedListenerFollowsMovesAndRemoval) {
    const auto object = Make();
    object->SectorId(Id<IBusinessSector>(2));
    object->MapPosition({3, 3});
    object->Dimensions({1, 1});
    Heard heard(Binder(), *object);
    object->Init();
    // The second call must not subscribe again, or one cell change would be reported twice.
    object->Init();
    EXPECT_EQ(context.grid.subscribeCalls, 1);
    EXPECT_EQ(context.grid.ListenersAt(2, {3, 3}), 1u);
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {3, 3}, BlockReason::LockedArea, true);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"event:Inited", "Blocked(true)"}));

    heard.lines.clear();
    // The move takes its listener along: it leaves (3,3) and arrives at (8,1), while the stored
    // position stays (3,3).
    object->MoveMapObject({3, 3}, {8, 1});
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"MoveView(8,1)", "event:Moved"}));
    EXPECT_EQ(object->MapPosition(), (Vector2F{3, 3})) << "the grid that receives the object sets it";
    EXPECT_EQ(context.grid.ListenersAt(2, {3, 3}), 0u);
    EXPECT_EQ(context.grid.ListenersAt(2, {8, 1}), 1u);
    ASSERT_FALSE(context.sounds.effects.empty());
    EXPECT_EQ(context.sounds.effects.back(),
              std::make_pair(SfxSoundTypes::MoveBuildings, SoundChannel::SoundFX));

    heard.lines.clear();
    // The old cell changes first and must add no line; only the change at the new cell is heard.
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {3, 3}, BlockReason::LockedArea, false);
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {8, 1}, BlockReason::Connector, true);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Blocked(true)"}));

    heard.lines.clear();
    // Restoring goes back to the stored position, which is still (3,3) because the move did not
    // write it.
    object->RestoreMapObjectPosition();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"MoveView(3,3)", "event:Moved"}));

    heard.lines.clear();
    object->RemoveMapObject();
    EXPECT_TRUE(object->IsRemovedBuilding());
    EXPECT_EQ(context.grid.ListenersAt(2, {8, 1}), 0u);
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {8, 1}, BlockReason::Connector, false);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Removed"}));

    object->Init();
    // The first Init made one call, the move to (8,1) another, and this Init makes the third.
    EXPECT_EQ(context.grid.subscribeCalls, 3) << "removal clears the inited mark";
}

TEST_F(MMapObjectTest, AListenerOfAnObjectThatIsGoneReachesNothing) {
    auto object = Make();
    object->SectorId(Id<IBusinessSector>(2));
    object->Init();
    object->StartBuildTimer(5);
    // Drops the only owner while a grid subscription and a running five-second timer still exist.
    // The next two calls drive both, and neither may touch the destroyed object.
    object.reset();
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {0, 0}, BlockReason::LockedArea, true);
    context.clock.Advance(6);
    EXPECT_EQ(context.clock.Running(), 0) << "the object's timer ends with it";
}

// Reading an object's grid position action makes none; one set through OnChangeGridPosition is
// the one read, and cleared it reads as empty.
TEST_F(MMapObjectTest, AGridPositionActionIsMadeOnlyToBeSet) {
    const auto object = Make();
    EXPECT_EQ(object->GridPositionAction(), nullptr);
    std::vector<engine::Vector2Int> told;
    object->OnChangeGridPosition() = [&told](engine::Vector2Int cell) { told.push_back(cell); };
    std::function<void(engine::Vector2Int)>* action = object->GridPositionAction();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(*action);
    (*action)({3, 4});
    EXPECT_EQ(told, (std::vector<engine::Vector2Int>{{3, 4}}));
    // Clearing leaves the pointer set and the function empty, so a caller has to test both before
    // calling.
    object->OnChangeGridPosition() = nullptr;
    EXPECT_FALSE(*object->GridPositionAction());
}

}  // namespace fd::test::m_map_object_tests
