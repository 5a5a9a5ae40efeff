#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "city/map/CitySectors.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/CityMapStubs.h"
#include "support/ZoomModelFake.h"
#include "ui/framework/widgets/ConstructMapObjectArrow.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/framework/widgets/NonPlayableBuildingLooker.h"
#include "ui/framework/widgets/SubSectorLooker.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"
#include "views/mapobjects/kinds/NonPlayableBuildingView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace looker_tests {

using Pivot = MapObjectLooker::PivotModes;

// A view that can be put on a cell by hand (no context: the test fills what it reads).
class PlainView : public engine::CloneableComponent<PlainView, MapObjectView> {
public:
    void Place(engine::Vector2Int cell, engine::Vector2Int size) {
        SetGridDimensions(size);
        SetGridPosition(cell);
    }
};

using ZoomModel = ZoomModelFake;

constexpr engine::Vector3 kWhere{10.0f, 0.0f, 5.0f};
constexpr engine::Vector3 kRandomOffset{0.3f, -0.2f, 0.0f};

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class LookerTest : public ::testing::Test {
protected:
    // A view at kWhere whose sprite spans x -1..1 and y 0..1 around its origin.
    PlainView& MakeView() {
        engine::GameObject& object = engine.CreateGameObject("Target");
        object.GetTransform().SetPosition(kWhere);
        auto& view = object.AddComponent<PlainView>();
        auto& renderer = object.AddComponent<ui::SpriteRenderer>();
        renderer.SetSprite(ui::Sprite{"house", 200.0f, 100.0f, {100.0f, 0.0f}});
        view.SpriteRenderer(&renderer);
        auto services = std::make_shared<MapObjectView::Services>();
        services->jCityMapSettings = &mapSettings;
        services->jGameCameraModel = &camera;
        view.jServices.Set(services);
        return view;
    }
    template <typename Looker>
    Looker& MakeLooker() {
        return engine.CreateGameObject("Looker").AddComponent<Looker>();
    }

    engine::Engine engine;
    ZoomModel camera;
    CityMapSettings mapSettings;
};

struct PivotRow {
    const char* name;
    Pivot pivot;
    engine::Vector3 mapObjectLooker;
    engine::Vector3 nonPlayableLooker;  // before its drop of 1.25
};

// The box: centre (10, 0.5, 5), corners x 9 and 11, y 0 and 1; P, the object, at (10, 0, 5).
const PivotRow kPivotRows[] = {
    {"Center", Pivot::Center, {10.0f, 0.5f, 5.0f}, {10.0f, 0.5f, 5.0f}},
    {"Bottom", Pivot::Bottom, {10.0f, 0.0f, 5.0f}, {10.0f, 0.0f, 5.0f}},
    {"Top", Pivot::Top, {10.0f, 1.0f, 5.0f}, {10.0f, 1.0f, 5.0f}},
    {"TopSomeMore", Pivot::TopSomeMore, {10.0f, 1.2f, 5.0f}, {10.0f, 1.5f, 5.0f}},
    {"TopMiddleRight", Pivot::TopMiddleRight, {10.7f, 1.1f, 5.0f}, kWhere},
    {"Left", Pivot::Left, {9.0f, 0.5f, 5.0f}, {9.0f, 0.5f, 5.0f}},
    {"Right", Pivot::Right, {11.0f, 0.5f, 5.0f}, {11.0f, 0.5f, 5.0f}},
    {"BottomLeft", Pivot::BottomLeft, {9.0f, 0.0f, 5.0f}, {9.0f, 0.0f, 5.0f}},
    {"BottomRight", Pivot::BottomRight, {11.0f, 0.0f, 5.0f}, {11.0f, 0.0f, 5.0f}},
    {"TopLeft", Pivot::TopLeft, {9.0f, 1.0f, 5.0f}, {9.0f, 1.0f, 5.0f}},
    {"TopRight", Pivot::TopRight, {11.0f, 1.0f, 5.0f}, {11.0f, 1.0f, 5.0f}},
    {"Random", Pivot::Random, {10.3f, 0.8f, 5.0f}, {10.3f, 1.3f, 5.0f}},
    {"CenterRoad", Pivot::CenterRoad, {10.0f, 0.5f, 5.0f}, kWhere},
    {"OutsideTheTable", static_cast<Pivot>(99), kWhere, kWhere},
};

