#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/player/IPlayerProfile.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/MapObjectStubs.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace wait_actions_tests {

constexpr MapObjectintTypes kKind = MapObjectintTypes::Factory;
constexpr int kBuildingId = 42;

// A building of the map as the lookups read it: its catalogue id, instance, level and cell.
class Building final : public StubMapBuilding {
public:
    Building(int typeId, int instance, int level, Vector2F position)
        : m_typeId(typeId), m_instance(instance), m_level(level), m_position(position) {}
    using StubMapBuilding::InstanceIndex;
    using StubMapBuilding::Level;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::ObjectTypeID;
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_typeId); }
    int InstanceIndex() const override { return m_instance; }
    int Level() const override { return m_level; }
    Vector2F MapPosition() const override { return m_position; }

private:
    int m_typeId;
    int m_instance;
    int m_level;
    Vector2F m_position;
};

class WaitActionsTest : public GuideFixture {
public:
    void SetUp() override {
        GuideFixture::SetUp();
        completions = Instance<TutorialActionCompleteSignal>().AddListener(
            [this](TutorialAction* action) { completed.push_back(action); });
    }
    // Runs 0.1 s frames until the action completes; the seconds it took, none within `limit`.
    std::optional<float> SecondsUntilComplete(const TutorialAction& action, float limit) {
        for (int frame = 1; frame <= static_cast<int>(limit * 10.0f + 0.5f); ++frame) {
            engine.Tick(0.1f);
            if (action.IsCompleted) {
                return static_cast<float>(frame) / 10.0f;
            }
        }
        return std::nullopt;
    }
    // Adds a building of the wait's kind to the Town, with a view.
    MapObjectView& AddBuilding(int typeId, int instance, int level = 1, Vector2F position = {}) {
        auto building = std::make_shared<Building>(typeId, instance, level, position);
        maps.byKind[{BusinessSectorsTypes::Town, kKind}].push_back(building);
        maps.byTypeId[{BusinessSectorsTypes::Town, typeId}].push_back(building);
        engine::GameObject& object = engine.CreateGameObject("Building");
        object.SetActive(false);
        MapObjectView& view = object.AddComponent<MapObjectView>();
        maps.viewsOf[building.get()] = &view;
        return view;
    }

    std::vector<TutorialAction*> completed;
    signals::ScopedConnection completions;
};

// The timer checks once a second: a wait lasts the first whole second at or past its time; it lets
// every touch kind through meanwhile.
TEST_F(WaitActionsTest, AWaitForSecondsEndsAtTheFirstWholeSecondPastItsTime) {
    const struct {
        float seconds;
        float lasts;
    } rows[] = {{0.5f, 1.0f}, {2.5f, 3.0f}, {3.0f, 3.0f}};
    for (const auto& row : rows) {
        auto wait = Make<TutorialActionWaitForSecond>();
        wait->Init(static_cast<engine::GameObject*>(nullptr), true);
        wait->Seconds = row.seconds;
        wait->Activate();
        ASSERT_TRUE(wait->InputState.has_value());
        EXPECT_EQ(wait->InputState->CurrentState, InputState::CreateDefault().CurrentState);
        const std::optional<float> took = SecondsUntilComplete(*wait, 10.0f);
        ASSERT_TRUE(took.has_value()) << row.seconds;
        EXPECT_NEAR(*took, row.lasts, 0.05f) << row.seconds;
        wait->Deactivate();
    }
    auto named = Make<TutorialActionWaitForSecond>();
    named->Seconds = 2.5f;
    EXPECT_EQ(named->ToString(), "TutorialActionWaitForSecond WaitingTime:2.5s");
}

// A wait deactivated before its time (its step left) never completes later.
TEST_F(WaitActionsTest, AWaitForSecondsEndsWithItsDeactivation) {
    auto wait = Make<TutorialActionWaitForSecond>();
    wait->Init(static_cast<engine::GameObject*>(nullptr), true);
    wait->Seconds = 1.0f;
    wait->Activate();
    Run(0.5f);
    wait->Deactivate();
    Run(3.0f);
    EXPECT_FALSE(wait->IsCompleted);
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(Logged("already complete"));
}

// In free play the player plays meanwhile: no veil, no guiding, the camera free to swipe.
TEST_F(WaitActionsTest, AFreePlayWaitLeavesTheGameFree) {
    rx::ReactiveProperty<bool>& lock = *Instance<IGameCameraModel>().IsNeedToLockSwipeProperty();
    lock.SetValue(true);
    auto wait = Make<TutorialActionWaitForSecond>();
    wait->Init(static_cast<engine::GameObject*>(nullptr), true);
    wait->Seconds = 1.0f;
    wait->FreePlay = true;
    wait->Activate();
    EXPECT_FALSE(lock.Value());
    EXPECT_EQ(canvas->ActivePanel(), nullptr);
    EXPECT_FALSE(tutorial.lockedSector);
    EXPECT_TRUE(SecondsUntilComplete(*wait, 2.0f).has_value());
}

