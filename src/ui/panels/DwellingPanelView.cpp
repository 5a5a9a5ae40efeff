/*
 * Runs a dwelling house's panel, from the choice of which window opens to the closing of the shown
 * one. The mediator first looks at the house and may send it to the upgrade window instead;
 * otherwise the view fills its parts in Initialize and sends the population and the house out in
 * Show. An upgrade press travels from the button to the view, which raises its own signal with the
 * house, and on to the mediator, which hides the panel and opens the upgrade window. Listeners are
 * joined on enabling or showing and dropped on disabling or hiding.
 */
#include "ui/panels/DwellingPanelView.h"

#include <string>
#include <typeindex>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/ui/framework/UIPieceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/panels/HoldBuildingArea.h"
#include "ui/panels/items/BuildingHeaderViews.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// Gives null both when the path finds nothing and when the object lacks the component, so callers
// check one pointer. The const_cast lets const methods such as UpgradeButton share this lookup, as
// FindDescendant is handed a mutable root.
template <typename T>
T* DwellingPartOf(const engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(const_cast<engine::GameObject&>(root), path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The cast goes sideways to an interface the object may or may not implement. A null object also
// casts to null, so a missing house counts as 0.
int DwellingMaxPopulationOf(const IMapObject* object) {
    const auto* provider = dynamic_cast<const IPopulationProvider*>(object);
    return provider != nullptr ? provider->MaxPopulation() : 0;
}

}  // namespace

void DwellingPanelView::Inject(ioc::Injector& in) {
    BuildingPanelView<IDwellingHouseMapObject>::Inject(in);
    in(JSignalShowUIPiece)(jBuildingShopService)(jSetBalanceCounterSignal)(jResetBalanceCounterSignal)(jSignalEnableUiPieces);
}

ui::Button* DwellingPanelView::UpgradeButton() const {
    auto* upgrade = DwellingPartOf<BuildingUpgradeButtonView>(GetGameObject(), kUpgradeButton);
    return upgrade != nullptr ? upgrade->GetButton() : nullptr;
}

void DwellingPanelView::SetBuyBuildingTooltip(BuyBuildingTooltip* tooltip) {
    m_buyBuildingTooltip = engine::ObjectRef<BuyBuildingTooltip>(tooltip);
}

void DwellingPanelView::Initialize(const std::any& param) {
    BuildingPanelView<IDwellingHouseMapObject>::Initialize(param);
    const std::shared_ptr<IDwellingHouseMapObject> house = TargetBuilding();
    engine::GameObject& root = GetGameObject();
    // Set comes before the button is made interactable below, so whatever state Set leaves on the
    // button is overridden.
    if (auto* upgrade = DwellingPartOf<BuildingUpgradeButtonView>(root, kUpgradeButton)) {
        upgrade->Set(house, [this] { OnUpgradeButtonClick(); });
    }
    // Pressable whatever the house allows: the upgrade panel tells what is missing.
    if (ui::Button* button = UpgradeButton()) {
        button->SetInteractable(true);
    }
    if (auto* population = DwellingPartOf<ui::Label>(root, kPopulation)) {
        population->SetText(std::to_string(DwellingMaxPopulationOf(house.get())));
    }
    if (engine::GameObject* road = ui::FindDescendant(root, kRoadAvailability)) {
        // A house that needs a road and has none shows the warning; one that needs no road, one
        // already connected, or no house at all turns it off.
        road->SetActive(house != nullptr && house->IsNeedRoad() && !house->IsConnectedToGeneralRoad());
    }
    m_targetView = engine::ObjectRef<MapObjectView>(GetTargetView());
}

void DwellingPanelView::Show() {
    UIPanelView::Show();
    const std::shared_ptr<IDwellingHouseMapObject> house = TargetBuilding();
    // The counters are reset before the population goes out, so the preview is the last value sent
    // to them. The value is the house's maximum population, the same number Initialize writes on
    // the label.
    jResetBalanceCounterSignal->Dispatch(true, false);
    CounterInfo population;
    population.ElementType = BalancePanelElement::Population;
    population.Value = DwellingMaxPopulationOf(house.get());
    population.Comparative = false;
    jSetBalanceCounterSignal->Dispatch(population);
    EnableUiPieces(true);
    if (house != nullptr) {
        JSignalShowUIPiece->Dispatch(house);
    }
}

void DwellingPanelView::Hide() {
    if (engine::GameObject* road = ui::FindDescendant(GetGameObject(), kRoadAvailability)) {
        // The next Initialize decides afresh whether the warning shows.
        road->SetActive(false);
    }
    UIPanelView::Hide();
}

void DwellingPanelView::EnableUiPieces(bool enable) {
    jSignalEnableUiPieces->Dispatch(this, enable);
}

void DwellingPanelView::OnExitPressed() {
    // The shop service is told with a null before the panel hides. Hide does not send this itself,
    // so closing the panel by calling Hide directly skips it.
    jBuildingShopService->BuildingPanelViewTapped(nullptr);
    Hide();
}

void DwellingPanelView::OnUpgradeButtonClick() {
    const std::shared_ptr<IDwellingHouseMapObject> house = TargetBuilding();
    // Without a house the press ends here, before the button is disabled, so the button stays
    // interactable.
    if (house == nullptr) {
        return;
    }
    if (ui::Button* button = UpgradeButton()) {
        // Disabled before the signal is raised, so a second press cannot raise it again while the
        // listeners run. The next Initialize makes the button interactable again.
        button->SetInteractable(false);
    }
    m_upgradeButtonClick.Dispatch(house);
}

void DwellingPanelView::OnEnable() {
    BuildingPanelView<IDwellingHouseMapObject>::OnEnable();
    if (auto* exit = DwellingPartOf<ui::Button>(GetGameObject(), kExitButton)) {
        m_exit = exit->OnClick().AddListener([this] { OnExitPressed(); });
    }
}

void DwellingPanelView::OnDisable() {
    m_exit.Disconnect();
    BuildingPanelView<IDwellingHouseMapObject>::OnDisable();
}

void DwellingPanelMediator::Inject(ioc::Injector& in) {
    BuildingPanelMediator::Inject(in);
    in(jSoundManager)(jSignalEnableUiPieces);
}

void DwellingPanelMediator::Show(const std::any& param) {
    std::shared_ptr<IMapBuilding> building;
    // any_cast matches the exact type only: a param holding a shared_ptr to the dwelling interface
    // would not be recognised. Anything unrecognised leaves the building null and goes on to the
    // base unchanged.
    if (const auto* typed = std::any_cast<std::shared_ptr<IMapBuilding>>(&param)) {
        building = *typed;
    }
    const auto house = std::dynamic_pointer_cast<IDwellingHouseMapObject>(building);
    // A level 0 house that can be upgraded goes to the upgrade window, and the base Show is not
    // called for it. A level 0 house that cannot be upgraded, or a house of level 1, opens this
    // panel.
    if (house != nullptr && house->Level() < 1 && house->CanBeUpgraded()) {
        jShowWindowSignal->Dispatch(std::type_index(typeid(IUpgradeWithProductsPanelView)),
                                    std::any(building));
        return;
    }
    BuildingPanelMediator::Show(param);
}

void DwellingPanelMediator::OnShown() {
    BuildingPanelMediator::OnShown();
    jSoundManager->Play(SfxSoundTypes::HospitalOpen, SoundChannel::SoundFX);
    HighlightMapObject(true);
    if (DwellingPanelView* view = View()) {
        m_upgrade =
            view->UpgradeButtonClick().AddListener([this](const std::shared_ptr<IMapBuilding>& house) {
                // The house arrives with the signal and not from the mediator's own state, so it
                // is still at hand once the panel has been hidden.
                Hide();
                jShowWindowSignal->Dispatch(std::type_index(typeid(IUpgradeWithProductsPanelView)),
                                            std::any(house));
            });
    }
}

void DwellingPanelMediator::OnHidden() {
    // Paired with the listener added in OnShown, so presses reach the mediator only between
    // showing and hiding.
    m_upgrade.Disconnect();
    HighlightMapObject(false);
    if (DwellingPanelView* view = ViewVisible() ? View() : nullptr) {
        jSignalEnableUiPieces->Dispatch(view, false);
    }
    BuildingPanelMediator::OnHidden();
}

void RegisterDwellingPanel(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(IDwellingPanelView));
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        using View = DwellingPanelView;
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect.SetSizeDelta({0.0f, 400.0f});
        // As with the castle, the offset is half the height: 200 for 400 keeps the lower edge on
        // the parent's bottom edge with a centred pivot.
        rect.SetAnchoredPosition({0.0f, 200.0f});
        root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<View>();
        // Parts are named with the constants the view looks them up by, so a renamed constant
        // stays in step on both sides. The label takes no raycasts, which leaves touches to
        // whatever lies behind it.
        PanelRect(root, View::kPopulation, {-300.0f, 50.0f}, {200.0f, 60.0f})
            .AddComponent<ui::RichTextLabel>()
            .SetRaycastTarget(false);
        PanelButton(root, View::kUpgradeButton, {300.0f, 50.0f}, {240.0f, 100.0f})
            .AddComponent<BuildingUpgradeButtonView>();
        PanelRect(root, View::kRoadAvailability, {0.0f, 150.0f}, {600.0f, 60.0f})
            .AddComponent<ui::RichTextLabel>()
            .SetText("Needs a road");
        PanelRect(root, View::kHoldButton, {0.0f, -80.0f}, {300.0f, 120.0f}).AddComponent<HoldBuildingArea>();
        PanelButton(root, View::kExitButton, {440.0f, 150.0f}, {100.0f, 100.0f});
    });
}

}  // namespace fd
