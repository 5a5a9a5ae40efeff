#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "city/mapobjects/rewards/MapObjectButtons.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/ui/hud/WorldButtonSignals.h"
#include "contracts/views/map/IHighwayUpgradeWorldButton.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "support/GameCameraStub.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/framework/widgets/NonPlayableBuildingLooker.h"
#include "ui/hud/worldbuttons/LongTapProgressBindings.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldspace/MapObjectEffectTemplates.h"
#include "ui/hud/worldspace/NonPlayableBuildUI.h"
#include "ui/hud/worldspace/PopulationInfoView.h"
#include "ui/hud/worldspace/RepairRepairablePanel.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/mapobjects/kinds/NonPlayableBuildingView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace world_button_pools_tests {

std::string LogText(const engine::ScopedLogCapture& log) {
    std::string text;
    for (const std::string& line : log.PlainMessages()) {
        text += line + "\n";
    }
    return text;
}

// The canvas of the game's binding group over a registry the test fills, its pools made.
class WorldButtonPoolsTest : public ::testing::Test {
protected:
    void Start() {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<engine::Engine>().ToValue(engine);
        binder.Bind<tween::Tweener>().ToValue(tweener);
        binder.Bind<assets::TemplateRegistry>().ToValue(templates);
        binder.Bind<IGameCamera>().ToValue(std::static_pointer_cast<IGameCamera>(camera));
        LongTapProgressBinds(context);
        context.Start();
        canvas = &dynamic_cast<WorldSpaceCanvas&>(binder.Get<IWorldSpaceCanvas>());
        canvas->InitializePools();
    }
    WorldButtonPoolsTest() { Logging::ActiveChannels(LoggingChannel::All); }
    ~WorldButtonPoolsTest() override { Logging::ActiveChannels(m_saved); }

    // Buttons a model holds: declared first, so that they outlive the canvas, its scene objects and
    // the engine, as a map object may when the game ends.
    std::unique_ptr<MapObjectButtons> held;
    LoggingChannel m_saved = Logging::ActiveChannels();
    engine::ScopedLogCapture log;
    engine::Engine engine;
    tween::Tweener tweener{engine};
    assets::TemplateRegistry templates;
    std::shared_ptr<fd::testing::GameCameraStub> camera = std::make_shared<fd::testing::GameCameraStub>();
    ioc::Context context;
    WorldSpaceCanvas* canvas = nullptr;
};

