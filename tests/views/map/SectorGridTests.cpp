/*
 * Drives the grid overlays through the signals they listen to and reads the outcome from their
 * material and occupancy texture. Two fixtures build a 20 x 30 Town map view, bind the steerable
 * fakes and signals, and only then switch on the object that carries the overlay. A test loads its
 * buildings, dispatches a signal, and ticks the engine when a fade has to advance. The last two
 * tests need no map: one compares two ways of drawing occupancy, the other checks the texture's
 * bounds.
 */
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/triggers/DarkModeRegionSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "support/CityMapStubs.h"
#include "support/ConstructionControllerStub.h"
#include "views/map/CityMapViewFixture.h"
#include "views/map/overlays/GridOccupancy.h"
#include "views/map/overlays/SectorGridVew.h"

#include <gtest/gtest.h>

namespace fd::test::sector_grid_tests {

using namespace city_map_view_fixture;
using engine::Vector2Int;
using engine::Vector4;

// Seconds per tick. A fade of 0.2 s takes four such frames, so tests run at least one more before
// expecting it to be finished.
constexpr float kFrame = 0.05f;

// Whether the held building may stand where it is, as the placement search would answer it.
class SteeredPlacement final : public StubMapObjectPlacementService {
public:
    // Ignores cell and search data: the answer is whatever the test set last.
    bool IsConstructable(Vector2Int, bool, const SearchData&) override { return constructable; }
    bool constructable = true;
};

// A construction controller holding one building and its view.
class HoldingController final : public testing::ConstructionControllerStub {
public:
    // View and model stay null until a test sets them, which stands for nothing being held.
    MapObjectView* SelectedObjectView() const override { return view; }
    std::shared_ptr<IMapObject> SelectedModel() const override { return model; }
    MapObjectView* view = nullptr;
    std::shared_ptr<IMapObject> model;
};

// A Town map of 20 x 30 cells shown by its map view, with the scene's grid object beside it.
class SectorGridTest : public CityMapViewFixture {
protected:
    // Bindings and signals come first, because the overlay is activated at the end of this
    // constructor and has to find them by then.
    SectorGridTest() {
        Binder().Bind<IMapObjectPlacementService>().ToValue(
            static_cast<IMapObjectPlacementService&>(placement));
        Binder().Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(holding));
        context.GetCommandBinder().BindSignal<SignalEnableGrid>();
        context.GetCommandBinder().BindSignal<SignalDisableGrid>();
        // What the placement service needs of the player's registration, which binds it in the game.
        context.GetCommandBinder().BindSignal<SignalHighlightDebrisNeededForLockedSector>();
        map = MakeMap(Sector::Town, 20, 30);
        MakeMapView(Sector::Town);
        engine::GameObject& object = engine.CreateGameObject("SectorGrid");
        engine::GameObject& mesh = engine.CreateGameObject("Grid", &object);
        mesh.SetActive(false);
        mesh.AddComponent<engine::MeshRenderer>();
        // The object is off while the component is added and its fields are filled; switching it
        // on last lets activation see the grid transform, material, fade times and positions
        // together.
        object.SetActive(false);
        view = &object.AddComponent<SectorGridVew>();
        view->Grid = &mesh.GetTransform();
        view->GridMaterial = std::make_shared<engine::Material>("Grid", "Grid");
        view->ProgressInTime = 0.2f;
        view->ProgressOutTime = 0.2f;
        view->_gridPositions = {{Sector::Town, {5.0f, 0.0f, 7.0f}}};
        object.SetActive(true);
    }

    // Two cells, both negated: x and y follow the building, z and w keep the cell it had when the
    // grid was switched on. A building enabled at (4, 7) and moved to (6, 7) gives (-6, -7, -4,
    // -7).
    Vector4 BuildingPosition() const { return Material().GetVector(SectorGridVew::kBuildingPosition); }
    float Param(const char* name) const { return Material().GetFloat(name); }
    const engine::Material& Material() const { return *view->GridMaterial; }
    // A taken cell is white. Only red is read, as the R8 format stores no other channel. Needs a
    // texture, so it must not be called once the grid has faded out.
    bool White(Vector2Int cell) const { return view->GridTexture()->GetPixel(cell.x, cell.y).r > 0.5f; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }

    // Bound by reference in the constructor, so a change a test makes here is what the overlay
    // gets on its next query.
    SteeredPlacement placement;
    HoldingController holding;
    std::shared_ptr<GriddedMap> map;
    SectorGridVew* view = nullptr;
};

