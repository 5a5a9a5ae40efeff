#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "city/mapobjects/FarmState.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiQueries.h"
#include "quests/QuestSignals.h"
#include "quests/achievements/AchievementSignals.h"
#include "support/LogCounts.h"
#include "ui/hud/HudViewFixture.h"
#include "ui/hud/panels/HudBuildingsPanelView.h"
#include "ui/hud/panels/HudNotificationButton.h"
#include "ui/hud/panels/HudViewTooltip.h"

namespace fd::test::hud_view_fixture {
namespace {

// Starts as completed, so no opening tutorial interferes unless a test clears the field. The
// fixture keeps the same shared object it binds, so a change takes effect while the panel is
// running.
class HardTutorialStandIn final : public IHardTutorial {
public:
    bool IsTutorialCompleted() const override { return completed; }
    bool completed = true;
};

// The sense is opposite to the hard tutorial's: here true means that a tutorial is running.
class HintTutorialStandIn final : public IHintTutorial {
public:
    bool IsHintTutorialActive() const override { return active; }
    bool active = false;
};

std::shared_ptr<BuildingItemData> Item(bool available) {
    auto item = std::make_shared<BuildingItemData>();
    item->IsAvailable = available;
    return item;
}

// Wraps the items in exactly one category with one subcategory, so item i is found at
// CategoryData[0].SubCategoryData[0].BuildingItemsData[i]. The refresh test relies on that path to
// change an item in place.
BuildingSectorData Sector(BusinessSectorsTypes type, std::vector<std::shared_ptr<BuildingItemData>> items) {
    BuildingSectorData sector;
    sector.SectorType = type;
    sector.CategoryData.emplace_back();
    sector.CategoryData.back().SubCategoryData.emplace_back();
    sector.CategoryData.back().SubCategoryData.back().BuildingItemsData = std::move(items);
    return sector;
}

class HudBuildingsPanelTest : public HudViewTest {
protected:
    void BeforeHud() override {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IHardTutorial>().ToValue(std::static_pointer_cast<IHardTutorial>(hard));
        binder.Bind<IHintTutorial>().ToValue(std::static_pointer_cast<IHintTutorial>(hint));
        // The signals the game's other groups bind, where this scene's groups do not.
        BindIfMissing<UserLevelUpSignal, SignalOnMapObjectBuildFinished, SignalOnBuildingUnlocked,
                      BuildingConstructionStartedSignal, SignalOnBuildingRepaired,
                      SignalOnUserAchievmentsInit, AchievementCompletedSignal,
                      SignalOnUserAchievementUnlocked, SignalOnQuestAchive, SignalOnQuestCompleted,
                      OnUpdateBuildingShopDataSignal>();
    }

    void SetUp() override {
        HudViewTest::SetUp();
        // Town has one available item and Farm none, which gives a badge of 1 and a badge of 0.
        // HeavyIndustry is left out on purpose as the sector without data. Farm must stay at index
        // 1, since the refresh test replaces it by that index.
        shop->sectors = {Sector(BusinessSectorsTypes::Town, {Item(false), Item(true)}),
                         Sector(BusinessSectorsTypes::Farm, {Item(false)})};
    }

    // The fold expression runs the lambda once for each listed signal, from left to right. A
    // signal that is already bound is skipped, so its existing binding and listeners stay as they
    // are.
    template <typename... Signals>
    void BindIfMissing() {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        (
            [&] {
                if (!binder.HasBinding<Signals>()) {
                    context.GetCommandBinder().BindSignal<Signals>();
                }
            }(),
            ...);
    }

    HudBuildingsPanelView& ShowPanel() {
        ShowHud();
        // front() needs at least one such view below the HUD; an empty result would be undefined
        // behaviour, not a failed check.
        auto* view = hud->GetGameObject().GetComponentsInChildren<HudBuildingsPanelView>(true).front();
        engine.Tick(0.0f);  // its Start
        // Kept for Unfold, and for tests that reuse one panel over several rows.
        panel = view;
        return *view;
    }

