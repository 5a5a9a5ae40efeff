/*
 * Checks the texts of the upgrade panels, what the panel mediator does around showing and hiding,
 * and the naming and long press of the benefit control. The mediator test runs in a UI scene where
 * a bare panel is registered under an interface type of the test's own, and it opens and closes
 * that panel by dispatching window signals. The effects are collected in one ordered event list
 * and in a recording camera. The other tests call a view, a static function or a control directly.
 */
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "contracts/camera/InputLayerSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "core/input/LongPressTriggerBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/RectTransform.h"
#include "support/GameCameraStub.h"
#include "support/MapObjectStubs.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/UIPanelView.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "ui/panels/UpgradePanelView.h"
#include "ui/panels/upgrade/UpgradeLongTapControl.h"
#include "ui/panels/upgrade/UpgradePanelMediator.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelMediator.h"

#include <gtest/gtest.h>

namespace fd::upgrade_panels_tests {

// The delivered share as the upgrade-with-products panel's bar text shows it, halves to even.
TEST(UpgradeWithProductsPanelViewTest, TheShareReadsAsARoundedPercentage) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateGameObject("Panel");
    BuildUpgradeWithProductsPanel(root);
    auto* view = root.GetComponent<UpgradeWithProductsPanelView>();
    ASSERT_NE(view, nullptr);
    struct Row {
        int delivered;
        int entries;
        const char* text;
    };
    // Eighths are exact in binary, so these are true halves: 12.5 goes to 12, 37.5 to 38 and 62.5
    // to 62. Rounding halves up would show 13% and 63% instead.
    const Row rows[] = {{0, 8, "0%"}, {1, 8, "12%"}, {3, 8, "38%"}, {5, 8, "62%"}, {2, 2, "100%"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.delivered) + " of " + std::to_string(row.entries));
        view->SetProgressBarValue(static_cast<float>(row.delivered) / static_cast<float>(row.entries));
        EXPECT_EQ(view->ProgressText(), row.text);
    }
    EXPECT_EQ(view->UpgradeItems().size(), 4u) << "the template's slots";
}

// A dwelling's reward line is the population gained over the level below, once.
TEST(UpgradeWithProductsPanelMediatorTest, TheDwellingLineShowsThePopulationGained) {
    struct Row {
        int population;
        std::optional<int> lower;
        const char* text;
    };
    // The text is the difference with a plus sign, 10 - 4 giving +6. Without a level below nothing
    // is subtracted, so the whole population of 10 is shown.
    const Row rows[] = {{10, 4, "+6"}, {10, 6, "+4"}, {10, std::nullopt, "+10"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(UpgradeWithProductsPanelMediator::DwellingRewardText(row.population, row.lower), row.text);
    }
}

// The upgrade panel of a building, over a view and a key of the test's own (the game binds its own
// mediator to IUpgradePanelView).
class IUpgradeTestPanelView {
public:
    // Has no members of its own because only its type matters: it is the key in PanelKey(), in the
    // show and hide signals and, as a short name, in the registry.
    virtual ~IUpgradeTestPanelView() = default;
};
class UpgradeTestPanelView final : public engine::CloneableComponent<UpgradeTestPanelView, UIPanelView> {
public:
    // Has to be spelled out, since declaring the copy constructor below takes away the implicit
    // default one.
    UpgradeTestPanelView() = default;
    UpgradeTestPanelView(const UpgradeTestPanelView& other) : CloneableComponent(other) {}
    // Must be the same type that the window signals carry, as that type is how the test addresses
    // this panel.
    std::optional<std::type_index> PanelKey() const override { return typeid(IUpgradeTestPanelView); }
};
// The using declaration makes CurrentModel callable from the test, which compares it with the
// building it sent.
class UpgradeTestPanelMediator final
    : public UpgradePanelMediator<UpgradeTestPanelView, IUpgradeTestPanelView> {
public:
    using UpgradePanelMediator::CurrentModel;
};

// Records the objects the camera is sent to, and expects the calls to leave the zoom unset and ask
// for active zoom. The using declaration keeps the base class's functions of this name visible,
// which the override would otherwise hide.
class FocusCamera final : public testing::GameCameraStub {
public:
    using testing::GameCameraStub::FocusOnMapObject;
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>& object, std::optional<float> zoom,
                                    bool activeZoom) override {
        focused.push_back(object);
        EXPECT_FALSE(zoom.has_value());
        EXPECT_TRUE(activeZoom);
        return {};
    }
    std::vector<std::shared_ptr<IMapObject>> focused;
};

