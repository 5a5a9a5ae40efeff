/*
 * Checks how the ground's tile map cuts a grid into chunks, how painted tiles become texture
 * coordinates, and how the grid drawer picks tiles as the city changes. A cell is resolved to a
 * chunk and a quad inside it, its four corners take the tile's coordinates, and each touched chunk
 * uploads once per call. The tile map tests call the map directly, the drawer tests reach it
 * through signals after loading a map, and the last test builds a bare chunk.
 */
#include <memory>
#include <vector>

#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/city/map/CityMapSignals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "views/map/CityMapViewFixture.h"
#include "views/map/overlays/GroundGrid.h"

#include <gtest/gtest.h>

namespace fd::test::ground_grid_tests {

using namespace city_map_view_fixture;
using engine::Vector2;
using engine::Vector2Int;

// The size check guards the indexing below it. A fatal failure here leaves only this helper, so
// the calling test carries on.
void ExpectGroundUvs(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "corner " << i;
    }
}

// Needs a built map, since each chunk is dereferenced unchecked. Tests compare the sum with an
// earlier one, so uploads made while building don't matter.
int TotalUploads(const TileMapMulti& map) {
    int uploads = 0;
    for (int x = 0; x < map.ChunksPerGridX(); ++x) {
        for (int y = 0; y < map.ChunksPerGridY(); ++y) {
            uploads += map.GetChunk({x, y})->UvUploads();
        }
    }
    return uploads;
}

const std::vector<Vector2> kFreeUvs{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.5f}};
const std::vector<Vector2> kClosedUvs{{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, 1.0f}};
// Tile (1, 1) covers 0.5 to 1 both ways; an inset of 0.1 on each side leaves 0.6 to 0.9.
const std::vector<Vector2> kLockedUvs{{0.6f, 0.6f}, {0.9f, 0.6f}, {0.9f, 0.9f}, {0.6f, 0.9f}};

// A tile map of 45 x 30 cells in chunks of 20 x 20 one-unit tiles over a 2 x 2 sheet.
class TileMapTest : public ::testing::Test {
protected:
    TileMapTest() {
        map = &engine.CreateGameObject("Ground").AddComponent<TileMapMulti>();
        // The grid's size and material are set before the build, which derives the chunk counts:
        // 45 / 20 rounds up to 3 and 30 / 20 to 2.
        map->TilesPerGridX = 45;
        map->TilesPerGridY = 30;
        map->GridMaterial = std::make_shared<engine::Material>("Ground", "Ground");
        map->BuildTileMap();
    }

    engine::Engine engine;
    TileMapMulti* map = nullptr;
};

// 3 x 2 chunks named by their place, the last column reaching cell 59; cell (47, 21) is quad 141 of
// chunk (2, 1); a second build changes nothing.
TEST_F(TileMapTest, ChunksCoverTheGridAndCellsFindTheirQuad) {
    EXPECT_EQ(map->ChunksPerGridX(), 3);
    EXPECT_EQ(map->ChunksPerGridY(), 2);
    ASSERT_NE(map->GetChunk({2, 1}), nullptr);
    EXPECT_EQ(map->GetChunk({2, 1})->GetGameObject().Name(), "part_2_1");
    EXPECT_EQ(map->GetChunk({2, 1})->BuildMesh()->vertices.size(), 20u * 20u * 4u);
    EXPECT_EQ(map->GetGameObject().ChildCount(), 6u);
    Vector2Int local;
    // 47 = 2 * 20 + 7 and 21 = 1 * 20 + 1, giving chunk (2, 1) and local cell (7, 1). Quads run
    // along y first, so the quad is 7 * 20 + 1 = 141.
    EXPECT_EQ(map->ChunkOfCell({47, 21}, local), map->GetChunk({2, 1}));
    EXPECT_EQ(local, (Vector2Int{7, 1}));
    EXPECT_EQ(local.x * map->TilesPerChunkY() + local.y, 141);
    EXPECT_EQ(map->ChunkOfCell({59, 0}, local), map->GetChunk({2, 0}));
    // Before any painting, all four corners of the cell sit on the same point of the sheet.
    ExpectGroundUvs(map->CellUvs({47, 21}), std::vector<Vector2>(4, Vector2{0.9f, 0.9f}));

    map->UpdateGrid(Vector2Int{47, 21}, Vector2Int{0, 1});
    ExpectGroundUvs(map->CellUvs({47, 21}), kClosedUvs);
    const std::shared_ptr<engine::Mesh> mesh = map->GetChunk({2, 1})->BuildMesh();
    ASSERT_EQ(mesh->uv.size(), 20u * 20u * 4u);
    // Each quad owns four consecutive vertices, so quad 141 starts at vertex 564.
    EXPECT_NEAR(mesh->uv[141 * 4].y, 0.5f, 1e-5f) << "quad 141 of the chunk's mesh";
    for (std::size_t corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(mesh->uv[141 * 4 + corner], map->CellUvs({47, 21})[corner]) << corner;
    }
    EXPECT_EQ(mesh->uv[140 * 4], (Vector2{0.9f, 0.9f})) << "an untouched quad";

    map->BuildTileMap();
    EXPECT_EQ(map->GetGameObject().ChildCount(), 6u);
}

