/*
 * Replaces the game services around a building view with fakes that answer from plain fields and
 * log what they were asked. A test places views, drives them through DragOnto, the signals and
 * Frames, and then reads the logs of moves, upgrades and reservations or the view's sprite height
 * and shadow. Map, grid and manager refer to the same models, so a model has to be entered in all
 * three, which Show does. The fakes enforce no game rules: a blocked cell or a failed search
 * exists only where a test scripts it.
 */
#pragma once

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

// The scene of the building animation tests: a town with a grid, a catalogue and a scripted
// placement service, and views with the selection, drag and animation components.
namespace fd::building_animations_fixture {

using engine::Vector2Int;
using engine::Vector3;
using testing::NamedComponentsView;

// Part of both the catalogue key and the visual id, so the models, the catalogue and the templates
// have to share this value.
constexpr int kDecorationType = 20;
constexpr int kDecorationArt = 7;
// The length of one engine tick in seconds; durations passed to Frames are rounded to a multiple
// of it.
constexpr float kFrame = 0.05f;
// The sprite's rest offset in the templates of levels 1, 2 and 3: each level stands higher.
constexpr float kRestY[] = {0.0f, 0.3f, 0.8f, 1.1f};

// A building that can merge, with the fields the component reads.
class AnimatedModel final : public test::StubMapBuilding, public IMergeable {
public:
    // Declaring an override hides the base overloads of the same name; the using declarations
    // below keep them callable.
    AnimatedModel();
    ~AnimatedModel() override;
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
    // Stores the value and nothing more: onChange is not called from here.
    void MapPosition(Vector2F value) override { position = value; }
    fd::Id<IBusinessSector> SectorId() const override { return 1; }
    int InstanceIndex() const override { return instance; }
    Id_IMapObject MapID() const override { return mapId; }
    bool IsRemovedBuilding() const override { return removed; }
    bool RestoredBuilding() const override { return restored; }
    // Handed out by reference, so a callback assigned through it is kept in the model, where a
    // test can call it too.
    std::function<void(engine::Vector2Int)>& OnChangeGridPosition() override { return onChange; }

    bool MergeIsEnabled() const override { return true; }
    // Reads the plain field. Setting the field does not dispatch mergeInProgressChanged, so a test
    // that needs listeners to hear of it must dispatch the signal itself.
    bool IsMergeInProgress() const override { return mergeInProgress; }
    signals::Signal<bool>* MergeInProgressChanged() override { return &mergeInProgressChanged; }
    signals::Signal<>* EventOnMergeCompletedLocal() override { return &mergeCompletedLocal; }
    // Sends a null model, so a listener on this signal must not dereference its argument when an
    // AnimatedModel is the source.
    void DispatchMergeCompleted(SignalMergeCompleted& signal) override { signal.Dispatch(nullptr); }

