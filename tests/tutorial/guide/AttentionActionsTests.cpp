/*
 * Exercises the guide actions that point at a building's attention, wait on a panel or walk
 * through upgrade slots. The fixture sets up a building with a marker and an attention bubble with
 * a button; the tests then change the marker or the slot statuses, let time pass with Run or
 * dispatch signals by hand. Results are read from the action itself, such as its chosen button or
 * current slot, and from the list that a listener on TutorialActionCompleteSignal fills. An action
 * gets its Init call and its fields before Activate.
 */
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/panels/UpgradeProductItems.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/AttentionActions.h"
#include "tutorial/guide/actions/DialogActions.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace attention_actions_tests {

// The attention of a building: its marker object, shown once the test says so.
class Marker final : public IBuildingAttentionComponent {
public:
    void UpdateAttentionView() override {}
    // Of these overrides only this one matters to the tests: it returns whatever the test last put
    // in shown, and null means that no attention is visible yet.
    engine::GameObject* AttentionView() const override { return shown; }
    void SetViewVisible(bool /*visible*/) override {}
    void ShowAttentionView(const AttentionData& /*attention*/) override {}
    void FreeView(bool /*force*/) override {}
    bool IsGeneratorForcedHidden() const override { return false; }

    // Not owned. It may change while an action is active, which is how a test makes the attention
    // appear late.
    engine::GameObject* shown = nullptr;
};

// A building view whose attention is the marker.
class MarkedView final : public engine::CloneableComponent<MarkedView, MapObjectView> {
public:
    IBuildingAttentionComponent* AttentionComponent() const override { return marker; }
    Marker* marker = nullptr;
};

// A slot of the upgrade-with-products panel.
class Slot final : public engine::CloneableComponent<Slot>, public IUpgradeProductItem {
public:
    UpgradeItemStatus CurrentStatus() const override { return status; }
    // The frame is the parent of the card, so a slot has to be created under a frame object for
    // the highlight to have a target.
    engine::GameObject* SlotFrame() const override { return GetGameObject().Parent(); }
    // Tests write it directly; the action sees the change when it next reads CurrentStatus.
    UpgradeItemStatus status = UpgradeItemStatus::Empty;
};

// The keys the two panels open under, as the game's panels open under their interfaces.
class ITargetPanel {};
// Empty classes are enough, since only their type information is used, as the panel key and as the
// name for registration.
class IOtherPanel {};
class TargetPanel final : public engine::CloneableComponent<TargetPanel, UIPanelView> {
public:
    // The key is the interface, while the actions below name the class TargetPanel as their
    // target. A check that compared only the key with the target type would miss the open panel.
    std::optional<std::type_index> PanelKey() const override { return typeid(ITargetPanel); }
};
class OtherPanel final : public engine::CloneableComponent<OtherPanel, UIPanelView> {
public:
    std::optional<std::type_index> PanelKey() const override { return typeid(IOtherPanel); }
};

class AttentionActionsTest : public GuideFixture {
public:
    void SetUp() override {
        GuideFixture::SetUp();
        // The listener captures this and writes to completed. The connection is declared after
        // that vector, so it is destroyed first.
        m_completions = Instance<TutorialActionCompleteSignal>().AddListener(
            [this](TutorialAction* action) { completed.push_back(action); });
        engine::GameObject& object = engine.CreateGameObject("Building");
        object.SetActive(false);
        building = &object.AddComponent<MarkedView>();
        context.GetInjectionBinder().InjectInto(*building);
        building->marker = &marker;
        engine::GameObject& bubble = Child(*canvasObject, "Attention");
        attention = &bubble.AddComponent<BuildingStatesAttentionView>();
        context.GetInjectionBinder().InjectInto(*attention);
        // Sits on the same object as the attention view and is the last choice of the Auto kind.
        bubbleButton = &bubble.AddComponent<ui::Button>();
    }
    // Returns the action set up but not activated, so a test can ask PreActivateIsCompletedCheck
    // first and call Activate when it is ready.
    std::shared_ptr<TutorialActionBuildingAttention> Attention(AttentionsType type) {
        auto action = Make<TutorialActionBuildingAttention>();
        action->Init(&building->GetGameObject(), true);
        action->TargetBuilding = building;
        action->AttentionsType = type;
        action->OnlyButton = true;
        action->TargetPanelType = std::type_index(typeid(TargetPanel));
        return action;
    }

    // The building holds a pointer to this marker, so setting marker.shown in a test changes what
    // every action on that building finds.
    Marker marker;
    MarkedView* building = nullptr;
    BuildingStatesAttentionView* attention = nullptr;
    ui::Button* bubbleButton = nullptr;
    // Holds one entry for each completion signal, repeats included, so its size tells how often
    // completion was reported.
    std::vector<TutorialAction*> completed;

private:
    signals::ScopedConnection m_completions;
};