class UpgradePanelMediatorTest : public testing::UiSceneFixture {
protected:
    // The camera, the panel and the mediator are all bound or registered before the manager and
    // the mediator container are created, so that both find the bindings when they start.
    void SetUp() override {
        UiSceneFixture::SetUp();
        // The camera is a member of the fixture, so the binder gets a pointer that must not delete
        // it.
        context.GetInjectionBinder().Bind<IGameCamera>().ToValue(testing::Unowned(camera));
        // The panel is as small as it can be, a rect transform and the view, because the test
        // watches the signals and the camera and not the panel's content.
        registry.Register(ioc::ShortTypeName(typeid(IUpgradeTestPanelView)), [](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>();
            root.AddComponent<UpgradeTestPanelView>();
        });
        // This binding is what puts the mediator on the object: the test adds only a
        // UIMediatorContainer below and then fetches the mediator from the same object.
        context.GetMediationBinder().Bind<UIMediatorContainer>().To<UpgradeTestPanelMediator>();
        MakeManager();
        engine::GameObject& container = engine.CreateGameObject("Mediators");
        container.AddComponent<UIMediatorContainer>();
        mediator = container.GetComponent<UpgradeTestPanelMediator>();
        ASSERT_NE(mediator, nullptr);
        // These two lookups are not asserted here, since one of them is expected to be null; the
        // test checks both.
        gameMediator = container.GetComponent<UpgradePanelMediator<UpgradePanelView>>();
        genericMediator =
            container
                .GetComponent<BuildingPanelMediator<IMapBuilding, UpgradePanelView, IUpgradePanelView>>();
        // The three listeners write to one list, so the order across different signals is checked
        // as well as their values.
        connections += Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
            [this](bool visible) { events.push_back(std::string("bottom ") + (visible ? "on" : "off")); });
        connections += Instance<OnHudButtonsIsClickableSignal>().AddListener([this](bool clickable) {
            events.push_back(std::string("buttons ") + (clickable ? "on" : "off"));
        });
        connections +=
            Instance<SignalOnMapMovedUnderTouch>().AddListener([this] { events.push_back("touch moved"); });
    }

    FocusCamera camera;
    UpgradeTestPanelMediator* mediator = nullptr;
    UpgradePanelMediator<UpgradePanelView>* gameMediator = nullptr;
    BuildingPanelMediator<IMapBuilding, UpgradePanelView, IUpgradePanelView>* genericMediator = nullptr;
    // Declared before the connections, so it is destroyed after them; the listeners write into it.
    std::vector<std::string> events;
    signals::ConnectionGroup connections;
};

TEST_F(UpgradePanelMediatorTest, TheHudHidesWhileOpenAndTheCameraFliesToTheBuilding) {
    EXPECT_NE(gameMediator, nullptr) << "the game's upgrade panel has its own mediator";
    EXPECT_EQ(genericMediator, nullptr) << "and no generic building panel mediator beside it";
    // Held as a pointer to the interface on purpose. std::any keeps the exact type it is given,
    // and a shared_ptr to the stub would be a different type from a shared_ptr to IMapBuilding.
    const std::shared_ptr<IMapBuilding> building = std::make_shared<test::StubMapBuilding>();
    Instance<ShowWindowSignal>().Dispatch(typeid(IUpgradeTestPanelView), std::any(building));
    EXPECT_EQ(mediator->CurrentModel(), building);
    // The HUD parts go off before the map moves, and the two touch moves match the two camera
    // flights counted next.
    EXPECT_EQ(events, (std::vector<std::string>{"bottom off", "buttons off", "touch moved", "touch moved"}));
    EXPECT_EQ(camera.focused.size(), 2u) << "once when shown and once after the show";
    // Cleared so that the wait below ends on an event caused by hiding, not on one left from
    // showing.
    events.clear();
    Instance<HideWindowSignal>().Dispatch(typeid(IUpgradeTestPanelView));
    // Hiding may take some frames. The wait ends at the first event, so both HUD parts have to be
    // back by the end of that same tick.
    ASSERT_TRUE(TickUntil([this] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"bottom on", "buttons on"}));
}

