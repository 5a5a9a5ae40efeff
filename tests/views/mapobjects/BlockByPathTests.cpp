#include "views/mapobjects/AnimationComponentsFixture.h"

#include <gtest/gtest.h>

namespace fd::block_by_path_tests {

using namespace animation_components_fixture;

// --- Block by path ---

// A 2 x 3 object at (4, 5) of the Town with a material modes component beside its block component.
class BlockByPathTest : public AnimationComponentsTest {
protected:
    BlockByPathTest() {
        // The shipped Blocked material, so that the material modes take the request.
        EXPECT_TRUE(content.InitializeAsync().WaitForCompletion());
        viewSettings._modeMaterialSettings._materialSetting[MaterialMode::Blocked] = {
            false, 0.0f, addressables::AssetReference("ea08b800465dcbdb0a84db257df06a0e")};
        BindRenderingServices(binder);
        binder.Bind<IGlobalMapObjectViewSettings>().ToValue(
            static_cast<IGlobalMapObjectViewSettings&>(viewSettings));
        binder.Bind<addressables::IAddressables>().ToValue(
            static_cast<addressables::IAddressables&>(content));
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        view = &MakeListedView({"ObjectSemiTransparentComponent", "BlockByPathComponent"});
        model->position = Vector2F(4.0f, 5.0f);
        model->dimensions = Vector2F(2.0f, 3.0f);
        view->InitializeView(model);
        block = view->GetViewComponent<BlockByPathComponent>();
    }
    // The view goes before the content its materials came from.
    ~BlockByPathTest() override { engine::DestroyImmediate(&view->GetGameObject()); }

    static std::vector<Vector2Int> Footprint() {
        std::vector<Vector2Int> cells;
        for (int x = 4; x < 6; ++x) {
            for (int y = 5; y < 8; ++y) {
                cells.push_back({x, y});
            }
        }
        return cells;
    }
    // Every footprint cell held (or released) in the block service, in column order.
    static std::vector<FakeBlockService::Hold> Holds(bool blocked) {
        std::vector<FakeBlockService::Hold> holds;
        for (Vector2Int cell : Footprint()) {
            holds.push_back({kTown, cell, blocked});
        }
        return holds;
    }
    bool BlockedModeOn() const {
        return view->SemiTransparentComponent()->ActiveMods().contains(MaterialMode::Blocked);
    }
    void Inited() { model->OnInited().Dispatch(*model); }

