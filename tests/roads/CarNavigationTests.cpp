#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2Int.h"
#include "platform/input/Physics.h"
#include "platform/random/Random.h"
#include "platform/ui/SpriteRenderer.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/CarStateMachine.h"
#include "roads/traffic/CharacterNavigation.h"
#include "roads/traffic/MapCarView.h"
#include "roads/traffic/MapCarViewsGenerator.h"
#include "roads/traffic/MapCharacterController.h"
#include "roads/traffic/MapCharacterNavigator.h"
#include "roads/traffic/MapCharacterTrigger.h"
#include "roads/traffic/RotationMapCharacterController.h"
#include "support/LogCounts.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace car_navigation_tests {

using engine::Vector2Int;
using engine::Vector3;
namespace p = car_parameters;
namespace s = car_states;

// The traffic as the cars see it: a navigation map of the given road cells, one world unit per
// cell with the map's origin at the world's, and the corners a destination is drawn from.
class FakeTraffic final : public ITrafficNavigation {
public:
    explicit FakeTraffic(const std::vector<Vector2Int>& roads) {
        map = std::make_shared<AStarNavigationMap>();
        for (const Vector2Int cell : roads) {
            map->SetObject(cell, PositionObject{PositionObject::None, 0});
        }
        map->Build();
    }

    std::shared_ptr<AStarNavigationMap> NavigationMap() const override { return map; }
    bool GetRandomTarget(const MapCarView& /*view*/, Vector2Int& cell) const override {
        ++targetAsks;
        if (corners.empty()) {
            cell = {0, 0};
            return false;
        }
        cell = corners[static_cast<std::size_t>(targetAsks - 1) % corners.size()] - map->Origin();
        return true;
    }
    Vector3 TransformCoordToPositionOnMap(Vector2Int cell) const override {
        return {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)};
    }
    Vector2Int TransformPositionOnMapToCoord(const Vector3& position) const override {
        return {static_cast<int>(std::nearbyint(position.x)), static_cast<int>(std::nearbyint(position.z))};
    }

    void AddCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) override {
        groups.AddCharacterTriggerPair(trigger, collider);
    }
    void RemoveCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) override {
        groups.RemoveCharacterTriggerPair(trigger, collider);
    }

    std::shared_ptr<AStarNavigationMap> map;
    TrafficTriggerGroups groups;
    std::vector<Vector2Int> corners;
    mutable int targetAsks = 0;
};

// A row of road from (0, 0) to (length - 1, 0), without the cell at x = `gap`.
std::vector<Vector2Int> Row(int length, std::optional<int> gap = std::nullopt) {
    std::vector<Vector2Int> cells;
    for (int x = 0; x < length; ++x) {
        if (x != gap) {
            cells.push_back({x, 0});
        }
    }
    return cells;
}

// Cars made from the registered car template in a running engine, at 60 frames a second.
class CarNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        random::Random::InitState(7);
        input::LayerMask::SetLayerName(16, "Cars");
        RegisterCarTemplates(registry);
        prototype = registry.Build(kCarTemplateName);
        ASSERT_NE(prototype, nullptr);
        prototype3D = registry.Build(kCar3DTemplateName);
        ASSERT_NE(prototype3D, nullptr);
    }
    void TearDown() override { input::LayerMask::ResetNames(); }

    // The traffic outlives the cars (they are destroyed with the engine).
    FakeTraffic& MakeTraffic(const std::vector<Vector2Int>& roads) {
        m_traffic = std::make_unique<FakeTraffic>(roads);
        return *m_traffic;
    }
    MapCarView& Spawn(FakeTraffic& traffic, Vector2Int cell, bool active = true,
                      const engine::GameObject* from = nullptr) {
        engine::GameObject* object = engine::Instantiate(from != nullptr ? *from : *prototype);
        object->SetActive(false);
        MapCarView& view = *object->GetComponent<MapCarView>();
        view.Setup(traffic, MapCarModel{1, 1, BusinessSectorsTypes::Town});
        view.Offset({0, 0});
        view.PlaceAt(cell);
        object->SetActive(active);
        return view;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0f / 60.0f);
        }
    }
    template <typename Done>
    bool RunUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            engine.Tick(1.0f / 60.0f);
        }
        return done();
    }
    // A navigator's notices, in order.
    void Record(ICharacterNavigator& navigator) {
        m_connections +=
            navigator.OnStarted().AddListener([this](ICharacterNavigator*) { notices.push_back("started"); });
        m_connections +=
            navigator.OnStep().AddListener([this](ICharacterNavigator*) { notices.push_back("step"); });
        m_connections +=
            navigator.OnEnded().AddListener([this](ICharacterNavigator*) { notices.push_back("ended"); });
        m_connections +=
            navigator.OnNoPath().AddListener([this](ICharacterNavigator*) { notices.push_back("no path"); });
    }

    std::unique_ptr<FakeTraffic> m_traffic;
    engine::Engine engine;
    assets::TemplateRegistry registry;
    std::unique_ptr<engine::GameObject> prototype;
    std::unique_ptr<engine::GameObject> prototype3D;
    std::vector<std::string> notices;