// A 1 x 1 building at (4, 7): its cell and size, its own cell free in the texture while its
// neighbour's and a locked sector's are taken; the grid fades in, follows the view and fades out
// once however often it is switched off.
TEST_F(SectorGridTest, TheGridShowsTheSectorFollowsTheBuildingAndFadesOutOnce) {
    auto house = Model(1, Kind::DwellingHouse, {4, 7});
    auto neighbour = Model(2, Kind::DwellingHouse, {10, 10});
    neighbour->dimensions = Vector2F(2.0f, 2.0f);
    // The locked sector covers x 0 to 2 and y 25 to 26, the 2 x 2 neighbour x 10 to 11 and y 10 to
    // 11. The cells checked below include the far corner of both, and (12, 10) is the first free
    // column beside the neighbour.
    Load(map, {house, neighbour}, {MakeLockedSector(1, Sector::Town, {0, 25}, {3, 2})});

    Get<SignalEnableGrid>().Dispatch(house);
    // On failure, prints the captured log, where the overlay says why it refused to show.
    ASSERT_TRUE(view->IsGridActive()) << [this] {
        std::string all;
        for (const std::string& line : log.PlainMessages()) {
            all += line + "\n";
        }
        return all;
    }();
    EXPECT_EQ(view->Grid->Position(), (engine::Vector3{5.0f, 0.0f, 7.0f}));
    EXPECT_EQ(BuildingPosition(), (Vector4{-4.0f, -7.0f, -4.0f, -7.0f}));
    EXPECT_EQ(Param(SectorGridVew::kSectorResolutionX), 20.0f);
    EXPECT_EQ(Param(SectorGridVew::kSectorResolutionY), 30.0f);
    EXPECT_EQ(Param(SectorGridVew::kBuildingSizeX), 1.0f);
    EXPECT_EQ(Param(SectorGridVew::kBuildingSizeY), 1.0f);
    EXPECT_EQ(Param(SectorGridVew::kGridBase), 1.0f);
    EXPECT_EQ(Param(SectorGridVew::kProgressIn), 0.0f);
    const engine::TexturePtr texture = view->GridTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 20);
    EXPECT_EQ(texture->Height(), 30);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::R8);
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Point);
    EXPECT_FALSE(White({4, 7})) << "its own cell";
    for (const Vector2Int cell :
         {Vector2Int{10, 10}, Vector2Int{11, 11}, Vector2Int{0, 25}, Vector2Int{2, 26}}) {
        EXPECT_TRUE(White(cell)) << cell.x << "," << cell.y;
    }
    EXPECT_FALSE(White({12, 10}));
    // The mesh starts at the grid position and spans the sector: 5 + 20 / 2 = 15 and 7 + 30 / 2 =
    // 22.
    const engine::Bounds bounds = view->MeshRenderer()->WorldBounds();
    EXPECT_EQ(bounds.center, (engine::Vector3{15.0f, 0.0f, 22.0f}));
    EXPECT_EQ(bounds.size, (engine::Vector3{20.0f, 0.0f, 30.0f}));
    // Five frames make 0.25 s, past the 0.2 s fade, so the progress must stop at 1 instead of
    // running on to 1.25.
    Frames(5);
    EXPECT_FLOAT_EQ(Param(SectorGridVew::kProgressIn), 1.0f);

    MapObjectView* houseView = manager.GetMapView(Sector::Town)->GetMapObjectById(house->MapID());
    houseView->SetGridPosition({6, 7});
    EXPECT_EQ(BuildingPosition(), (Vector4{-6.0f, -7.0f, -4.0f, -7.0f}));
    EXPECT_EQ(Param(SectorGridVew::kGridBase), 0.0f) << "nothing is held for building";
    // The controller is filled before the move, since the move is what makes the overlay ask
    // whether the held building may stand there.
    holding.view = houseView;
    holding.model = house;
    houseView->SetGridPosition({7, 7});
    EXPECT_EQ(Param(SectorGridVew::kGridBase), 1.0f) << "the held building may stand there";
    // Same order again: the answer changes first, then a move to a different cell makes the
    // overlay take it up.
    placement.constructable = false;
    houseView->SetGridPosition({6, 7});
    EXPECT_EQ(BuildingPosition(), (Vector4{-6.0f, -7.0f, -4.0f, -7.0f}));
    EXPECT_EQ(Param(SectorGridVew::kGridBase), 0.0f);

    // Switching off clears the base flag at once but leaves the fade-in progress at 1; the
    // fade-out runs on its own parameter.
    Get<SignalDisableGrid>().Dispatch();
    EXPECT_EQ(Param(SectorGridVew::kGridBase), 0.0f);
    EXPECT_EQ(Param(SectorGridVew::kProgressIn), 1.0f);
    // Two frames are 0.1 s, about half of the fade. Were it restarted by the second signal, one
    // more frame would bring it only to about a quarter, below the value kept here.
    Frames(2);
    const float halfway = Param(SectorGridVew::kProgressOut);
    Get<SignalDisableGrid>().Dispatch();
    Frames(1);
    EXPECT_GT(Param(SectorGridVew::kProgressOut), halfway)
        << "the second switch-off does not restart the fade";
    // Six frames since the first switch-off, 0.3 s in all, so the fade is over and the texture has
    // been let go.
    Frames(3);
    EXPECT_FALSE(view->IsGridActive());
    EXPECT_EQ(view->GridTexture(), nullptr);
    houseView->SetGridPosition({8, 7});
    EXPECT_EQ(BuildingPosition(), (Vector4{-6.0f, -7.0f, -4.0f, -7.0f})) << "no longer followed";
}