    // Clicks through the event system instead of calling the button directly, so an element that
    // is covered or switched off fails here. An ASSERT in a helper leaves the helper only; the
    // calling test goes on.
    void Click(std::string_view name) {
        engine::GameObject* target = hud->GetGameObject().FindInChildren(name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(events.Click(*target)) << name << " is not hit";
    }

    // Runs frames of `seconds` each, `count` of them.
    void Run(float seconds, int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }

    // Expects a folded pane and returns with it fully open. Six frames of 0.1 s outlast the fold,
    // which is why the click lock must be gone; a test that wants the moving pane clicks the
    // button itself.
    void Unfold() {
        Click(HudBuildingsPanelView::kBuildingsPanelButton);
        Run(0.1f, 6);
        ASSERT_TRUE(panel->IsOpen());
        ASSERT_FALSE(panel->IsClickLock());
    }

    std::shared_ptr<HardTutorialStandIn> hard = std::make_shared<HardTutorialStandIn>();
    std::shared_ptr<HintTutorialStandIn> hint = std::make_shared<HintTutorialStandIn>();
    HudBuildingsPanelView* panel = nullptr;
};

// ---- badges ----

TEST_F(HudBuildingsPanelTest, ABadgeShowsOneWhileItsSectorHasAnAvailableBuilding) {
    HudBuildingsPanelView& view = ShowPanel();
    HudNotificationButton* town = view.Badge(BusinessSectorsTypes::Town);
    HudNotificationButton* farm = view.Badge(BusinessSectorsTypes::Farm);
    // No sector of this type was set up. The badge must exist all the same and stay switched off.
    HudNotificationButton* heavy = view.Badge(BusinessSectorsTypes::HeavyIndustry);
    ASSERT_NE(town, nullptr);
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(town->Value(), 1);
    EXPECT_TRUE(town->GetGameObject().ActiveSelf());
    // Reads the label too, because a correct Value() alone does not show that the text was
    // written.
    EXPECT_EQ(
        town->GetGameObject().FindChild(HudNotificationButton::kValue)->GetComponent<ui::TextLabel>()->Text(),
        "1");
    EXPECT_EQ(farm->Value(), 0);
    EXPECT_FALSE(farm->GetGameObject().ActiveSelf());
    EXPECT_FALSE(heavy->GetGameObject().ActiveSelf()) << "a sector without shop data";
}

// Each signal after which the shop may offer something new refreshes the badges.
TEST_F(HudBuildingsPanelTest, EveryListenedSignalRefreshesTheBadges) {
    // Holding each dispatch in a std::function lets signals with different arguments share one
    // table.
    struct Row {
        const char* name;
        std::function<void()> dispatch;
    };
    // Several rows send nullptr as the map object or quest, so the refresh has to work from the
    // shop data and must not depend on the payload.
    const std::vector<Row> rows = {
        {"level up", [this] { Instance<UserLevelUpSignal>().Dispatch(); }},
        {"build finished", [this] { Instance<SignalOnMapObjectBuildFinished>().Dispatch(nullptr); }},
        {"building unlocked",
         [this] { Instance<SignalOnBuildingUnlocked>().Dispatch(Id_IMapObjectType(3)); }},
        {"construction started", [this] { Instance<BuildingConstructionStartedSignal>().Dispatch(nullptr); }},
        {"repaired",
         [this] { Instance<SignalOnBuildingRepaired>().Dispatch(Id_IMapObjectType(3), Id_IMapObject(4)); }},
        {"achievements loaded", [this] { Instance<SignalOnUserAchievmentsInit>().Dispatch(); }},
        {"achievement completed", [this] { Instance<AchievementCompletedSignal>().Dispatch(); }},
        {"achievement unlocked", [this] { Instance<SignalOnUserAchievementUnlocked>().Dispatch(); }},
        {"quest achieved", [this] { Instance<SignalOnQuestAchive>().Dispatch(nullptr); }},
        {"quest completed", [this] { Instance<SignalOnQuestCompleted>().Dispatch(nullptr); }},
        {"new catalogue", [this] { Instance<OnUpdateBuildingShopDataSignal>().Dispatch(); }},
    };
    HudBuildingsPanelView& view = ShowPanel();
    HudNotificationButton& farm = *view.Badge(BusinessSectorsTypes::Farm);
    for (const Row& row : rows) {
        // Puts the farm badge back to 0 before each row. Without this the 1 left by the previous
        // row would let a signal pass that refreshes nothing.
        shop->sectors[1] = Sector(BusinessSectorsTypes::Farm, {Item(false)});
        view.UpdateNotifications();
        ASSERT_EQ(farm.Value(), 0) << row.name;
        // A discovery makes a farm building available; the badge waits for a signal.
        shop->sectors[1].CategoryData[0].SubCategoryData[0].BuildingItemsData[0]->IsAvailable = true;
        EXPECT_EQ(farm.Value(), 0) << row.name;
        row.dispatch();
        EXPECT_EQ(farm.Value(), 1) << row.name;
        EXPECT_TRUE(farm.GetGameObject().ActiveSelf()) << row.name;
    }
}

// ---- folding ----

TEST_F(HudBuildingsPanelTest, TheButtonUnfoldsThePaneAndATapDuringTheFoldIsDropped) {
    HudBuildingsPanelView& view = ShowPanel();
    // The baseline for the folded state, which has to come back exactly once the pane has closed.
    const std::vector<std::string> before = ActiveElements();
    EXPECT_FALSE(view.IsOpen());
    Click(HudBuildingsPanelView::kBuildingsPanelButton);
    EXPECT_TRUE(view.IsOpen());
    // The lock is set by the click itself, before any frame runs, and that is what makes a quick
    // second tap harmless.
    EXPECT_TRUE(view.IsClickLock());
    EXPECT_EQ(ActiveElements(), std::vector<std::string>{std::string(HudBuildingsPanelView::kPane)})
        << "the fold-out clears the HUD around itself";
    // Only 0.2 s of the fold have passed at the second click. The four frames after it bring the
    // total to 0.6 s, when the lock is off and the pane has its full height.
    Run(0.1f, 2);
    Click(HudBuildingsPanelView::kBuildingsPanelButton);
    EXPECT_TRUE(view.IsOpen()) << "the second tap within the fold is ignored";
    Run(0.1f, 4);
    EXPECT_FALSE(view.IsClickLock());
    EXPECT_FLOAT_EQ(view.Pane()->GetComponent<ui::RectTransform>()->SizeDelta().y,
                    HudBuildingsPanelView::kUnfoldedHeight);

    // The overlay behind the pane folds it, and the HUD comes back.
    Click(HudBuildingsPanelView::kOverlayHideButton);
    EXPECT_EQ(ActiveElements().size(), before.size() + 1) << "the folding pane stays until its end";
    Run(0.1f, 6);
    EXPECT_FALSE(view.IsOpen());
    EXPECT_EQ(ActiveElements(), before);
    // An empty list means that nothing still asks for HUD elements to be hidden, which equal
    // active elements alone would not prove.
    EXPECT_TRUE(hud->ActiveHidingElements().empty());
}

TEST_F(HudBuildingsPanelTest, TheCityButtonFoldsThePaneRestoresTheHudAndOpensTheTownShop) {
    HudBuildingsPanelView& view = ShowPanel();
    const std::vector<std::string> before = ActiveElements();
    Unfold();
    // Drops whatever was recorded while unfolding, so the single false below belongs to the city
    // button. panelsOpened is not reset, so unfolding must not count as opening a panel.
    roadSwitches.clear();
    Click(HudBuildingsPanelView::kCityBuildingsButton);
    // No Run stands between the click and these checks: unlike the overlay, the city button ends
    // the fold at once, so the HUD is whole when the shop opens.
    EXPECT_FALSE(view.IsOpen());
    EXPECT_FALSE(view.IsClickLock());
    EXPECT_EQ(ActiveElements(), before);
    EXPECT_EQ(roadSwitches, std::vector<bool>{false});
    EXPECT_EQ(panelsOpened, 1);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IBuildingsShopPanelView)));
    // The pointer form of any_cast gives null for a wrong type, which the next line reports as a
    // failed check.
    const auto* data = std::any_cast<BuildingShopData>(&windows[0].second);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->BusinessSector, BusinessSectorsTypes::Town);
}