// Without the world buttons' templates each pool says which one it lacks (by type, or by name for
// the platforms' reward button) and hands out nothing; a template without its view is skipped
// alone, and the others load.
TEST_F(WorldButtonPoolsTest, AMissingOrWrongTemplateLeavesOnlyItsPoolEmpty) {
    ASSERT_TRUE(templates.Register(TimerWorldButtonView::kTemplateName, [](engine::GameObject&) {}));
    ASSERT_TRUE(templates.Register(RewardBoxButtonView::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<RewardBoxButtonView>();
    }));
    Start();
    const std::string text = LogText(log);
    EXPECT_NE(text.find("ViewPrefab of type MergeableWorldButtonView not found in PrefabsLinks."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("ViewPrefab named 'PlatformRewardWorldButtonView' not found in PrefabsLinks."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Unable to load prefab TimerWorldButtonView"), std::string::npos) << text;
    EXPECT_EQ(canvas->PopMergeableWorldButton(), nullptr);
    EXPECT_EQ(canvas->PopPlatformRewardButton(), nullptr);
    EXPECT_EQ(canvas->PopTimerButton(), nullptr);
    EXPECT_EQ(canvas->PickButtonView(), nullptr) << "no template, no kept pick button";
    EXPECT_NE(canvas->PopRewardBoxButton(), nullptr) << "the one good template loads";
    // Handing back what the canvas has no pool for changes nothing.
    canvas->PushMergeableWorldButton(nullptr);
    canvas->PushTimerButton(nullptr);
}

// The reward buttons and the platforms' reward buttons are one view type in two pools: a button
// goes back only to the pool it came from, once, and waits under the parent of returned buttons;
// the pick button goes back to the scene's root; the last mergeable button popped stays known
// after its push.
TEST_F(WorldButtonPoolsTest, ButtonsGoBackOnlyToTheirOwnPoolsAndUnderTheirParents) {
    RegisterWorldButtonTemplates(templates);
    Start();
    IMapObjectWorldButton* reward = canvas->PopRewardButton();
    IMapObjectWorldButton* platform = canvas->PopPlatformRewardButton();
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(reward, platform);
    canvas->PushPlatformRewardButton(reward);
    EXPECT_EQ(canvas->RewardButtons(), (WorldSpaceCanvas::ButtonCounts{1, 1})) << "not the platforms' button";
    EXPECT_EQ(canvas->PlatformRewardButtons(), (WorldSpaceCanvas::ButtonCounts{1, 1}));
    auto& rewardView = dynamic_cast<RewardWorldButtonView&>(*reward);
    EXPECT_TRUE(rewardView.IsRetained()) << "still the reward pool's";
    canvas->PushRewardButton(reward);
    canvas->PushRewardButton(reward);
    EXPECT_EQ(canvas->RewardButtons(), (WorldSpaceCanvas::ButtonCounts{1, 0}));
    EXPECT_EQ(rewardView.GetGameObject().Parent(), canvas->WorldButtonParent());
    EXPECT_EQ(canvas->PopRewardButton(), reward) << "reused";

    fd::PickButtonView* pick = canvas->PickButtonView();
    ASSERT_NE(pick, nullptr);
    canvas->PushPickButton(pick);
    EXPECT_EQ(pick->GetGameObject().Parent(), nullptr) << "detached to the scene's root";

    IMapObjectWorldButton* first = canvas->PopMergeableWorldButton();
    IMapObjectWorldButton* second = canvas->PopMergeableWorldButton();
    EXPECT_NE(first, second);
    EXPECT_EQ(canvas->MergeableWorldButtonView(), second);
    canvas->PushMergeableWorldButton(second);
    EXPECT_EQ(canvas->MergeableWorldButtonView(), second) << "a push does not clear it";
}

// A world button shows its data at the data's point plus offset with the worker and attention
// parts as asked; its press runs the action only while shown, and back in its pool it forgets it.
TEST_F(WorldButtonPoolsTest, AButtonShowsItsDataAndItsPressRunsOnlyWhileShown) {
    RegisterWorldButtonTemplates(templates);
    Start();
    auto* button = dynamic_cast<RewardBoxButtonView*>(canvas->PopRewardBoxButton());
    ASSERT_NE(button, nullptr);
    int presses = 0;
    MapObjectWorldButtonData data;
    data.Position = Vector3F(1.0f, 2.0f, 3.0f);
    data.Offset = Vector3F(0.5f, 0.5f, 0.0f);
    data.Worker = true;
    data.Title = "Box";
    data.Action = [&presses] { ++presses; };
    button->Show(data);
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    EXPECT_EQ(button->LabelText(WorldButtonView::kTitle), "Box");
    EXPECT_FLOAT_EQ(button->WorldPoint().X, 1.5f);
    EXPECT_FLOAT_EQ(button->WorldPoint().Y, 2.5f);
    const auto part = [&](std::string_view name) {
        for (std::size_t i = 0; i < button->GetGameObject().ChildCount(); ++i) {
            if (button->GetGameObject().GetChild(i).Name() == name) {
                return button->GetGameObject().GetChild(i).ActiveSelf();
            }
        }
        ADD_FAILURE() << name;
        return false;
    };
    EXPECT_TRUE(part(MapObjectWorldButtonView::kWorker));
    EXPECT_FALSE(part(MapObjectWorldButtonView::kAttentions));
    button->OnClick();
    EXPECT_EQ(presses, 1);
    button->Hide();
    button->OnClick();
    EXPECT_EQ(presses, 1) << "hidden";
    button->Show(data);
    canvas->PushRewardBoxButton(button);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_EQ(button->GetGameObject().Parent(), canvas->MineButtonsParent());
    button->OnClick();
    EXPECT_EQ(presses, 1) << "back in its pool";
}

// The mergeable info button points down at its object, or left beside another button; its info
// button presses like the button; hidden it tells SignalHideInfoButton once. The road-upgrade
// button tells SignalHideInfoButton, then SignalHideUpgradeHighlightButton.
TEST_F(WorldButtonPoolsTest, TheInfoButtonsPointAtTheirObjectAndTellOfTheirHiding) {
    RegisterWorldButtonTemplates(templates);
    Start();
    std::vector<std::string> told;
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    const signals::ScopedConnection info =
        binder.Get<SignalHideInfoButton>().AddListener([&told] { told.push_back("info"); });
    const signals::ScopedConnection highlight =
        binder.Get<SignalHideUpgradeHighlightButton>().AddListener([&told] { told.push_back("highlight"); });
    auto* button = dynamic_cast<MergeableWorldButtonView*>(canvas->PopMergeableWorldButton());
    ASSERT_NE(button, nullptr);
    const auto shown = [&](std::string_view name) {
        const engine::GameObject* child = button->GetGameObject().FindChild(name);
        return child != nullptr && child->ActiveSelf();
    };
    int presses = 0;
    for (const bool besideAnother : {false, true}) {
        SCOPED_TRACE(besideAnother);
        told.clear();
        MapObjectWorldButtonData data;
        data.OtherAttentions = besideAnother;
        data.Action = [&presses] { ++presses; };
        button->Show(data);
        EXPECT_EQ(shown(MergeableWorldButtonView::kArrowDown), !besideAnother);
        EXPECT_EQ(shown(MergeableWorldButtonView::kArrowLeft), besideAnother);
        const int before = presses;
        engine::GameObject* infoButton =
            button->GetGameObject().FindChild(MergeableWorldButtonView::kInfoButton);
        ASSERT_NE(infoButton, nullptr);
        infoButton->GetComponent<ui::Button>()->OnClick().Dispatch();
        EXPECT_EQ(presses, before + 1);
        button->Hide();
        button->Hide();
        EXPECT_EQ(told, std::vector<std::string>{"info"}) << "once";
        infoButton->GetComponent<ui::Button>()->OnClick().Dispatch();
        EXPECT_EQ(presses, before + 1) << "hidden";
    }

    told.clear();
    auto* road = dynamic_cast<HighwayUpgradeWorldButtonView*>(canvas->PopHighwayUpgradeWorldButton());
    ASSERT_NE(road, nullptr);
    road->Show(HighwayUpgradeOffer{});
    road->Hide();
    EXPECT_EQ(told, (std::vector<std::string>{"info", "highlight"}));
}

// A model's buttons outliving the canvas and the buttons' scene objects are forgotten when it goes,
// not touched.
TEST_F(WorldButtonPoolsTest, ButtonsHeldPastTheCanvasAreForgottenNotTouched) {
    RegisterWorldButtonTemplates(templates);
    Start();
    held = std::make_unique<MapObjectButtons>();
    ASSERT_TRUE(held->ShowOpen(*canvas, {}, {}));
    ASSERT_TRUE(held->ShowInfo(*canvas, {}, {}));
    EXPECT_TRUE(held->IsInfoShown());
    // The fixture ends the context, the canvas and the engine before `held`.
}

// Without the spinner's and the repair bubble's templates both are logged and neither pool hands
// anything out; a satisfaction template holding another effect gives nothing and keeps nothing
// out, and the other pools still load.
TEST_F(WorldButtonPoolsTest, MissingSpinnerAndBubbleTemplatesAndAWrongIndicatorGiveNothing) {
    ASSERT_TRUE(templates.Register(kBuildingSatisfactionChangeEffectTemplate, [](engine::GameObject& root) {
        root.AddComponent<BuildingBuildEffect>();
    }));
    RegisterWorldButtonTemplates(templates);
    Start();
    const std::string text = LogText(log);
    EXPECT_NE(text.find("Unable to load prefab LoadingSpinner"), std::string::npos) << text;
    EXPECT_NE(text.find("Unable to load prefab RepairRepairablePanel"), std::string::npos) << text;
    EXPECT_EQ(canvas->PopLoadingSpinner(), nullptr);
    EXPECT_EQ(canvas->RepairRepairablePanelView(), nullptr);
    EXPECT_EQ(canvas->PopRepairSeaportPanel(), nullptr);
    canvas->PushRepairSeaportPanel(nullptr);
    canvas->PushLoadingSpinner(nullptr);
    EXPECT_EQ(canvas->GetSatisfactionChangeItem(), nullptr);
    EXPECT_EQ(canvas->SatisfactionEffectsInUse(), 0u) << "the wrong item went back";
    EXPECT_EQ(canvas->SatisfactionEffectHandler(), nullptr);
    EXPECT_NE(canvas->PickButtonView(), nullptr) << "the other pools load";
}

// With their templates, the canvas keeps one hidden repair bubble, and a spinner popped twice
// is two spinners, each back once; satisfaction indicators are made as asked for (none ahead),
// each handed once to the replays.
TEST_F(WorldButtonPoolsTest, TheRepairBubbleIsKeptAndSpinnersAndIndicatorsArePooled) {
    RegisterWorldButtonTemplates(templates);
    RegisterMapObjectEffectTemplates(templates);
    RegisterLoadingSpinnerTemplate(templates);
    RegisterRepairRepairablePanelTemplate(templates);
    Start();
    ASSERT_NE(canvas->RepairRepairablePanelView(), nullptr) << LogText(log);
    EXPECT_FALSE(canvas->RepairRepairablePanelView()->GetGameObject().ActiveSelf());
    EXPECT_EQ(canvas->RepairSeaportPanels(), (WorldSpaceCanvas::ButtonCounts{1, 1}));
    canvas->PushRepairSeaportPanel(canvas->RepairRepairablePanelView());
    EXPECT_EQ(canvas->RepairSeaportPanels(), (WorldSpaceCanvas::ButtonCounts{1, 0}));
    EXPECT_EQ(canvas->RepairRepairablePanelView()->GetGameObject().Parent(), nullptr)
        << "to the scene's root";

    LoadingSpinner* first = canvas->PopLoadingSpinner();
    LoadingSpinner* second = canvas->PopLoadingSpinner();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(canvas->LoadingSpinners(), (WorldSpaceCanvas::ButtonCounts{2, 2}));
    canvas->PushLoadingSpinner(first);
    canvas->PushLoadingSpinner(first);
    EXPECT_EQ(canvas->LoadingSpinners(), (WorldSpaceCanvas::ButtonCounts{2, 1}));
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());

    EXPECT_EQ(canvas->SatisfactionEffectsInUse(), 0u);
    IMapObjectEffect* mood = canvas->GetSatisfactionChangeItem();
    IMapObjectEffect* other = canvas->GetSatisfactionChangeItem();
    ASSERT_NE(mood, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(dynamic_cast<ISatisfactionIndicator*>(mood), nullptr);
    ASSERT_NE(canvas->SatisfactionEffectHandler(), nullptr);
    EXPECT_EQ(canvas->SatisfactionEffectHandler()->EffectCount(), 2u);
    mood->FreeObject();
    EXPECT_EQ(canvas->GetSatisfactionChangeItem(), mood) << "reused";
    EXPECT_EQ(canvas->SatisfactionEffectHandler()->EffectCount(), 2u) << "each indicator once";
}

std::string LabelText(engine::GameObject& root, const char* name) {
    engine::GameObject* child = ui::FindDescendant(root, name);
    const auto* label = child != nullptr ? child->GetComponent<ui::TextLabel>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : "";
}

// The coming-soon hints wait ten ahead: one taken follows its scenery building with the key's text
// (no translations here) and goes back by itself after its time, its looker off and following
// nothing. The population label shows the counts, hides the cost part without a cost and tints a
// cost it cannot pay red.
TEST_F(WorldButtonPoolsTest, TheComingSoonHintAndThePopulationLabelComeFromTheirContainers) {
    RegisterNonPlayableBuildUITemplate(templates);
    RegisterPopulationInfoViewTemplate(templates);
    Start();
    engine::GameObject& scenery = engine.CreateGameObject("Scenery");
    auto& building = scenery.AddComponent<NonPlayableBuildingView>();
    NonPlayableBuildUI* hint = canvas->GetNonPlayableBuildingBar();
    ASSERT_NE(hint, nullptr) << LogText(log);
    EXPECT_EQ(hint->GetGameObject().Parent()->ChildCount(), 10u) << "ten made ahead";
    hint->Init(&building);
    EXPECT_EQ(hint->Target(), &building);
    EXPECT_EQ(hint->Text(), NonPlayableBuildUI::kComingSoonKey);
    EXPECT_EQ(LabelText(hint->GetGameObject(), "HintHolder/Hint"), NonPlayableBuildUI::kComingSoonKey);
    EXPECT_EQ(canvas->NonPlayableBuildingBarsInUse(), 1u);
    for (int frame = 0; frame < 130; ++frame) {
        engine.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(canvas->NonPlayableBuildingBarsInUse(), 0u) << "back after its time";
    EXPECT_EQ(hint->Target(), nullptr);
    EXPECT_FALSE(hint->GetGameObject().GetComponent<NonPlayableBuildingLooker>()->IsEnabled());

    PopulationInfoView* info = canvas->GetPopulationInfoView();
    ASSERT_NE(info, nullptr);
    engine::GameObject& root = info->GetGameObject();
    info->ShowIcon(nullptr, 4, 12, 0, nullptr, true);
    EXPECT_EQ(LabelText(root, PopulationInfoView::kPopulationCounter), "+4");
    EXPECT_EQ(LabelText(root, PopulationInfoView::kExpCounter), "+12");
    EXPECT_FALSE(ui::FindDescendant(root, PopulationInfoView::kPayOfResourceObject)->ActiveSelf());
    EXPECT_EQ(LabelText(root, "PayOfResourceObject/PayOfResource"), "") << "left as it was";
    info->ShowIcon(nullptr, 4, 12, 3, nullptr, false);
    EXPECT_TRUE(ui::FindDescendant(root, PopulationInfoView::kPayOfResourceObject)->ActiveSelf());
    EXPECT_EQ(LabelText(root, "PayOfResourceObject/PayOfResource"), "-3");
    const auto* icon =
        ui::FindDescendant(root, "PayOfResourceObject/PayOfResourceIcon")->GetComponent<ui::Image>();
    EXPECT_EQ(icon->GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.7f}));
    info->FreeObject();
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FALSE(root.GetComponent<MapObjectLooker>()->IsEnabled());
}

// The visibility count drives the alpha alone: each request to show must be balanced by one to
// hide before the button turns transparent, and hides at 0 are lost. A button taken from its pool
// again starts from its template's count, whatever its last use left.
TEST_F(WorldButtonPoolsTest, TheVisibilityCountDrivesTheAlphaAndAReusedButtonStartsAfresh) {
    RegisterWorldButtonTemplates(templates);
    Start();
    struct Row {
        const char* name;
        std::vector<bool> requests;
        int count;
        bool opaque;
    };
    const Row rows[] = {
        {"from the template", {}, 1, true},
        {"one hide", {false}, 0, false},
        {"a second hide stays at 0", {false, false}, 0, false},
        {"hides at 0 are lost", {false, false, true}, 1, true},
        {"two shows need two hides", {true, false}, 1, true},
        {"balanced", {true, false, false}, 0, false},
    };
    for (const Row& row : rows) {
        auto* button = dynamic_cast<TimerWorldButtonView*>(canvas->PopTimerButton());
        ASSERT_NE(button, nullptr) << row.name;
        for (const bool visible : row.requests) {
            button->SetVisible(visible);
        }
        EXPECT_EQ(button->VisibleCounter(), row.count) << row.name;
        EXPECT_EQ(button->IsOpaque(), row.opaque) << row.name;
        canvas->PushTimerButton(button);
    }
    auto* reused = dynamic_cast<TimerWorldButtonView*>(canvas->PopTimerButton());
    ASSERT_NE(reused, nullptr);
    reused->SetVisible(false);
    reused->SetVisible(false);
    canvas->PushTimerButton(reused);
    auto* again = dynamic_cast<TimerWorldButtonView*>(canvas->PopTimerButton());
    ASSERT_EQ(again, reused) << "the pool hands the same button out again";
    EXPECT_EQ(again->VisibleCounter(), 1) << "not left transparent by its last use";
    EXPECT_TRUE(again->IsOpaque());
    EXPECT_TRUE(again->Visible());
}

}  // namespace world_button_pools_tests
}  // namespace fd::test
