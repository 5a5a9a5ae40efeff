/*
 * Sets up the scene the kind view tests share by binding its signals and doubles into the binder,
 * and supplies the helpers that activate a panel and list the opened ones. The constructor body
 * runs after the member initialisers, so the objects it binds exist by then. A view has to be made
 * after that, because its services are resolved through these bindings.
 */
#include "views/mapobjects/KindViewFixture.h"

namespace fd::kind_view_fixture {

TappedShop::TappedShop() = default;
TappedShop::~TappedShop() = default;
KindViewTest::~KindViewTest() = default;

KindViewTest::KindViewTest() {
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

void KindViewTest::ActivateBuildConfirm() {
    auto& panel = engine.CreateGameObject("BuildConfirm").AddComponent<UIView>();
    // Filed under the interface's type, since the component itself is a plain UIView.
    ui->active.emplace_back(typeid(IBuildConfirmPanelView), &panel);
}

std::vector<std::type_index> KindViewTest::OpenedTypes() const {
    std::vector<std::type_index> types;
    for (const OpenedPanel& panel : opened) {
        types.push_back(panel.type);
    }
    return types;
}

}  // namespace fd::kind_view_fixture