// Each pivot of the table puts either looker at its point of the target's box; the general looker
// adds its custom offset, the non-playable one drops by 1.25 and turns to (0, 45°, 0).
TEST_F(LookerTest, EveryPivotPlacesBothLookersAtTheirPoint) {
    PlainView& view = MakeView();
    engine::GameObject& mesh = engine.CreateGameObject("Scenery");
    mesh.GetTransform().SetPosition(kWhere);
    auto& scenery = mesh.AddComponent<NonPlayableBuildingView>();
    auto shape = std::make_shared<engine::Mesh>();
    shape->bounds = {{0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 0.0f}};
    scenery.SharedMesh = shape;

    for (const PivotRow& row : kPivotRows) {
        auto& looker = MakeLooker<MapObjectLooker>();
        looker.SetTarget(&view);
        looker.Pivot(row.pivot);
        looker.RandomedOffset(kRandomOffset);
        looker.TargetCustomOffset({0.0f, 0.0f, 0.25f});
        looker.UpdatePosition();
        ExpectNear(looker.GetTransform().Position(), row.mapObjectLooker + engine::Vector3{0.0f, 0.0f, 0.25f},
                   row.name);

        auto& other = MakeLooker<NonPlayableBuildingLooker>();
        other.Target(&scenery);
        other.Pivot(row.pivot);
        other.RandomedOffset = kRandomOffset;
        other.UpdatePosition();
        ExpectNear(other.GetTransform().Position(),
                   row.nonPlayableLooker - engine::Vector3{0.0f, NonPlayableBuildingLooker::kDrop, 0.0f},
                   row.name);
        ExpectNear(other.GetTransform().Rotation() * engine::Vector3::Forward(),
                   engine::Quaternion::Euler(0.0f, 45.0f, 0.0f) * engine::Vector3::Forward(), row.name);
    }
}

// The sub-sector looker goes to the point of the non-playable table over the sector view's mesh,
// moved by half the sector's world size (8 x 4 cells of 0.5) and dropped by 1.25: when it starts,
// and again when it is given another sector while enabled.
TEST_F(LookerTest, TheSubSectorLookerStandsOverTheSector) {
    const auto sector = [this](engine::Vector3 at) -> LockedSectorView& {
        engine::GameObject& holder = engine.CreateGameObject("Sector");
        holder.GetTransform().SetPosition(at);
        auto& view = holder.AddComponent<LockedSectorView>();
        auto record = std::make_shared<LockedSector>();
        record->Width = 8;
        record->Height = 4;
        record->Init();
        auto cityRecord = std::make_shared<CityLockedSector>();
        cityRecord->LockedSector = record;
        view.Initialize(cityRecord, nullptr, 0.5f, nullptr);
        auto shape = std::make_shared<engine::Mesh>();
        shape->bounds = {{0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 0.0f}};
        view.SharedMesh = shape;
        return view;
    };
    const engine::Vector3 halfSize{2.0f, -SubSectorLooker::kDrop, 1.0f};
    LockedSectorView& first = sector(kWhere);
    for (const PivotRow& row : kPivotRows) {
        auto& looker = MakeLooker<SubSectorLooker>();
        looker.SetTarget(&first);
        looker.Pivot(row.pivot);
        looker.RandomedOffset = kRandomOffset;
        EXPECT_EQ(looker.GetTransform().Position(), engine::Vector3{}) << "not before it starts";
        engine.Tick(0.02f);
        ExpectNear(looker.GetTransform().Position(), row.nonPlayableLooker + halfSize, row.name);
    }
    auto& looker = MakeLooker<SubSectorLooker>();
    engine.Tick(0.02f);
    EXPECT_EQ(looker.GetTransform().Position(), engine::Vector3{}) << "without a target it stays";
    LockedSectorView& second = sector({40.0f, 0.0f, 20.0f});
    looker.SetTarget(&second);
    ExpectNear(looker.GetTransform().Position(), engine::Vector3{40.0f, 0.5f, 20.0f} + halfSize,
               "a new sector while enabled");
    looker.SetEnabled(false);
    looker.SetTarget(&first);
    ExpectNear(looker.GetTransform().Position(), engine::Vector3{40.0f, 0.5f, 20.0f} + halfSize,
               "a disabled looker stays");
}