// A sector the scene gives no grid position, or an object without a view, is logged and shows
// no grid.
TEST_F(SectorGridTest, ASectorWithoutAGridPositionShowsNoGrid) {
    auto house = Model(1, Kind::DwellingHouse, {4, 7});
    Load(map, {house});
    // The house has a view and the map is loaded, so the missing position is the one reason left
    // for refusing.
    view->_gridPositions.clear();
    Get<SignalEnableGrid>().Dispatch(house);
    EXPECT_FALSE(view->IsGridActive());
    EXPECT_EQ(Logged("No grid position for sector 1"), 1);
    // Model 9 was not passed to Load, so the map view holds no view for it.
    Get<SignalEnableGrid>().Dispatch(Model(9, Kind::DwellingHouse, {1, 1}));
    EXPECT_EQ(Logged("Invalid map Object view from 9"), 1);
    Get<SignalEnableGrid>().Dispatch(nullptr);
    EXPECT_EQ(Logged("Invalid map Object to enable grid!"), 1);
    EXPECT_FALSE(view->IsGridActive());
}

// A dark mode service that keeps the regions the test gives, and tells of each change as the
// service does.
class RegionsDarkMode final : public IDarkModeService {
public:
    // Keeps a reference to the signal, which therefore has to outlive this service.
    explicit RegionsDarkMode(DarkModeRegionAddedSignal& changed) : m_changed(changed) {}
    bool IsDarkMode() const override { return true; }
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    // The list changes before the signal goes out, so a listener that calls GetRegions from its
    // handler sees the new region.
    void AddRegion(BusinessSectorsTypes sector, Vector2Int position, Vector2Int size) override {
        regions[sector].push_back({position, size});
        m_changed.Dispatch(sector, position, size);
    }
    // Erases every entry equal in position and size, so duplicates go together. The signal sent is
    // the same one as for adding; listeners tell the difference by reading the regions again.
    void RemoveRegion(BusinessSectorsTypes sector, Vector2Int position, Vector2Int size) override {
        std::erase(regions[sector], DarkModeRegion{position, size});
        m_changed.Dispatch(sector, position, size);
    }
    // Null for a sector that has had no region yet, but an empty list once its last one is
    // removed. The pointer leads into the map itself, so later changes show through it.
    const std::vector<DarkModeRegion>* GetRegions(BusinessSectorsTypes sector) const override {
        const auto found = regions.find(sector);
        return found != regions.end() ? &found->second : nullptr;
    }
    std::map<BusinessSectorsTypes, std::vector<DarkModeRegion>> regions;

private:
    DarkModeRegionAddedSignal& m_changed;
};