// Auto takes the take button, else the clear button, else the bubble's own button: the first
// that is shown and may be pressed. The choice waits for the attention to show.
TEST_F(AttentionActionsTest, AutoPicksTakeThenClearThenTheAttentionButton) {
    ConstructionTimeBar& bar = attention->TimeBar();
    // In the first row both buttons may be pressed, so only the order of preference decides. Each
    // later row rules out one more button.
    const struct {
        const char* name;
        bool takePressable;
        bool clearPressable;
        ui::Button* expected;
    } rows[] = {
        {"take", true, true, bar.ButtonTake()},
        {"clear when take may not be pressed", false, true, bar.ButtonClear()},
        {"the bubble's button when neither may", false, false, bubbleButton},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bar.ButtonTake()->SetInteractable(row.takePressable);
        bar.ButtonClear()->SetInteractable(row.clearPressable);
        // The row before left the bubble shown; without this the check that nothing is chosen yet
        // would fail from the second row on.
        marker.shown = nullptr;
        auto action = Attention(AttentionsType::Auto);
        ASSERT_FALSE(action->PreActivateIsCompletedCheck());
        action->Activate();
        Run(0.3f);
        EXPECT_EQ(action->AttentionButton(), nullptr) << "no attention shown yet";
        marker.shown = &attention->GetGameObject();
        // The action is already active when the marker appears, so it has to notice the change by
        // itself, and 0.1 seconds must be enough for that.
        Run(0.1f);
        EXPECT_EQ(action->AttentionButton(), row.expected);
        // Ends this action before the next row changes the same two buttons and the marker.
        action->Deactivate();
    }
}

// Two presses of the chosen button, then the target panel: one completion.
TEST_F(AttentionActionsTest, AnAttentionCompletesOnceWhateverFollowsThePress) {
    marker.shown = &attention->GetGameObject();
    auto action = Attention(AttentionsType::AttentionDefault);
    action->Activate();
    Run(0.1f);
    ASSERT_EQ(action->AttentionButton(), bubbleButton);
    bubbleButton->OnClick().Dispatch();
    bubbleButton->OnClick().Dispatch();
    engine::GameObject& panelObject = engine.CreateGameObject("Panel");
    // The signal is dispatched by hand, without opening the panel through the manager. It is the
    // third event that could complete the action, after the two presses.
    Instance<SignalOnShownPanel>().Dispatch(&panelObject.AddComponent<TargetPanel>());
    EXPECT_EQ(completed.size(), 1u);
    // The repeats must also pass quietly: a second attempt to complete that was merely refused
    // with this message would fail here.
    EXPECT_FALSE(Logged("already complete"));
}

// An attention, requirement or show-panel action whose target panel is open already is skipped,
// whatever key the panel was opened under, and a wait for that panel to close is not; another panel
// open is not the target panel.
TEST_F(AttentionActionsTest, AnOpenTargetPanelSkipsTheAction) {
    // The component argument serves only to pass a type: decltype picks the class to add to the
    // new root. The name comes from the interface key, because the rows open and close the panels
    // by interface.
    const auto panelUnder = [this](const std::type_info& key, auto component) {
        registry.Register(ioc::ShortTypeName(key), [component](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>();
            root.AddComponent<decltype(component)>();
        });
    };
    panelUnder(typeid(ITargetPanel), TargetPanel{});
    panelUnder(typeid(IOtherPanel), OtherPanel{});
    // A null in open means the row opens nothing. The last row shows that some open panel is not
    // enough; it has to be the target.
    const struct {
        const char* name;
        const std::type_info* open;
        bool skipped;
    } rows[] = {
        {"nothing open", nullptr, false},
        {"the target panel open", &typeid(ITargetPanel), true},
        {"another panel open", &typeid(IOtherPanel), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.open != nullptr) {
            ASSERT_NE(manager->GetView(*row.open), nullptr);
        }
        // None of the four actions is activated, so each answer depends on which panel is open and
        // not on anything an earlier action did.
        auto press = Attention(AttentionsType::AttentionDefault);
        EXPECT_EQ(press->PreActivateIsCompletedCheck(), row.skipped) << "the attention kind";
        auto requirement = Make<TutorialActionRequirementAttention>();
        requirement->Init(&building->GetGameObject(), true);
        requirement->TargetBuilding = building;
        requirement->TargetPanelType = std::type_index(typeid(TargetPanel));
        EXPECT_EQ(requirement->PreActivateIsCompletedCheck(), row.skipped) << "the requirement kind";
        auto show = Make<TutorialActionShowPanel>();
        show->Init(static_cast<engine::GameObject*>(nullptr), false);
        show->TargetPanelType = std::type_index(typeid(TargetPanel));
        EXPECT_EQ(show->PreActivateIsCompletedCheck(), row.skipped) << "the show-panel kind";
        auto close = Make<TutorialActionWaitForPanelClose>();
        close->Init(static_cast<engine::GameObject*>(nullptr), false);
        close->TargetPanelType = std::type_index(typeid(TargetPanel));
        // The answer is reversed: with the target panel open there is something to wait for, so
        // the check gives false. With nothing or only the other panel open it gives true, as the
        // wait is already over.
        EXPECT_EQ(close->PreActivateIsCompletedCheck(), !row.skipped) << "the panel-close kind";
        if (row.open != nullptr) {
            // Without this the target panel would stay open into the last row, and the actions
            // would be skipped there although the row expects false.
            manager->CloseView(*row.open);
        }
    }
}