// The rectangle form insets the locked tile, the other forms never do; each chunk uploads once
// per call; an empty rectangle changes nothing.
TEST_F(TileMapTest, RectanglesAndListsSetTilesOneUploadPerChunk) {
    const int before = TotalUploads(*map);
    // The end corner is exclusive: cells 18 to 21 are painted on both axes. They straddle the
    // chunk edge at 20, which touches chunks (0, 0), (1, 0), (0, 1) and (1, 1), while (22, 22)
    // stays unpainted.
    map->UpdateGrid(Vector2Int{18, 18}, Vector2Int{22, 22}, 1, 1);
    EXPECT_EQ(TotalUploads(*map), before + 4) << "four chunks touched, one upload each";
    ExpectGroundUvs(map->CellUvs({18, 18}), kLockedUvs);
    ExpectGroundUvs(map->CellUvs({21, 21}), kLockedUvs);
    ExpectGroundUvs(map->CellUvs({22, 22}), std::vector<Vector2>(4, Vector2{0.9f, 0.9f}));

    map->UpdateGrid(Vector2Int{5, 5}, Vector2Int{5, 5}, 0, 1);
    EXPECT_EQ(TotalUploads(*map), before + 4);

    // Points and tiles pair up by index. Cell (21, 18) lies in chunk (1, 0) and the other two
    // share chunk (0, 0), hence two uploads for three cells.
    const std::vector<Vector2Int> points{{21, 18}, {1, 1}, {2, 1}};
    const std::vector<Vector2Int> tiles{{1, 1}, {0, 1}, {0, 0}};
    map->UpdateGrid(points, tiles);
    EXPECT_EQ(TotalUploads(*map), before + 6) << "two chunks";
    ExpectGroundUvs(map->CellUvs({21, 18}), {{0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 1.0f}});
    ExpectGroundUvs(map->CellUvs({1, 1}), kClosedUvs);
    ExpectGroundUvs(map->CellUvs({2, 1}), kFreeUvs);

    map->ClearGrid();
    ExpectGroundUvs(map->CellUvs({18, 18}), kFreeUvs);
}