    // Also the index into kRestY and the last part of the visual id; the fixture has templates for
    // 1 to 3.
    int level = 1;
    Vector2F dimensions{1.0f, 1.0f};
    Vector2F position;
    int instance = 0;
    // Place overwrites this with a number from 100 up; a model made by hand keeps 1 unless the
    // test sets another.
    Id_IMapObject mapId = 1;
    bool removed = false;
    bool restored = false;
    // Empty until something assigns it, and calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(engine::Vector2Int)> onChange;
    signals::Signal<> mergeCompletedLocal;
    bool mergeInProgress = false;
    signals::Signal<bool> mergeInProgressChanged;
};

// The catalogue of decorations of levels 1 to 3; a level has a next level when the next is listed.
class DecorationCatalogue final : public test::StubMapObjectsData {
public:
    DecorationCatalogue();
    ~DecorationCatalogue() override;
    // Level 2 looks up (20, 3) and finds it, while level 3 looks up (20, 4) and is therefore the
    // last. Erasing an entry from the catalogue makes the level below it the last one.
    bool HasNextLevel(const IMapObject& building) override {
        return entries.contains({building.ObjectTypeID().Value(), building.Level() + 1});
    }
};

// The visual id of a model is its (type id, level, art id).
class KeyGenerator final : public test::StubMapObjectsGenerator {
public:
    KeyGenerator();
    ~KeyGenerator() override;
    using StubMapObjectsGenerator::CalculateBuildingVisualStyleLevel;
    // Must build the id from type, art and level just as the fixture does when it registers the
    // templates, or the lookup of the next level's template would miss. A null object gives a
    // default id.
    MapObjectId CalculateBuildingVisualStyleLevel(IMapObject* mapObject) override {
        return mapObject != nullptr ? MapObjectId::Make(mapObject->ObjectTypeID().Value(), mapObject->ArtId(),
                                                        mapObject->Level())
                                    : MapObjectId{};
    }
};

// A sector grid of cells that each hold one object (or none).
class CellGrid final : public ICityGrid {
public:
    CellGrid();
    ~CellGrid() override;
    // Listeners are dropped, so no change of this grid is announced to anyone.
    int AddMapCellsChangedListener(CellsChangedListener) override { return 0; }
    void RemoveMapCellsChangedListener(int) override {}
    int Width() const override { return 30; }
    int Height() const override { return 30; }
    engine::Vector2Int Dimensions() const override { return {30, 30}; }
    void CreateGrid(int, int) override {}
    CityGridCellRef Cell(int, int) const override { return nullptr; }
    // The cast cuts off the fraction, so (4.7, 5.2) reads cell (4, 5). An object larger than one
    // cell is found only at the cells it was entered under.
    std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const override {
        const auto found = cells.find({static_cast<int>(position.X), static_cast<int>(position.Y)});
        return found != cells.end() ? found->second : nullptr;
    }
    // Replaces whatever the cell held. Storing null keeps an entry, which reads as empty but still
    // counts as occupied.
    void SetMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override {
        cells[{position.x, position.y}] = mapObject;
    }
    void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                       const std::shared_ptr<IMapObject>& mapObject) override {
        // Removing comes first so that a move onto the same cell leaves the object there; the
        // other way round it would be erased again.
        RemoveMapObject(oldPosition, mapObject);
        SetMapObject(newPosition, mapObject);
    }
    void RemoveMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override {
        const auto found = cells.find({position.x, position.y});
        // Erases only the object's own entry. If A has moved onto B's cell, a later removal of B
        // from that cell leaves A in place.
        if (found != cells.end() && found->second == mapObject) {
            cells.erase(found);
        }
    }
    void ClearGrid() override { cells.clear(); }
    void CacheGrid() override {}
    std::vector<std::shared_ptr<IMapObject>> RestoreGrid() override { return {}; }
    // This check and the next always report free space, so the grid itself never stands in the way
    // of a placement.
    bool ContainsOtherMapObjects(engine::Vector2Int, engine::Vector2Int, const SearchData&, bool) override {
        return false;
    }
    bool ContainsBlockingMapObjects(engine::Vector2Int, engine::Vector2Int, const ICityMap&,
                                    int) const override {
        return false;
    }
    void RefreshMergeBuildingState(const std::shared_ptr<IMapObject>&, bool) override {}
    // Valid cells run from 0 to 29 on both axes. The overload below accepts any area, even one
    // outside that range.
    bool Contains(int x, int y) const override { return x >= 0 && y >= 0 && x < 30 && y < 30; }
    bool Contains(engine::Vector2Int, engine::Vector2Int) const override { return true; }
    void SetMapCell(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override {
        SetMapObject(position, mapObject);
    }
    // Counts entries, not covered area: a 2 x 2 object placed by the fixture counts as one.
    int OccupiedCellsCount() const override { return static_cast<int>(cells.size()); }

    std::map<std::pair<int, int>, std::shared_ptr<IMapObject>> cells;
};

// The Town's map: its objects, its grid, and the moves and upgrades it was asked for.
class TownMap final : public test::StubCityMap {
public:
    TownMap();
    ~TownMap() override;
    using StubCityMap::FindAllMapObjects;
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
    // Ignores the requested type and returns the whole list, never null.
    const MapObjects* FindAllMapObjects(MapObjectintTypes) const override { return &objects; }
    // Logs the move even when the model was not on the old cell, then updates the grid. The
    // model's own position is left as it is.
    void MoveMapObject(Vector2Int from, Vector2Int to, const std::shared_ptr<IMapObject>& model,
                       bool ignoreServer) override {
        moves.push_back({from, to, model, ignoreServer});
        grid.MoveMapObject(from, to, model);
    }
    // Logs the request and builds no new view. The hook runs after the entry is added, so it
    // already finds the id in upgrades.
    void UpgradeMapObjectView(Id_IMapObject mapId, bool) override {
        upgrades.push_back(mapId);
        if (onUpgrade) {
            onUpgrade();
        }
    }

    CellGrid grid;
    MapObjects objects;
    std::vector<Move> moves;
    std::vector<Id_IMapObject> upgrades;
    // Lets a test act at the moment of the upgrade, for instance by showing the model in another
    // view; when empty, the upgrade is just logged.
    std::function<void()> onUpgrade;
};

// Serves one map for all sectors and finds views by the address of their model.
class TownManager final : public testing::GameManagerStub {
public:
    TownManager();
    ~TownManager() override;
    ICityMap* GetMap(BusinessSectorsTypes) const override { return map; }
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& model) const override {
        const auto found = views.find(model.get());
        return found != views.end() ? found->second : nullptr;
    }
    // Sector and type id are ignored. The map pointer must be set before this is called, as it is
    // not checked.
    const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes, int) const override {
        return &map->objects;
    }

    TownMap* map = nullptr;
    // Neither models nor views are owned here, and nothing removes an entry when its view is
    // destroyed, so a test that destroys a view has to replace or erase the entry before it is
    // looked up again.
    std::map<const IMapObject*, MapObjectView*> views;
};

