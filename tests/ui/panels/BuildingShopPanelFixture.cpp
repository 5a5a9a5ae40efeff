/*
 * Builds the scene the building shop tests run in and gives them short ways to open the panel and
 * read it. SetUp binds the doubles into the injection binder, makes the manager, binds the panel
 * and then adds the mediator container. A test fills the shop through Add, calls Open and reads
 * the result through Panel, ListedIds or SectorButton. The fixture and the binder hold the same
 * doubles, so what a test writes there is what the panel is given.
 */
#include "ui/panels/BuildingShopPanelFixture.h"

namespace fd::test::building_shop_panel_fixture {

FakeShop::FakeShop() = default;
FakeShop::~FakeShop() = default;
BuildingShopPanelTest::BuildingShopPanelTest() = default;
BuildingShopPanelTest::~BuildingShopPanelTest() = default;

void BuildingShopPanelTest::SetUp() {
    UiSceneFixture::SetUp();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IBuildingShopService>().ToValue(std::static_pointer_cast<IBuildingShopService>(shop));
    binder.Bind<ISoundManager>().ToValue(std::static_pointer_cast<ISoundManager>(sounds));
    // The platform's worker pool and dispatcher, run by the scene's frames, and the map settings.
    tasks.BindTo(binder);
    binder.Bind<ICityMapSettings>().ToValue(std::make_shared<FakeCityMapSettings>());
    binder.Bind<assets::TemplateRegistry>().ToValue(registry);
    binder.Bind<IMapObjectsData>().ToValue(std::static_pointer_cast<IMapObjectsData>(mapObjects));
    iconTemplate = &engine.CreateGameObject("ProductIcon");
    iconTemplate->AddComponent<ui::RectTransform>();
    iconTemplate->SetActive(false);
    binder.Bind<IIconProvider>().ToValue(
        std::static_pointer_cast<IIconProvider>(std::make_shared<TemplateIcons>(*iconTemplate)));
    binder.Bind<IPlayerProfile>().ToValue(std::static_pointer_cast<IPlayerProfile>(profile));
    ServerFacadeKeys::Bind(binder).ToValue(std::make_shared<test::ServerCommunicatorStub>());
    MakeManager();
    BindBuildingShopPanel(context);
    container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
    // Nothing here adds the mediator by hand: it is looked up on the object that just got the
    // container, so the panel's bindings have to be in place before that.
    mediator = container->GetGameObject().GetComponent<BuildingsShopPanelMediator>();
    ASSERT_NE(mediator, nullptr) << "the binding maps the panel's mediator";
    listeners += Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
        [this](bool visible) { hudBottom.push_back(visible); });
    listeners +=
        Instance<SignalOnCancelConstractInView>().AddListener([this] { events_.push_back("cancel"); });
}

void BuildingShopPanelTest::Open(const std::any& argument) {
    Instance<ShowWindowSignal>().Dispatch(typeid(IBuildingsShopPanelView), argument);
    engine.Tick(0.1f);
}

BuildingsShopPanelView* BuildingShopPanelTest::Panel() const {
    // The cast turns both no active view and a view of another type into null, which the tests
    // read as closed.
    return dynamic_cast<BuildingsShopPanelView*>(manager->GetActiveView(typeid(IBuildingsShopPanelView)));
}

std::vector<int> BuildingShopPanelTest::ListedIds() const {
    std::vector<int> ids;
    for (BuildingItem* item : Panel()->BuildingItems()) {
        ids.push_back(item->CurrentBuildingItemData()->Id);
    }
    return ids;
}

BuildingShopSectorButton* BuildingShopPanelTest::SectorButton(BuildingsCategories category) const {
    for (BuildingShopSectorButton* button : Panel()->SectorFilters()) {
        if (button->Category() == category) {
            return button;
        }
    }
    return nullptr;
}

std::shared_ptr<BuildingItemData>& FakeShop::Add(BuildingsCategories category, int id, int unlockLevel,
                                                 bool available) {
    auto data = std::make_shared<BuildingItemData>();
    data->Id = id;
    data->IsAvailable = available;
    data->Instance = std::make_shared<BuildingInstanceData>();
    data->Instance->UnlockLevel = unlockLevel;
    data->Instance->Size = {2.0f, 2.0f};
    data->Instance->Price.PriceType = PriceType::Soft;
    // The price follows from the id, so id 7 costs 107 and a test can tell entries apart by price.
    data->Instance->Price.SoftPrice = 100 + id;
    auto& list = categories[category].BuildingItemsData;
    list.push_back(std::move(data));
    // The reference points into the category's list. Finish with it before adding to the same
    // category again, as a growing list may move its elements.
    return list.back();
}

}  // namespace fd::test::building_shop_panel_fixture