// Cells outside the chunk grid are skipped: a column past the last chunk does not wrap into the next
// row, a negative cell does not land in chunk 0, and a huge rectangle visits only the grid.
TEST_F(TileMapTest, CellsOutsideTheChunkGridAreSkipped) {
    // Painting everything free first gives the cells a known state, so a stray write would show.
    map->ClearGrid();
    const int before = TotalUploads(*map);
    map->UpdateGrid(Vector2Int{65, 0}, Vector2Int{0, 1});
    // In C++ -1 / 20 truncates to 0, so the quotient alone would not reveal that this cell is
    // outside.
    map->UpdateGrid(Vector2Int{-1, 3}, Vector2Int{0, 1});
    // With 20-cell chunks these fall in column 3, column -1 and row 2, each just past the 3 x 2
    // chunk grid.
    const std::vector<Vector2Int> points{{60, 5}, {-20, 0}, {0, 40}};
    map->UpdateGrid(points, std::vector<Vector2Int>(3, Vector2Int{0, 1}));
    EXPECT_EQ(TotalUploads(*map), before);
    EXPECT_EQ(map->GetChunk({3, 0}), nullptr);
    EXPECT_EQ(map->GetChunk({-1, 0}), nullptr);
    ExpectGroundUvs(map->CellUvs({0, 20}), kFreeUvs);  // chunk (0, 1): no wrapped column reached it
    ExpectGroundUvs(map->CellUvs({0, 0}), kFreeUvs);

    // The limit is the chunk grid of 60 x 40 cells, not the 45 x 30 asked for, so (59, 39) is
    // painted too.
    map->UpdateGrid(Vector2Int{-1000000, -1000000}, Vector2Int{1000000, 1000000}, 0, 1);
    EXPECT_EQ(TotalUploads(*map), before + 6);
    ExpectGroundUvs(map->CellUvs({59, 39}), kClosedUvs);

    map->ClearChunks();
    EXPECT_FALSE(map->IsBuilt());
    EXPECT_EQ(map->GetChunk({0, 0}), nullptr);
    map->UpdateGrid(Vector2Int{1, 1}, Vector2Int{0, 1});  // nothing to update
}

// The Town's drawer in the map views' context: built hidden at the end of the map's initialisation,
// locked sectors and closed areas painted at the start's end, build mode shown closed but for locked
// ground, an unlock of its own sector frees its cells.
class GridDrawerTest : public CityMapViewFixture {
protected:
    GridDrawerTest() {
        // The signal is bound only if the fixture's context lacks it, which avoids a second
        // binding.
        if (!Binder().HasBinding<FinishApplicationInitSignal>()) {
            context.GetCommandBinder().BindSignal<FinishApplicationInitSignal>();
        }
        map = MakeMap(Sector::Town, 45, 30);
        MakeMapView(Sector::Town);
        drawer = &BuildGroundGridDrawer(engine, engine.CreateGameObject("City"), Sector::Town, "Town");
    }

    // Call this only after a map is loaded; the pointer is not checked here.
    TileMapMulti& Tiles() const { return *drawer->TileMap(); }

    std::shared_ptr<GriddedMap> map;
    GridDrawer* drawer = nullptr;
};

TEST_F(GridDrawerTest, BuildModeClosesTheGroundButLockedSectors) {
    // The sector covers x 40 to 44 and y 25 to 29, so (44, 29) is its last cell and (39, 29) lies
    // just outside it.
    Load(map, {}, {MakeLockedSector(1, Sector::Town, {40, 25}, {5, 5})});
    ASSERT_NE(drawer->TileMap(), nullptr);
    EXPECT_FALSE(drawer->GetGameObject().ActiveSelf()) << "hidden until build mode";
    EXPECT_EQ(Tiles().ChunksPerGridX(), 3);
    ExpectGroundUvs(Tiles().CellUvs({44, 29}), kFreeUvs);
    Get<FinishApplicationInitSignal>().Dispatch();
    ExpectGroundUvs(Tiles().CellUvs({44, 29}), kLockedUvs);
    ExpectGroundUvs(Tiles().CellUvs({39, 29}), kFreeUvs);

    // The flag changes before the dispatch, so a listener that asks the controller already sees
    // the new mode.
    controller.buildMode = true;
    Get<SignalOnConstructControllerChangeState>().Dispatch(true);
    EXPECT_TRUE(drawer->GetGameObject().ActiveSelf());
    ExpectGroundUvs(Tiles().CellUvs({0, 0}), kClosedUvs);
    ExpectGroundUvs(Tiles().CellUvs({39, 29}), kClosedUvs);
    ExpectGroundUvs(Tiles().CellUvs({42, 27}), kLockedUvs);

    controller.buildMode = false;
    Get<SignalOnConstructControllerChangeState>().Dispatch(false);
    EXPECT_FALSE(drawer->GetGameObject().ActiveSelf());
}