private:
    signals::ConnectionGroup m_connections;
};

// Both templates carry what a car needs, and their stopping distance is above half of a frame's
// step, so a waypoint is reached at 30 frames a second as at 60.
TEST_F(CarNavigationTest, TheCarTemplatesHaveTheirPartsAndAStoppingDistanceAboveHalfAStep) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    for (const engine::GameObject* from : {prototype.get(), prototype3D.get()}) {
        SCOPED_TRACE(from == prototype.get() ? "sprite car" : "3D car");
        MapCarView& view = Spawn(traffic, {0, 0}, false, from);
        ASSERT_NE(view.Navigator(), nullptr);
        ASSERT_NE(view.Controller(), nullptr);
        ASSERT_NE(view.Behaviour(), nullptr);
        ASSERT_NE(view.OffsetTrs(), nullptr);
        EXPECT_NE(view.OffsetTrs()->GetComponent<input::BoxCollider>(), nullptr);
        EXPECT_EQ(view.OffsetTrs()->Layer(), 16);
        EXPECT_EQ(view.Is3DModelInsteadOfSprite(), from == prototype3D.get());
        float speed = 0.0f;
        if (auto* sprite = dynamic_cast<MapCharacterController*>(view.Controller())) {
            speed = sprite->_movementSpeed;
        } else if (auto* turning = dynamic_cast<RotationMapCharacterController*>(view.Controller())) {
            EXPECT_TRUE(view.Is3DModelInsteadOfSprite()) << "the 3D car turns its model";
            speed = turning->_movementSpeed;
        }
        const float step = view.Navigator()->_movementSpeed * speed / 30.0f;
        EXPECT_GT(step, 0.0f);
        EXPECT_GT(view.Navigator()->_stoppingDistance, step / 2.0f);
    }
}

