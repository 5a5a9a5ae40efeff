#include <memory>
#include <string>
#include <vector>

#include "city/merge/IDragAndDropService.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/MapObjectStubs.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/MergeActions.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace merge_actions_tests {

constexpr int kStatue = 21;
constexpr InputActionType kHoldInput = InputActionType::LongTap | InputActionType::Drag;

// A building as the merge lessons read it: its type id, map id, instance and character.
class Statue final : public StubMapBuilding {
public:
    using StubMapBuilding::CharacterId;
    using StubMapBuilding::InstanceIndex;
    using StubMapBuilding::MapID;
    using StubMapBuilding::ObjectTypeID;
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(kStatue); }
    Id_IMapObject MapID() const override { return Id_IMapObject(mapId); }
    int InstanceIndex() const override { return instance; }
    int CharacterId() const override { return character; }

    int mapId = 111;
    int instance = 0;
    int character = 0;
};

class MergeActionsTest : public GuideFixture {
public:
    void SetUp() override {
        GuideFixture::SetUp();
        completions = Instance<TutorialActionCompleteSignal>().AddListener(
            [this](TutorialAction* action) { completed.push_back(action); });
        closes = Instance<SignalOnCloseConstractInView>().AddListener([this] { ++closed; });
        source = &Building(sourceModel);
        target = &Building(targetModel);
        other = &Building(otherModel);
        targetModel->mapId = 112;
        otherModel->mapId = 113;
    }
    MapObjectView& Building(const std::shared_ptr<Statue>& model) {
        engine::GameObject& object = engine.CreateGameObject("Statue");
        MapObjectView& view = object.AddComponent<MapObjectView>();
        view.MapObjectModel(model);
        return view;
    }
    std::shared_ptr<MergeMapObjectsTutorialAction> MapMerge(bool locked = false) {
        auto action = Make<MergeMapObjectsTutorialAction>();
        action->Init(&source->GetGameObject(), true);
        action->MapObjectView = source;
        action->MapObjectViewToMerge = target;
        ActionData data;
        data.Locked = locked;
        action->Data = data;
        return action;
    }
    InputActionType Input(const TutorialAction& action) const {
        return action.InputState ? action.InputState->CurrentState : InputActionType::None;
    }
    template <typename T>
    T& Get() {
        return Instance<T>();
    }
    const TutorialLookAtPanelView* Shown() const { return canvas->ActivePanel(); }
    void StartTimer(TimerType type) {
        TimersData data;
        data.TimerType = type;
        Instance<ITimerService>().NewTimerStarted()->Dispatch(data, nullptr, 112);
    }
    template <typename Popup>
    Popup& OpenPopup() {
        return Child(*canvasObject, "Popup").AddComponent<Popup>();
    }
    bool Done(const TutorialAction& action) const {
        for (const TutorialAction* done : completed) {
            if (done == &action) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<Statue> sourceModel = std::make_shared<Statue>();
    std::shared_ptr<Statue> targetModel = std::make_shared<Statue>();
    std::shared_ptr<Statue> otherModel = std::make_shared<Statue>();
    MapObjectView* source = nullptr;
    MapObjectView* target = nullptr;
    MapObjectView* other = nullptr;
    std::vector<TutorialAction*> completed;
    int closed = 0;
    signals::ScopedConnection completions;
    signals::ScopedConnection closes;
};

// The hold stage: a source with an instance index above 0 starts with long tap and drag allowed
// and the hand dragging to the target; a long tap on another building changes nothing, one on the
// source switches to the drag alone. A source with index 0 starts in the drag stage.
TEST_F(MergeActionsTest, TheMapMergeStartsInTheHoldStageForALaterInstanceAndALongTapOnTheSourceDrags) {
    sourceModel->instance = 2;
    auto action = MapMerge();
    action->Activate();
    EXPECT_EQ(action->CurrentStage(), MergeMapObjectsTutorialAction::Stage::Hold);
    EXPECT_EQ(Input(*action), kHoldInput) << "input 6";
    ASSERT_NE(Shown(), nullptr) << "the source is highlighted";
    EXPECT_EQ(Shown()->Target(), &source->GetGameObject());
    EXPECT_EQ(Shown()->Veil().PointerMode, PointerMode::Drag);
    EXPECT_EQ(Shown()->Veil().PointerType, TutorialPointerType::Hand);
    EXPECT_EQ(Shown()->Veil().DragTargetObject.Get(), &target->GetGameObject());
    EXPECT_EQ(tutorial.exceptView, target) << "only the target may take the merge";

    Instance<SignalOnLongTapMapObjectView>().Dispatch(600, engine::Vector3{}, other);
    EXPECT_EQ(action->CurrentStage(), MergeMapObjectsTutorialAction::Stage::Hold) << "another building";
    EXPECT_EQ(Input(*action), kHoldInput);

    Instance<SignalOnLongTapMapObjectView>().Dispatch(600, engine::Vector3{}, source);
    EXPECT_EQ(action->CurrentStage(), MergeMapObjectsTutorialAction::Stage::Drag);
    EXPECT_EQ(Input(*action), InputActionType::Drag) << "input 4";
    EXPECT_TRUE(Instance<IBuildConfirmPanelModel>().IsInBuildingTutorial());
    EXPECT_TRUE(Instance<IBuildConfirmPanelModel>().DisableView());
    EXPECT_FALSE(tutorial.merge) << "merging is allowed for the drag";
    EXPECT_FALSE(action->IsCompleted);
    action->Deactivate();
    EXPECT_EQ(tutorial.exceptView, nullptr);
    EXPECT_FALSE(Instance<IBuildConfirmPanelModel>().IsInBuildingTutorial());

    sourceModel->instance = 0;
    auto first = MapMerge();
    first->Activate();
    EXPECT_EQ(first->CurrentStage(), MergeMapObjectsTutorialAction::Stage::Drag);
    EXPECT_EQ(Input(*first), InputActionType::Drag);
    first->Deactivate();
}

// A drop where the building may not stand closes the confirm panel and returns to the hold stage
// with the source's hand shown anew.
TEST_F(MergeActionsTest, AWrongDropOfTheMapMergeReturnsToTheHoldStageWithTheHandShown) {
    sourceModel->instance = 1;
    auto action = MapMerge();
    action->Activate();
    Instance<SignalOnLongTapMapObjectView>().Dispatch(600, engine::Vector3{}, source);
    ASSERT_EQ(action->CurrentStage(), MergeMapObjectsTutorialAction::Stage::Drag);
    canvas->Hide();
    Instance<SignalOnRestartToOriginalPosition>().Dispatch();
    EXPECT_EQ(closed, 1) << "the confirm panel closes";
    EXPECT_EQ(action->CurrentStage(), MergeMapObjectsTutorialAction::Stage::Hold);
    EXPECT_EQ(Input(*action), kHoldInput);
    ASSERT_NE(Shown(), nullptr) << "the hand is shown again";
    EXPECT_EQ(Shown()->Target(), &source->GetGameObject());
    EXPECT_FALSE(action->IsCompleted);
    action->Deactivate();
}

// What completes the map merge, and what only hides its highlight.
TEST_F(MergeActionsTest, TheMapMergeCompletesOnItsProofsAndALockedLessonAtTheMergeTimersStart) {
    const struct {
        const char* name;
        bool locked;
        std::function<void(MergeActionsTest&)> happen;
        bool completes;
        bool highlightStays;
    } rows[] = {
        {"merge timer, locked", true, [](MergeActionsTest& t) { t.StartTimer(TimerType::MergeTimer); }, true,
         false},
        {"merge timer, not locked", false, [](MergeActionsTest& t) { t.StartTimer(TimerType::MergeTimer); },
         false, false},
        {"another timer, locked", true, [](MergeActionsTest& t) { t.StartTimer(TimerType::UpgradeTimer); },
         false, true},
        {"merge completed", false,
         [](MergeActionsTest& t) { t.Get<SignalMergeCompleted>().Dispatch(nullptr); }, true, false},
        {"resources shortage", false,
         [](MergeActionsTest& t) {
             t.Get<PopupOpenedSignal>().Dispatch(&t.OpenPopup<NotEnoughResourcesPopupView>());
         },
         true, false},
        {"money shortage", false,
         [](MergeActionsTest& t) {
             t.Get<PopupOpenedSignal>().Dispatch(&t.OpenPopup<NotEnoughMoneyPopupView>());
         },
         true, false},
        {"the source's character", false,
         [](MergeActionsTest& t) { t.Get<SignalSwitchVisibleCharacter>().Dispatch(7); }, true, false},
        {"another character", false,
         [](MergeActionsTest& t) { t.Get<SignalSwitchVisibleCharacter>().Dispatch(8); }, false, true},
    };
    sourceModel->character = 7;
    for (const auto& row : rows) {
        completed.clear();
        auto action = MapMerge(row.locked);
        action->Activate();
        ASSERT_NE(Shown(), nullptr) << row.name;
        row.happen(*this);
        EXPECT_EQ(Done(*action), row.completes) << row.name;
        if (!row.completes) {
            EXPECT_EQ(Shown() != nullptr, row.highlightStays) << row.name;
            // An unlocked lesson whose timer started still completes with the merge.
            Instance<SignalMergeCompleted>().Dispatch(nullptr);
            EXPECT_TRUE(Done(*action)) << row.name << ": the merge completes it";
        }
        action->Deactivate();
    }
    EXPECT_FALSE(Logged("can't complete it twice"));
}

// A source whose id the server has not given (negative, or its type id) shows nothing and takes no
// touch until the id is normal; then its stage begins. A deactivation ends the wait.
TEST_F(MergeActionsTest, TheMapMergeWaitsForANormalMapIdBeforeShowingAnything) {
    for (const int pending : {-5, kStatue}) {
        sourceModel->mapId = pending;
        auto action = MapMerge();
        action->Activate();
        EXPECT_TRUE(action->IsWaitingForNormalId()) << pending;
        EXPECT_EQ(Shown(), nullptr) << pending;
        EXPECT_EQ(Input(*action), InputActionType::None) << pending;
        Run(0.3f);
        EXPECT_EQ(Shown(), nullptr) << pending;
        sourceModel->mapId = 111;
        Run(0.2f);
        EXPECT_FALSE(action->IsWaitingForNormalId()) << pending;
        EXPECT_EQ(action->CurrentStage(), MergeMapObjectsTutorialAction::Stage::Drag) << pending;
        ASSERT_NE(Shown(), nullptr) << pending;
        EXPECT_EQ(Shown()->Target(), &source->GetGameObject());
        action->Deactivate();
    }
    EXPECT_EQ(Count("OnMergeCompleted Map Id < 0. Listening for a normal id..."), 2);
    EXPECT_EQ(Count("OnMergeCompleted Normal id obtained!"), 2);

    sourceModel->mapId = -1;
    auto left = MapMerge();
    left->Activate();
    left->Deactivate();
    sourceModel->mapId = 111;
    Run(0.3f);
    EXPECT_EQ(left->CurrentStage(), MergeMapObjectsTutorialAction::Stage::None) << "a late id does nothing";
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Count("OnMergeCompleted Normal id obtained!"), 2);
}

// The drag-and-drop lesson completes on any deposit or requirement drop and clears the general
// tutorial's target; a drop elsewhere flies the camera back only while its swipe is free.
TEST_F(MergeActionsTest, TheDragAndDropCompletesOnAnyDepositAndClearsTheTargetView) {
    const struct {
        const char* name;
        std::function<void(MergeActionsTest&)> drop;
    } rows[] = {
        {"deposit", [](MergeActionsTest& t) { t.Get<SignalOnDepositAdded>().Dispatch(nullptr); }},
        {"requirement", [](MergeActionsTest& t) { t.Get<SignalDragRuinRequirement>().Dispatch(3, 1); }},
    };
    for (const auto& row : rows) {
        completed.clear();
        auto action = Make<DragAndDropMapObjectViewTutorialAction>();
        action->Init(&source->GetGameObject(), true);
        action->MapObjectView = source;
        action->TargetObjectView = target;
        action->Activate();
        EXPECT_EQ(tutorial.targetView, target) << row.name;
        EXPECT_TRUE(Instance<IDragAndDropService>().IsTutorialActive()) << row.name;
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(Shown()->Veil().DragTargetObject.Get(), &target->GetGameObject()) << row.name;
        row.drop(*this);
        EXPECT_TRUE(Done(*action)) << row.name;
        EXPECT_EQ(tutorial.targetView, nullptr) << row.name;
        action->Deactivate();
        EXPECT_FALSE(Instance<IDragAndDropService>().IsTutorialActive()) << row.name;
    }

    sourceModel->mapId = -1;
    auto pending = Make<DragAndDropMapObjectViewTutorialAction>();
    pending->Init(&source->GetGameObject(), true);
    pending->MapObjectView = source;
    pending->TargetObjectView = target;
    pending->Activate();
    EXPECT_EQ(tutorial.targetView, nullptr) << "nothing set while the id is missing";
    EXPECT_EQ(Shown(), nullptr);
    sourceModel->mapId = 111;
    Run(0.2f);
    EXPECT_EQ(tutorial.targetView, target);
    EXPECT_TRUE(Logged("OnDeposit Normal id obtained!"));
    pending->Deactivate();
    EXPECT_EQ(tutorial.targetView, nullptr);
}

// A view that counts its taps (a tap opens its mini shop).
class TappedStatue final : public engine::CloneableComponent<TappedStatue, MapObjectView> {
public:
    void OnMapObjectViewTap() override { ++taps; }
    int taps = 0;
};

// The mini shop lesson after a wrong drop: the bought building is taken off the map, the target
// tapped (its shop opens again) and the card lit again; once the merge timer has started the card
// stays dark.
TEST_F(MergeActionsTest, AWrongDropOfTheMiniShopMergeReopensTheShopAndLightsTheCardUntilTheMergeTimer) {
    engine::GameObject& object = engine.CreateGameObject("Target");
    TappedStatue& shopOwner = object.AddComponent<TappedStatue>();
    shopOwner.MapObjectModel(targetModel);
    engine::GameObject& card = Child(*canvasObject, "Card");
    for (const bool timerStarted : {false, true}) {
        auto action = Make<MergeFromMinishopTutorialAction>();
        action->Init(&card, true);
        action->MapObjectView = &shopOwner;
        action->Activate();
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(Shown()->Target(), &card);
        EXPECT_EQ(Shown()->Veil().DragTargetObject.Get(), &object);
        if (timerStarted) {
            StartTimer(TimerType::MergeTimer);
            EXPECT_EQ(Shown(), nullptr) << "hidden at the merge timer's start";
        }
        const int cancels = construction.cancels;
        const int taps = shopOwner.taps;
        Instance<SignalOnRestartToOriginalPosition>().Dispatch();
        EXPECT_EQ(construction.cancels, cancels + 1) << "the bought building is taken off";
        EXPECT_EQ(shopOwner.taps, taps + 1) << "the target is tapped, its shop opens";
        EXPECT_EQ(Shown() != nullptr, !timerStarted)
            << (timerStarted ? "after the merge timer" : "lit again");
        EXPECT_FALSE(action->IsCompleted);
        Instance<SignalMergeCompleted>().Dispatch(nullptr);
        EXPECT_TRUE(action->IsCompleted);
        action->Deactivate();
    }
}

}  // namespace merge_actions_tests
}  // namespace fd::test