// The box is the target's, carried through its whole transform; the looker follows after each
// frame and stays put without a target.
TEST_F(LookerTest, TheLookerFollowsItsTargetAfterEachFrame) {
    PlainView& view = MakeView();
    view.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& looker = MakeLooker<MapObjectLooker>();
    looker.Pivot(Pivot::TopRight);
    looker.SetTarget(&view);
    engine.Tick(0.02f);
    ExpectNear(looker.GetTransform().Position(), {12.0f, 2.0f, 5.0f},
               "after a frame, the scaled box's corner");
    ExpectNear(looker.GetTransform().LocalScale(), {2.0f, 2.0f, 2.0f},
               "a custom scale of one copies the target's");

    view.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    engine.Tick(0.02f);
    ExpectNear(looker.GetTransform().Position(), {2.0f, 2.0f, 0.0f}, "the next frame follows the move");

    looker.SetTarget(nullptr);
    view.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
    engine.Tick(0.02f);
    ExpectNear(looker.GetTransform().Position(), {2.0f, 2.0f, 0.0f}, "without a target it stays");
}

// A looker whose inputs stand still writes nothing in later frames; each thing its placement reads
// places it again on the next frame: a parent of the target moved, the sprite changed, the zoom it
// adapts to, a setting written, its own object moved under another parent.
TEST_F(LookerTest, AStillLookerIsLeftAloneUntilSomethingItReadsChanges) {
    engine::GameObject& block = engine.CreateGameObject("Block");
    PlainView& view = MakeView();
    view.GetGameObject().SetParent(&block);
    auto& looker = MakeLooker<MapObjectLooker>();
    looker.jGameCameraModel = &camera;
    looker.AdaptToCameraZoom(true);
    looker.Pivot(Pivot::TopRight);
    looker.SetTarget(&view);
    engine.Tick(0.02f);
    ExpectNear(looker.GetTransform().Position(), {11.0f, 1.0f, 5.0f}, "the first frame places it");

    const auto stillFrame = [&](const char* what) {
        const std::uint32_t before = looker.GetTransform().Version();
        engine.Tick(0.02f);
        EXPECT_EQ(looker.GetTransform().Version(), before) << what << ": a still frame writes nothing";
    };
    const auto placedAgain = [&](const char* what) {
        const std::uint32_t before = looker.GetTransform().Version();
        engine.Tick(0.02f);
        EXPECT_NE(looker.GetTransform().Version(), before) << what << ": the next frame places it again";
    };
    stillFrame("nothing changed");

    block.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    placedAgain("the target's parent moved");
    ExpectNear(looker.GetTransform().Position(), {12.0f, 1.0f, 5.0f}, "it follows the parent's move");
    stillFrame("after the parent's move");

    view.SpriteRenderer()->SetSprite(ui::Sprite{"tower", 200.0f, 300.0f, {100.0f, 0.0f}});
    placedAgain("the sprite changed");
    ExpectNear(looker.GetTransform().Position(), {12.0f, 3.0f, 5.0f}, "the taller sprite's corner");

    camera.zoom = 20.0f;
    placedAgain("the zoom changed");
    ExpectNear(looker.GetTransform().LocalScale(), {3.4f, 3.4f, 3.4f}, "scaled with the zoom");
    stillFrame("at the new zoom");

    looker.TargetCustomOffset({0.0f, 1.0f, 0.0f});
    placedAgain("the offset was written");
    ExpectNear(looker.GetTransform().Position(), {12.0f, 4.0f, 5.0f}, "with the offset");

    looker.Pivot(Pivot::Bottom);
    placedAgain("the pivot changed");
    ExpectNear(looker.GetTransform().Position(), {11.0f, 1.0f, 5.0f}, "at the bottom, with the offset");

    engine::GameObject& holder = engine.CreateGameObject("Holder");
    holder.GetTransform().SetPosition({-5.0f, 2.0f, 0.0f});
    looker.GetGameObject().SetParent(&holder, false);
    placedAgain("its own object moved under another parent");
    ExpectNear(looker.GetTransform().Position(), {11.0f, 1.0f, 5.0f}, "the same point in the world");
    stillFrame("under the new parent");
}

struct WakeRow {
    const char* name;
    // Changes something the looker reads (or not), given the target's parent, the target, the
    // looker and a spare object.
    void (*change)(engine::GameObject& block, PlainView& view, MapObjectLooker& looker,
                   engine::GameObject& spare);
    bool wakes;
};