// A 3D car without an impostor renderer shows its model as it is and never its sprite; its
// controller turns the model along the way it drives and keeps the heading while the car stands; a
// hidden car's model is off.
TEST_F(CarNavigationTest, ADrivingThreeDCarTurnsItsModel) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    traffic.corners = {{9, 0}, {0, 0}};
    MapCarView& view = Spawn(traffic, {4, 0}, true, prototype3D.get());
    engine::GameObject* model = view.OffsetTrs()->FindChild(MapCarView::kModel3DName);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->ActiveInHierarchy());
    EXPECT_FALSE(view.OffsetTrs()->GetComponent<ui::SpriteRenderer>()->IsEnabled());
    EXPECT_TRUE(view.IsVisible());
    engine::Animator& animator = *view.Behaviour();
    // Unsmoothed, the direction of a car that stops is zero at once.
    dynamic_cast<RotationMapCharacterController&>(*view.Controller())._useSmoothness = false;
    const auto right = [model] { return model->GetTransform().Rotation() * Vector3{1.0f, 0.0f, 0.0f}; };
    // The model's right axis lies along the smoothed direction of the move.
    const auto alongTheMove = [&view, &right] {
        const engine::Vector2 direction = view.Controller()->MovementDirection();
        const float length = direction.Magnitude();
        const Vector3 axis = right();
        return length > 0.0f && std::abs(axis.x - direction.x / length) < 1e-3f &&
               std::abs(axis.z - direction.y / length) < 1e-3f && std::abs(axis.y) < 1e-3f;
    };

    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kMoveTo); }, 10));
    Frames(30);
    EXPECT_TRUE(alongTheMove());
    EXPECT_GT(right().x, 0.9f) << "towards (9, 0)";
    EXPECT_EQ(view.Controller()->GetAnimatorDirection().x, 1);
    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kIdle); }, 600));
    ASSERT_TRUE(RunUntil([&] { return view.Navigator()->IsRunning(); }, 200));
    Frames(60);
    EXPECT_TRUE(alongTheMove());
    EXPECT_LT(right().x, -0.9f) << "back towards (0, 0)";
    EXPECT_EQ(view.Controller()->DirectionOffsetValue(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kIdle); }, 600));
    const Vector3 parked = right();
    Frames(5);
    EXPECT_LT(right().x, -0.9f) << "a car that stands keeps its heading";
    EXPECT_NEAR(right().z, parked.z, 1e-3f);

    view.SetVisible(false);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_FALSE(view.OffsetTrs()->GetComponent<ui::SpriteRenderer>()->IsEnabled());
    view.SetVisible(true);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(view.OffsetTrs()->GetComponent<ui::SpriteRenderer>()->IsEnabled());
}

TEST_F(CarNavigationTest, TheNavigatorFollowsItsPathWaypointByWaypoint) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    MapCarView& view = Spawn(traffic, {2, 0});
    MapCharacterNavigator& navigator = *view.Navigator();
    // The state machine would pick destinations of its own.
    view.Behaviour()->SetEnabled(false);
    Record(navigator);

    {
        SCOPED_TRACE("the first cell is the car's own");
        const std::vector<Vector2Int> path = {{2, 0}, {3, 0}, {4, 0}};
        navigator.SetDestination({4, 0}, &path);
        EXPECT_EQ(notices, (std::vector<std::string>{"started"}));
        Frames(1);
        EXPECT_EQ(notices, (std::vector<std::string>{"started", "step"}));
        EXPECT_EQ(navigator.NextTargetCell(), (Vector2Int{3, 0}));
        EXPECT_EQ(navigator.GetLastDirection(), (Vector2Int{1, 0}));
        ASSERT_TRUE(RunUntil([&] { return !navigator.IsRunning(); }, 300));
        EXPECT_EQ(notices, (std::vector<std::string>{"started", "step", "step", "step", "ended"}));
        EXPECT_EQ(view.CityGridPosition(), (Vector2Int{4, 0}));
    }
    {
        SCOPED_TRACE("a one-cell path");
        notices.clear();
        const std::vector<Vector2Int> path = {{7, 0}};
        navigator.SetDestination({7, 0}, &path);
        int frames = 0;
        while (navigator.IsRunning() && frames < 600) {
            Frames(1);
            ++frames;
            if (navigator.IsRunning()) {
                EXPECT_GT(navigator.Forward().x, 0.99f) << "straight on";
            }
        }
        EXPECT_EQ(notices, (std::vector<std::string>{"started", "step", "ended"}));
        EXPECT_EQ(view.CityGridPosition(), (Vector2Int{7, 0}));
        // Three cells at 2 cells a second.
        EXPECT_NEAR(frames, 90, 6);
    }
    {
        SCOPED_TRACE("a waypoint at the stopping distance is reached");
        notices.clear();
        const std::vector<Vector2Int> path = {{8, 0}};
        navigator.SetDestination({8, 0}, &path);
        Vector3 at = navigator.NextTargetPosition();
        at.x -= navigator._stoppingDistance;
        view.GetTransform().SetPosition(at);
        Frames(1);
        EXPECT_EQ(notices, (std::vector<std::string>{"started", "step", "ended"}));
        EXPECT_EQ(view.GetTransform().Position().x, at.x) << "no step was made";
    }
    {
        SCOPED_TRACE("stopping on the way reports an end");
        notices.clear();
        navigator.SetDestination({0, 0}, nullptr);
        Frames(5);
        navigator.Stop();
        EXPECT_FALSE(navigator.IsRunning());
        EXPECT_EQ(notices.back(), "ended");
        Frames(1);
        EXPECT_EQ(view.Controller()->DirectionOffsetValue(), -1.0f) << "stopped: no direction";
    }
}