// The dark overlay over the Town, fed from the dark mode service's regions.
class DarkOverlayGridTest : public CityMapViewFixture {
protected:
    DarkOverlayGridTest() {
        context.GetCommandBinder().BindSignal<DarkModeStateChangedSignal>();
        context.GetCommandBinder().BindSignal<DarkModeRegionAddedSignal>();
        context.GetCommandBinder().BindSignal<DarkModeRegionRemovedSignal>();
        Binder().Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(holding));
        // The service needs the region signal, so that signal is bound above before it is fetched
        // here.
        darkMode = std::make_shared<RegionsDarkMode>(Get<DarkModeRegionAddedSignal>());
        Binder().Bind<IDarkModeService>().ToValue(std::static_pointer_cast<IDarkModeService>(darkMode));
        map = MakeMap(Sector::Town, 20, 30);
        MakeMapView(Sector::Town);
        engine::GameObject& object = engine.CreateGameObject("DarkOverlayGrid");
        engine::GameObject& mesh = engine.CreateGameObject("Grid", &object);
        mesh.SetActive(false);
        mesh.AddComponent<engine::MeshRenderer>();
        object.SetActive(false);
        view = &object.AddComponent<DarkOverlayGridVew>();
        view->Grid = &mesh.GetTransform();
        view->GridMaterial = std::make_shared<engine::Material>("Dark", "Dark");
        view->_gridPositions = {{Sector::Town, {0.0f, 0.0f, 0.0f}}};
        object.SetActive(true);
    }
    // Counts lit cells over the whole 20 x 30 sector; here black means lit, and each true
    // comparison adds one. Needs an active grid, as it reads the texture.
    int BlackTexels() const {
        int black = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 20; ++x) {
                black += view->GridTexture()->GetPixel(x, y).r < 0.5f;
            }
        }
        return black;
    }
    Vector4 BuildingPosition() const {
        return view->GridMaterial->GetVector(SectorGridVew::kBuildingPosition);
    }
    // Size of the one lit rectangle, in cells. Regions larger than one cell are shown through it
    // and the building position, not through the texture.
    engine::Vector2 Size() const {
        return {view->GridMaterial->GetFloat(SectorGridVew::kBuildingSizeX),
                view->GridMaterial->GetFloat(SectorGridVew::kBuildingSizeY)};
    }

    HoldingController holding;
    std::shared_ptr<RegionsDarkMode> darkMode;
    std::shared_ptr<GriddedMap> map;
    DarkOverlayGridVew* view = nullptr;
};

