#pragma once

#include <memory>
#include <optional>
#include <string>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelView.h"
#include "vocabulary/Price.h"

namespace fd::ioc {
class Context;
}
namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class DraggableItem;
class IMapObjectsData;
class IPlayerProfile;
class IProductsData;
class IQueltAnalytics;
class ISoundManager;
class OnHudBottomPanelIsVisibleSignal;
class OnHudButtonsIsClickableSignal;
class SignalOnProductsStateChanged;
class SignalOnUpgradeProductPushed;
class StartSpentProductsAnimationSignal;
class IBuildingEndpoints;

// The mediator of the upgrade-with-products panel of a building. On every show it fills the panel
// (name, reward line, one slot card per upgrade product of the building, the delivered share),
// hides the HUD's bottom panel and buttons and greys the city out around the building; on hide it
// brings them back. A card dropped on the panel delivers its product when the warehouse holds the
// amount, else after the not-enough-resources popup bought it: the entry is marked delivered at
// once, the products leave the warehouse and fly into the building, and the server is told
// ("upgrade_products"). The delivery of the last entry plays the upgrade sound, upgrades the
// building and closes the panel. A tap on a card shows its product tooltip. Main thread only.
class UpgradeWithProductsPanelMediator final
    : public BuildingPanelMediator<IMapBuilding, UpgradeWithProductsPanelView,
                                   IUpgradeWithProductsPanelView> {
public:
    void Inject(ioc::Injector& in) override;
    IMapObjectsData* jMapObjectsData = nullptr;
    IProductsData* jProductsData = nullptr;
    IBuildingEndpoints* jBuildingEndpoints = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    StartSpentProductsAnimationSignal* jStartSpentProductsAnimationSignal = nullptr;
    SignalOnUpgradeProductPushed* jSignalOnUpgradeProductPushed = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    // When bound: spending reports and sounds.
    IQueltAnalytics* jQueltAnalytics = nullptr;
    ISoundManager* jSoundManager = nullptr;

    // Fills the view for the building (every show).
    void Initialize();
    // The reward line's text of a dwelling: the population gained over the level below ("+6" for
    // 10 over 4); at the lowest level, with no level below, the whole population.
    static std::string DwellingRewardText(int population, std::optional<int> lowerPopulation);
    // The reward line of the building's next level; false (hidden) without one.
    bool UpdateView(const IMapBuilding& building);
    void InitializeProductItems(const IMapBuilding& building);
    void UpdateProgressBarValue();
    void ItemReceived(DraggableUpgradeItem* upgradeItem);
    void PushProduct(DraggableUpgradeItem* upgradeItem, const Price& productsPrice);
    void ShowGoToTooltip(DraggableUpgradeItem* targetItem);
    void HideGoToTooltip();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void OnDragStartedCallback();
    void OnDragEndedCallback();
    void OnItemClickCallback(DraggableItem* item);
    void SetDragReceiverActive(bool active);
    bool AllDelivered() const;

    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_cards;
};

// The panel's bindings: its mediator, the product-pushed signals and its template where the
// context has the template registry.
void UpgradeWithProductsPanelBinds(ioc::Context& context);
void RegisterUpgradeWithProductsPanel(assets::TemplateRegistry& registry);
void BuildUpgradeWithProductsPanel(engine::GameObject& root);
// A slot card of the panels products are dragged from: its parts are DraggableUpgradeItem's.
void BuildUpgradeSlotCard(engine::GameObject& card);

}  // namespace fd