const WakeRow kWakeRows[] = {
    {"the target's parent moved",
     [](engine::GameObject& b, PlainView&, MapObjectLooker&, engine::GameObject&) {
         b.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
     },
     true},
    {"the target turned",
     [](engine::GameObject&, PlainView& v, MapObjectLooker&, engine::GameObject&) {
         v.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
     },
     true},
    {"the sprite changed",
     [](engine::GameObject&, PlainView& v, MapObjectLooker&, engine::GameObject&) {
         v.SpriteRenderer()->SetSprite(ui::Sprite{"tower", 200.0f, 300.0f, {100.0f, 0.0f}});
     },
     true},
    {"the offset was written",
     [](engine::GameObject&, PlainView&, MapObjectLooker& l, engine::GameObject&) {
         l.TargetCustomOffset({0.0f, 1.0f, 0.0f});
     },
     true},
    {"the pivot changed",
     [](engine::GameObject&, PlainView&, MapObjectLooker& l, engine::GameObject&) { l.Pivot(Pivot::Bottom); },
     true},
    {"its own object moved under another parent",
     [](engine::GameObject&, PlainView&, MapObjectLooker& l, engine::GameObject& s) {
         l.GetGameObject().SetParent(&s, false);
     },
     true},
    {"the target moved under another parent",
     [](engine::GameObject&, PlainView& v, MapObjectLooker&, engine::GameObject& s) {
         v.GetGameObject().SetParent(&s, false);
     },
     true},
    {"another target",
     [](engine::GameObject&, PlainView&, MapObjectLooker& l, engine::GameObject& s) {
         l.SetTarget(s.GetComponent<PlainView>());
     },
     true},
    {"the same position written again",
     [](engine::GameObject& b, PlainView&, MapObjectLooker&, engine::GameObject&) {
         b.GetTransform().SetPosition({});
     },
     false},
    {"a child of the target moved",
     [](engine::GameObject&, PlainView& v, MapObjectLooker&, engine::GameObject&) {
         v.GetGameObject().CreateChild("Part").GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
     },
     false},
    {"the target's colour changed",
     [](engine::GameObject&, PlainView& v, MapObjectLooker&, engine::GameObject&) {
         v.SpriteRenderer()->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
     },
     false},
};

// Once a frame finds it placed, a looker rests out of the late updates; each change of what it
// reads brings it back, it places itself at the next frame (as one that never rested would) and
// rests again the frame after. Changes of what it does not read leave it resting.
TEST_F(LookerTest, AStillLookerRestsUntilWhatItReadsChanges) {
    for (const WakeRow& row : kWakeRows) {
        engine::GameObject& block = engine.CreateGameObject("Block");
        PlainView& view = MakeView();
        view.GetGameObject().SetParent(&block);
        engine::GameObject& spare = engine.CreateGameObject("Spare");
        spare.GetTransform().SetPosition({-5.0f, 2.0f, 0.0f});
        spare.AddComponent<PlainView>().SpriteRenderer(view.SpriteRenderer());
        auto& looker = MakeLooker<MapObjectLooker>();
        looker.Pivot(Pivot::TopRight);
        looker.SetTarget(&view);
        engine.Tick(0.02f);
        engine.Tick(0.02f);
        ASSERT_TRUE(looker.IsResting()) << row.name << ": a still frame puts it to rest";

        row.change(block, view, looker, spare);
        EXPECT_EQ(looker.IsResting(), !row.wakes) << row.name;
        const std::uint32_t before = looker.GetTransform().Version();
        engine.Tick(0.02f);
        if (row.wakes) {
            EXPECT_NE(looker.GetTransform().Version(), before) << row.name << ": placed again";
            // Where a looker placed from scratch puts itself.
            auto& fresh = MakeLooker<MapObjectLooker>();
            fresh.GetGameObject().SetParent(looker.GetGameObject().Parent(), false);
            fresh.Pivot(looker.Pivot());
            fresh.TargetCustomOffset(looker.TargetCustomOffset());
            fresh.SetTarget(looker.Target());
            fresh.UpdatePosition();
            ExpectNear(looker.GetTransform().Position(), fresh.GetTransform().Position(), row.name);
            engine.Tick(0.02f);
        }
        EXPECT_TRUE(looker.IsResting()) << row.name << ": at rest again";
        engine::DestroyImmediate(&looker.GetGameObject());
    }
}

