#pragma once

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "ui/panels/repair/LockedSectorPanelView.h"
#include "vocabulary/Price.h"

namespace fd::ioc {
class Context;
}
namespace fd::assets {
class MaterialAsset;
class TemplateRegistry;
}  // namespace fd::assets
namespace fd::addressables {
class IAddressables;
}

namespace fd {

class DraggableItem;
class IGlobalMapObjectViewSettings;
class IPlayerProfile;
class IProductForUpgrade;
class IProductsData;
class IQueltAnalytics;
class ISoundManager;
class IUnlockSectorService;
class OnHudBottomPanelIsVisibleSignal;
class OnHudButtonsIsClickableSignal;
class SignalOnUpgradeProductPushed;
class SignalOnUpgradeProductPushedReturnObj;
class StartSpentProductsAnimationSignal;
template <typename T>
class LocalAddressableCache;

// The mediator of the locked sector panel, opened with the tapped sector's view (LockedSectorView*,
// or the map object view beside it). On every show it makes one slot per product of the sector's
// price (fresh: what an earlier showing loaded is forgotten), hides the HUD's bottom panel and
// buttons and, once the opening tutorial is over, flies the camera to the sector. A slot dropped on
// the sector is loaded when the warehouse holds its amount, else after the not-enough-resources
// popup bought the missing part (a currency slot shows the money popup instead). When every slot is
// loaded the whole price is paid here, checked, once, and the unlock service buys the sector; short
// of coins, the money popup shows and the slots stay loaded. While shown, the sector is the active
// view in the highlight colour; on hide it takes its focus colour (as its resources allow) again.
// Main thread only.
class LockedSectorPanelMediator final
    : public BuildingPanelMediator<LockedSectorPanelView, void, ILockedSectorPanelView> {
public:
    LockedSectorPanelMediator();
    ~LockedSectorPanelMediator() override;

    void Inject(ioc::Injector& in) override;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SignalOnUpgradeProductPushed* jSignalOnUpgradeProductPushed = nullptr;
    SignalOnUpgradeProductPushedReturnObj* jSignalOnUpgradeProductPushedReturnObjDispatcher = nullptr;
    StartSpentProductsAnimationSignal* jStartSpentProductsAnimationSignal = nullptr;
    IProductsData* jProductsData = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IUnlockSectorService* jUnlockSectorService = nullptr;
    // When bound: spending reports and sounds.
    IQueltAnalytics* jQueltAnalytics = nullptr;
    ISoundManager* jSoundManager = nullptr;
    // When both are bound: the sector shown is highlighted in the selected-building colour, and
    // given back its focus colour when the panel hides.
    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;
    addressables::IAddressables* jAddressables = nullptr;

    void ItemReceived(DraggableUpgradeItem* slot);
    void PushProduct(DraggableUpgradeItem* slot, const Price& productsPrice);
    void UnlockSector();

    LockedSectorView* Sector() const { return m_sector.Get(); }
    const std::vector<std::shared_ptr<IProductForUpgrade>>& ProductList() const { return m_productList; }

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;
    void FocusOnBuilding() override;

private:
    bool AllLoaded() const;
    void SetDragReceiverActive(bool active);
    void ShowGoToTooltip(DraggableUpgradeItem* slot);
    void HideGoToTooltip();
    // The settings' material behind `which` (none without the settings or the content system).
    engine::MaterialPtr SettingsMaterial(bool selected);

    engine::ObjectRef<LockedSectorView> m_sector;
    std::optional<Price> m_sectorPrice;
    std::vector<std::shared_ptr<IProductForUpgrade>> m_productList;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_cards;
    std::unique_ptr<LocalAddressableCache<assets::MaterialAsset>> m_materials;
};

// The panel's bindings: its mediator and, where the context has the template registry, its template.
void LockedSectorPanelBinds(ioc::Context& context);
void RegisterLockedSectorPanel(assets::TemplateRegistry& registry);
void BuildLockedSectorPanel(engine::GameObject& root);

}  // namespace fd