// A panel that shows over the HUD without covering it folds the open pane, except while a
// tutorial leads the player.
TEST_F(HudBuildingsPanelTest, APanelShownFoldsThePaneOutsideTheTutorials) {
    struct Row {
        const char* name;
        bool hardDone;
        bool hintActive;
        bool folds;
    };
    for (const Row& row :
         {Row{"tutorials over", true, false, true}, Row{"opening tutorial", false, false, false},
          Row{"hint step", true, true, false}}) {
        // Both tutorials are set to "over" before unfolding, so every row starts from the same
        // open pane. The row's own state is applied afterwards, just ahead of the signal.
        hard->completed = true;
        hint->active = false;
        // The first row builds the panel and later rows reuse it, because the HUD is shown once
        // per test.
        HudBuildingsPanelView& view = panel != nullptr ? *panel : ShowPanel();
        Unfold();
        hard->completed = row.hardDone;
        hint->active = row.hintActive;
        Instance<SignalOnShownPanel>().Dispatch(nullptr);
        Run(0.1f, 6);
        EXPECT_EQ(!view.IsOpen(), row.folds) << row.name;
        // In the rows that keep the pane open it is folded by hand, since the next row's Unfold
        // needs a folded pane.
        if (view.IsOpen()) {
            hard->completed = true;
            hint->active = false;
            Click(HudBuildingsPanelView::kOverlayHideButton);
            Run(0.1f, 6);
        }
        EXPECT_TRUE(hud->ActiveHidingElements().empty()) << row.name;
    }
}