// Heading left the car keeps to the other side of the road; a target beyond a gap and a missing
// traffic are no path.
TEST_F(CarNavigationTest, LeftwardsDirectionOffsetAndMissingPaths) {
    FakeTraffic& traffic = MakeTraffic(Row(10, 7));
    MapCarView& view = Spawn(traffic, {5, 0});
    view.Behaviour()->SetEnabled(false);
    MapCharacterNavigator& navigator = *view.Navigator();
    Record(navigator);
    navigator.SetDestination({1, 0}, nullptr);
    Frames(2);
    EXPECT_EQ(view.Controller()->DirectionOffsetValue(), 1.0f);
    EXPECT_LT(view.Controller()->MovementDirection().x, 0.0f);
    EXPECT_EQ(view.Controller()->GetAnimatorDirection(), (Vector2Int{-1, 0}));

    notices.clear();
    navigator.SetDestination({9, 0}, nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"no path"}));
    EXPECT_FALSE(navigator.IsRunning());

    notices.clear();
    navigator.Init(nullptr);
    navigator.SetDestination({2, 0}, nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"no path", "ended"}));
}

// The state machine: a destination is found, driven to over road cells only, the car idles, then
// finds the next.
TEST_F(CarNavigationTest, TheCarStatesDriveFromCornerToCorner) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    traffic.corners = {{9, 0}, {0, 0}};
    MapCarView& view = Spawn(traffic, {4, 0});
    engine::Animator& animator = *view.Behaviour();
    Frames(1);
    EXPECT_TRUE(animator.IsCurrentState(s::kFindDestination));
    Frames(1);
    EXPECT_TRUE(animator.IsCurrentState(s::kMoveTo));
    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kIdle); }, 600));
    EXPECT_EQ(view.CityGridPosition(), (Vector2Int{9, 0}));
    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kMoveTo); }, 200))
        << "an idle wait is 1 to 2 s";
    EXPECT_EQ(view.Navigator()->Destination(), (Vector2Int{0, 0}));
    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kIdle); }, 600));
    EXPECT_EQ(view.CityGridPosition(), (Vector2Int{0, 0}));
}

// Edge cases of the states: an island without corners is asked again every 0.1 s; a target
// without a path is reached at once.
TEST_F(CarNavigationTest, NoCornersKeepCheckingAndNoPathIsReachedAtOnce) {
    FakeTraffic& traffic = MakeTraffic(Row(10, 7));
    MapCarView& view = Spawn(traffic, {4, 0});
    engine::Animator& animator = *view.Behaviour();
    Frames(61);
    EXPECT_TRUE(animator.IsCurrentState(s::kFindDestination));
    EXPECT_FALSE(animator.GetBool(p::kHasDestination));
    // The check on entering and one every six frames since.
    EXPECT_NEAR(traffic.targetAsks, 11, 1);

    // A corner beyond the gap: the drive finds no path and ends in the frame it starts.
    traffic.corners = {{9, 0}};
    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kMoveTo); }, 20));
    EXPECT_TRUE(animator.GetBool(p::kDestinationReached));
    EXPECT_FALSE(view.Navigator()->IsRunning());
    Frames(1);
    EXPECT_TRUE(animator.IsCurrentState(s::kIdle));
}

