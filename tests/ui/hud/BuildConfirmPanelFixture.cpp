/*
 * Builds the scene in which the build confirm panel runs against doubles, and gives the tests
 * short ways to drive it. SetUp binds the doubles before it looks up the mediator and the model,
 * and Listen then turns signals into counters and lists that the tests read. The helpers change a
 * double first and dispatch second, so a handler that reads the double during the dispatch sees
 * the new state.
 */
#include "ui/hud/BuildConfirmPanelFixture.h"

namespace fd::test::build_confirm_panel_fixture {

FakeController::FakeController() = default;
FakeController::~FakeController() = default;
FakeRoads::FakeRoads() = default;
FakeRoads::~FakeRoads() = default;
Wallet::Wallet() = default;
Wallet::~Wallet() = default;
RecordingPopups::RecordingPopups() = default;
RecordingPopups::~RecordingPopups() = default;
RecordingCamera::RecordingCamera() = default;
RecordingCamera::~RecordingCamera() = default;
BuildConfirmPanelTest::BuildConfirmPanelTest() = default;
BuildConfirmPanelTest::~BuildConfirmPanelTest() = default;
FakeShop::~FakeShop() = default;

void BuildConfirmPanelTest::SetUp() {
    UiSceneFixture::SetUp();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Lets the controller double end build mode by itself: a cancel outside road mode, with no
    // onCancel set, clears buildMode and dispatches false here. With a null pointer a cancel would
    // only be counted.
    controller->stateSignal = &Instance<SignalOnConstructControllerChangeState>();
    binder.Bind<IConstructionController>().ToValue(
        std::static_pointer_cast<IConstructionController>(controller));
    binder.Bind<IRoadConstructor>().ToValue(std::static_pointer_cast<IRoadConstructor>(roads));
    binder.Bind<IBuildingShopService>().ToValue(std::static_pointer_cast<IBuildingShopService>(shop));
    binder.Bind<IPlayerResources>().ToValue(std::static_pointer_cast<IPlayerResources>(wallet));
    binder.Bind<IPopupManager>().ToValue(std::static_pointer_cast<IPopupManager>(popups));
    binder.Bind<IGameCamera>().ToValue(std::static_pointer_cast<IGameCamera>(camera));
    binder.Bind<input::PointerInput>().ToValue(pointer);
    tasks.BindTo(binder);
    binder.Bind<ICityMapSettings>().ToValue(std::make_shared<FakeCityMapSettings>());
    binder.Bind<IGameManager>().ToValue(std::make_shared<testing::GameManagerStub>());
    // No merge in these tests: the game's merge service needs the player's models.
    binder.Bind<IMergeService>().ToValue(std::static_pointer_cast<IMergeService>(
        std::make_shared<testing::MergeServiceFake>([] { return 0.0; })));
    ServerFacadeKeys::Bind(binder).ToValue(std::make_shared<test::ServerCommunicatorStub>());
    MakeManager();
    // The HUD's group mapped the panel's mediator when the context started; the scene's UI manager
    // builds its panels from the fixture's registry.
    RegisterBuildConfirmPanelTemplate(registry);
    container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
    mediator = container->GetGameObject().GetComponent<BuildConfirmPanelMediator>();
    // The mediator is looked up on the container's own game object. A fatal failure in SetUp makes
    // gtest skip the test body, so tests can use mediator without a null check.
    ASSERT_NE(mediator, nullptr);
    model = &Instance<BuildConfirmPanelModel>();
    Listen();
}

void BuildConfirmPanelTest::Listen() {
    // The connections go into listeners, the fixture's last member, which is therefore destroyed
    // before the counters and lists these lambdas write to.
    listeners += Instance<SignalOnConfirmConstractInView>().AddListener([this] { ++confirmsAsked; });
    listeners += Instance<SignalOnCloseConstractInView>().AddListener([this] { ++closesAsked; });
    listeners += Instance<SignalOnCancelConstruct>().AddListener([this] { ++cancelled; });
    listeners += Instance<SignalOnConfirmConstructSucceed>().AddListener([this] { ++succeeded; });
    listeners += Instance<SignalTutorialOnConfirmConstruct>().AddListener(
        [this](MapObjectView* view) { tutorialConfirms.push_back(view); });
    listeners += Instance<SetBalanceCounterSignal>().AddListener(
        [this](const CounterInfo& counter) { counters.push_back(counter); });
    listeners += Instance<SignalBuyMapObject>().AddListener(
        [this](const std::shared_ptr<IMapObject>&, int count) { bought.push_back(count); });
    listeners += Instance<SignalUpdateAdornmentsFreeBuildingsCount>().AddListener(
        [this](const std::map<int, int>& counts, UpdateFreeAdornmentsCountOptions option) {
            freeCounts.emplace_back(counts, option);
        });
    listeners += Instance<ShowWindowSignal>().AddListener(
        [this](std::type_index type, const std::any& argument) { windows.emplace_back(type, argument); });
}

BuildConfirmPanelView* BuildConfirmPanelTest::Panel() {
    // The cast gives null when no view is active, so tests assert the result before they use it.
    return dynamic_cast<BuildConfirmPanelView*>(manager->GetActiveView(typeid(IBuildConfirmPanelView)));
}

void BuildConfirmPanelTest::BuildMode(bool on) {
    controller->buildMode = on;
    Instance<SignalOnConstructControllerChangeState>().Dispatch(on);
}

// Road mode is set before build mode, so the panel already opens for roads. A repeated call while
// the panel is shown only replaces the price and the roads. With 5 drawn, 2 free and 10 per road,
// the tests expect (5 - 2) * 10 = 30 to pay.
void BuildConfirmPanelTest::DrawRoads(int drawn, int free, int perRoad, PriceType type) {
    controller->roadMode = true;
    if (!mediator->IsShown()) {
        BuildMode(true);
    }
    shop->RoadPrice(type, perRoad, free);
    roads->Draw(drawn);
    Instance<TileOfRoadEditedSignal>().Dispatch();
}

// Sends no signal: call BuildMode(true) afterwards to open the panel for this building. Each call
// replaces the held building and the controller's selection.
MapObjectView& BuildConfirmPanelTest::HeldBuilding(bool standing) {
    building = std::make_shared<FakeBuilding>(5, 1, engine::Vector2Int{2, 2});
    building->IsConstructFinished(standing);
    engine::GameObject& object = engine.CreateGameObject("Building");
    MapObjectView& view = object.AddComponent<MapObjectView>();
    view.MapObjectModel(building);
    controller->selectedView = &view;
    controller->selectedModel = building;
    return view;
}

void BuildConfirmPanelTest::Release() {
    Instance<SignalOnReleaseTouch>().Dispatch();
    Instance<SignalOnAfterReleaseTouch>().Dispatch();
}

void FakeRoads::Draw(int count) {
    // Clearing first makes count the total, not an addition. The keys differ in x, so
    // GetRoadsCount returns exactly count, and 0 leaves the map empty.
    roads.clear();
    for (int x = 0; x < count; ++x) {
        roads[{x, 0}] = std::make_shared<FakeBuilding>(kRoadType, 1, engine::Vector2Int{1, 1});
    }
}

FakeShop::FakeShop() {
    item.Id = kRoadType;
    // RoadPrice writes through this pointer, so it must exist before the first price is set.
    item.Instance = std::make_shared<BuildingInstanceData>();
}

}  // namespace fd::test::build_confirm_panel_fixture