// A panel covering the HUD takes the open pane along and brings it back as it was.
TEST_F(HudBuildingsPanelTest, ACoveringPanelBringsThePaneBackOpenAndTheFoldRestoresTheHud) {
    HudBuildingsPanelView& view = ShowPanel();
    const std::vector<std::string> before = ActiveElements();
    Unfold();
    // Opened while the pane is unfolded, so two things hide parts of the HUD at once. Closing the
    // settings must undo only its own part and leave the pane open.
    Open<SettingsStandIn>();
    EXPECT_FALSE(HudLayerShown());
    Close<SettingsStandIn>();
    EXPECT_TRUE(view.IsOpen());
    Click(HudBuildingsPanelView::kOverlayHideButton);
    Run(0.1f, 6);
    EXPECT_EQ(ActiveElements(), before);
    EXPECT_TRUE(hud->ActiveHidingElements().empty());
}

// The HUD re-applies its groups on each of its notifications, switching Buildings off: an open
// pane goes at once and takes nothing of the HUD with it.
TEST_F(HudBuildingsPanelTest, TheHudSwitchingTheBuildingsGroupOffEndsTheFoldAndRestoresTheHud) {
    HudBuildingsPanelView& view = ShowPanel();
    const std::vector<std::string> before = ActiveElements();
    Click(HudBuildingsPanelView::kBuildingsPanelButton);
    // Stops 0.2 s into the fold, so the switch below hits a moving pane. Everything after it is
    // checked without another frame: the fold has to be cut off, not played to its end.
    Run(0.1f, 2);
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Buildings, false);
    EXPECT_FALSE(view.IsOpen());
    EXPECT_FALSE(view.IsClickLock());
    // The overlay must go with the pane; left on, it would still lie over the restored HUD.
    EXPECT_FALSE(
        view.GetGameObject().FindInChildren(HudBuildingsPanelView::kOverlayHideButton)->ActiveSelf());
    EXPECT_EQ(ActiveElements(), before);
    EXPECT_TRUE(hud->ActiveHidingElements().empty());
    Click(HudBuildingsPanelView::kBuildingsPanelButton);
    EXPECT_TRUE(view.IsOpen()) << "the button unfolds it again";
}

// ---- farm ----