// A car ahead within the look-ahead distance blocks the drive on the next check; the blocked car
// waits, then finds a destination anew; with the way clear it is no longer blocked.
TEST_F(CarNavigationTest, ACarAheadBlocksTheDriveUntilTheWayIsClear) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    traffic.corners = {{9, 0}};
    MapCarView& view = Spawn(traffic, {1, 0});
    engine::Animator& animator = *view.Behaviour();
    ASSERT_TRUE(RunUntil(
        [&] { return animator.IsCurrentState(s::kMoveTo) && view.Navigator()->Forward().x > 0.5f; }, 10));

    // Another car's picture two units ahead of this one's.
    engine::GameObject& other = engine.CreateGameObject("Other");
    other.SetLayer(16);
    other.AddComponent<MapCharacterNavigator>();
    other.AddComponent<input::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    const auto placeAhead = [&] {
        other.GetTransform().SetPosition(view.OffsetTrs()->GetTransform().Position() +
                                         Vector3{2.0f, 0.0f, 0.0f});
    };
    placeAhead();
    ASSERT_TRUE(RunUntil(
        [&] {
            placeAhead();
            return animator.GetBool(p::kIsBlocked);
        },
        4))
        << "looked for every third frame";
    Frames(1);
    EXPECT_TRUE(animator.IsCurrentState(s::kBlocked));
    EXPECT_FALSE(view.Navigator()->IsRunning()) << "a blocked car stands";

    other.SetActive(false);
    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kMoveTo); }, 6 * 60 + 10))
        << "the wait is at most 6 s";
    EXPECT_FALSE(animator.GetBool(p::kIsBlocked));
    Frames(6);
    EXPECT_TRUE(animator.IsCurrentState(s::kMoveTo));
    EXPECT_FALSE(animator.GetBool(p::kIsBlocked));
}

// A fade blends the picture's and the shadow's alpha; no time sets it at once; a fade that starts
// after frames with none runs as the first did.
TEST_F(CarNavigationTest, FadesBlendThePictureAndItsShadow) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    MapCarView& view = Spawn(traffic, {1, 0});
    view.FadeTo(0.0f, 0.0f);
    EXPECT_EQ(view.Alpha(), 0.0f);
    view.FadeTo(1.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(view.Alpha(), 0.5f, 0.02f);
    Frames(31);
    EXPECT_EQ(view.Alpha(), 1.0f);
    Frames(5);
    view.FadeTo(0.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(view.Alpha(), 0.5f, 0.02f) << "a fade after frames without one";
}

// A hidden car loses its picture and shadow and stands where it is; shown again it starts its
// state machine over and drives on to a corner.
TEST_F(CarNavigationTest, AHiddenCarStandsStillAndShownAgainStartsOver) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    traffic.corners = {{9, 0}, {0, 0}};
    MapCarView& view = Spawn(traffic, {4, 0});
    engine::Animator& animator = *view.Behaviour();
    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kMoveTo); }, 10));
    Frames(10);
    ASSERT_TRUE(view.IsVisible());

    view.SetVisible(false);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_FALSE(view.OffsetTrs()->ActiveSelf());
    EXPECT_FALSE(view.GetGameObject().FindChild(MapCarView::kShadowName)->ActiveSelf());
    const Vector3 at = view.GetTransform().Position();
    Frames(120);
    EXPECT_EQ(view.GetTransform().Position(), at) << "a hidden car does not drive";
    EXPECT_FALSE(view.Navigator()->IsRunning());

    view.SetVisible(true);
    EXPECT_TRUE(view.IsVisible());
    EXPECT_TRUE(view.GetGameObject().FindChild(MapCarView::kShadowName)->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(animator.IsCurrentState(s::kFindDestination)) << "its state machine starts over";
    ASSERT_TRUE(RunUntil([&] { return animator.IsCurrentState(s::kIdle); }, 600));
    const std::vector<Vector2Int> corners = {{9, 0}, {0, 0}};
    EXPECT_NE(std::find(corners.begin(), corners.end(), view.CityGridPosition()), corners.end());

    // A car in its pool is not shown.
    view.GetGameObject().SetActive(false);
    EXPECT_FALSE(view.IsVisible());
}