// Without a loading screen shown the clouds wait is done before it starts; an active one completes
// at the end of the post-loading actions, but not once it was deactivated.
TEST_F(WaitActionsTest, TheCloudsWaitIsDoneWithoutALoaderAndOtherwiseWaitsForThePostLoadingActions) {
    auto done = Make<TutorialActionWaitForClouds>();
    EXPECT_TRUE(done->PreActivateIsCompletedCheck());

    auto step = MakeStep();
    step->BaseInit(true);
    ASSERT_EQ(step->ActionsToDoList.size(), 1u);
    ASSERT_NE(std::dynamic_pointer_cast<TutorialActionWaitForClouds>(step->ActionsToDoList[0]), nullptr);
    step->ProcessNextTutorialAction();
    EXPECT_TRUE(step->ActionsToDoList[0]->IsCompleted) << "completed without activation";

    auto waiting = Make<TutorialActionWaitForClouds>();
    waiting->Init(static_cast<engine::GameObject*>(nullptr), true);
    waiting->Activate();
    Instance<PostLoadingActionsCompleteSignal>().Dispatch();
    EXPECT_TRUE(waiting->IsCompleted);

    auto left = Make<TutorialActionWaitForClouds>();
    left->Init(static_cast<engine::GameObject*>(nullptr), true);
    left->Activate();
    left->Deactivate();
    Instance<PostLoadingActionsCompleteSignal>().Dispatch();
    EXPECT_FALSE(left->IsCompleted) << "its listener ended with the deactivation";
}

// A map-object wait ends when the object appears (its view then in MapObjectView), or after 200 s
// without one, logged; either way it completes.
TEST_F(WaitActionsTest, AMapObjectWaitEndsWhenTheObjectAppearsOrAfterTwoHundredSeconds) {
    auto found = Make<TutorialActionWaitMapObject>();
    found->Initialize(static_cast<int>(BusinessSectorsTypes::Town), static_cast<int>(kKind), kBuildingId, 1);
    EXPECT_FALSE(found->PreActivateIsCompletedCheck());
    found->Activate();
    Run(5.0f);
    AddBuilding(kBuildingId, 0);
    MapObjectView& wanted = AddBuilding(kBuildingId, 1);
    const std::optional<float> took = SecondsUntilComplete(*found, 1.0f);
    ASSERT_TRUE(took.has_value());
    EXPECT_LE(*took, 0.15f) << "within a frame of its appearance";
    EXPECT_EQ(found->MapObjectView.Get(), &wanted);
    found->Deactivate();

    auto lost = Make<TutorialActionWaitMapObject>();
    lost->Initialize(static_cast<int>(BusinessSectorsTypes::Town), static_cast<int>(kKind), kBuildingId + 1,
                     0);
    lost->Activate();
    Run(199.0f, 1.0f);
    EXPECT_FALSE(lost->IsCompleted);
    EXPECT_TRUE(SecondsUntilComplete(*lost, 2.0f).has_value());
    EXPECT_TRUE(Logged("Building not found. HintStep: TutorialActionWaitMapObject skipped"));
    EXPECT_EQ(lost->MapObjectView.Get(), nullptr);

    auto already = Make<TutorialActionWaitMapObject>();
    already->Initialize(static_cast<int>(BusinessSectorsTypes::Town), static_cast<int>(kKind), kBuildingId,
                        1);
    EXPECT_TRUE(already->PreActivateIsCompletedCheck()) << "an object that exists is found before activation";
    EXPECT_EQ(already->MapObjectView.Get(), &wanted);
}

// The search of a map-object wait ends with its deactivation: nothing of it runs in a later step.
TEST_F(WaitActionsTest, AMapObjectWaitsSearchEndsWithItsDeactivation) {
    auto wait = Make<TutorialActionWaitMapObject>();
    wait->Initialize(static_cast<int>(BusinessSectorsTypes::Town), static_cast<int>(kKind), kBuildingId, 0);
    wait->Activate();
    Run(1.0f);
    wait->Deactivate();
    Run(201.0f, 1.0f);
    EXPECT_FALSE(wait->IsCompleted);
    EXPECT_FALSE(Logged("Building not found"));
}

