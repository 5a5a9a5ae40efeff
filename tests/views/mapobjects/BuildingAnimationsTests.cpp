/*
 * Runs map building views through selection, dragging, landing, merging and disposal on a
 * hand-ticked engine clock, and checks the sprite height, shadow, status, cell and recorded
 * service calls after each step. The fixture binds its fakes and signals before it makes a view;
 * Place then builds a view and registers its model with the object list, the grid and the manager,
 * where the component looks it up. Tests act through the select component or by dispatching a
 * bound signal, let time pass with Frames, and read the result back through the static helpers. A
 * landing asks ScriptedPlacement for a cell and reports the move to TownMap, so both sides of that
 * exchange can be scripted and inspected. MergeCuesTest starts from a town where one building is
 * already lifted and a merge round is open.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "citylife/effects/RecordingVfxManager.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectViewTemplates.h"
#include "support/MergeServiceFake.h"
#include "support/ViewTemplatesStub.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/BuildingPlacementLockerComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/PlacementLockerSignals.h"

#include <gtest/gtest.h>

namespace fd {
namespace building_animations_tests {

using engine::Vector2Int;
using engine::Vector3;
using testing::NamedComponentsView;

// Type and art id shared by the models, the catalogue and the sprite templates. They have to
// agree: the generator builds its key from the model's values, and the template is registered
// under these constants.
constexpr int kDecorationType = 20;
constexpr int kDecorationArt = 7;
// Length of one simulated frame in seconds. The lift and the glide checked below take 0.4 s, which
// is eight of these frames.
constexpr float kFrame = 0.05f;
// The sprite's rest offset in the templates of levels 1, 2 and 3: each level stands higher.
constexpr float kRestY[] = {0.0f, 0.3f, 0.8f, 1.1f};

// A building that can merge, with the fields the component reads.
class AnimatedModel final : public test::StubMapBuilding, public IMergeable {
public:
    using StubMapBuilding::ArtId;
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::InstanceIndex;
    using StubMapBuilding::IsRemovedBuilding;
    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::RestoredBuilding;
    using StubMapBuilding::SectorId;

    int Level() const override { return level; }
    int ArtId() const override { return kDecorationArt; }
    Id_IMapObjectType ObjectTypeID() const override { return kDecorationType; }
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Decoration; }
    Vector2F Dimensions() const override { return dimensions; }
    Vector2F MapPosition() const override { return position; }
    // Stores the value and does nothing else, so neither the grid nor the map's object list
    // follows a change made here.
    void MapPosition(Vector2F value) override { position = value; }
    fd::Id<IBusinessSector> SectorId() const override { return 1; }
    int InstanceIndex() const override { return instance; }
    Id_IMapObject MapID() const override { return mapId; }
    bool IsRemovedBuilding() const override { return removed; }
    bool RestoredBuilding() const override { return restored; }
    // Hands out a reference to the stored function, so whoever holds the model can install a
    // callback or call the current one.
    std::function<void(engine::Vector2Int)>& OnChangeGridPosition() override { return onChange; }

    bool MergeIsEnabled() const override { return true; }
    signals::Signal<>* EventOnMergeCompletedLocal() override { return &mergeCompletedLocal; }
    // The payload is null, so a listener of the completed signal must not dereference it. The
    // fixture's listener just counts.
    void DispatchMergeCompleted(SignalMergeCompleted& signal) override { signal.Dispatch(nullptr); }

    int level = 1;
    Vector2F dimensions{1.0f, 1.0f};
    Vector2F position;
    int instance = 0;
    // Place overwrites this with 100 and up. A negative id stands for a building that is not saved
    // yet, as one landing test sets it.
    Id_IMapObject mapId = 1;
    bool removed = false;
    bool restored = false;
    std::function<void(engine::Vector2Int)> onChange;
    signals::Signal<> mergeCompletedLocal;
};

// The catalogue of decorations of levels 1 to 3; a level has a next level when the next is listed.
class DecorationCatalogue final : public test::StubMapObjectsData {
public:
    // Looks for an entry of the same type one level higher. With levels 1 to 3 listed, level 2
    // finds the key for level 3 and has a next level, while level 3 looks for 4 and has none.
    bool HasNextLevel(const IMapObject& building) override {
        return entries.contains({building.ObjectTypeID().Value(), building.Level() + 1});
    }
};

// The visual id of a model is its (type id, level, art id).
class KeyGenerator final : public test::StubMapObjectsGenerator {
public:
    using StubMapObjectsGenerator::CalculateBuildingVisualStyleLevel;
    // The arguments go in the order type, art, level, the same order the fixture uses to register
    // the templates. A different order here would make the lookup miss them. Without a model the
    // result is a default id.
    MapObjectId CalculateBuildingVisualStyleLevel(IMapObject* mapObject) override {
        return mapObject != nullptr ? MapObjectId::Make(mapObject->ObjectTypeID().Value(), mapObject->ArtId(),
                                                        mapObject->Level())
                                    : MapObjectId{};
    }
};

// A sector grid of cells that each hold one object (or none).
class CellGrid final : public ICityGrid {
public:
    int AddMapCellsChangedListener(CellsChangedListener) override { return 0; }
    void RemoveMapCellsChangedListener(int) override {}
    int Width() const override { return 30; }
    int Height() const override { return 30; }
    engine::Vector2Int Dimensions() const override { return {30, 30}; }
    void CreateGrid(int, int) override {}
    const CityGridCell* Cell(int, int) const override { return nullptr; }
    // Truncates the position to whole cells, so (7.9, 5.2) reads cell (7, 5). A cell without an
    // entry gives null.
    std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const override {
        const auto found = cells.find({static_cast<int>(position.X), static_cast<int>(position.Y)});
        return found != cells.end() ? found->second : nullptr;
    }
    // The last write wins: setting a cell that already holds an object replaces it without a
    // warning. A test that needs both objects kept has to check the cell first.
    void SetMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override {
        cells[{position.x, position.y}] = mapObject;
    }
    void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                       const std::shared_ptr<IMapObject>& mapObject) override {
        // The removal comes first and takes effect only if the old cell still holds this very
        // object. A building dragged over another one can therefore move on without wiping out the
        // one underneath.
        RemoveMapObject(oldPosition, mapObject);
        SetMapObject(newPosition, mapObject);
    }
    void RemoveMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override {
        const auto found = cells.find({position.x, position.y});
        // Compares the stored pointer with the object given, so a request to remove one building
        // leaves a different building on that cell in place. In the test of a release on a taken
        // cell, this keeps the other building at (7, 5) when the dragged one leaves for (8, 5).
        if (found != cells.end() && found->second == mapObject) {
            cells.erase(found);
        }
    }
    void ClearGrid() override { cells.clear(); }
    void CacheGrid() override {}
    std::vector<std::shared_ptr<IMapObject>> RestoreGrid() override { return {}; }
    // This check and the blocking check below report no obstacle for any area, so a cell is found
    // to be taken through the stored objects and not through these two.
    bool ContainsOtherMapObjects(engine::Vector2Int, engine::Vector2Int, const SearchData&, bool) override {
        return false;
    }
    bool ContainsBlockingMapObjects(engine::Vector2Int, engine::Vector2Int, const ICityMap&,
                                    int) const override {
        return false;
    }
    void RefreshMergeBuildingState(const std::shared_ptr<IMapObject>&, bool) override {}
    // Valid coordinates run from 0 to 29 on both axes, matching the width and height of 30. The
    // overload for an area accepts everything.
    bool Contains(int x, int y) const override { return x >= 0 && y >= 0 && x < 30 && y < 30; }
    bool Contains(engine::Vector2Int, engine::Vector2Int) const override { return true; }
    void SetMapCell(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override {
        SetMapObject(position, mapObject);
    }
    int OccupiedCellsCount() const override { return static_cast<int>(cells.size()); }

    // Sparse storage keyed by (x, y). The pointers share ownership, so a model stays alive while a
    // cell holds it.
    std::map<std::pair<int, int>, std::shared_ptr<IMapObject>> cells;
};

// The Town's map: its objects, its grid, and the moves and upgrades it was asked for.
class TownMap final : public test::StubCityMap {
public:
    using StubCityMap::FindAllMapObjects;
    // The arguments of one call to MoveMapObject, kept so a test can check where a building went
    // and whether the server was to be left out.
    struct Move {
        Vector2Int from;
        Vector2Int to;
        std::shared_ptr<IMapObject> model;
        bool ignoreServer;
    };
    ICityGrid& CityGrid() override { return grid; }
    const ICityGrid& CityGrid() const override { return grid; }
    MapObjects& GetMapObjects() override { return objects; }
    const MapObjects& GetMapObjects() const override { return objects; }
    // Ignores the requested type and returns the whole list, which is enough because every model
    // here is a decoration.
    const MapObjects* FindAllMapObjects(MapObjectintTypes) const override { return &objects; }
    void MoveMapObject(Vector2Int from, Vector2Int to, const std::shared_ptr<IMapObject>& model,
                       bool ignoreServer) override {
        // Records the call and also carries it out on the grid, so later lookups see the building
        // on its new cell. The model's own position and the view are left alone; they have to be
        // updated by the caller.
        moves.push_back({from, to, model, ignoreServer});
        grid.MoveMapObject(from, to, model);
    }
    void UpgradeMapObjectView(Id_IMapObject mapId, bool) override {
        upgrades.push_back(mapId);
        // The hook runs inside the call, after the id is recorded. A test uses it to swap in the
        // upgraded view before the code that asked for the upgrade continues.
        if (onUpgrade) {
            onUpgrade();
        }
    }

    CellGrid grid;
    MapObjects objects;
    std::vector<Move> moves;
    std::vector<Id_IMapObject> upgrades;
    std::function<void()> onUpgrade;
};

// Finds views by the address of their model and answers each sector with the one town map. It owns
// neither the map nor the views.
class TownManager final : public testing::GameManagerStub {
public:
    ICityMap* GetMap(BusinessSectorsTypes) const override { return map; }
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& model) const override {
        // A model that was not registered gives null. Registration happens in Show, or by hand
        // when a test replaces a view.
        const auto found = views.find(model.get());
        return found != views.end() ? found->second : nullptr;
    }
    // Dereferences the map without a check, so the map pointer has to be set before a component
    // asks for the list. The fixture's constructor does that.
    const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes, int) const override {
        return &map->objects;
    }

    TownMap* map = nullptr;
    // Keyed by raw address, so an entry does not keep its model alive, and a view that replaces
    // another has to be registered again under the same model.
    std::map<const IMapObject*, MapObjectView*> views;
};

// Answers the ring search with `answer` and records reservations.
class ScriptedPlacement final : public test::StubMapObjectPlacementService {
public:
    // Locks and unlocks share one record type and one list, so a test can check their relative
    // order as well as their cells.
    struct Lock {
        Vector2Int cell;
        bool locked;
    };
    // Ignores the occupancy of the town: whatever the test put in the answer comes back, even a
    // taken cell. An empty answer means that no free cell was found. The starting cell is kept, so
    // an empty list of starts proves that no search was made.
    std::optional<Vector2Int> GetFirstNotBlockedPosition(Vector2Int start, const SearchData&,
                                                         tasks::CancellationToken) override {
        starts.push_back(start);
        return answer;
    }
    void LockLocation(Vector2Int position, Vector2Int, BusinessSectorsTypes) override {
        locks.push_back({position, true});
    }
    void UnlockLocation(Vector2Int position, Vector2Int, BusinessSectorsTypes) override {
        locks.push_back({position, false});
    }

    std::optional<Vector2Int> answer;
    std::vector<Vector2Int> starts;
    std::vector<Lock> locks;
};

// The components each placed view is built with, by the names they are bound under.
constexpr std::string_view kNames[] = {"SelectComponent", "DragComponent", "BuildingAnimationsComponent",
                                       "BuildingPlacementLockerComponent"};

// Holds the fakes, the signals and the clock for one test. The members are public because the
// disposal test passes the fixture to plain lambdas that drive it from outside.
class BuildingAnimationsTest : public testing::ViewFixture {
public:
    // All bindings are made before the first view, since a view's components are resolved from
    // this binder when the view is built.
    BuildingAnimationsTest() {
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        binder.Bind<IVfxManager>().ToValue(static_cast<IVfxManager&>(vfx));
        binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
        binder.Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(generator));
        binder.Bind<IResourcesManager>().ToValue(static_cast<IResourcesManager&>(templates));
        binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(manager));
        binder.Bind<IMapObjectPlacementService>().ToValue(
            static_cast<IMapObjectPlacementService&>(placement));
        binder.Bind<IMergeService>().ToValue(static_cast<IMergeService&>(merge));
        binder.Bind<SignalMapObjectViewDrag>().ToValue(drag);
        binder.Bind<SignalOnReleaseTouch>().ToValue(release);
        binder.Bind<SignalMoveMapObjectView>().ToValue(moveView);
        binder.Bind<SignalMergeBuilding>().ToValue(mergeBuilding);
        binder.Bind<SignalMergeEnded>().ToValue(mergeEnded);
        binder.Bind<SignalOnMergePerform>().ToValue(mergePerform);
        binder.Bind<SignalOnMergeCancel>().ToValue(mergeCancel);
        binder.Bind<SignalMergeCompleted>().ToValue(mergeCompleted);
        binder.Bind<SignalEnableGrid>().ToValue(enableGrid);
        binder.Bind<SignalOnRestartToOriginalPosition>().ToValue(restart);
        binder.Bind<SignalAddLockedBuildingLocation>().ToValue(addLocked);
        binder.Bind<SignalRemoveLockedBuildingLocation>().ToValue(removeLocked);
        manager.map = &map;
        // Each level gets a catalogue entry, which makes it count as a next level, and a template,
        // which gives its sprite and rest offset. The level also indexes kRestY directly, so
        // element 0 only fills the gap.
        for (int level = 1; level <= 3; ++level) {
            auto prototype = std::make_shared<AnimatedModel>();
            prototype->level = level;
            catalogue.entries[{kDecorationType, level}] = prototype;
            // The lambda captures the level by value, because it may be run after the loop has
            // moved on. Each picture is named after its level, which lets a test tell which
            // level's sprite is on show.
            templates.AddTemplate(MapObjectId::Make(kDecorationType, kDecorationArt, level),
                                  "Decoration " + std::to_string(level), [level](engine::GameObject& root) {
                                      engine::GameObject& child = root.CreateChild("Sprite");
                                      child.GetTransform().SetLocalPosition({0.0f, kRestY[level], 0.0f});
                                      auto& sprite = child.AddComponent<ui::SpriteRenderer>();
                                      ui::Sprite picture;
                                      picture.name = "decoration-" + std::to_string(level);
                                      sprite.SetSprite(picture);
                                      root.GetComponent<MapObjectView>()->SpriteRenderer(&sprite);
                                  });
        }
        // The connection is the last member declared, so it is destroyed first, while the signal
        // and the counter it refers to still exist.
        m_heard =
            mergeCompleted.AddListener([this](const std::shared_ptr<MapBuilding>&) { ++mergesCompleted; });
    }

    // A view of a decoration of `level` on `cell`, placed as the city map view places one.
    MapObjectView& Place(Vector2Int cell, int level = 1, Vector2F size = {1.0f, 1.0f}) {
        auto model = std::make_shared<AnimatedModel>();
        model->level = level;
        model->dimensions = size;
        // Taken before the model is added to the list: the first building gets instance 1 and map
        // id 100, the second 2 and 101. Positive ids make them count as saved buildings.
        model->instance = static_cast<int>(models.size()) + 1;
        model->mapId = static_cast<int>(models.size()) + 100;
        models.push_back(model);
        NamedComponentsView& view = MakeView<NamedComponentsView>(
            "Decoration view " + std::to_string(models.size()),
            std::vector<std::string_view>(std::begin(kNames), std::end(kNames)));
        // The child starts without an offset of its own. A sprite found later at its level's rest
        // height therefore shows that the offset came from the template.
        engine::GameObject& child = view.GetGameObject().CreateChild("Sprite");
        view.SpriteRenderer(&child.AddComponent<ui::SpriteRenderer>());
        Show(view, model, cell);
        return view;
    }
    // The view gets its model first, then its cell, then the notice that it stands there; after
    // that the town learns of the model. Without the last three lines the component could not find
    // the building in the list, the grid or the manager. The disposal test calls this again to
    // reuse a view for another model.
    void Show(MapObjectView& view, const std::shared_ptr<AnimatedModel>& model, Vector2Int cell) {
        view.InitializeView(model);
        view.SetGridPosition(cell);
        view.OnPositionSet();
        map.objects.push_back(model);
        map.grid.SetMapObject(cell, model);
        manager.views[model.get()] = &view;
    }
    static std::shared_ptr<AnimatedModel> ModelOf(const MapObjectView& view) {
        // Gives null when the view has no model or one of another type. The tests dereference the
        // result at once, so they call this only for views that Place or Show has set up.
        return std::dynamic_pointer_cast<AnimatedModel>(view.MapObjectModel());
    }
    static BuildingAnimationsComponent& Animations(const MapObjectView& view) {
        return *view.BuildingAnimationsComponent();
    }
    static float SpriteY(const MapObjectView& view) {
        // The local height, relative to the view, so lifting and bobbing can be measured while the
        // view itself moves over the map.
        return view.SpriteRenderer()->GetGameObject().GetTransform().LocalPosition().y;
    }
    static float ShadowAlpha(const MapObjectView& view) {
        return Animations(view).ShadowRenderer()->GetColor().a;
    }
    static std::optional<Vector2Int> Locked(const MapObjectView& view) {
        // Empty while the view holds no reservation.
        return view.GetViewComponent<BuildingPlacementLockerComponent>()->AssociatedLockedLocation();
    }
    void Frames(float seconds) {
        // Rounds to the nearest whole frame, because a float division such as 0.35 / 0.05 can come
        // out just under 7, and truncation would then lose a frame. A duration that is not a
        // multiple of 0.05 s is rounded as well; use Tick directly for one.
        const int count = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }
    // Drags the selected view's model onto `cell` as the drag and the map do.
    static void DragOnto(MapObjectView& view, Vector2Int cell) { view.SetGridPosition(cell); }

    RecordingVfxManager vfx;
    DecorationCatalogue catalogue;
    KeyGenerator generator;
    test::ViewTemplatesStub templates;
    TownMap map;
    TownManager manager;
    ScriptedPlacement placement;
    // The clock is read at each call, so the merge service sees the same simulated time as the
    // animations.
    testing::MergeServiceFake merge{[this] { return engine.Time().time; }};
    SignalMapObjectViewDrag drag;
    SignalOnReleaseTouch release;
    SignalMoveMapObjectView moveView;
    SignalMergeBuilding mergeBuilding;
    SignalMergeEnded mergeEnded;
    SignalOnMergePerform mergePerform;
    SignalOnMergeCancel mergeCancel;
    SignalMergeCompleted mergeCompleted;
    SignalEnableGrid enableGrid;
    SignalOnRestartToOriginalPosition restart;
    SignalAddLockedBuildingLocation addLocked;
    SignalRemoveLockedBuildingLocation removeLocked;
    std::vector<std::shared_ptr<AnimatedModel>> models;
    int mergesCompleted = 0;

private:
    signals::ScopedConnection m_heard;
};

// --- Bindings and the resting pose ---

TEST_F(BuildingAnimationsTest, TheBindingsMakeTheAnimationsAndTheLockerAndTheSpriteRestsAtItsLevelsOffset) {
    for (const char* name : {"BuildingAnimationsComponent", "BuildingPlacementLockerComponent"}) {
        // Resolves each component by name straight from the binder, so a missing binding fails
        // here with its name and not later inside a view.
        const auto made = binder.GetInstance<IMapObjectViewComponent>(name);
        ASSERT_NE(made, nullptr) << name;
    }
    MapObjectView& one = Place({2, 2}, 1);
    MapObjectView& two = Place({4, 2}, 2);
    EXPECT_FLOAT_EQ(SpriteY(one), kRestY[1]);
    EXPECT_FLOAT_EQ(SpriteY(two), kRestY[2]);
    ASSERT_NE(Animations(one).ShadowRenderer(), nullptr);
    EXPECT_EQ(Animations(one).ShadowRenderer()->GetGameObject().Name(), "Autogenerated Shadow");
    // The shadow object exists from the start but is fully transparent until the building is
    // lifted.
    EXPECT_FLOAT_EQ(ShadowAlpha(one), 0.0f);
    EXPECT_EQ(Animations(one).Status(), BuildingStatus::Default);
}

// --- Placement locker ---

// The reservation is taken and released by the signals for its own view only, and while it is
// held it follows the cell the view stands on.
TEST_F(BuildingAnimationsTest, TheLockersReservationFollowsTheViewsCellUntilItIsReleased) {
    MapObjectView& view = Place({3, 3});
    MapObjectView& other = Place({8, 8});
    // The signal reaches the locker of each view, so a locker has to compare the view in the
    // signal with its own before it takes the reservation.
    addLocked.Dispatch(&other, {1, 1});
    EXPECT_FALSE(Locked(view).has_value()) << "another view's reservation";
    addLocked.Dispatch(&view, {3, 3});
    EXPECT_EQ(Locked(view), (Vector2Int{3, 3}));

    // Drops the calls made so far, so the counts below cover just the one move.
    placement.locks.clear();
    view.SetGridPosition({4, 6});
    EXPECT_EQ(Locked(view), (Vector2Int{4, 6}));
    // One move gives two calls: the old cell is unlocked first, then the new one is locked.
    ASSERT_EQ(placement.locks.size(), 2U);
    EXPECT_EQ(placement.locks[0].cell, (Vector2Int{3, 3}));
    EXPECT_FALSE(placement.locks[0].locked);
    EXPECT_EQ(placement.locks[1].cell, (Vector2Int{4, 6}));
    EXPECT_TRUE(placement.locks[1].locked);

    removeLocked.Dispatch(&other);
    EXPECT_EQ(Locked(view), (Vector2Int{4, 6}));
    removeLocked.Dispatch(&view);
    EXPECT_FALSE(Locked(view).has_value());
    // Once the reservation is gone, a change of cell must not reach the placement service at all.
    placement.locks.clear();
    view.SetGridPosition({5, 6});
    EXPECT_TRUE(placement.locks.empty()) << "nothing to follow without a reservation";
}

// --- Select ---

TEST_F(BuildingAnimationsTest, SelectLiftsTheSpriteThenBobsAndTheShadowFadesInAndPulses) {
    // The footprint of 2 by 2 goes with the effect name ending in 2; the 1 by 1 buildings in the
    // other tests give names ending in 1.
    MapObjectView& view = Place({3, 3}, 1, {2.0f, 2.0f});
    const float rest = kRestY[1];
    view.SelectComponent()->ChangeSelect(true);
    EXPECT_EQ(Animations(view).Status(), BuildingStatus::LiftingAsSelected);
    // The effect is spawned in the selecting call itself, before a frame has passed.
    EXPECT_EQ(vfx.CountOf("buildings/lift2"), 1);

    Frames(0.2f);  // out-cubic: 1 - (1 - 0.5)^3 of the way up
    // The lift covers 1.0 in 0.4 s. After 0.2 s half the time is gone, and 1 - 0.5 * 0.5 * 0.5 =
    // 0.875.
    EXPECT_NEAR(SpriteY(view), rest + 0.875f, 1e-3f);
    Frames(0.2f);
    EXPECT_NEAR(SpriteY(view), rest + 1.0f, 1e-3f);
    // The shadow runs opposite to the height: alpha 0.05 at the top of the bob and 0.1 at its
    // lowest point.
    EXPECT_NEAR(ShadowAlpha(view), 0.05f, 1e-4f);
    Frames(0.2f);  // in-out-sine halfway down toward 0.95
    // One stroke of the bob takes 0.4 s between 1.0 and 0.95, so after 0.2 s the sprite is
    // halfway, at 0.975.
    EXPECT_NEAR(SpriteY(view), rest + 0.975f, 1e-3f);
    Frames(0.2f);
    EXPECT_NEAR(SpriteY(view), rest + 0.95f, 1e-3f);
    EXPECT_NEAR(ShadowAlpha(view), 0.1f, 1e-4f);
    Frames(0.4f);  // and back
    EXPECT_NEAR(SpriteY(view), rest + 1.0f, 1e-3f);
    EXPECT_NEAR(ShadowAlpha(view), 0.05f, 1e-4f);
    // Two and a half more full bobs of 0.8 s each, to show that a bob neither repeats the lift
    // effect nor changes the status.
    Frames(2.0f);
    EXPECT_EQ(vfx.CountOf("buildings/lift2"), 1) << "one lift effect per lift";
    EXPECT_EQ(Animations(view).Status(), BuildingStatus::LiftingAsSelected);
}

// --- Follow ---

TEST_F(BuildingAnimationsTest, TheDraggedViewKeepsTheFingersOffsetAndSettlesOnItsCellOnRelease) {
    MapObjectView& view = Place({3, 3});
    view.SelectComponent()->ChangeSelect(true);
    const Vector3 start = view.Transform().Position();
    // The finger touches the building 0.3 to the side of its origin and 0.2 in depth. The first
    // drag signal stores this difference as the offset, and it is kept for the rest of the drag.
    const Vector3 grab = start + Vector3{0.3f, 0.0f, 0.2f};
    drag.Dispatch(&view, grab);
    ASSERT_TRUE(Animations(view).Offset().has_value());
    EXPECT_NEAR(Animations(view).Offset()->x, 0.3f, 1e-5f);

    const Vector3 finger = grab + Vector3{2.0f, 0.0f, 1.0f};
    drag.Dispatch(&view, finger);
    Frames(kFrame);
    // The offset is taken off the finger's position again, so the view ends 2 in x and 1 in z from
    // where it started, before the depth adjustment. Without the offset its origin would snap to
    // the finger.
    const Vector3 expected =
        MapObjectGeometry::PlaceObjectInDepth(finger - Vector3{0.3f, 0.0f, 0.2f}, 0.0f, 0.0f);
    EXPECT_NEAR(view.Transform().Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(view.Transform().Position().y, expected.y, 1e-4f);
    EXPECT_NEAR(view.Transform().Position().z, expected.z, 1e-4f);

    // The model reached a new cell meanwhile; the release puts the view on it from the next frame.
    DragOnto(view, {5, 4});
    // Read before the next frame, while the view still stands on the cell it was just given; the
    // follow step will pull it back under the finger.
    const Vector3 onCell = view.Transform().Position();
    Frames(kFrame);  // the follow step still holds the view under the finger
    release.Dispatch();
    // The release drops the offset at once, but the view reaches its cell with the next frame,
    // hence the tick before the position is compared.
    EXPECT_FALSE(Animations(view).Offset().has_value());
    Frames(kFrame);
    const Vector3 settled = MapObjectGeometry::PlaceObjectInDepth(onCell, 0.0f, 0.0f);
    EXPECT_NEAR(view.Transform().Position().x, settled.x, 1e-4f);
    EXPECT_NEAR(view.Transform().Position().z, settled.z, 1e-4f);
    EXPECT_EQ(Animations(view).Status(), BuildingStatus::LiftingAsSelected) << "still hovering";

    // The next drag takes a fresh offset, so the building does not jump under the finger.
    const Vector3 grabAgain = view.Transform().Position() + Vector3{-0.1f, 0.0f, 0.4f};
    drag.Dispatch(&view, grabAgain);
    Frames(kFrame);
    // The new offset is measured from where the view stands now, -0.1, and not carried over as 0.3
    // from the first drag.
    EXPECT_NEAR(Animations(view).Offset()->x, -0.1f, 1e-4f);

    // A drag of a view that is not selected, or out of build mode, moves nothing.
    controller.buildMode = false;
    // The last drag has not been released when build mode goes off, so this also shows that an
    // offset still held does not carry the view along.
    const Vector3 before = view.Transform().Position();
    drag.Dispatch(&view, before + Vector3{5.0f, 0.0f, 5.0f});
    Frames(kFrame);
    EXPECT_NEAR(view.Transform().Position().x, before.x, 1e-4f);
}

// --- Release on a taken cell ---

TEST_F(BuildingAnimationsTest, ReleaseOnATakenCellMovesTheModelToTheFoundCellAndGlidesWithTapsRefused) {
    MapObjectView& view = Place({3, 3});
    MapObjectView& other = Place({7, 5});
    view.SelectComponent()->ChangeSelect(true);
    Frames(0.4f);
    DragOnto(view, {7, 5});  // onto the other building's cell
    // Dragging at the view's own position gives an offset of zero. The frame after it lets the
    // follow step place the view, which makes the position read next the true start of the glide.
    drag.Dispatch(&view, view.Transform().Position());
    Frames(kFrame);
    const Vector3 draggedTo = view.Transform().Position();
    placement.answer = Vector2Int{8, 5};

    // Deselecting does the whole decision within this call: search, move, new reservation and
    // start of the landing. That is why the checks up to the glide need no frame.
    view.SelectComponent()->ChangeSelect(false);
    ASSERT_EQ(placement.starts.size(), 1U);
    EXPECT_EQ(placement.starts[0], (Vector2Int{7, 5})) << "the search starts at the drag cell";
    ASSERT_EQ(map.moves.size(), 1U);
    EXPECT_EQ(map.moves[0].from, (Vector2Int{7, 5}));
    EXPECT_EQ(map.moves[0].to, (Vector2Int{8, 5}));
    EXPECT_EQ(map.moves[0].model, view.MapObjectModel());
    EXPECT_FALSE(map.moves[0].ignoreServer) << "the server is told";
    // TownMap's move leaves the view untouched, so this cell was set on the view by the landing
    // itself.
    EXPECT_EQ(view.GridPosition(), (Vector2Int{8, 5}));
    EXPECT_EQ(Locked(view), (Vector2Int{8, 5})) << "the reservation covers the landing cell";
    EXPECT_EQ(Animations(view).Status(), BuildingStatus::Landing);

    // The glide starts where the follow step left the view and runs linearly to the cell.
    const Vector3 target = Animations(view).TargetPosition();
    EXPECT_FALSE(view.Interactable);
    // No frame has passed since the release, so the view must still be exactly where the drag left
    // it. A jump to the new cell would show here.
    EXPECT_NEAR(view.Transform().Position().x, draggedTo.x, 1e-4f);
    Frames(0.2f);
    // The glide takes 0.4 s at constant speed, so after 0.2 s the view has covered half the
    // distance.
    EXPECT_NEAR(view.Transform().Position().x, draggedTo.x + (target.x - draggedTo.x) * 0.5f, 1e-3f);
    EXPECT_FALSE(view.Interactable);
    // Brings the total to 0.45 s, one frame past the end of the glide, so the finishing step has
    // run as well.
    Frames(0.25f);
    EXPECT_TRUE(view.Interactable);
    EXPECT_NEAR(view.Transform().Position().x, target.x, 1e-5f);
    EXPECT_NEAR(SpriteY(view), kRestY[1], 1e-5f);
    EXPECT_EQ(Animations(view).Status(), BuildingStatus::Default);
    EXPECT_EQ(vfx.CountOf("buildings/land1"), 1) << "the sprite came down from its lift";
    EXPECT_FALSE(Locked(view).has_value()) << "released when the landing ends";
    EXPECT_EQ(other.GridPosition(), (Vector2Int{7, 5}));
}

TEST_F(BuildingAnimationsTest, ALandingFromTheRestHeightSpawnsNoLandingEffectAndAFreeCellIsNoMove) {
    MapObjectView& view = Place({3, 3});
    // Starts a landing directly on a building that was not lifted. The sprite has no height to
    // lose, so the effect of touching down must stay out.
    Animations(view).IdleToLanding(std::nullopt, std::nullopt, false, false, std::nullopt, std::nullopt);
    Frames(0.5f);
    EXPECT_EQ(vfx.CountOf("buildings/land1"), 0);

    // Deselecting on a free cell: the search answers the cell the model already stands on.
    view.SelectComponent()->ChangeSelect(true);
    Frames(0.4f);
    // Equal to the building's own cell. The move is then skipped and logged, but the landing still
    // runs and holds its reservation until it ends.
    placement.answer = Vector2Int{3, 3};
    view.SelectComponent()->ChangeSelect(false);
    EXPECT_TRUE(map.moves.empty());
    EXPECT_EQ(Logged("No MoveMapObject"), 1);
    EXPECT_EQ(Locked(view), (Vector2Int{3, 3}));
    Frames(0.5f);
    EXPECT_FALSE(Locked(view).has_value());
    // One effect in total: the second landing came down from a lift, the first did not.
    EXPECT_EQ(vfx.CountOf("buildings/land1"), 1);
}

// The search's answers that cannot take the building, and where it lands then.
TEST_F(BuildingAnimationsTest, UnusableOrMissingLandingCellsFallBackToTheReservationElseTheOwnCell) {
    // Each row scripts the search's answer and the cell reserved beforehand, then gives the cell
    // the building should land on and a piece of the expected log message. The building is always
    // dragged to (7, 5) first, so landing there means it stayed on its own cell.
    const struct {
        const char* name;
        std::optional<Vector2Int> answer;
        std::optional<Vector2Int> reserved;
        Vector2Int lands;
        const char* logged;
    } rows[] = {
        {"no free cell, reserved",
         std::nullopt,
         Vector2Int{1, 1},
         {1, 1},
         "Falling Back To Locked Position (1, 1)"},
        {"no free cell, nothing reserved",
         std::nullopt,
         std::nullopt,
         {7, 5},
         "Falling Back To Initial Position"},
        {"a cell the grid gives to another object",
         Vector2Int{9, 9},
         Vector2Int{1, 1},
         {1, 1},
         "Placing on an existing object (9, 9) has '"},
        {"the same, nothing reserved",
         Vector2Int{9, 9},
         std::nullopt,
         {7, 5},
         "Placing on an existing object"},
        {"a cell another model stands on",
         Vector2Int{12, 12},
         std::nullopt,
         {7, 5},
         "Position [(12, 12)] Has Object:"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with an empty town. Otherwise buildings left by an earlier row would
        // still occupy cells and could change which fallback is taken.
        map.moves.clear();
        map.grid.cells.clear();
        map.objects.clear();
        MapObjectView& view = Place({3, 3});
        // An object the grid holds at (9, 9) and a model standing at (12, 12) that the grid forgot.
        auto blocker = std::make_shared<AnimatedModel>();
        blocker->mapId = 900;
        // The blocker is put in the grid but not in the object list, while the stray below is in
        // the list but not in the grid. Each row that answers with one of their cells therefore
        // tests a different one of the two lookups.
        map.grid.SetMapObject({9, 9}, blocker);
        auto stray = std::make_shared<AnimatedModel>();
        stray->position = Vector2F(12.0f, 12.0f);
        map.objects.push_back(stray);

        view.SelectComponent()->ChangeSelect(true);
        Frames(0.4f);
        DragOnto(view, {7, 5});
        // The reservation has to come after the drag. A held reservation follows the view's cell,
        // so one made at (1, 1) earlier would have moved to (7, 5) with the drag.
        if (row.reserved.has_value()) {
            addLocked.Dispatch(&view, *row.reserved);
        }
        placement.answer = row.answer;
        // The log keeps the messages of earlier rows, so the check is for one more than before and
        // not for a total.
        const int before = Logged(row.logged);
        view.SelectComponent()->ChangeSelect(false);
        EXPECT_EQ(Logged(row.logged), before + 1);
        EXPECT_EQ(view.GridPosition(), row.lands);
        EXPECT_EQ(map.grid.GetMapObject(Vector2F(9.0f, 9.0f)), blocker) << "never two objects on one cell";
        // Landing on its own cell must not ask the map for a move; falling back to the reserved
        // cell must ask for exactly one.
        if (row.lands == Vector2Int{7, 5}) {
            EXPECT_TRUE(map.moves.empty());
        } else {
            ASSERT_EQ(map.moves.size(), 1U);
            EXPECT_EQ(map.moves[0].to, row.lands);
        }
        Frames(0.5f);
        EXPECT_TRUE(view.Interactable);
    }
}

// Covers the states in which the search is skipped: the building lands where it was dropped even
// though a free cell would have been offered.
TEST_F(BuildingAnimationsTest, BuildingsThatMustNotSearchLandOnTheirOwnCell) {
    const struct {
        const char* name;
        std::function<void(AnimatedModel&, testing::MergeServiceFake&)> setUp;
    } rows[] = {
        {"unsaved building", [](AnimatedModel& m, testing::MergeServiceFake&) { m.mapId = -5; }},
        {"restored building", [](AnimatedModel& m, testing::MergeServiceFake&) { m.restored = true; }},
        {"merge with another building in progress",
         [](AnimatedModel&, testing::MergeServiceFake& service) { service.active = true; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        merge.active = false;
        MapObjectView& view = Place({3, 3});
        view.SelectComponent()->ChangeSelect(true);
        Frames(0.4f);
        DragOnto(view, {7, 5});
        // Applied after the lift and the drag, so the state under test is in force at the moment
        // of release and does not disturb the steps before it.
        row.setUp(*ModelOf(view), merge);
        placement.starts.clear();
        // Differs from the drop cell on purpose. If the search were made after all, the building
        // would go to (8, 5) and the check of its cell would fail too.
        placement.answer = Vector2Int{8, 5};
        view.SelectComponent()->ChangeSelect(false);
        EXPECT_TRUE(placement.starts.empty());
        EXPECT_EQ(view.GridPosition(), (Vector2Int{7, 5}));
        Frames(0.5f);
    }
    merge.active = false;
}

// A glide stopped before its end lets the building take taps again.
TEST_F(BuildingAnimationsTest, AGlideStoppedBeforeItsEndMakesTheViewInteractableAgain) {
    MapObjectView& view = Place({3, 3});
    view.SelectComponent()->ChangeSelect(true);
    Frames(0.4f);
    DragOnto(view, {7, 5});
    placement.answer = Vector2Int{8, 5};
    view.SelectComponent()->ChangeSelect(false);
    // A quarter of the 0.4 s glide, so both the glide and the landing are still running when they
    // are stopped.
    Frames(0.1f);
    ASSERT_TRUE(Animations(view).IsGliding());
    ASSERT_FALSE(view.Interactable);
    // No frame runs between this call and the checks, so stopping has to finish the landing by
    // itself: status back to default, sprite at its rest height, taps accepted.
    Animations(view).CancelEveryUpdate();
    EXPECT_FALSE(Animations(view).IsGliding());
    EXPECT_TRUE(view.Interactable);
    EXPECT_EQ(Animations(view).Status(), BuildingStatus::Default) << "the landing timer completed at once";
    EXPECT_NEAR(SpriteY(view), kRestY[1], 1e-5f);
}

// --- Merge ---

class MergeCuesTest : public BuildingAnimationsTest {
protected:
    // The dragged building is fully lifted before the merge round opens. The service is marked
    // active and told which building will be removed before the candidates hear of the round, so
    // what they read from it is already valid.
    MergeCuesTest() {
        dragged = &Place({2, 2});
        twin = &Place({5, 2});
        far = &Place({9, 9});
        dragged->SelectComponent()->ChangeSelect(true);
        Frames(0.4f);
        merge.active = true;
        merge.toRemove = dragged->MapObjectModel();
        // Both candidates get the same full list, themselves included, and each must work out
        // whether it is the closest. The twin is 3 cells from the dragged building, the other 7
        // away on each axis.
        for (MapObjectView* each : {twin, far}) {
            Animations(*each).OnMergeStarted(dragged, {twin, far});
            Animations(*each).AddMergeListeners(true);
        }
    }
    // True means the dragged building has come over the twin; the tests send false for the moment
    // it leaves.
    void OverTheTwin() { mergeBuilding.Dispatch(twin->MapObjectModel(), true); }

    // The building that is dragged and gives itself up in the merge; the twin is the one that gets
    // upgraded.
    MapObjectView* dragged = nullptr;
    MapObjectView* twin = nullptr;
    MapObjectView* far = nullptr;
};

TEST_F(MergeCuesTest, TheClosestTwinRisesAndTheTargetPreviewsTheNextLevelUntilTheDraggedBuildingLeaves) {
    Frames(0.4f);
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::LiftingAsMergeable);
    // A candidate rises 0.475 here, well below the full lift of 1.0 that a selected building or a
    // merge target gets.
    EXPECT_NEAR(SpriteY(*twin), kRestY[1] + 0.475f, 1e-3f);
    EXPECT_EQ(Animations(*far).Status(), BuildingStatus::Default) << "only the closest rises";

    std::vector<bool> twinHeard;
    std::vector<bool> draggedHeard;
    // The connections are named locals declared after the vectors, so they are gone before the
    // vectors their lambdas write to.
    const signals::ScopedConnection twinListens = Animations(*twin).OnChangedPreviewVisibility.AddListener(
        [&](bool visible, const std::shared_ptr<IMapObject>&) { twinHeard.push_back(visible); });
    const signals::ScopedConnection draggedListens =
        Animations(*dragged).OnChangedPreviewVisibility.AddListener(
            [&](bool visible, const std::shared_ptr<IMapObject>&) { draggedHeard.push_back(visible); });

    OverTheTwin();
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::LiftingAsTarget);
    Frames(0.35f);  // rising from the next level's offset: out-cubic at 0.875 of the time
    // At 0.35 of 0.4 s an eighth of the time is left, and 1 - 0.125 cubed is about 0.998. The base
    // is already 0.8, the rest offset of level 2, though the sprite still shows level 1.
    EXPECT_NEAR(SpriteY(*twin), kRestY[2] + 1.0f - 0.125f * 0.125f * 0.125f, 1e-3f);
    EXPECT_FALSE(Animations(*twin).DidShowPreview());
    Frames(0.05f);
    // The preview appears when the rise ends at 0.4 s, one frame after the check above found none.
    EXPECT_TRUE(Animations(*twin).DidShowPreview());
    EXPECT_EQ(twin->SpriteRenderer()->GetSprite()->name, "decoration-2");
    EXPECT_FALSE(dragged->SpriteRenderer()->IsEnabled()) << "the dragged building is hidden";
    EXPECT_EQ(vfx.CountOf("buildings/merge1"), 1);

    // Leaving undoes the preview within the call: the old sprite is back, the dragged building is
    // visible again, and the twin returns to its lift as a candidate.
    mergeBuilding.Dispatch(twin->MapObjectModel(), false);
    EXPECT_FALSE(Animations(*twin).DidShowPreview());
    EXPECT_EQ(twin->SpriteRenderer()->GetSprite()->name, "decoration-1");
    EXPECT_TRUE(dragged->SpriteRenderer()->IsEnabled());
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::LiftingAsMergeable);
    EXPECT_EQ(twinHeard, (std::vector<bool>{true, false}));
    // The dragged building's view is known only once the preview is shown, so it hears the hiding.
    EXPECT_EQ(draggedHeard, (std::vector<bool>{false}));
}

TEST_F(MergeCuesTest, AMergeLandsTheTargetAndTheUpgradedViewContinuesTheLandingFromTheSamePose) {
    OverTheTwin();
    Frames(0.4f);
    ASSERT_TRUE(Animations(*twin).DidShowPreview());
    // The upgrade replaces the twin's view by a view of level 2 on the same cell.
    MapObjectView* upgraded = nullptr;
    // Runs inside the map's upgrade call. The model's entry has to lead to the new view by the
    // time that call returns, because the landing is handed over to whichever view the manager
    // finds for the model.
    map.onUpgrade = [&] {
        auto model = ModelOf(*twin);
        model->level = 2;
        manager.views.erase(model.get());
        upgraded = &Place(twin->GridPosition(), 2);
        manager.views[model.get()] = upgraded;
    };
    // The building that stays and is upgraded comes first, the one that is removed second.
    mergePerform.Dispatch(twin, dragged);
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::Landing);
    Frames(0.1f);
    // Position and sprite height are read a quarter into the landing, before the upgrade, as the
    // pose the new view has to take over. Any difference would be seen as a jump.
    const Vector3 pose = twin->Transform().Position();
    const float spriteY = SpriteY(*twin);
    // Completing the merge on the model sets off the rest in one go: the completed signal, a
    // single upgrade and the continued landing on the new view.
    ModelOf(*twin)->mergeCompletedLocal.Dispatch();
    EXPECT_EQ(mergesCompleted, 1);
    ASSERT_EQ(map.upgrades.size(), 1U);
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(Animations(*upgraded).Status(), BuildingStatus::Landing);
    EXPECT_NEAR(SpriteY(*upgraded), spriteY, 1e-4f);
    EXPECT_NEAR(upgraded->Transform().Position().x, pose.x, 1e-4f);
    Frames(0.5f);
    EXPECT_EQ(Animations(*upgraded).Status(), BuildingStatus::Default);
    EXPECT_NEAR(SpriteY(*upgraded), kRestY[2], 1e-4f);
    // The end of the continued landing must not report the merge a second time.
    EXPECT_EQ(mergesCompleted, 1);
}

TEST_F(MergeCuesTest, AMergeWithoutAPreviewLandsFastWithAPunchAndTheMergeEffect) {
    OverTheTwin();
    // The preview needs 0.4 s, so after 0.1 s the merge has to do without it.
    Frames(0.1f);  // performed before the preview shows
    const Vector3 scale = twin->Transform().LocalScale();
    mergePerform.Dispatch(twin, dragged);
    EXPECT_EQ(vfx.CountOf("buildings/merge1"), 1);
    // The log names the shortened landing time, 0.004 s in place of the usual 0.4 s.
    EXPECT_EQ(Logged("~ 0.004000 sec"), 1);
    // Ticks by hand because a normal frame of 0.05 s would run far past this landing in one step.
    engine.Tick(0.004f);
    // A punch of 0.1 of the scale swinging ten times over 0.25 s.
    EXPECT_NEAR(twin->Transform().LocalScale().x,
                scale.x + scale.x * 0.1f * tween::PunchOffset(0.004f / 0.25f, 10, 1.0f), 1e-5f);
    EXPECT_NE(twin->Transform().LocalScale().x, scale.x) << "the punch runs";
    Frames(0.1f);
    EXPECT_NEAR(twin->Transform().LocalScale().x,
                scale.x + scale.x * 0.1f * tween::PunchOffset(0.104f / 0.25f, 10, 1.0f), 1e-4f);
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::Default);
    // Brings the total to 0.254 s, just past the end of the punch, where the scale must be back at
    // its starting value.
    Frames(0.15f);
    EXPECT_NEAR(twin->Transform().LocalScale().x, scale.x, 1e-5f) << "the punch ends after 0.25 s";
    EXPECT_FALSE(Animations(*twin).DidLiftAsMergeble());
}

// Switching the merge service off soon after the twin's merge state turned on performs the merge.
TEST_F(MergeCuesTest, TheEndOfTheRoundPerformsAPendingMergeOnlyWithinHalfASecond) {
    const struct {
        const char* name;
        float wait;
        bool performs;
    } rows[] = {{"within 0.5 s", 0.3f, true}, {"later", 0.6f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        merge.merges.clear();
        // Sending false and then true turns the merge state off and on again, so the half second
        // is counted from here and not from something an earlier row did.
        mergeBuilding.Dispatch(twin->MapObjectModel(), false);
        OverTheTwin();
        Frames(row.wait);
        // The service is switched off before the end of the round is announced, so the component
        // already finds it inactive when the signal arrives.
        merge.active = false;
        mergeEnded.Dispatch();
        // After 0.3 s the merge is still carried out, after 0.6 s it is dropped. The twin lands in
        // both cases.
        ASSERT_EQ(merge.merges.size(), row.performs ? 1U : 0U);
        if (row.performs) {
            EXPECT_EQ(merge.merges[0].toUpgrade, twin->MapObjectModel());
            EXPECT_EQ(merge.merges[0].toRemove, dragged->MapObjectModel());
        }
        EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::Landing);
        Frames(0.5f);
        EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::Default);
        // A new round for the next row.
        merge.active = true;
        // The end of the round closed the twin's part in it, so the twin is told of the new round
        // and subscribed again, then given time to rise.
        Animations(*twin).OnMergeStarted(dragged, {twin, far});
        Animations(*twin).AddMergeListeners(true);
        Frames(0.4f);
    }
}

// --- Disposal ---

// A view disposed in the middle of its animations and taken again for another model shows none of
// them, and nothing acts on it afterwards.
TEST_F(BuildingAnimationsTest, AViewDisposedMidAnimationAndTakenAgainShowsNothingOfItsLastUse) {
    // Each row leaves the view in a different unfinished state. The lambdas capture nothing and
    // get the fixture as a parameter; an ASSERT inside one leaves just that lambda, not the test.
    const struct {
        const char* name;
        std::function<void(BuildingAnimationsTest&, MapObjectView&)> start;
    } rows[] = {
        {"mid-lift, following the finger",
         [](BuildingAnimationsTest& t, MapObjectView& view) {
             view.SelectComponent()->ChangeSelect(true);
             t.drag.Dispatch(&view, view.Transform().Position());
             // A quarter of the way through the lift, with the offset of a drag still held.
             t.Frames(0.1f);
         }},
        {"mid-landing with a glide",
         [](BuildingAnimationsTest& t, MapObjectView& view) {
             view.SelectComponent()->ChangeSelect(true);
             t.Frames(0.4f);
             DragOnto(view, {7, 5});
             t.placement.answer = Vector2Int{8, 5};
             view.SelectComponent()->ChangeSelect(false);
             t.Frames(0.1f);
         }},
        {"mid-preview",
         [](BuildingAnimationsTest& t, MapObjectView& view) {
             MapObjectView& dragged = t.Place({1, 1});
             dragged.SelectComponent()->ChangeSelect(true);
             t.merge.active = true;
             t.merge.toRemove = dragged.MapObjectModel();
             // The view is the sole candidate here and so also the closest. The 0.45 s that follow
             // go one frame past the moment the preview appears.
             Animations(view).OnMergeStarted(&dragged, {&view});
             Animations(view).AddMergeListeners(true);
             t.mergeBuilding.Dispatch(view.MapObjectModel(), true);
             t.Frames(0.45f);
             ASSERT_TRUE(Animations(view).DidShowPreview());
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The preview row leaves the service active, which would change how a later release is
        // handled.
        merge.active = false;
        MapObjectView& view = Place({3, 3});
        row.start(*this, view);
        int finished = 0;
        auto heard = Animations(view).OnLandingFinished.AddListener([&] { ++finished; });
        // A selected view's disposal first ends its selection, which lands it; the landing is then
        // finished by the disposal of the animations.
        const bool lands =
            Animations(view).Status() == BuildingStatus::Landing || view.SelectComponent()->IsSelected();

        view.DisposeComponents();
        EXPECT_EQ(finished, lands ? 1 : 0);
        // Cut before the view is used again, so nothing from its next use is counted.
        heard.Disconnect();
        EXPECT_TRUE(view.Interactable);
        merge.active = false;

        // The pool hands the view to a building of level 2 on another cell.
        auto next = std::make_shared<AnimatedModel>();
        next->level = 3;
        next->mapId = 700;
        Show(view, next, {12, 3});
        const Vector3 placed = view.Transform().Position();
        // The baseline for the effects: everything spawned up to here belongs to the previous use
        // or to placing the view.
        const std::size_t effects = vfx.SpawnedEffects().size();
        // These three signals would each have driven the previous use: the drag would move the
        // view, the release would settle it, and the merge signal would start a preview. The new
        // building is neither selected nor part of a round, so all three must pass without effect.
        drag.Dispatch(&view, placed + Vector3{3.0f, 0.0f, 3.0f});
        release.Dispatch();
        mergeBuilding.Dispatch(next, true);
        // Longer than the 0.4 s of a lift, glide or landing, so a timer left over from the last
        // use would have run out and shown itself by now.
        Frames(1.0f);
        EXPECT_EQ(Animations(view).Status(), BuildingStatus::Default);
        EXPECT_NEAR(SpriteY(view), kRestY[3], 1e-5f);
        EXPECT_FLOAT_EQ(ShadowAlpha(view), 0.0f);
        EXPECT_TRUE(view.SpriteRenderer()->IsEnabled());
        // A view without a sprite is compared as an empty name, so the check also holds when no
        // picture is set.
        EXPECT_NE(
            view.SpriteRenderer()->GetSprite().has_value() ? view.SpriteRenderer()->GetSprite()->name : "",
            "decoration-2")
            << "no preview of the last use";
        EXPECT_NEAR(view.Transform().Position().x, placed.x, 1e-5f);
        EXPECT_NEAR(view.Transform().Position().z, placed.z, 1e-5f);
        EXPECT_EQ(view.GridPosition(), (Vector2Int{12, 3}));
        EXPECT_TRUE(view.Interactable);
        EXPECT_EQ(vfx.SpawnedEffects().size(), effects);
        EXPECT_FALSE(Locked(view).has_value());
        EXPECT_FALSE(Animations(view).IsFlyingWhileBeingDragged());
        EXPECT_FALSE(Animations(view).IsGliding());
    }
}

}  // namespace building_animations_tests
}  // namespace fd