// The picture stands in front of the car after each late frame, however the car came to move: by
// driving, by hand after a long stand, with the object it hangs under, or the picture itself moved
// away by hand; a car that stands keeps it where it is.
TEST_F(CarNavigationTest, ThePictureFollowsEveryMoveOfTheCar) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    traffic.corners = {{9, 0}, {0, 0}};
    engine::GameObject& holder = engine.CreateGameObject("Cars");
    MapCarView& view = Spawn(traffic, {4, 0});
    ASSERT_TRUE(view.GetGameObject().SetParent(&holder));
    const engine::Transform& picture = view.OffsetTrs()->GetTransform();
    const auto inFront = [&view, &picture] {
        const Vector3 want =
            MapObjectGeometry::PlaceObjectInDepth(view.GetTransform().Position(), view.carSpriteDepth, 0.0f) +
            view.OffsetLocalSpace();
        const Vector3 at = picture.Position();
        return std::abs(at.x - want.x) < 1e-4f && std::abs(at.y - want.y) < 1e-4f &&
               std::abs(at.z - want.z) < 1e-4f;
    };
    Frames(1);
    EXPECT_TRUE(inFront()) << "placed";

    ASSERT_TRUE(RunUntil([&] { return view.Navigator()->IsRunning(); }, 60));
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        EXPECT_TRUE(inFront()) << "driving, frame " << frame;
    }

    view.Behaviour()->SetEnabled(false);
    view.Navigator()->Stop();
    Frames(120);
    const Vector3 standing = picture.Position();
    EXPECT_TRUE(inFront()) << "standing";
    Frames(5);
    EXPECT_EQ(picture.Position(), standing) << "a car that stands keeps its picture where it is";

    struct Move {
        const char* what;
        std::function<void()> move;
    };
    const std::vector<Move> moves = {
        {"the car by hand",
         [&view] {
             view.GetTransform().SetPosition({2.0f, 0.0f, 1.0f});
         }},
        {"the object it hangs under",
         [&holder] {
             holder.GetTransform().SetPosition({0.0f, 3.0f, 5.0f});
         }},
        {"the picture by hand",
         [&view] {
             view.OffsetTrs()->GetTransform().SetPosition({7.0f, 7.0f, 7.0f});
         }},
        {"the car under another object",
         [&view] { ASSERT_TRUE(view.GetGameObject().SetParent(nullptr, false)); }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        Frames(30);
        move.move();
        Frames(1);
        EXPECT_TRUE(inFront());
    }
}

// The camera looks at the template's point above the car; a car without one says so and is looked
// at where it stands.
TEST_F(CarNavigationTest, TheCameraFocusIsAboveTheCarAndAMissingOneIsLogged) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    MapCarView& view = Spawn(traffic, {3, 0});
    const Vector3 at = view.GetTransform().Position();
    Logging::ActiveChannels(LoggingChannel::All);
    engine::ScopedLogCapture log;
    EXPECT_EQ(view.GetPosition(), at + view.FocusCameraPosition);
    EXPECT_GT(view.FocusCameraPosition.y, 0.0f);
    EXPECT_TRUE(log.Messages().empty());

    view.FocusCameraPosition = {};
    EXPECT_EQ(view.GetPosition(), at);
    EXPECT_EQ(CountLogged(log, "Setup  \"(0.00, 0.00, 0.00)\" to focus camera on the character"), 1);
    Logging::ActiveChannels(LoggingChannel::None);
}

