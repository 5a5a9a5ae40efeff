/*
 * Checks how the dwelling, decoration and castle views react to being shown, tapped, turned and
 * disposed. A test sets up a fake model and the doubles, brings a view up, then taps it or
 * dispatches a signal, and checks the counters on the model and the records the fixture keeps. The
 * tap tests are tables: a row arranges one state and lists the effects expected, zeros included,
 * so an extra effect fails as surely as a missing one. Several rows set two competing states at
 * once, which pins down which of them the view lets win.
 */
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/BuildingAttentionFake.h"
#include "support/BuildingKindFakes.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewTemplates.h"
#include "ui/framework/UIView.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/kinds/CastleMapObjectView.h"
#include "views/mapobjects/kinds/DecorationMapObjectView.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd {
namespace kind_views_tests {

using testing::RecordingAttention;

struct OpenedPanel {
    std::type_index type;
    std::any argument;
};

// Remembers the view whose building panel was asked for last.
class TappedShop final : public IBuildingShopService {
public:
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    MapObjectView* BuildingPanelViewTapped() const override { return tapped; }
    void BuildingPanelViewTapped(MapObjectView* view) override { tapped = view; }
    // Stays null until a view reports its tap, so the tests can tell a shop that was not told from
    // one told of the wrong view.
    MapObjectView* tapped = nullptr;
};

// The view fixture with the services of the three kinds: each a double the test steers, and the
// signals they listen to and dispatch, recorded.
class KindViewTest : public testing::ViewFixture {
public:
    KindViewTest() {
        // The one binding here to a type: the test holds no instance of its own and reaches the
        // component through AttentionOf.
        binder.Bind<IMapObjectViewComponent>().To<RecordingAttention>().ToName("BuildingAttentionComponent");
        binder.Bind<ShowWindowSignal>().ToValue(showWindow);
        binder.Bind<HideWindowSignal>().ToValue(hideWindow);
        binder.Bind<ShowRepairSeaportPanelSignal>().ToValue(repairBubble);
        binder.Bind<SignalMapObjectViewDrag>().ToValue(drag);
        binder.Bind<SignalOnConstructControllerChangeState>().ToValue(constructMode);
        binder.Bind<SignalInitializeDwellingView>().ToValue(dwellingShown);
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<ICityPopulation>().ToValue(population);
        binder.Bind<IMapObjectsData>().ToValue(levels);
        binder.Bind<IHighlightController>().ToValue(highlight);
        binder.Bind<IPanelOpeningGate>().ToValue(gate);
        binder.Bind<IUIManager>().ToValue(ui);
        binder.Bind<IBuildingShopService>().ToValue(shop);
    }

    // A view of the kind showing `model`, as the map shows one.
    template <typename View>
    View& Shown(const std::shared_ptr<IMapObject>& model, const std::string& name = "Building") {
        View& view = MakeView<View>(name);
        view.InitializeView(model);
        view.SetGridPosition({2, 3});
        view.OnPositionSet();
        return view;
    }

    static RecordingAttention& AttentionOf(const MapObjectView& view) {
        return dynamic_cast<RecordingAttention&>(*view.AttentionComponent());
    }

    // Makes the build confirm panel active.
    void ActivateBuildConfirm() {
        auto& panel = engine.CreateGameObject("BuildConfirm").AddComponent<UIView>();
        // Registered under the interface it stands for, because a plain UIView does not tell which
        // panel it is.
        ui->active.emplace_back(typeid(IBuildConfirmPanelView), &panel);
    }

    std::vector<std::type_index> OpenedTypes() const {
        std::vector<std::type_index> types;
        for (const OpenedPanel& panel : opened) {
            types.push_back(panel.type);
        }
        return types;
    }

    ShowWindowSignal showWindow;
    HideWindowSignal hideWindow;
    ShowRepairSeaportPanelSignal repairBubble;
    SignalMapObjectViewDrag drag;
    SignalOnConstructControllerChangeState constructMode;
    SignalInitializeDwellingView dwellingShown;
    std::shared_ptr<test::ShowingPopupManager> popups = std::make_shared<test::ShowingPopupManager>();
    std::shared_ptr<test::FakeCityPopulation> population = std::make_shared<test::FakeCityPopulation>();
    std::shared_ptr<test::StubMapObjectsData> levels = std::make_shared<test::StubMapObjectsData>();
    std::shared_ptr<test::CountingHighlightController> highlight =
        std::make_shared<test::CountingHighlightController>();
    std::shared_ptr<test::FakePanelGate> gate = std::make_shared<test::FakePanelGate>();
    std::shared_ptr<test::PanelsUiManager> ui = std::make_shared<test::PanelsUiManager>();
    std::shared_ptr<TappedShop> shop = std::make_shared<TappedShop>();