// The benefit icon of the upgrade panels: its name by type and its long press.
class UpgradeLongTapControlTest : public ::testing::Test {
protected:
    // Builds the control on an inactive object. The trigger is added before the control, and the
    // type is set before InitControl, which derives ControlName from it.
    UpgradeLongTapControl& Make(UpgradeControlType type, bool withTrigger) {
        engine::GameObject& object = engine.CreateGameObject("Control");
        object.SetActive(false);
        if (withTrigger) {
            object.AddComponent<LongPressEventTrigger>();
        }
        auto& control = object.AddComponent<UpgradeLongTapControl>();
        control._upgradeControlType = type;
        control.InitControl();
        object.SetActive(true);
        return control;
    }

    engine::Engine engine;
};

TEST_F(UpgradeLongTapControlTest, EveryTypeIsNamedByItsKey) {
    struct Row {
        UpgradeControlType type;
        const char* key;
    };
    const Row rows[] = {
        {UpgradeControlType::Slot, "UPGRADEPANEL_TOOLTIP_SLOT"},
        {UpgradeControlType::Speed, "UPGRADEPANEL_TOOLTIP_SPEED"},
        {UpgradeControlType::Crystal, "UPGRADEPANEL_TOOLTIP_CRYSTAL"},
        {UpgradeControlType::Experience, "UPGRADEPANEL_TOOLTIP_EXP"},
        {UpgradeControlType::IncreaseCityHallMoneyPool, "UPGRADEPANEL_TOOLTIP_INCREASE_MONEY_POOL"},
        {UpgradeControlType::DwellingHousesMaxCount, "UPGRADEPANEL_TOOLTIP_INCREASE_DWELLING_HOUSES"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(Make(row.type, false).ControlName, row.key) << "without a translation the key itself";
    }
    // The value 9 has no key in the table above. Running InitControl again on such a type leaves
    // ControlName untouched instead of emptying it.
    UpgradeLongTapControl& unknown = Make(static_cast<UpgradeControlType>(9), false);
    unknown.ControlName = "kept";
    unknown.InitControl();
    EXPECT_EQ(unknown.ControlName, "kept");
}

TEST_F(UpgradeLongTapControlTest, AThreeSecondHoldRaisesTheLongPressOnce) {
    UpgradeLongTapControl& control = Make(UpgradeControlType::Speed, true);
    int longPresses = 0;
    int ups = 0;
    signals::ScopedConnection pressed =
        control.SignalOnLongPress.AddListener([&](UpgradeLongTapControl* which) {
            // The signal passes the control that was held, so one listener can serve several
            // controls.
            EXPECT_EQ(which, &control);
            ++longPresses;
        });
    signals::ScopedConnection lifted = control.SignalOnPointerUp.AddListener([&] { ++ups; });
    auto* trigger = control.GetGameObject().GetComponent<LongPressEventTrigger>();
    trigger->OnPointerDown();
    // Thirty frames of 0.1 s make up the three seconds. The press stays down throughout, and the
    // count shows that it fires once by the end of them.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_EQ(longPresses, 1);
    // The release reaches both the trigger and the control, yet the two calls together raise
    // SignalOnPointerUp once.
    trigger->OnPointerUp();
    control.OnPointerUp({});
    EXPECT_EQ(ups, 1);

    // Without a trigger: a name and the pointer-up, never a long press.
    UpgradeLongTapControl& plain = Make(UpgradeControlType::Slot, false);
    int plainUps = 0;
    signals::ScopedConnection plainLifted = plain.SignalOnPointerUp.AddListener([&] { ++plainUps; });
    plain.OnPointerUp({});
    EXPECT_EQ(plainUps, 1);
    EXPECT_EQ(plain.ControlName, "UPGRADEPANEL_TOOLTIP_SLOT");
}

}  // namespace fd::upgrade_panels_tests