// A looker adapted to the zoom, which sends no notices, never rests.
// One whose target went rests until it is given another.
TEST_F(LookerTest, OnlyAWatchableLookerRests) {
    PlainView& view = MakeView();
    auto& zoomed = MakeLooker<MapObjectLooker>();
    zoomed.jGameCameraModel = &camera;
    zoomed.AdaptToCameraZoom(true);
    zoomed.SetTarget(&view);
    auto& orphan = MakeLooker<MapObjectLooker>();
    PlainView& doomed = MakeView();
    orphan.SetTarget(&doomed);
    engine.Tick(0.02f);
    engine::DestroyImmediate(&doomed.GetGameObject());
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    EXPECT_FALSE(zoomed.IsResting());
    camera.zoom = 20.0f;
    engine.Tick(0.02f);
    ExpectNear(zoomed.GetTransform().LocalScale(), {3.4f, 3.4f, 3.4f}, "it follows the zoom");
    EXPECT_TRUE(orphan.IsResting()) << "no target";
    orphan.SetTarget(&view);
    EXPECT_FALSE(orphan.IsResting());
    engine.Tick(0.02f);
    ExpectNear(orphan.GetTransform().Position(), {10.0f, 0.5f, 5.0f}, "placed over the new target");
}

struct ScaleRow {
    const char* name;
    bool adapt;
    float zoom;
    engine::Vector3 customScale;
    engine::Vector3 expected;
};

// With the zoom adaption the scale is (zoom ÷ minimum zoom) × the curve at the zoom percent × the
// custom scale: the custom scale itself at the minimum, (20 ÷ 5) × 0.85 × it at the maximum.
// Without it, a custom scale of (1, 1, 1) copies the target's scale (3 here) and any other is
// applied as it is.
TEST_F(LookerTest, TheScaleFollowsTheZoomOrTheTarget) {
    const ScaleRow rows[] = {
        {"at the minimum zoom", true, 5.0f, {2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f}},
        {"at the maximum zoom", true, 20.0f, {2.0f, 2.0f, 2.0f}, {6.8f, 6.8f, 6.8f}},
        {"at the maximum zoom, unit scale", true, 20.0f, {1.0f, 1.0f, 1.0f}, {3.4f, 3.4f, 3.4f}},
        {"halfway", true, 12.5f, {1.0f, 1.0f, 1.0f}, {2.3125f, 2.3125f, 2.3125f}},
        {"no adaption, unit scale", false, 20.0f, {1.0f, 1.0f, 1.0f}, {3.0f, 3.0f, 3.0f}},
        {"no adaption, almost unit scale", false, 20.0f, {1.0f, 1.0f, 1.0001f}, {1.0f, 1.0f, 1.0001f}},
    };
    PlainView& view = MakeView();
    view.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
    for (const ScaleRow& row : rows) {
        auto& looker = MakeLooker<MapObjectLooker>();
        looker.jGameCameraModel = &camera;
        looker.AdaptToCameraZoom(row.adapt);
        looker.TargetCustomScale(row.customScale);
        camera.zoom = row.zoom;
        looker.SetTarget(&view);
        looker.UpdatePosition();
        ExpectNear(looker.GetTransform().LocalScale(), row.expected, row.name);
    }

    // A zero minimum zoom gives no ratio: the scale is left as it was.
    camera.minZoom = 0.0f;
    auto& looker = MakeLooker<MapObjectLooker>();
    looker.jGameCameraModel = &camera;
    looker.AdaptToCameraZoom(true);
    looker.SetTarget(&view);
    looker.UpdatePosition();
    ExpectNear(looker.GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f}, "zero minimum zoom");
}

// A target with a looker provider replaces the custom offset while it is the target; the next
// target without one gets the earlier offset back, as does RevertOverridenOffset.
TEST_F(LookerTest, AProvidersOffsetIsReplacedAndRestored) {
    PlainView& plain = MakeView();
    PlainView& tall = MakeView();
    tall.GetGameObject().AddComponent<DefaultLookerProvider>()._offset = {0.0f, 3.0f, 0.0f};
    PlainView& taller = MakeView();
    taller.GetGameObject().AddComponent<DefaultLookerProvider>()._offset = {0.0f, 5.0f, 0.0f};

    auto& looker = MakeLooker<MapObjectLooker>();
    looker.TargetCustomOffset({1.0f, 0.0f, 0.0f});
    looker.SetTarget(&tall);
    ExpectNear(looker.TargetCustomOffset(), {0.0f, 3.0f, 0.0f}, "the provider's offset");
    EXPECT_TRUE(looker.IsOffsetOverriden());
    looker.SetTarget(&taller);
    ExpectNear(looker.TargetCustomOffset(), {0.0f, 5.0f, 0.0f}, "the next provider's offset");
    looker.SetTarget(&plain);
    ExpectNear(looker.TargetCustomOffset(), {1.0f, 0.0f, 0.0f}, "the own offset again, not a provider's");
    EXPECT_FALSE(looker.IsOffsetOverriden());

    looker.SetTarget(&tall);
    looker.RevertOverridenOffset();
    ExpectNear(looker.TargetCustomOffset(), {1.0f, 0.0f, 0.0f}, "reverted");
    looker.RevertOverridenOffset();
    ExpectNear(looker.TargetCustomOffset(), {1.0f, 0.0f, 0.0f}, "a second revert changes nothing");
}