// The requirement kind's poll ends with its deactivation: a marker shown later arms nothing.
TEST_F(AttentionActionsTest, ARequirementActionLeftEarlyArmsNoButton) {
    auto action = Make<TutorialActionRequirementAttention>();
    action->Init(&building->GetGameObject(), true);
    action->TargetBuilding = building;
    action->Activate();
    // The marker still shows nothing, so the action is left while it is waiting for the attention
    // and has no button yet.
    Run(0.3f);
    action->Deactivate();
    marker.shown = &attention->GetGameObject();
    // Longer than the wait before the deactivation, so a poll that was still running would have
    // time to find the marker.
    Run(1.0f);
    // Checked from both sides: the action counts no armed button, and the button itself has no
    // listener left on it.
    EXPECT_EQ(action->ArmedButtons(), 0u);
    EXPECT_EQ(bubbleButton->OnClick().ListenerCount(), 0u);
    EXPECT_TRUE(completed.empty());
}

// The fill walk points at the first slot still waiting, reading the statuses again after every
// push, and completes when none waits.
TEST_F(AttentionActionsTest, TheFillWalkPointsAtTheSecondSlotThenTheFourth) {
    engine::GameObject& panel = Child(*canvasObject, "UpgradePanel");
    // Slots 1 and 3 count as waiting, whether their products are enough or not; Loaded and Empty
    // are passed over. The walk therefore goes from slot 1 to slot 3, skips slot 2, and then ends.
    const UpgradeItemStatus statuses[] = {UpgradeItemStatus::Loaded, UpgradeItemStatus::ProductsEnought,
                                          UpgradeItemStatus::Empty, UpgradeItemStatus::ProductsNotEnought};
    std::vector<Slot*> slots;
    auto action = Make<TutorialActionFillUpgradeProduct>();
    action->Init(static_cast<engine::GameObject*>(nullptr), true);
    for (const UpgradeItemStatus status : statuses) {
        engine::GameObject& frame = Child(panel, "Frame");
        Slot& slot = Child(frame, "Card").AddComponent<Slot>();
        slot.status = status;
        slots.push_back(&slot);
        // The list is filled before Activate, because the first slot is chosen there: the checks
        // right after it run no frame in between.
        action->UpgradeItems.emplace_back(&slot.GetGameObject());
    }
    action->Activate();
    EXPECT_EQ(action->Current(), &slots[1]->GetGameObject());
    // The action's current object is the card, but the highlight points at the frame around it.
    EXPECT_EQ(canvas->ActivePanel()->Target(), slots[1]->GetGameObject().Parent()) << "the slot's frame";
    // The status must change before the signal, since the action reads the statuses again during
    // the push. The other way round it would still find slot 1 waiting and stay there.
    slots[1]->status = UpgradeItemStatus::Loaded;
    Instance<SignalOnUpgradeProductPushed>().Dispatch(slots[1]);
    EXPECT_EQ(action->Current(), &slots[3]->GetGameObject());
    slots[3]->status = UpgradeItemStatus::Loaded;
    Instance<SignalOnUpgradeProductPushed>().Dispatch(slots[3]);
    EXPECT_TRUE(action->IsCompleted);
}

// An action made for one slot has no list: the card under its highlight completes it with its own
// push, another card's push does not; without a card it is done at once, logged.
TEST_F(AttentionActionsTest, APerSlotFillCompletesOnItsOwnCardsPush) {
    engine::GameObject& frame = Child(*canvasObject, "Frame");
    Slot& own = Child(frame, "Card").AddComponent<Slot>();
    own.status = UpgradeItemStatus::ProductsEnought;
    Slot& other = Child(*canvasObject, "OtherCard").AddComponent<Slot>();
    auto action = Make<TutorialActionFillUpgradeProduct>();
    // UpgradeItems stays empty and the frame itself is given to Init, so the action has to find
    // the card beneath it.
    action->Init(&frame, true);
    action->Activate();
    EXPECT_FALSE(action->IsCompleted);
    Instance<SignalOnUpgradeProductPushed>().Dispatch(&other);
    EXPECT_FALSE(action->IsCompleted);
    // The card's status is still ProductsEnought here, so it is the push of the right card that
    // completes the action, not a new reading of the status.
    Instance<SignalOnUpgradeProductPushed>().Dispatch(&own);
    EXPECT_TRUE(action->IsCompleted);
    action->Deactivate();

    auto empty = Make<TutorialActionFillUpgradeProduct>();
    // This frame has no child, so no push could ever end the action. Completing within Activate
    // keeps it from waiting forever, and the log line tells why.
    empty->Init(&Child(*canvasObject, "EmptyFrame"), true);
    empty->Activate();
    EXPECT_TRUE(empty->IsCompleted);
    EXPECT_TRUE(Logged("has no card to fill"));
}

}  // namespace attention_actions_tests
}  // namespace fd::test
