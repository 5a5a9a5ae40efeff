/*
 * Starts a game context in which the shop service is real and its surroundings are test doubles,
 * and plays the first server answers. SetUp binds the doubles, lets a derived fixture change
 * bindings through the rebind hook, and then fetches the shop from the injection binder. StartWith
 * comes after SetUp, because it needs the shop and the server double. TearDown puts back the log
 * channels.
 */
#include "ui/panels/BuildingShopServiceFixture.h"

namespace fd::test {

// The constructors and destructors are defaulted here, so test files including the header need
// only their declarations.
ShopServer::ShopServer() = default;
ShopServer::~ShopServer() = default;
ShopWallet::ShopWallet() = default;
ShopWallet::~ShopWallet() = default;
ShopConstruction::ShopConstruction() = default;
ShopConstruction::~ShopConstruction() = default;
ShopPlacement::ShopPlacement() = default;
ShopPlacement::~ShopPlacement() = default;
ShopPopulation::ShopPopulation() = default;
ShopPopulation::~ShopPopulation() = default;
ShopPopups::ShopPopups() = default;
ShopPopups::~ShopPopups() = default;
ShopTutorials::ShopTutorials() = default;
ShopTutorials::~ShopTutorials() = default;
ShopMergeService::ShopMergeService() = default;
ShopMergeService::~ShopMergeService() = default;
ShopAnalytics::ShopAnalytics() = default;
ShopAnalytics::~ShopAnalytics() = default;
BuildingShopServiceTest::BuildingShopServiceTest() = default;
BuildingShopServiceTest::~BuildingShopServiceTest() = default;

void BuildingShopServiceTest::SetUp() {
    // The active channels are set through a static call and outlive the test, so the old value is
    // kept for TearDown.
    m_savedChannels = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::All);
    // Has to exist before the context starts, because the hook below binds the object it points
    // to.
    tweener = std::make_unique<tween::Tweener>(engine);
    testing::GameContextValues values;
    values.engine = &engine;
    values.rebind = [this](FarrowdaleGameContext& game) {
        ioc::InjectionBinder& binder = game.GetInjectionBinder();
        ServerFacadeKeys::Bind(binder).ToValue(server);
        binder.Bind<IPlayerResources>().ToValue(std::static_pointer_cast<IPlayerResources>(wallet));
        binder.Bind<IConstructionController>().ToValue(
            std::static_pointer_cast<IConstructionController>(construction));
        binder.Bind<IMapObjectPlacementService>().ToValue(
            std::static_pointer_cast<IMapObjectPlacementService>(placement));
        binder.Bind<ICityPopulation>().ToValue(std::static_pointer_cast<ICityPopulation>(population));
        binder.Bind<IPopupManager>().ToValue(std::static_pointer_cast<IPopupManager>(popups));
        // One object serves both tutorial interfaces, so state set on it by a test is seen through
        // either binding.
        binder.Bind<IHardTutorial>().ToValue(std::static_pointer_cast<IHardTutorial>(tutorials));
        binder.Bind<IHintTutorial>().ToValue(std::static_pointer_cast<IHintTutorial>(tutorials));
        binder.Bind<IMergeService>().ToValue(std::static_pointer_cast<IMergeService>(merge));
        binder.Bind<IQueltAnalytics>().ToValue(std::static_pointer_cast<IQueltAnalytics>(analytics));
        // A plain default. A derived fixture that needs a camera or map view binds its own manager
        // in the hook below.
        binder.Bind<IGameManager>().ToValue(std::make_shared<testing::GameManagerStub>());
        binder.Bind<input::PointerInput>().ToValue(pointer);
        binder.Bind<tween::Tweener>().ToValue(*tweener);
        // The scene's UI manager, which the game root hands over.
        binder.Bind<IUIManager>().ToValue(std::make_shared<PanelsUiManager>());
        // Runs last so that its bindings override those above; an empty hook is skipped, since
        // calling an empty std::function throws.
        if (rebind) {
            rebind(game);
        }
    };
    testing::StartGameContext(context, std::move(values));
    shopInterface = context.GetInjectionBinder().GetInstance<IBuildingShopService>().get();
    // The cast gives tests the methods that are not part of the interface. It yields null if
    // another class is bound, and the fatal check then makes gtest skip the test body.
    shop = dynamic_cast<BuildingShopService*>(shopInterface);
    ASSERT_NE(shop, nullptr) << "the shop is bound as the one IBuildingShopService";
}

void BuildingShopServiceTest::TearDown() {
    Logging::ActiveChannels(m_savedChannels);
}

// Meant for one call per test: Init must leave exactly one request of each kind, and a second call
// would fail these checks. Buildings are answered before terrain, and the lists are moved into the
// callbacks. A test that wants another answer triggers a new request and calls the stored callback
// itself.
void BuildingShopServiceTest::StartWith(std::vector<BuildingSectorData> buildings,
                                        std::vector<BuildingSectorData> terrain) {
    shop->Init();
    ASSERT_EQ(server->buildings.size(), 1U);
    ASSERT_EQ(server->terrain.size(), 1U);
    server->buildings.back()(std::move(buildings));
    server->terrain.back()(std::move(terrain));
}

}  // namespace fd::test
