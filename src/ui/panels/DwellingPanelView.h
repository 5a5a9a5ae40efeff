#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>

#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "ui/panels/BuildingPanelView.h"
#include "ui/panels/BuyBuildingTooltip.h"
#include "ui/panels/UIPieceMarkers.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Context;
}

namespace fd {

class IBuildingShopService;
class ISoundManager;
class MapObjectView;
class ResetBalanceCountersSignal;
class SetBalanceCounterSignal;
class SignalEnableUiPieces;
class SignalShowUIPiece;

// The panel of a dwelling house, with the header, the reward timer and the buy-building tooltip
// lent by the piece manager. Shown, it
// previews the house's population on the HUD's population counter and announces the house to the header; the
// road warning shows while the house needs a road and is not connected to the general road. Its upgrade
// button is interactable after every initialisation and not after one press, which raises UpgradeButtonClick.
// Parts found by name: the label "Population", the upgrade button "UpgradeButton", the warning
// "RoadAvailability", the touch area "HoldButton" and the exit button "ExitButton". Main thread only.
class DwellingPanelView final
    : public engine::CloneableComponent<DwellingPanelView, BuildingPanelView<IDwellingHouseMapObject>>,
      public IDwellingPanelView,
      public IUsesHeaderUIPiece,
      public IUsesRewardTimerUIPiece,
      public IUsesBuyBuildingTooltipUIPiece {
public:
    static constexpr std::string_view kPopulation = "Population";
    static constexpr std::string_view kUpgradeButton = "UpgradeButton";
    static constexpr std::string_view kRoadAvailability = "RoadAvailability";
    static constexpr std::string_view kHoldButton = "HoldButton";
    static constexpr std::string_view kExitButton = "ExitButton";

    DwellingPanelView() = default;
    DwellingPanelView(const DwellingPanelView& other) : CloneableComponent(other) {}

    std::optional<std::type_index> PanelKey() const override { return typeid(IDwellingPanelView); }

    void Inject(ioc::Injector& in) override;
    SignalShowUIPiece* JSignalShowUIPiece = nullptr;
    IBuildingShopService* jBuildingShopService = nullptr;
    SetBalanceCounterSignal* jSetBalanceCounterSignal = nullptr;
    ResetBalanceCountersSignal* jResetBalanceCounterSignal = nullptr;
    SignalEnableUiPieces* jSignalEnableUiPieces = nullptr;

    void Initialize(const std::any& param) override;
    void Show() override;
    void Hide() override;
    void EnableUiPieces(bool enable);
    void OnExitPressed();
    void OnUpgradeButtonClick();

    // Raised with the house by the upgrade button.
    signals::Signal<std::shared_ptr<IMapBuilding>>& UpgradeButtonClick() { return m_upgradeButtonClick; }
    ui::Button* UpgradeButton() const;
    MapObjectView* TargetView() const { return m_targetView.Get(); }

    UIPanelView* Panel() override { return this; }
    BuyBuildingTooltip* GetBuyBuildingTooltip() const override { return m_buyBuildingTooltip.Get(); }
    void SetBuyBuildingTooltip(BuyBuildingTooltip* tooltip) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::Signal<std::shared_ptr<IMapBuilding>> m_upgradeButtonClick;
    engine::ObjectRef<MapObjectView> m_targetView;
    engine::ObjectRef<BuyBuildingTooltip> m_buyBuildingTooltip;
    signals::ScopedConnection m_exit;
};

// Opens the dwelling panel for a house, unless a house below level 1 that can be upgraded opens
// the upgrade-with-products panel instead. While shown it plays HospitalOpen, highlights the
// house, and sends the upgrade button's press on to the upgrade-with-products panel (this panel
// hides); hiding takes the pieces back.
class DwellingPanelMediator final
    : public BuildingPanelMediator<IDwellingHouseMapObject, DwellingPanelView, IDwellingPanelView> {
public:
    void Inject(ioc::Injector& in) override;
    ISoundManager* jSoundManager = nullptr;
    SignalEnableUiPieces* jSignalEnableUiPieces = nullptr;

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    signals::ScopedConnection m_upgrade;
};

// Registers the template "IDwellingPanelView" unless the registry has it.
void RegisterDwellingPanel(assets::TemplateRegistry& registry);

}  // namespace fd
