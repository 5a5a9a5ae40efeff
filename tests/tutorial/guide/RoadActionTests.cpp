/*
 * Checks the lesson that asks for road on a row of cells and moves between a laying hint and a
 * confirm hint. Signals tell the lesson of tiles laid and removed while it runs; road that already
 * stands is put on the sector's grid before the check. Results are read from the lesson's waiting
 * flag, the accept button's property and the recorded pointer events. The button and the pointer
 * follow a switch with a delay, so tests call Run before reading them.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/tutorial/TutorialRoadSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/MapObjectStubs.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/RoadAction.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace road_action_tests {

// A road tile of the map.
class Road final : public StubMapBuilding {
public:
    explicit Road(Vector2F cell) : m_cell(cell) {}
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::MapPosition;
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Road; }
    Vector2F MapPosition() const override { return m_cell; }

private:
    Vector2F m_cell;
};

using Pointer = std::tuple<TutorialPointerType, TutorialCanvasType, bool>;

// Pointer events are kept in order, switch-offs included, so a test clears the list just before
// the step it examines.
class RoadActionTest : public GuideFixture {
public:
    void SetUp() override {
        GuideFixture::SetUp();
        town = &PlaceSectorView(BusinessSectorsTypes::Town, {});
        // The size bounds the cells a lesson may ask for: 2 to 6 lie inside the map, while the -3
        // and 40 used in the last test do not.
        town->Initialize(20, 20);
        m_listeners += Instance<SignalEnableTutorialPointerImage>().AddListener(
            [this](TutorialPointerType type, TutorialCanvasType canvasType, bool enable) {
                pointers.emplace_back(type, canvasType, enable);
            });
    }
    // Asks for road on (2,2) to (6,2), five cells with (2,2) as the first. The argument is how
    // many of them are enough: Lesson(3) has a MinAmount of 3.
    std::shared_ptr<TutorialActionBuildRoad> Lesson(int intValue) {
        auto action = Make<TutorialActionBuildRoad>();
        action->Init(static_cast<engine::GameObject*>(nullptr), false);
        action->SectorID = BusinessSectorsTypes::Town;
        for (int x = 2; x <= 6; ++x) {
            action->RequiredPositions.emplace_back(static_cast<float>(x), 2.0f);
        }
        ActionData data;
        data.IntValue = intValue;
        action->Data = data;
        return action;
    }
    // The view is injected and given its cell before the dispatch, because the signal carries
    // nothing but the view.
    void Lay(int x, int y) {
        engine::GameObject& object = engine.CreateGameObject("Road");
        object.SetActive(false);
        MapObjectView& view = object.AddComponent<MapObjectView>();
        context.GetInjectionBinder().InjectInto(view);
        view.SetGridPosition({x, y});
        Instance<SignalTutorialRoadCreate>().Dispatch(&view);
    }
    // Sends a new Road that the lesson has never seen, so the removal can be matched only by its
    // cell, not by identity.
    void Remove(int x, int y) {
        Instance<SignalOnMapObjectRemoved>().Dispatch(
            std::make_shared<Road>(Vector2F(static_cast<float>(x), static_cast<float>(y))));
    }
    bool AcceptEnabled() { return Instance<IBuildConfirmPanelModel>().AcceptButtonEnabled().Value(); }

    CityMapView* town = nullptr;
    std::vector<Pointer> pointers;

private:
    signals::ConnectionGroup m_listeners;
};

// With 3 cells asked of 5, three new cells that include the first switch the lesson to the confirm
// hint (accept enabled, the Arrow over it a frame later); a removal switches it back.
TEST_F(RoadActionTest, ThreeCellsWithTheFirstSwitchToTheConfirmHintAndARemovalSwitchesBack) {
    auto lesson = Lesson(3);
    ASSERT_FALSE(lesson->PreActivateIsCompletedCheck());
    lesson->Activate();
    EXPECT_EQ(lesson->MinAmount(), 3);
    Run(0.2f);
    EXPECT_FALSE(AcceptEnabled());
    // Three tiles are laid, but (9,9) is not a required cell and (2,2) is missing. Once (2,2) is
    // laid, three required cells are covered and the lesson switches.
    Lay(3, 2);
    Lay(4, 2);
    Lay(9, 9);
    Run(0.2f);
    EXPECT_FALSE(lesson->IsWaitingForConfirm()) << "three cells without the first";
    Lay(2, 2);
    EXPECT_TRUE(lesson->IsWaitingForConfirm());
    // Cleared after the switch, so both events expected below must arrive during Run, not inside
    // the Lay call.
    pointers.clear();
    Run(0.2f);
    EXPECT_TRUE(AcceptEnabled());
    EXPECT_EQ(pointers,
              (std::vector<Pointer>{{TutorialPointerType::Hand, TutorialCanvasType::WorldSpace, false},
                                    {TutorialPointerType::Arrow, TutorialCanvasType::Overlay, true}}))
        << "the Default pointer over the confirm button is the Arrow";
    // (3,2) and (4,2) remain, two of the three cells needed and without the first.
    Remove(2, 2);
    EXPECT_FALSE(lesson->IsWaitingForConfirm());
    Run(0.2f);
    EXPECT_FALSE(AcceptEnabled());
    lesson->Deactivate();
}

// A hint switched just before the deactivation shows no pointer afterwards.
TEST_F(RoadActionTest, NoHintShowsAPointerAfterTheLessonEnded) {
    // With one cell asked, laying (2,2) alone switches the hint.
    auto lesson = Lesson(1);
    lesson->Activate();
    Run(0.2f);
    Lay(2, 2);
    // No Run comes between the switch and the deactivation, so the new hint is still pending.
    // Clearing before Deactivate means that pointer events sent by Deactivate itself would fail
    // the test too.
    pointers.clear();
    lesson->Deactivate();
    Run(0.5f);
    EXPECT_TRUE(pointers.empty());
}

// Every required cell holding road, its view drawn or still waiting, skips the lesson; a lesson
// whose cell lies outside the sector's map is skipped, logged.
TEST_F(RoadActionTest, BuiltCellsSkipTheLessonAndACellOffTheMapToo) {
    auto lesson = Lesson(3);
    std::vector<std::shared_ptr<Road>> roads;
    for (int x = 2; x <= 6; ++x) {
        roads.push_back(std::make_shared<Road>(Vector2F(static_cast<float>(x), 2.0f)));
    }
    // Puts the first four roads on the grid, x = 2 taking index 0 and x = 5 index 3; the last, for
    // (6,2), is held back.
    for (int x = 2; x <= 5; ++x) {
        town->RoadGrid()->AddWaitingRoad(roads[static_cast<std::size_t>(x - 2)], {x, 2});
    }
    EXPECT_FALSE(lesson->PreActivateIsCompletedCheck()) << "one cell is still missing";
    // The check collects the cells it found built, so four positions are known although the lesson
    // was never activated.
    EXPECT_EQ(lesson->CurrentPositions().size(), 4u);
    town->RoadGrid()->AddWaitingRoad(roads.back(), {6, 2});
    // The same lesson is asked again and reads the grid anew.
    EXPECT_TRUE(lesson->PreActivateIsCompletedCheck());

    auto outside = Lesson(3);
    // One cell lies beyond each side of the 20-cell width: 40 is appended and -3 replaces the
    // first.
    outside->RequiredPositions.emplace_back(40.0f, 2.0f);
    outside->RequiredPositions.front() = Vector2F(-3.0f, 2.0f);
    EXPECT_TRUE(outside->PreActivateIsCompletedCheck());
    EXPECT_TRUE(Logged("is outside the sector map"));
}

}  // namespace road_action_tests
}  // namespace fd::test