// Answers the ring search with `answer` and records reservations.
class ScriptedPlacement final : public test::StubMapObjectPlacementService {
public:
    ScriptedPlacement();
    ~ScriptedPlacement() override;
    // One line of the reservation log. Sector and size are not recorded, so tests can compare the
    // cell, the direction and the holder.
    struct Lock {
        Vector2Int cell;
        bool locked;
        // The map id the reservation is for (SearchData::kNoId: nobody in particular).
        int heldFor = SearchData::kNoId;
    };
    // Returns the scripted answer at once, without looking at the start cell, the locks or the
    // cancellation token. An empty answer plays a search that found no place.
    std::optional<Vector2Int> GetFirstNotBlockedPosition(Vector2Int start, const SearchData&,
                                                         tasks::CancellationToken) override {
        starts.push_back(start);
        return answer;
    }
    void LockLocation(Vector2Int position, Vector2Int, BusinessSectorsTypes) override {
        // Leaves heldFor at kNoId, which tells this reservation from one made through
        // LockLocationFor.
        locks.push_back({position, true});
    }
    void UnlockLocation(Vector2Int position, Vector2Int, BusinessSectorsTypes) override {
        locks.push_back({position, false});
    }
    void LockLocationFor(Id_IMapObject mapId, Vector2Int position, Vector2Int,
                         BusinessSectorsTypes) override {
        locks.push_back({position, true, mapId.Value()});
    }
    void UnlockLocationFor(Id_IMapObject mapId, Vector2Int position, Vector2Int,
                           BusinessSectorsTypes) override {
        locks.push_back({position, false, mapId.Value()});
    }

    std::optional<Vector2Int> answer;
    std::vector<Vector2Int> starts;
    // A log in call order and not the set of current locks: locking a cell and unlocking it leaves
    // two entries, with true and then false.
    std::vector<Lock> locks;
};

// Place hands these names to every view it makes. They point at string literals, so the string
// views stay valid for the whole run.
constexpr std::string_view kNames[] = {"SelectComponent", "DragComponent", "BuildingAnimationsComponent",
                                       "BuildingPlacementLockerComponent", "MergeblePlaceIndicatorComponent"};

// The helpers that read a component expect a view made by Place, because they dereference the
// component without a check.
class BuildingAnimationsTest : public testing::ViewFixture {
public:
    BuildingAnimationsTest();
    ~BuildingAnimationsTest() override;

    // A view of a decoration of `level` on `cell`, placed as the city map view places one.
    MapObjectView& Place(Vector2Int cell, int level = 1, Vector2F size = {1.0f, 1.0f});
    // Also usable directly, to put an existing model into another view.
    void Show(MapObjectView& view, const std::shared_ptr<AnimatedModel>& model, Vector2Int cell);
    // Null when the view has no model or its model is not an AnimatedModel.
    static std::shared_ptr<AnimatedModel> ModelOf(const MapObjectView& view) {
        return std::dynamic_pointer_cast<AnimatedModel>(view.MapObjectModel());
    }
    static BuildingAnimationsComponent& Animations(const MapObjectView& view) {
        return *view.BuildingAnimationsComponent();
    }
    // The height is local to the sprite's parent, so it can be compared with kRestY wherever the
    // view stands on the map.
    static float SpriteY(const MapObjectView& view) {
        return view.SpriteRenderer()->GetGameObject().GetTransform().LocalPosition().y;
    }
    static float ShadowAlpha(const MapObjectView& view) {
        return Animations(view).ShadowRenderer()->GetColor().a;
    }
    static std::optional<Vector2Int> Locked(const MapObjectView& view) {
        return view.GetViewComponent<BuildingPlacementLockerComponent>()->AssociatedLockedLocation();
    }
    void Frames(float seconds);
    // Drags the selected view's model onto `cell` as the drag and the map do.
    static void DragOnto(MapObjectView& view, Vector2Int cell) { view.SetGridPosition(cell); }

    RecordingVfxManager vfx;
    DecorationCatalogue catalogue;
    KeyGenerator generator;
    test::ViewTemplatesStub templates;
    TownMap map;
    TownManager manager;
    ScriptedPlacement placement;
    // The clock is read on each call and not copied once, so the service's time advances together
    // with Frames.
    testing::MergeServiceFake merge{[this] { return engine.Time().time; }};
    // These signals are the very objects bound in the constructor, so a dispatch from a test
    // reaches the listening components, and a listener added by a test hears what they send.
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
    SignalLocationUnlocked locationUnlocked;
    // Keeps the placed models alive, so the addresses used as keys in the manager stay valid. The
    // next ids come from its size: removing a model would make a later one repeat an id.
    std::vector<std::shared_ptr<AnimatedModel>> models;
    int mergesCompleted = 0;

private:
    signals::ScopedConnection m_heard;
};

}  // namespace fd::building_animations_fixture