    std::vector<OpenedPanel> opened;
    std::vector<std::type_index> hidden;
    std::vector<MapObjectView*> bubbles;
    // Grows over the whole test, so a test with several views compares it with an earlier reading.
    // The connections after it are destroyed before it, as members go in reverse order, and so
    // cannot write to a dead record.
    int dwellingsShown = 0;
    signals::ScopedConnection recordingShown =
        showWindow.AddListener([this](std::type_index type, const std::any& argument) {
            opened.push_back({type, argument});
        });
    signals::ScopedConnection recordingHidden =
        hideWindow.AddListener([this](std::type_index type) { hidden.push_back(type); });
    signals::ScopedConnection recordingBubbles =
        repairBubble.AddListener([this](MapObjectView* view) { bubbles.push_back(view); });
    signals::ScopedConnection countingDwellings = dwellingShown.AddListener([this] { ++dwellingsShown; });
};

// --- Dwelling ---

// A house made at level 0 is shown at level 1; a higher one keeps its level. Either way its reward
// timer starts and the view announces itself once.
TEST_F(KindViewTest, ADwellingMadeAtLevelZeroIsShownAtLevelOne) {
    // Level 0 becomes 1, while 1 and 2 stay as made; 1 is the boundary that must not be raised to
    // 2.
    for (int made : {0, 1, 2}) {
        SCOPED_TRACE(made);
        auto house = std::make_shared<test::FakeDwelling>();
        house->level = made;
        // Read before the view is shown, because the count carries over from the earlier rounds of
        // the loop: the second round starts at 1 and expects 2.
        const int announced = dwellingsShown;
        DwellingMapObjectView& view = Shown<DwellingMapObjectView>(house);
        EXPECT_EQ(house->level, made == 0 ? 1 : made);
        EXPECT_FALSE(view.KeepConstructAnimation());
        EXPECT_EQ(house->rewardTimers, 1);
        EXPECT_EQ(dwellingsShown, announced + 1);
        // Casting to the interface first compares like with like, as a base part may sit at
        // another address than the whole object.
        EXPECT_EQ(view.TargetModel().get(), static_cast<IDwellingHouseMapObject*>(house.get()));
    }
}

// While shown, any drag and the end of the construct mode refresh the house's attention; the
// construct mode's start does not. Once disposed, none of them reaches the view, and a view taken
// again listens once, not twice.
TEST_F(KindViewTest, ADwellingListensWhileShownAndNotAfterItsDisposal) {
    auto house = std::make_shared<test::FakeDwelling>();
    DwellingMapObjectView& view = Shown<DwellingMapObjectView>(house);
    // Kept across both disposals below, so the counts before and after belong to the same
    // component.
    RecordingAttention& attention = AttentionOf(view);

    int before = attention.updates;
    // A drag that names no view still counts, as the house refreshes on any drag and not only on
    // its own.
    drag.Dispatch(nullptr, {});
    EXPECT_EQ(attention.updates, before + 1);
    before = attention.updates;
    constructMode.Dispatch(false);
    // At least one refresh is asked for here, not exactly one, so the end of the construct mode
    // may refresh more than once.
    EXPECT_GE(attention.updates, before + 1);

    view.DisposeView();
    // The same view is disposed and shown again: a subscription left from the first time would
    // make the next drag count 2 instead of 1.
    view.InitializeView(house);
    before = attention.updates;
    drag.Dispatch(nullptr, {});
    EXPECT_EQ(attention.updates, before + 1) << "one subscription after the view came back";

    view.DisposeView();
    before = attention.updates;
    drag.Dispatch(nullptr, {});
    constructMode.Dispatch(false);
    EXPECT_EQ(attention.updates, before);
}

// A house moves only when its model may move and is unblocked by hand.
TEST_F(KindViewTest, ADwellingMovesOnlyWhenItsModelMayAndIsUnblocked) {
    struct Case {
        bool movable;
        bool manualUnblock;
        bool moves;
    };
    // Either flag alone is not enough: movable without the unblock gives false, and so does the
    // unblock without movable.
    for (const Case& each : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        auto house = std::make_shared<test::FakeDwelling>();
        house->movable = each.movable;
        house->manualUnblock = each.manualUnblock;
        EXPECT_EQ(Shown<DwellingMapObjectView>(house).IsMovable(), each.moves)
            << each.movable << " " << each.manualUnblock;
    }
}

struct DwellingTapCase {
    // Becomes the test's name suffix, so it must be unique in the table and hold only characters
    // GoogleTest accepts in names, such as letters and digits.
    const char* name;
    // Gets the fixture as well as the house, because some rows change the gate or the visible
    // panels besides the model.
    std::function<void(test::FakeDwelling&, KindViewTest&)> arrange;
    // What the tap does.
    int skips;
    int unlocks;
    int timersStarted;
    int claims;
    int uiPieces;
    int highlightsRemoved;
    bool upgradePanel;
    bool shopTapped;
};

// A fresh fixture is built for each row, so no counter or record carries over from one row to the
// next.
class DwellingTapTest : public KindViewTest, public ::testing::WithParamInterface<DwellingTapCase> {};

TEST_P(DwellingTapTest, TheHousesStateDecidesWhatATapDoes) {
    const DwellingTapCase& tap = GetParam();
    auto house = std::make_shared<test::FakeDwelling>();
    // Arranged before the view exists, so the view meets the house already in this state when it
    // is initialised.
    tap.arrange(*house, *this);
    DwellingMapObjectView& view = Shown<DwellingMapObjectView>(house);
    ASSERT_TRUE(view.Appear);
    // Showing the view may refresh the attention too; the reading taken here leaves those
    // refreshes out.
    const int refreshed = AttentionOf(view).updates;

    view.OnMapObjectViewTap();

    EXPECT_EQ(house->skips, tap.skips);
    if (tap.skips > 0) {
        EXPECT_EQ(house->skippedWithCallback, std::vector<bool>{true});
        EXPECT_EQ(AttentionOf(view).updates, refreshed + 1) << "the skip refreshes the attention";
    }
    EXPECT_EQ(house->unlocks, tap.unlocks);
    EXPECT_EQ(house->timersStarted, tap.timersStarted);
    EXPECT_EQ(house->claims, tap.claims);
    EXPECT_EQ(house->uiPieces, tap.uiPieces);
    EXPECT_EQ(highlight->removed, tap.highlightsRemoved);
    EXPECT_EQ(shop->tapped, tap.shopTapped ? &view : nullptr);
    // Fatal on a mismatch, because the lines below read the first entry, which must exist.
    ASSERT_EQ(opened.size(), tap.upgradePanel ? 1u : 0u);
    if (tap.upgradePanel) {
        EXPECT_EQ(opened[0].type, std::type_index(typeid(IHouseUpgradePanelView)));
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. It
        // matches only a shared_ptr to IMapBuilding, so a request that carried a shared_ptr to the
        // dwelling's own type would fail here.
        const auto* argument = std::any_cast<std::shared_ptr<IMapBuilding>>(&opened[0].argument);
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->get(), static_cast<IMapBuilding*>(house.get()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DwellingTapTest,
    ::testing::Values(
        // name, arrange; skips, unlocks, timers, claims, ui pieces, highlights removed, upgrade
        // panel, shop told
        DwellingTapCase{"OpensTheUpgradePanel", [](test::FakeDwelling&, KindViewTest&) {}, 0, 0, 0, 0, 0, 0,
                        true, true},
        DwellingTapCase{"UnconfirmedConstruction",
                        [](test::FakeDwelling& house, KindViewTest&) {
                            // The pick-up is ready and the timer finished, yet unlocks stays 0:
                            // the unconfirmed construction comes ahead of both.
                            house.verified = false;
                            house.constructFinished = false;
                            house.timerFinished = true;
                            house.readyToPickUp = true;
                        },
                        0, 0, 0, 0, 0, 0, false, false},
        DwellingTapCase{"WaitingForThePickUpAnimationEvenWithRewards",
                        [](test::FakeDwelling& house, KindViewTest&) {
                            // Rewards are there to claim, but the wait for the animation wins and
                            // claims stays 0.
                            house.waitingForPickUp = true;
                            house.unclaimedRewards = true;
                        },
                        0, 0, 0, 0, 0, 0, false, false},
        DwellingTapCase{"TimerRunning",
                        [](test::FakeDwelling& house, KindViewTest&) {
                            // With both flags set the running timer wins: one skip and no unlock.
                            house.inProgress = true;
                            house.readyToPickUp = true;
                        },
                        1, 0, 0, 0, 0, 0, false, false},
        DwellingTapCase{"TimerRunOut",
                        [](test::FakeDwelling& house, KindViewTest&) {
                            // A ready pick-up is taken before the fulfilled state, so the house
                            // unlocks once and starts no timer.
                            house.readyToPickUp = true;
                            house.fulfilled = true;
                        },
                        0, 1, 0, 0, 0, 0, false, false},
        DwellingTapCase{"FulfilledStartsTheTimer",
                        [](test::FakeDwelling& house, KindViewTest&) { house.fulfilled = true; }, 0, 0, 1, 0,
                        0, 0, false, false},
        DwellingTapCase{"DwellingPanelOpenFollowsThisHouse",
                        [](test::FakeDwelling& house, KindViewTest& test) {
                            // The tap raises uiPieces and the count of removed highlights by one
                            // each, and opens nothing. The waiting rewards are not claimed, though
                            // the last row claims them when this panel is not visible.
                            test.ui->visible.insert(typeid(IDwellingPanelView));
                            house.unclaimedRewards = true;
                        },
                        0, 0, 0, 0, 1, 1, false, true},
        DwellingTapCase{"GateClosed",
                        [](test::FakeDwelling& house, KindViewTest& test) {
                            // A closed gate holds back the claim and the panel, but the shop is
                            // told of the view all the same, so shopTapped is true.
                            test.gate->open = false;
                            house.unclaimedRewards = true;
                        },
                        0, 0, 0, 0, 0, 0, false, true},
        DwellingTapCase{"RewardsWaitingAreClaimed",
                        [](test::FakeDwelling& house, KindViewTest&) { house.unclaimedRewards = true; }, 0, 0,
                        0, 1, 0, 0, false, true}),
    [](const ::testing::TestParamInfo<DwellingTapCase>& param) { return std::string(param.param.name); });

// The upgrade attention asks the city for the house's population less twice that of the level
// below, and opens the upgrade panel only when it fits; else the population limit popup shows.
// Without the level data nothing opens and the miss is logged.
TEST_F(KindViewTest, TheDwellingsUpgradeCheckAsksForItsLevelLessTwiceTheLevelBelow) {
    auto house = std::make_shared<test::FakeDwelling>();
    house->level = 2;
    // The second part of the key is the level. The demand for level 2 is 35 - 2 * 10 = 15, which
    // the room below is set to meet exactly and then to miss by one.
    levels->entries[{3, 1}] = std::make_shared<test::PopulationLevel>(10);
    levels->entries[{3, 2}] = std::make_shared<test::PopulationLevel>(35);
    SignalOnBuildingUpgradeAttentionTap upgradeTap;
    // Bound before the view is made, so that the view finds this signal when it is injected.
    binder.Bind<SignalOnBuildingUpgradeAttentionTap>().ToValue(upgradeTap);
    Shown<DwellingMapObjectView>(house);

    population->room = 15;
    upgradeTap.Dispatch(house);
    EXPECT_EQ(population->asked, std::vector<int>{15});
    EXPECT_EQ(OpenedTypes(), std::vector<std::type_index>{typeid(IUpgradeWithProductsPanelView)});
    EXPECT_TRUE(popups->shown.empty());

    // One short of the demand of 15, where a room of exactly 15 was enough: the popup shows, and
    // the panel count stays at the 1 from the first tap.
    population->room = 14;
    upgradeTap.Dispatch(house);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(popups->shown, std::vector<std::string>{"PopulationLimitPopupView"});

    // Without the level below there is nothing to subtract, so the view stops before asking the
    // city: asked stays at the 2 entries of the earlier taps.
    levels->entries.erase({3, 1});
    upgradeTap.Dispatch(house);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(population->asked.size(), 2u);
    EXPECT_EQ(Logged("[DwellingMapObjectView] No dwelling level data"), 1);
}

// --- Decoration ---

struct RotationCase {
    int direction;
    // True leaves the second sprite unset, which is what makes a decoration count as
    // single-sprite.
    bool singleSprite;
    const char* sprite;  // the sprite shown after the turn
    bool mirrored;
};

class DecorationRotationTest : public KindViewTest, public ::testing::WithParamInterface<RotationCase> {};

// Directions 0 and 1 show the front, 2 and 3 the back, the odd ones mirrored; a single-sprite
// decoration keeps the front it shows, and another direction changes nothing.
TEST_P(DecorationRotationTest, TheDirectionSetsTheSpriteAndTheMirror) {
    const RotationCase& rotation = GetParam();
    auto model = std::make_shared<test::FakeDecoration>();
    model->direction = 3;
    DecorationMapObjectView& view = MakeView<DecorationMapObjectView>("Decoration");
    auto& renderer = view.GetGameObject().AddComponent<ui::SpriteRenderer>();
    view.SpriteRenderer(&renderer);
    // Named differently from front and back, so a turn that leaves the sprite alone can be told
    // from one that sets the front.
    renderer.SetSprite(ui::Sprite{"shown", 100.0f, 100.0f, {}});
    view._first = ui::Sprite{"front", 100.0f, 100.0f, {}};
    if (!rotation.singleSprite) {
        view._second = ui::Sprite{"back", 100.0f, 100.0f, {}};
    }
    ASSERT_EQ(view.SingleSprite(), rotation.singleSprite);

    view.SetRotation(rotation.direction);
    ASSERT_TRUE(renderer.GetSprite().has_value());
    EXPECT_EQ(renderer.GetSprite()->name, rotation.sprite);
    EXPECT_EQ(renderer.FlipX(), rotation.mirrored);
}

// Direction 3 with two sprites gives the back, mirrored; 3 with one sprite keeps the shown one but
// is still mirrored; 4 and -1 lie outside 0 to 3 and alter neither sprite nor mirror.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecorationRotationTest,
    ::testing::Values(RotationCase{0, false, "front", false}, RotationCase{1, false, "front", true},
                      RotationCase{2, false, "back", false}, RotationCase{3, false, "back", true},
                      RotationCase{4, false, "shown", false}, RotationCase{-1, false, "shown", false},
                      RotationCase{0, true, "shown", false}, RotationCase{1, true, "shown", true},
                      RotationCase{3, true, "shown", true}));

// A decoration is shown facing its model's direction; a view whose template lacks the sprite of
// that direction logs it and keeps its sprite; a view without a sprite renderer logs that.
TEST_F(KindViewTest, ADecorationIsShownFacingItsModelsDirection) {
    assets::TemplateRegistry registry;
    testing::RegisterMapObjectViewTemplates(registry);
    // Built from the registered template instead of MakeView, so the sprites are those the
    // template supplies and not ones set by hand.
    const std::unique_ptr<engine::GameObject> prototype =
        registry.Build(testing::LevelTemplateName(testing::LevelledKind::Decoration, 1));
    ASSERT_NE(prototype, nullptr);
    engine::GameObject* clone = engine.Instantiate(*prototype);
    ASSERT_NE(clone, nullptr);
    auto* view = clone->GetComponent<DecorationMapObjectView>();
    ASSERT_NE(view, nullptr);
    // This clone does not come from MakeView, so its services are injected by hand, and before
    // InitializeView, which may need them.
    binder.InjectInto(*view);
    auto model = std::make_shared<test::FakeDecoration>();
    model->direction = 3;

    view->InitializeView(model);
    EXPECT_EQ(view->SpriteRenderer()->GetSprite()->name, testing::LevelBackSprite(1).name);
    EXPECT_TRUE(view->SpriteRenderer()->FlipX());

    // The back sprite is removed and the model turned to 2, which needs it. The direction is read
    // again as the view is initialised, so the view is disposed and initialised once more.
    view->_second.reset();
    model->direction = 2;
    view->Dispose();
    view->InitializeView(model);
    EXPECT_EQ(Logged("has no back sprite for direction 2"), 1);
    // 2 is even, so the mirror shown for direction 3 is gone even though the sprite could not be
    // changed.
    EXPECT_FALSE(view->SpriteRenderer()->FlipX());

    DecorationMapObjectView& bare = MakeView<DecorationMapObjectView>("Bare");
    // Turned without a model or a renderer: the miss is logged and the call returns normally.
    bare.SetRotation(1);
    EXPECT_EQ(Logged("[DecorationMapObjectView] Bare has no sprite renderer to turn."), 1);
}

// A tap on a decoration that opens through a timer skips the running timer (unless the skip popup
// is open already) or opens the decoration once the timer has run; otherwise it opens the
// decorations panel, or makes the open one follow this decoration, and nothing while the build
// confirm panel is active.
TEST_F(KindViewTest, ADecorationTapSkipsOpensOrShowsTheDecorationsPanel) {
    auto model = std::make_shared<test::FakeDecoration>();
    DecorationMapObjectView& view = Shown<DecorationMapObjectView>(model);
    ASSERT_TRUE(view.Appear);

    // One model and one view serve the whole test, so the counts add up, and a flag is cleared
    // before the next state is tried.
    model->inProgress = true;
    view.OnMapObjectViewTap();
    EXPECT_EQ(model->skippedWithCallback, std::vector<bool>{false});
    // Stands for a skip popup that is already open; the second tap then leaves skips at 1.
    popups->shown.emplace_back("SkipTimerPopupView");
    view.OnMapObjectViewTap();
    EXPECT_EQ(model->skips, 1);
    model->inProgress = false;

    model->readyToPickUp = true;
    view.OnMapObjectViewTap();
    EXPECT_EQ(model->unlocks, 1);
    model->readyToPickUp = false;
    EXPECT_TRUE(opened.empty());

    view.OnMapObjectViewTap();
    EXPECT_EQ(OpenedTypes(), std::vector<std::type_index>{typeid(IDecorationsPanelView)});

    // With the panel visible the tap adds no second request; it removes the highlight and raises
    // uiPieces instead.
    ui->visible.insert(typeid(IDecorationsPanelView));
    view.OnMapObjectViewTap();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(highlight->removed, 1);
    EXPECT_EQ(model->uiPieces, 1);

    ActivateBuildConfirm();
    // The visible panel is cleared so that the tap would open it anew if the active build confirm
    // panel did not hold it back.
    ui->visible.clear();
    view.OnMapObjectViewTap();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(model->uiPieces, 1);
}

// --- Castle ---

// The castle stands in the town whatever its model says, cannot be moved, starts its reward timer
// as it is shown, and logs a model without timed rewards (the view stays usable).
TEST_F(KindViewTest, TheCastleStandsInTheTownAndStartsItsRewardTimer) {
    auto castle = std::make_shared<test::FakeCastle>();
    CastleMapObjectView& view = Shown<CastleMapObjectView>(castle);
    EXPECT_EQ(castle->rewardTimers, 1);
    EXPECT_EQ(view.SectorId(), Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    EXPECT_FALSE(view.IsMovable());

    // This model offers no timed rewards, which costs one log line while the view is still set up
    // and active.
    auto plain = std::make_shared<testing::ViewModel>();
    plain->sector = 3;
    CastleMapObjectView& other = Shown<CastleMapObjectView>(plain, "Other");
    EXPECT_EQ(Logged("Expected ITimedRewards but got fd::testing::ViewModel"), 1);
    EXPECT_EQ(other.SectorId(), Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    EXPECT_TRUE(other.GetGameObject().ActiveSelf());
}

struct CastleTapCase {
    const char* name;
    // Takes the view too, since one row switches off Interactable on it.
    std::function<void(test::FakeCastle&, CastleMapObjectView&, KindViewTest&)> arrange;
    // What the tap does.
    bool punch;
    bool panelHidden;
    bool panelShown;
    bool repairBubble;
    int skips;
    int unlocks;
};

class CastleTapTest : public KindViewTest, public ::testing::WithParamInterface<CastleTapCase> {};

TEST_P(CastleTapTest, TheCastlesRepairDecidesWhatATapDoes) {
    const CastleTapCase& tap = GetParam();
    auto castle = std::make_shared<test::FakeCastle>();
    CastleMapObjectView& view = Shown<CastleMapObjectView>(castle);
    ASSERT_TRUE(view.Appear);
    // Arranged after the view is shown, unlike the dwelling's rows, because a row may change the
    // view itself. The rows that set repaired to false here also show that the repair state is
    // read at the tap, not kept from the showing.
    tap.arrange(*castle, view, *this);

    view.OnMapObjectViewTap();

    EXPECT_EQ(view.ScaleTween().IsActive(), tap.punch);
    EXPECT_EQ(hidden, tap.panelHidden ? std::vector<std::type_index>{typeid(ICastlePanelView)}
                                      : std::vector<std::type_index>{});
    ASSERT_EQ(opened.size(), tap.panelShown ? 1u : 0u);
    if (tap.panelShown) {
        EXPECT_EQ(opened[0].type, std::type_index(typeid(ICastlePanelView)));
        const auto* argument = std::any_cast<std::shared_ptr<IMapBuilding>>(&opened[0].argument);
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->get(), static_cast<IMapBuilding*>(castle.get()));
        EXPECT_EQ(shop->tapped, &view);
    }
    EXPECT_EQ(bubbles, tap.repairBubble ? std::vector<MapObjectView*>{&view} : std::vector<MapObjectView*>{});
    EXPECT_EQ(castle->skips, tap.skips);
    if (tap.skips > 0) {
        EXPECT_EQ(castle->skippedWithCallback, std::vector<bool>{true});
    }
    EXPECT_EQ(castle->unlocks, tap.unlocks);
}

// A closed gate still lets the castle punch but opens nothing, while an active build confirm panel
// or a view that is not interactable stops the punch too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CastleTapTest,
    ::testing::Values(
        // name, arrange; punch, panel hidden, panel shown, repair bubble, skips, unlocks
        CastleTapCase{"RepairedOpensItsPanel", [](test::FakeCastle&, CastleMapObjectView&, KindViewTest&) {},
                      true, false, true, false, 0, 0},
        CastleTapCase{"RepairedWithItsPanelOpenHidesAndOpensIt",
                      [](test::FakeCastle&, CastleMapObjectView&, KindViewTest& test) {
                          // The castle's open panel is hidden and shown again, where a dwelling or
                          // a decoration makes its open panel follow instead.
                          test.ui->visible.insert(typeid(ICastlePanelView));
                      },
                      true, true, true, false, 0, 0},
        CastleTapCase{
            "RepairedWithTheGateClosed",
            [](test::FakeCastle&, CastleMapObjectView&, KindViewTest& test) { test.gate->open = false; },
            true, false, false, false, 0, 0},
        CastleTapCase{
            "RepairedWhileBuildConfirmIsActive",
            [](test::FakeCastle&, CastleMapObjectView&, KindViewTest& test) { test.ActivateBuildConfirm(); },
            false, false, false, false, 0, 0},
        CastleTapCase{
            "NotInteractable",
            [](test::FakeCastle&, CastleMapObjectView& view, KindViewTest&) { view.Interactable = false; },
            false, false, false, false, 0, 0},
        CastleTapCase{"RepairTimerRunning",
                      [](test::FakeCastle& castle, CastleMapObjectView&, KindViewTest&) {
                          // An unrepaired castle whose timer is running skips it once and asks for
                          // no repair bubble.
                          castle.repaired = false;
                          castle.inProgress = true;
                      },
                      false, false, false, false, 1, 0},
        CastleTapCase{"RepairTimerRunOut",
                      [](test::FakeCastle& castle, CastleMapObjectView&, KindViewTest&) {
                          // The timer that has run out unlocks the castle; the bubble is left for
                          // an unrepaired castle with neither timer flag set.
                          castle.repaired = false;
                          castle.readyToPickUp = true;
                      },
                      false, false, false, false, 0, 1},
        CastleTapCase{
            "UnrepairedAsksForTheRepairBubble",
            [](test::FakeCastle& castle, CastleMapObjectView&, KindViewTest&) { castle.repaired = false; },
            false, false, false, true, 0, 0}),
    [](const ::testing::TestParamInfo<CastleTapCase>& param) { return std::string(param.param.name); });

}  // namespace kind_views_tests
}  // namespace fd