TEST_F(HudBuildingsPanelTest, ALockedFarmPopsItsTooltipAndAnOpenFarmOpensItsShop) {
    auto& table = context.GetInjectionBinder().Get<localization::TranslationTable>();
    // The term's {0} is filled with the unlock level, so a level of 4 gives "Opens at level 4".
    ASSERT_TRUE(table.LoadLanguageText(
        "test", R"({"code":"en","terms":{"Localization/HINT_UNLOCK_SECTOR_LEVEL":"Opens at level {0}"}})"));
    table.SetCurrentLanguage("en");
    auto& farm = Instance<FarmState>();
    // Set before the panel is shown, so the text must be right from its start. FarmLocked is not
    // touched here: the test counts on the farm being locked from the outset.
    farm.UnlockLevel.SetValue(4);
    HudBuildingsPanelView& view = ShowPanel();
    ASSERT_TRUE(view.FarmLocked());
    EXPECT_TRUE(view.GetGameObject().FindInChildren(HudBuildingsPanelView::kFarmLockedImage)->ActiveSelf());
    EXPECT_FALSE(view.GetGameObject().FindInChildren(HudBuildingsPanelView::kFarmNormalImage)->ActiveSelf());
    HudViewTooltip& tooltip = *view.Tooltip();
    EXPECT_EQ(tooltip.Text(), "Opens at level 4");
    auto& group = *tooltip.GetGameObject().GetComponent<ui::CanvasGroup>();
    Unfold();
    windows.clear();

    Click(HudBuildingsPanelView::kFarmBuildingsButton);
    EXPECT_TRUE(windows.empty()) << "a locked farm opens no shop";
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    Run(0.08f, 2);
    EXPECT_FLOAT_EQ(tooltip.GetGameObject().GetTransform().LocalScale().x, 1.0f) << "popped in after 0.16 s";
    // Timeline from the first tap: 0.16 s here, then 0.66 s at the second tap and 1.16 s at the
    // next check, still fully visible. The last three frames reach 1.31 s, after the fade. Had the
    // second tap restarted the 1 s stay, the tooltip would still be visible then.
    Run(0.5f);
    Click(HudBuildingsPanelView::kFarmBuildingsButton);
    Run(0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f) << "it stays for 1 s, and a tap meanwhile changes nothing";
    Run(0.05f, 3);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f) << "faded out in 0.1 s";
    EXPECT_FALSE(tooltip.IsAnimating());

    // The panel follows this value while it is running. The pane is still open, so the same button
    // now leads to the shop without unfolding again.
    farm.FarmLocked.SetValue(false);
    EXPECT_FALSE(view.FarmLocked());
    EXPECT_TRUE(view.GetGameObject().FindInChildren(HudBuildingsPanelView::kFarmNormalImage)->ActiveSelf());
    Click(HudBuildingsPanelView::kFarmBuildingsButton);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(std::any_cast<BuildingShopData>(windows[0].second).BusinessSector, BusinessSectorsTypes::Farm);
}

// ---- the badge itself ----

TEST_F(HudBuildingsPanelTest, ABadgePulsesOnEveryChangeAndHidesAtZero) {
    HudBuildingsPanelView& view = ShowPanel();
    Unfold();
    HudNotificationButton& badge = *view.Badge(BusinessSectorsTypes::HeavyIndustry);
    // Counts the tweens running on the badge's transform; a running pulse shows up as one.
    const auto pulses = [&] { return tweener.TweensOf(&badge.GetGameObject().GetTransform()).size(); };
    EXPECT_FALSE(badge.GetGameObject().ActiveSelf()) << "0 at creation";
    EXPECT_EQ(pulses(), 0u);
    struct Step {
        int value;
        bool pulses;
        bool shown;
    };
    // A change to 3 pulses and shows the badge, setting 3 again does nothing, and 0 still pulses
    // although the badge is hidden.
    for (const Step& step : {Step{3, true, true}, Step{3, false, true}, Step{0, true, false}}) {
        // Outlasts the previous step's pulse. Otherwise its tween would be counted as one started
        // by this step.
        Run(1.1f);
        ASSERT_EQ(pulses(), 0u);
        badge.Value(step.value);
        EXPECT_EQ(pulses(), step.pulses ? 1u : 0u) << step.value;
        EXPECT_EQ(badge.GetGameObject().ActiveSelf(), step.shown) << step.value;
    }
    // Two quick changes: the first pulse ends at once at the rest scale, the second starts there.
    badge.Value(2);
    Run(0.1f);
    badge.Value(5);
    // One tween and not two: the new pulse replaces the old one. Starting from scale 1 keeps
    // repeated changes from adding up to an ever larger badge.
    EXPECT_EQ(pulses(), 1u);
    EXPECT_FLOAT_EQ(badge.GetGameObject().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(HudBuildingsPanelTest, ABadgeWithoutItsLabelKeepsTheValueAndSaysSo) {
    HudBuildingsPanelView& view = ShowPanel();
    HudNotificationButton& badge = *view.Badge(BusinessSectorsTypes::Town);
    engine::GameObject* label = badge.GetGameObject().FindChild(HudNotificationButton::kValue);
    ASSERT_NE(label, nullptr);
    // Removed immediately, so the label is already gone when the value is set in the same frame.
    engine::DestroyImmediate(label);
    // The capture starts after the setup, so the count covers just the one change of value below.
    engine::ScopedLogCapture log;
    badge.Value(7);
    EXPECT_EQ(badge.Value(), 7);
    // The text is compared as it is logged, spelling included, and it names the badge object so
    // that the broken one can be found.
    EXPECT_EQ(CountLogged(log, "Text object is not setted in: CityShopNotification"), 1);
}

}  // namespace
}  // namespace fd::test::hud_view_fixture
