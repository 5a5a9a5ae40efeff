/*
 * Builds the scene that the panel tests run in. SetUp registers the panel templates, fills the
 * filter lists, binds the tutorial and the swipe signal, makes the manager, binds the counting
 * mediators and then listens for opened and closed windows. ActiveTypes turns the manager's active
 * list into plain types that a test can compare in one step.
 */
#include "ui/framework/PanelRoadFixture.h"

namespace fd::panel_road_fixture {

RecordingTutorial::RecordingTutorial() = default;
RecordingTutorial::~RecordingTutorial() = default;
PanelRoadTest::PanelRoadTest() = default;
PanelRoadTest::~PanelRoadTest() = default;

void PanelRoadTest::SetUp() {
    UiSceneFixture::SetUp();
    // Plain and Second lie 400 apart and are 400 wide, so they touch without overlapping. Plain is
    // the one template in Solo mode; showing it closes other panels.
    RegisterPanel<PlainPanelView>(registry, {-200.0f, 0.0f}, PanelOpenMode::Solo);
    RegisterPanel<SecondPanelView>(registry, {200.0f, 0.0f}, PanelOpenMode::Simple);
    // The last argument gives this template a hide effect, so a hide request leaves the panel
    // active for some frames.
    RegisterPanel<FadingPanelView>(registry, {0.0f, 500.0f}, PanelOpenMode::Simple, true);
    RegisterPanel<HudView>(registry, {0.0f, -700.0f}, PanelOpenMode::Simple);
    RegisterPanel<LevelUpPanelView>(registry, {0.0f, 0.0f}, PanelOpenMode::Simple);
    RegisterPanel<NewItemPanelView>(registry, {0.0f, 0.0f}, PanelOpenMode::Simple);
    RegisterPanel<QuestStartedPanelView>(registry, {0.0f, 0.0f}, PanelOpenMode::Simple);
    UIFilter& filter = Filter();
    // This list is why the HUD outlives the opening of a Solo panel.
    filter.DefaultOnlyVisible = {typeid(HudView), typeid(LevelUpPanelView)};
    filter.StartupShow = {typeid(HudView)};
    filter.NeverHardClosed = {typeid(LevelUpPanelView)};
    filter.BackgroundResetting = {typeid(HudView)};
    context.GetInjectionBinder().Bind<IGeneralTutorial>().ToValue(tutorial);
    context.GetInjectionBinder().Bind<SignalOnCameraSwiped>().ToSingleton();
    MakeManager();
    context.GetMediationBinder()
        .Bind<UIMediatorContainer>()
        .To<CountingMediator<PlainPanelView>>()
        .To<CountingMediator<SecondPanelView>>()
        .To<CountingMediator<FadingPanelView>>()
        .To<CountingMediator<HudView>>()
        .To<CountingMediator<LevelUpPanelView>>()
        .To<CountingMediator<NewItemPanelView>>()
        .To<CountingMediator<QuestStartedPanelView>>()
        .To<CountingMediator<MissingTemplatePanelView>>();
    container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
    opened = Instance<WindowOpenedSignal>().AddListener(
        [this](std::type_index type) { openedTypes.push_back(type); });
    closed = Instance<WindowClosedSignal>().AddListener(
        [this](std::type_index type) { closedTypes.push_back(type); });
}

// Keeps the order of the manager's list, where a newly opened panel is appended last.
std::vector<std::type_index> PanelRoadTest::ActiveTypes() const {
    std::vector<std::type_index> types;
    for (const auto& entry : manager->ActiveUi()) {
        types.push_back(entry.first);
    }
    return types;
}

}  // namespace fd::panel_road_fixture