TEST_F(GridDrawerTest, AnUnlockFreesOnlyItsOwnSectorsCells) {
    const auto locked = MakeLockedSector(1, Sector::Town, {40, 25}, {5, 5});
    Load(map, {}, {locked});
    Get<FinishApplicationInitSignal>().Dispatch();
    // This sector has the same rectangle but another id and business sector, so position alone
    // cannot tell the two apart.
    const auto other = MakeLockedSector(2, Sector::Farm, {40, 25}, {5, 5});
    Get<SignalOnSubSectorUnlockedVerified>().Dispatch(other->LockedSector);
    ExpectGroundUvs(Tiles().CellUvs({42, 27}), kLockedUvs);
    Get<SignalOnSubSectorUnlockedVerified>().Dispatch(locked->LockedSector);
    ExpectGroundUvs(Tiles().CellUvs({42, 27}), kFreeUvs);
    ExpectGroundUvs(Tiles().CellUvs({44, 29}), kFreeUvs);
}

// A chunk's plane carries the normals and bounds the mesh's own recalculation gives it, whatever
// the tile sizes' signs, including a plane of no tiles.
TEST(ChunkPlaneTest, NormalsAndBoundsAreThoseOfTheRecalculatedMesh) {
    struct Row {
        float tileHeight;
        float tileWidth;
        int rows;
        int columns;
    };
    // The rows cover a square chunk, uneven tiles, a negative width, a zero height whose triangles
    // have no area, and no rows at all. For 3 rows of 1 column the counts are 3 quads, 12 vertices
    // and 18 indices.
    for (const Row row : {Row{1.0f, 1.0f, 20, 20}, Row{0.5f, 2.0f, 3, 1}, Row{1.0f, -1.5f, 2, 4},
                          Row{0.0f, 1.0f, 2, 2}, Row{1.0f, 1.0f, 0, 3}}) {
        engine::Engine chunkEngine;
        auto& chunk = chunkEngine.CreateGameObject("Chunk").AddComponent<Chunk>();
        EXPECT_EQ(chunk.BuildMesh(), nullptr) << "no plane yet";
        chunk.CreatePlane(row.tileHeight, row.tileWidth, row.rows, row.columns,
                          std::make_shared<engine::Material>("Ground", "Ground"));
        const std::shared_ptr<engine::Mesh> built = chunk.BuildMesh();
        ASSERT_NE(built, nullptr);
        const engine::Mesh& mesh = *built;
        const auto quads = static_cast<std::size_t>(row.rows * row.columns);
        EXPECT_EQ(mesh.vertices.size(), quads * 4);
        EXPECT_EQ(mesh.uv.size(), quads * 4);
        EXPECT_EQ(mesh.triangles.size(), quads * 6);
        // Recalculation works on a copy, so the values the chunk supplied remain for comparison.
        // Normals must match exactly, while the x and z bounds get a small tolerance.
        engine::Mesh recalculated = mesh;
        recalculated.RecalculateNormals();
        recalculated.RecalculateBounds();
        ASSERT_EQ(mesh.normals.size(), recalculated.normals.size());
        for (std::size_t i = 0; i < mesh.normals.size(); ++i) {
            EXPECT_EQ(mesh.normals[i], recalculated.normals[i])
                << "vertex " << i << ", width " << row.tileWidth;
        }
        const engine::Vector3 low = mesh.bounds.Min();
        const engine::Vector3 high = mesh.bounds.Max();
        EXPECT_NEAR(low.x, recalculated.bounds.Min().x, 1e-5f);
        EXPECT_NEAR(low.z, recalculated.bounds.Min().z, 1e-5f);
        EXPECT_NEAR(high.x, recalculated.bounds.Max().x, 1e-5f);
        EXPECT_NEAR(high.z, recalculated.bounds.Max().z, 1e-5f);
        EXPECT_EQ(low.y, 0.0f);
        EXPECT_EQ(high.y, 0.0f);
    }
}

}  // namespace fd::test::ground_grid_tests