    assets::TemplateRegistry templates;
    addressables::Addressables content{
        {std::string(FD_SHIPPED_DATA_DIR) + "/content", {}, {}}, engine, templates};
    GlobalMapObjectViewSettings viewSettings;
    std::shared_ptr<PlacedModel> model = std::make_shared<PlacedModel>();
    MapObjectView* view = nullptr;
    BlockByPathComponent* block = nullptr;
};

// All six cells blocked when the model is set up: the object is blocked, holds its cells and shows
// the Blocked mode; freeing one cell unblocks it, releases the cells and turns the mode off.
TEST_F(BlockByPathTest, AllCellsBlockedBlocksTheObjectAndOneFreedCellUnblocksIt) {
    ASSERT_NE(block, nullptr);
    for (Vector2Int cell : Footprint()) {
        blocks.Block(kTown, cell);
    }
    Inited();
    EXPECT_EQ(block->CellCount(), 6);
    EXPECT_EQ(block->BlockedPositionsCounter(), 6);
    EXPECT_TRUE(block->IsBlocked());
    EXPECT_EQ(blocks.holds, Holds(true));
    EXPECT_TRUE(BlockedModeOn());

    blocks.holds.clear();
    blocks.Change(kTown, {5, 6}, false);
    EXPECT_FALSE(block->IsBlocked());
    EXPECT_EQ(blocks.holds, Holds(false));
    EXPECT_FALSE(BlockedModeOn());

    blocks.holds.clear();
    blocks.Change(kTown, {5, 6}, true);
    EXPECT_TRUE(block->IsBlocked()) << "the last free cell blocked again";
    EXPECT_EQ(blocks.holds, Holds(true));
    EXPECT_TRUE(BlockedModeOn());
}

// A use that starts with a model set up before it (the map's new view of an upgraded model) counts
// at once: the object is blocked without a further set-up.
TEST_F(BlockByPathTest, AUseOfAModelSetUpBeforeCountsAtOnce) {
    for (Vector2Int cell : Footprint()) {
        blocks.Block(kTown, cell);
    }
    view->DisposeComponents();
    view->InitializeView(model);
    EXPECT_EQ(block->BlockedPositionsCounter(), 6);
    EXPECT_TRUE(block->IsBlocked());
    EXPECT_EQ(blocks.holds, Holds(true));
    EXPECT_TRUE(BlockedModeOn());

    blocks.holds.clear();
    Inited();
    EXPECT_TRUE(block->IsBlocked()) << "a later set-up counts the same";
    EXPECT_TRUE(blocks.holds.empty()) << "and does not release and take the cells again";
}

// Five cells blocked at set-up leave the object free and holding nothing; a second set-up of the
// model counts afresh.
TEST_F(BlockByPathTest, OneFreeCellAtSetUpLeavesTheObjectFree) {
    for (Vector2Int cell : Footprint()) {
        if (cell != Vector2Int{5, 7}) {
            blocks.Block(kTown, cell);
        }
    }
    Inited();
    EXPECT_EQ(block->BlockedPositionsCounter(), 5);
    Inited();
    EXPECT_EQ(block->BlockedPositionsCounter(), 5);
    EXPECT_FALSE(block->IsBlocked());
    EXPECT_TRUE(blocks.holds.empty());
    EXPECT_FALSE(BlockedModeOn());
}

// A change of a cell of another sector, or of a cell outside the footprint, changes nothing,
// whichever way it goes.
TEST_F(BlockByPathTest, ChangesOfAnotherSectorOrOutsideTheFootprintChangeNothing) {
    const struct {
        const char* name;
        BusinessSectorsTypes sector;
        Vector2Int cell;
    } rows[] = {
        {"another sector, a cell under the object", kFarm, {5, 7}},
        {"left of the footprint", kTown, {3, 5}},
        {"right of it", kTown, {6, 6}},
        {"above it", kTown, {4, 8}},
        {"below it", kTown, {5, 4}},
    };
    for (Vector2Int cell : Footprint()) {
        if (cell != Vector2Int{5, 7}) {
            blocks.Block(kTown, cell);
        }
    }
    Inited();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        blocks.Change(row.sector, row.cell, true);
        EXPECT_EQ(block->BlockedPositionsCounter(), 5);
        EXPECT_FALSE(block->IsBlocked());
        blocks.Change(row.sector, row.cell, false);
        EXPECT_EQ(block->BlockedPositionsCounter(), 5);
    }
    EXPECT_TRUE(blocks.holds.empty());
    EXPECT_FALSE(BlockedModeOn());
}

// The end of a use forgets the counts without releasing the held cells, and later changes no
// longer reach the component.
TEST_F(BlockByPathTest, DisposalForgetsTheCountsAndStopsListening) {
    for (Vector2Int cell : Footprint()) {
        blocks.Block(kTown, cell);
    }
    Inited();
    ASSERT_TRUE(block->IsBlocked());
    blocks.holds.clear();

    view->DisposeComponents();
    EXPECT_FALSE(block->IsBlocked());
    EXPECT_EQ(block->BlockedPositionsCounter(), 0);
    EXPECT_EQ(block->CellCount(), 0);
    EXPECT_TRUE(blocks.holds.empty()) << "no cell is released at disposal";

    blocks.Change(kTown, {4, 5}, false);
    Inited();
    EXPECT_EQ(block->BlockedPositionsCounter(), 0);
    EXPECT_TRUE(blocks.holds.empty());
}

}  // namespace fd::block_by_path_tests