// Two one-cell regions and a 4 x 3 one give two black texels and the rectangle; a second large
// one is logged and ignored, a cell outside the sector too; removing the last region leaves the
// sector all dimmed and the rectangle reset.
TEST_F(DarkOverlayGridTest, RegionsLightTheirCellsAndTheOneRectangle) {
    Load(map, {});
    Get<DarkModeStateChangedSignal>().Dispatch(true);
    EXPECT_FALSE(view->IsGridActive()) << "nothing is placed and no region lit yet";
    // The first region is what brings the overlay up, since dark mode alone had nothing to show.
    darkMode->AddRegion(Sector::Town, {3, 4}, {1, 1});
    ASSERT_TRUE(view->IsGridActive());
    darkMode->AddRegion(Sector::Town, {5, 4}, {1, 1});
    // Larger than one cell, so it takes the rectangle and adds no black texel. The 2 x 2 region
    // that follows finds the rectangle taken.
    darkMode->AddRegion(Sector::Town, {10, 10}, {4, 3});
    darkMode->AddRegion(Sector::Town, {0, 0}, {2, 2});
    // Column 25 lies beyond the last column, 19, so no texel is written and the black count stays
    // at two.
    darkMode->AddRegion(Sector::Town, {25, 4}, {1, 1});
    EXPECT_EQ(BlackTexels(), 2);
    EXPECT_LT(view->GridTexture()->GetPixel(3, 4).r, 0.5f);
    EXPECT_EQ(BuildingPosition(), (Vector4{-10.0f, -10.0f, -10.0f, -10.0f}));
    EXPECT_EQ(Size(), (engine::Vector2{4.0f, 3.0f}));
    EXPECT_GE(Logged("A Big region was already provided"), 1);
    EXPECT_GE(Logged("(25, 4) of 1 x 1 lies outside the sector"), 1);

    // Loops over a copy, because RemoveRegion erases from the very list that would otherwise be
    // walked. The ignored regions are removed too, which must do no harm.
    for (const DarkModeRegion region : std::vector<DarkModeRegion>(darkMode->regions[Sector::Town])) {
        darkMode->RemoveRegion(Sector::Town, region.Position, region.Size);
    }
    EXPECT_EQ(BlackTexels(), 0);
    // The reset value. Cells are stored negated, so an x of 1 means column -1, outside the sector,
    // and the 1 x 1 rectangle lights no cell.
    EXPECT_EQ(BuildingPosition(), (Vector4{1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Size(), (engine::Vector2{1.0f, 1.0f}));

    Get<DarkModeStateChangedSignal>().Dispatch(false);
    // One second of ticks, ample for the fade-out; this fixture leaves the overlay's fade times at
    // their defaults.
    for (int i = 0; i < 20; ++i) {
        engine.Tick(kFrame);
    }
    EXPECT_FALSE(view->IsGridActive());
}

// Dark mode switched on while a building is placed shows the overlay over its sector at once.
TEST_F(DarkOverlayGridTest, DarkModeWhilePlacingShowsTheOverlayAtOnce) {
    auto house = Model(1, Kind::DwellingHouse, {4, 7});
    Load(map, {house});
    // Set before the signal, as the overlay takes the sector from the held model. No region is
    // lit, so the texture has no black texel.
    holding.model = house;
    Get<DarkModeStateChangedSignal>().Dispatch(true);
    ASSERT_TRUE(view->IsGridActive());
    EXPECT_EQ(BlackTexels(), 0);
    EXPECT_EQ(view->GridMaterial->GetFloat(SectorGridVew::kSectorResolutionY), 30.0f);
}

// The count bitmap gives the texture the plain list form gives, on random sectors whose covers
// overlap, reach outside the sector and share cells with blocked ones.
TEST(GridOccupancyTest, TheBitmapDrawsWhatTheListFormDraws) {
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 random(7);
    // Both ends are included, so between(0, width - 1) can give the last column.
    auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 40; ++round) {
        GridOccupancySources sources;
        sources.width = between(1, 24);
        sources.height = between(1, 24);
        // The count is drawn once, then counted down; zero covers is a valid case.
        for (int i = between(0, 30); i > 0; --i) {
            // Starts range from three cells before the sector to one past its end, with sides of 0
            // to 4, so some covers are empty, cut off or wholly outside. The braces fix the order
            // of the draws from left to right.
            sources.covers.push_back(
                {{between(-3, sources.width), between(-3, sources.height)}, {between(0, 4), between(0, 4)}});
        }
        for (int i = between(0, 20); i > 0; --i) {
            sources.blocked.push_back({between(-1, sources.width), between(-1, sources.height)});
        }
        // Starts inside the sector but may stick out: from the last column, a width of 3 reaches
        // two columns past the edge.
        sources.target = {{between(0, sources.width - 1), between(0, sources.height - 1)},
                          {between(1, 3), between(1, 3)}};
        engine::RuntimeTexture bitmap(sources.width, sources.height, engine::TextureFormat::R8);
        engine::RuntimeTexture list(sources.width, sources.height, engine::TextureFormat::R8);
        // Both forms draw the same sources into textures of equal size and format, so any texel
        // that differs is a difference in the algorithms.
        GridOccupancy(sources).WriteTo(bitmap);
        WriteOccupiedCells(list, OccupiedCellsList(sources));
        for (int y = 0; y < sources.height; ++y) {
            for (int x = 0; x < sources.width; ++x) {
                ASSERT_EQ(bitmap.GetPixel(x, y), list.GetPixel(x, y))
                    << "round " << round << " at " << x << "," << y;
            }
        }
    }
}

// Texels are written and read inside the texture only.
TEST(RuntimeTextureTest, TexelsOutsideTheTextureAreRefused) {
    engine::RuntimeTexture texture(3, 2, engine::TextureFormat::R8);
    EXPECT_TRUE(texture.SetPixel(2, 1, {1, 1, 1, 1}));
    // White was written, but R8 keeps just red; green and blue read back as 0 and alpha as 1.
    EXPECT_EQ(texture.GetPixel(2, 1), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(texture.GetPixel(0, 0), (engine::Color{0, 0, 0, 1}));
    // One step past the end and one before the start on both axes of the 3 x 2 texture.
    for (const Vector2Int cell : {Vector2Int{3, 0}, Vector2Int{0, 2}, Vector2Int{-1, 0}, Vector2Int{0, -1}}) {
        EXPECT_FALSE(texture.SetPixel(cell.x, cell.y, {1, 1, 1, 1}));
        // Alpha 0 tells a refused read from an untouched texel, which reads as black with alpha 1.
        EXPECT_EQ(texture.GetPixel(cell.x, cell.y), (engine::Color{0, 0, 0, 0}));
    }
    // A negative height is taken as 0, which leaves no texel, so even (0, 0) is refused.
    engine::RuntimeTexture empty(0, -4, engine::TextureFormat::RGBA32);
    EXPECT_EQ(empty.Height(), 0);
    EXPECT_FALSE(empty.SetPixel(0, 0, {}));
}

}  // namespace fd::test::sector_grid_tests