// Overlapping cars through the platform's trigger contacts: of cars at heights 3, 2 and 1 the
// lowest is opaque and the others fade; when it leaves, the first remaining member in joining order
// (the car at 3) turns opaque, not the lower one.
TEST_F(CarNavigationTest, OfOverlappingCarsTheLowestStaysOpaque) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    std::vector<engine::GameObject*> cars;
    for (const float height : {3.0f, 2.0f, 1.0f}) {
        engine::GameObject& object =
            engine.CreateGameObject("Car" + std::to_string(static_cast<int>(height)));
        object.SetActive(false);
        object.GetTransform().SetPosition({0.0f, height, 0.0f});
        object.AddComponent<MapCarView>();
        input::BoxCollider& collider = object.AddComponent<input::BoxCollider>();
        collider.size = {1.0f, 2.5f, 1.0f};
        collider.isTrigger = true;
        object.AddComponent<MapCharacterTrigger>();
        object.GetComponent<MapCarView>()->Setup(
            traffic, MapCarModel{static_cast<int>(height), 1, BusinessSectorsTypes::Town});
        cars.push_back(&object);
    }
    const auto alphas = [&cars] {
        std::vector<float> values;
        for (const engine::GameObject* car : cars) {
            values.push_back(car->GetComponent<MapCarView>()->Alpha());
        }
        return values;
    };
    for (engine::GameObject* car : cars) {
        car->SetActive(true);
    }
    Frames(30);
    EXPECT_EQ(alphas(), (std::vector<float>{0.0f, 0.0f, 1.0f}));
    const std::shared_ptr<TrafficTriggerGroup> group =
        traffic.groups.FindGroup(*cars[2]->GetComponent<MapCharacterTrigger>());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Head(), cars[2]->GetComponent<MapCharacterTrigger>());
    EXPECT_EQ(group->Triggers().size(), 3u);

    cars[2]->GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
    Frames(30);
    EXPECT_EQ(alphas(), (std::vector<float>{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(traffic.groups.FindGroup(*cars[2]->GetComponent<MapCharacterTrigger>()), nullptr);

    // A car switched off leaves too; the last one alone is no group.
    cars[0]->SetActive(false);
    Frames(30);
    EXPECT_EQ(cars[1]->GetComponent<MapCarView>()->Alpha(), 1.0f);
    EXPECT_EQ(traffic.groups.FindGroup(*cars[1]->GetComponent<MapCharacterTrigger>()), nullptr);
}

// Cars on different levels (more than 0.7 apart in height) that head towards each other do not
// fade; on one level, or heading the same way, they do.
TEST_F(CarNavigationTest, CarsHeadingTowardsEachOtherOnDifferentLevelsDoNotFade) {
    FakeTraffic& traffic = MakeTraffic(Row(10));
    struct Row {
        const char* name;
        float dy;
        int otherDirection;
        bool fades;
    };
    const Row rows[] = {
        {"other level, head-on", 1.0f, -1, false},
        {"other level, same way", 1.0f, 1, true},
        {"one level, head-on", 0.0f, -1, true},
    };
    int id = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<engine::GameObject*> pair;
        for (const int direction : {1, row.otherDirection}) {
            engine::GameObject& object = engine.CreateGameObject("Car" + std::to_string(++id));
            object.SetActive(false);
            object.AddComponent<MapCharacterNavigator>();
            object.AddComponent<MapCarView>();
            input::BoxCollider& collider = object.AddComponent<input::BoxCollider>();
            collider.size = {1.0f, 2.5f, 1.0f};
            collider.isTrigger = true;
            object.AddComponent<MapCharacterTrigger>();
            object.GetComponent<MapCarView>()->Setup(traffic, MapCarModel{id, 1, BusinessSectorsTypes::Town});
            object.SetActive(true);
            // Its last step: one cell along x, this way or that.
            const std::vector<Vector2Int> path = {{direction, 0}};
            object.GetComponent<MapCharacterNavigator>()->SetDestination(path.front(), &path);
            pair.push_back(&object);
        }
        const float x = static_cast<float>(id) * 10.0f;
        pair[0]->GetTransform().SetPosition({x, 0.0f, 0.0f});
        pair[1]->GetTransform().SetPosition({x, row.dy, 0.0f});
        Frames(1);
        const MapCharacterTrigger& trigger = *pair[0]->GetComponent<MapCharacterTrigger>();
        EXPECT_EQ(traffic.groups.FindGroup(trigger) != nullptr, row.fades);
        EXPECT_EQ(trigger.Colliders().size(), row.fades ? 1u : 0u);
    }
}

}  // namespace car_navigation_tests
}  // namespace fd::test