// A merge service whose candidates cover the cells the test lists.
class MergeCells final : public IMergeService {
public:
    bool IsActive() const override { return true; }
    bool CheckGridPositionInList(engine::Vector2Int position, engine::Vector2Int) const override {
        return cells.count({position.x, position.y}) > 0;
    }
    std::set<std::pair<int, int>> cells;
};

// A placement service that may construct on the cells the test lists.
class FreeCells final : public fd::test::StubMapObjectPlacementService {
public:
    bool IsConstructable(engine::Vector2Int position, bool, const SearchData&) override {
        ++asked;
        return cells.count({position.x, position.y}) > 0;
    }
    std::set<std::pair<int, int>> cells;
    int asked = 0;
};

struct ArrowRow {
    const char* name;
    bool mergeCandidate;
    bool constructable;
    bool shown;
};

// Move arrows beside a building on (4, 6): each looks at the cell one step its way and shows only
// where the building could go; a merge candidate's cell hides it even where building is allowed.
// The arrows refresh on the building's moves and on the constructor switching on, between Show and
// Hide only.
TEST_F(LookerTest, MoveArrowsShowWhereTheBuildingCouldGo) {
    const ArrowRow rows[] = {
        {"free", false, true, true},
        {"taken", false, false, false},
        {"a merge candidate on a free cell", true, true, false},
        {"a merge candidate on a taken cell", true, false, false},
    };
    MapObjectMovedSignal moved;
    SignalOnConstructControllerChangeState constructor;
    for (const ArrowRow& row : rows) {
        MergeCells merge;
        FreeCells placement;
        PlainView& view = MakeView();
        view.Place({4, 6}, {2, 2});
        auto& arrow = MakeLooker<ConstructMapObjectArrow>();
        auto& renderer = arrow.GetGameObject().AddComponent<engine::Renderer>();
        renderer.SetEnabled(false);
        arrow.ArrowRenderer(&renderer);
        arrow._arrowVector2Int = {1, 0};
        arrow.jMergeService = &merge;
        arrow.jMapObjectPlacementService = &placement;
        arrow.jMapObjectMovedSignal = &moved;
        arrow.jSignalOnConstructControllerChangeState = &constructor;
        if (row.mergeCandidate) {
            merge.cells.insert({5, 6});
        }
        if (row.constructable) {
            placement.cells.insert({5, 6});
        }
        arrow.SetTarget(&view);
        arrow.Show();
        EXPECT_TRUE(arrow.IsShown()) << row.name;
        EXPECT_TRUE(renderer.IsEnabled()) << row.name << ": shown before the first refresh";
        moved.Dispatch(&view);
        EXPECT_EQ(arrow.LastCell(), (engine::Vector2Int{5, 6})) << row.name;
        EXPECT_EQ(renderer.IsEnabled(), row.shown) << row.name;

        renderer.SetEnabled(!row.shown);
        constructor.Dispatch(false);
        EXPECT_EQ(renderer.IsEnabled(), !row.shown)
            << row.name << ": the constructor switching off is no refresh";
        constructor.Dispatch(true);
        EXPECT_EQ(renderer.IsEnabled(), row.shown) << row.name << ": switching on refreshes";

        arrow.Hide();
        EXPECT_FALSE(renderer.IsEnabled()) << row.name;
        EXPECT_EQ(arrow.Target(), nullptr) << row.name;
        const int asked = placement.asked;
        moved.Dispatch(&view);
        EXPECT_EQ(placement.asked, asked) << row.name << ": a hidden arrow does not listen";
    }
}

}  // namespace looker_tests
}  // namespace fd::test
