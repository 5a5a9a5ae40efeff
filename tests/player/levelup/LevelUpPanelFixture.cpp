/*
 * Sets up the level-up scene: the data and services are bound first, then the manager and panel
 * templates are made, then the mediators, and last the listeners that record what the panel sends
 * out. Derived fixtures add their bindings through BindDoubles, before the manager exists.
 */
#include "player/levelup/LevelUpPanelFixture.h"

namespace fd::test::level_up_panel_fixture {

void LevelUpPanelTest::SetUp() {
    UiSceneFixture::SetUp();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    std::vector<UserLevel> table;
    // The first field runs one ahead of the index: index 2 holds level 3, the number the player
    // sees. Awards start empty.
    for (int level = 0; level < 10; ++level) {
        table.push_back(UserLevel{level + 1, 100, 0, {}});
    }
    levels = std::make_shared<MUserLevelsBalanceData>(std::move(table), 0);
    binder.Bind<IUserLevelsData>().ToValue(std::static_pointer_cast<IUserLevelsData>(levels));
    binder.Bind<IRewardService>().ToValue(std::static_pointer_cast<IRewardService>(rewards));
    ServerFacadeKeys::Bind(binder).ToValue(std::make_shared<test::ServerCommunicatorStub>());
    BindDoubles(binder);
    MakeManager();
    RegisterLevelUpPanelTemplate(registry);
    registry.Register(ioc::ShortTypeName(typeid(QueuedPanelView)), [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>();
        root.AddComponent<QueuedPanelView>();
    });
    // Bound before the container is created, so the mapping is in place when its mediators are
    // made.
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<QueuedPanelMediator>();
    container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
    mediator = container->GetGameObject().GetComponent<LevelUpPanelMediator>();
    ASSERT_NE(mediator, nullptr);
    experience = &Instance<IPlayerExperience>();
    listeners += Instance<AddRewardItemSignal>().AddListener(
        [this](const AddItemSettings& settings) { flights.push_back(settings); });
    listeners += Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
        [this](bool visible) { hudBottom.push_back(visible); });
    listeners += Instance<WindowClosedSignal>().AddListener([this](std::type_index type) {
        // Other panels close through the same signal, so the type is checked before counting.
        closes += type == std::type_index(typeid(LevelUpPanelView)) ? 1 : 0;
    });
}

}  // namespace fd::test::level_up_panel_fixture