// The kinds that test a state at the start and hear one signal.
TEST_F(WaitActionsTest, TheStateWaitsCompleteOnTheirStateOrTheirSignal) {
    // A level wait is done for a player who already shows the level.
    Instance<IPlayerProfile>().CurrentLevel(2);
    auto level = Make<TutorialActionWaitForLevelUp>();
    level->MinExpectedLevel = 3;
    EXPECT_TRUE(level->PreActivateIsCompletedCheck()) << "stored level 2 shows as 3";
    level->MinExpectedLevel = 4;
    EXPECT_FALSE(level->PreActivateIsCompletedCheck());

    // A condition wait completes at the dispatch at which its dependency holds.
    signals::Signal<> react;
    bool holds = false;
    auto condition = Make<TutorialActionWaitForCondition>();
    condition->Init(static_cast<engine::GameObject*>(nullptr), false);
    condition->SignalToReact = &react;
    condition->SetDependencyWithAction([&holds] { return holds; });
    condition->Activate();
    react.Dispatch();
    EXPECT_FALSE(condition->IsCompleted);
    holds = true;
    react.Dispatch();
    EXPECT_TRUE(condition->IsCompleted);

    // Without a dependency it can never complete, which its activation says.
    auto blind = Make<TutorialActionWaitForCondition>();
    blind->Init(static_cast<engine::GameObject*>(nullptr), false);
    blind->SignalToReact = &react;
    blind->Activate();
    EXPECT_TRUE(
        Logged("SmallAction TutorialActionWaitForCondition has no condition to test: it never completes"));
    react.Dispatch();
    EXPECT_FALSE(blind->IsCompleted);

    // Without an ads service the video wait is done at once.
    auto video = Make<TutorialActionVideoWatched>();
    EXPECT_TRUE(video->PreActivateIsCompletedCheck());
    video->Init(static_cast<engine::GameObject*>(nullptr), false);
    video->Activate();
    EXPECT_TRUE(video->IsCompleted);
    EXPECT_TRUE(Logged("no ads service"));
}

// The lookups of a step: a building wanted at a cell is found only there, (0, 0) included; one
// wanted anywhere is found wherever it stands.
TEST_F(WaitActionsTest, AStepFindsABuildingAtTheCellItAsksForCellZeroIncluded) {
    AddBuilding(kBuildingId, 0, 2, Vector2F(3.0f, 4.0f));
    auto step = MakeStep();
    const struct {
        const char* name;
        int level;
        std::optional<Vector2F> position;
        bool found;
    } rows[] = {
        {"anywhere", 2, std::nullopt, true},
        {"at its cell", 2, Vector2F(3.0f, 4.0f), true},
        {"at cell (0, 0)", 2, Vector2F(0.0f, 0.0f), false},
        {"at another level", 1, std::nullopt, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(step->HasBuildingOnMap(BusinessSectorsTypes::Town, kBuildingId, row.level, row.position),
                  row.found)
            << row.name;
    }
    EXPECT_FALSE(step->HasBuildingOnMap(BusinessSectorsTypes::Farm, kBuildingId, 2))
        << "nothing in the sector";
}

// The view lookups fall back on the selected view when objects of the kind exist but none matches,
// and answer none when the sector has none.
TEST_F(WaitActionsTest, TheViewLookupsFallBackOnTheSelectedViewOnlyWhenTheKindExists) {
    auto step = MakeStep();
    EXPECT_EQ(step->FindMapObjectViewOnMapByType(BusinessSectorsTypes::Town, kKind), nullptr);
    EXPECT_FALSE(step->FindMapObjectsViewOnMapByType(BusinessSectorsTypes::Town, kKind).has_value());
    MapObjectView& first = AddBuilding(kBuildingId, 0, 1, Vector2F(1.0f, 1.0f));
    MapObjectView& second = AddBuilding(kBuildingId, 1, 2, Vector2F(5.0f, 6.0f));
    engine::GameObject& selectedObject = engine.CreateGameObject("Selected");
    selectedObject.SetActive(false);
    maps.selected = &selectedObject.AddComponent<MapObjectView>();
    const struct {
        const char* name;
        int level;
        int x;
        int y;
        MapObjectView* expected;
    } rows[] = {
        {"any level", -9999, -1, -1, &first},
        {"level 2 anywhere", 2, -1, -1, &second},
        {"level 2 at its cell", 2, 5, 6, &second},
        {"a cell no object has", 2, 9, 9, maps.selected},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            step->FindMapObjectViewOnMapByType(BusinessSectorsTypes::Town, kKind, row.level, row.x, row.y),
            row.expected)
            << row.name;
    }
    const auto none = step->FindMapObjectsViewOnMapByType(BusinessSectorsTypes::Town, kKind, 7);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, std::vector<MapObjectView*>{maps.selected});
    EXPECT_EQ(step->FindMapObjectViewInSector(BusinessSectorsTypes::Town, kKind, kBuildingId, 2), &second);
    EXPECT_EQ(step->FindMapObjectViewInSector(BusinessSectorsTypes::Town, kKind, kBuildingId + 1), nullptr);
}

}  // namespace wait_actions_tests
}  // namespace fd::test
