#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelView.h"
#include "vocabulary/Price.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Context;
}
namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IBuildingEndpoints;
class ICityTaxesService;
class IBuildingsUnlockService;
class IIconProvider;
class IMapObject;
class IMapObjectsData;
class IPlayerResources;
class IProductsData;
class LocalizationHolder;
class SignalOnNeedToHideTooltip;
class SignalOnNeedToShowTooltip;
class SignalOnProductsStateChanged;
class SwitchBuildingAttentionsSignal;

// The gain lines of an upgrade from `current` to `next`: each shown line's text, none for a
// hidden one. `layout` tells whether the block around the lines shows; the experience line alone
// does not switch it on.
struct UpgradeGains {
    bool layout = false;
    std::optional<std::string> speed;  // "25%": the first good's time cut, halves to even
    std::optional<std::string> slots;  // the text of the slot line's format with the new slots
    std::optional<std::string> experience;
    std::optional<std::string> storage;                     // a city hall's "+10%"
    std::optional<std::string> dwellingHousesWithUpgrades;  // a city hall's "+21"
};
// `slotFormat` is the slot line's text with "{0}" for the number of new slots.
UpgradeGains ComputeUpgradeGains(const IMapObject& current, const IMapObject* next, int experience,
                                 const std::string& slotFormat);

// The panel that upgrades a building to its next level for a price: its name, description, next
// level and icon, the construction time, the requirement cards (products, hard currency), the soft
// price on the upgrade button, the level the upgrade needs and the gains. While shown it redraws
// itself on every change of the player's products and hides the attention icons over the
// buildings. The upgrade button checks the price: enough starts the upgrade (a city hall collects
// its accrued taxes first, then upgrades), short shows the shortage popup, whose Cancel hides the
// panel and whose Ok (the player went for more) starts the upgrade only if the price is covered by
// then. A next level without a price hides the upgrade block, logged once naming the building.
// Starting the upgrade takes the price, sends the upgrade and starts it on the map. Parts found by name: see
// the constants. Main thread only.
class UpgradePanelView final : public engine::CloneableComponent<UpgradePanelView, BuildingPanelView<>>,
                               public IUpgradePanelView {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kDescription = "Description";
    static constexpr std::string_view kLevel = "Level";
    static constexpr std::string_view kTimeCounter = "TimeCounter";
    static constexpr std::string_view kUpgradeTime = "TimeCounter/UpgradeTime";
    static constexpr std::string_view kRequirementsView = "RequirementsView";
    static constexpr std::string_view kRequirements = "RequirementsView/Requirements";
    static constexpr std::string_view kRequirementCard = "RequirementCard";
    static constexpr std::string_view kButtonUpgrade = "UpgradeBlock/UpgradeButton";
    static constexpr std::string_view kButtonUpgradeSoft = "UpgradeBlock/UpgradeSoftButton";
    static constexpr std::string_view kUpgradeSoftCost = "UpgradeBlock/UpgradeSoftButton/Cost";
    static constexpr std::string_view kRewardLayout = "RewardLayout";
    static constexpr std::string_view kSpeedLine = "SpeedLine";
    static constexpr std::string_view kSlotsLine = "SlotsLine";
    static constexpr std::string_view kExpLine = "ExpLine";
    static constexpr std::string_view kStorageLine = "StorageLine";
    static constexpr std::string_view kDwellingHousesLine = "DwellingHousesLine";
    static constexpr std::string_view kDwellingHousesWithUpgradesLine = "DwellingHousesWithUpgradesLine";
    static constexpr std::string_view kUnlockBlock = "UnlockBlock";
    static constexpr std::string_view kUpgradeBlock = "UpgradeBlock";
    static constexpr std::string_view kUpgradeUnlockLevel = "UpgradeBlock/UnlockLevel";

    UpgradePanelView() = default;
    UpgradePanelView(const UpgradePanelView& other) : CloneableComponent(other) {}

    std::optional<std::type_index> PanelKey() const override { return typeid(IUpgradePanelView); }

    void Inject(ioc::Injector& in) override;
    IMapObjectsData* jMapObjectsData = nullptr;
    IProductsData* jProductsData = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    ICityTaxesService* jCityTaxesService = nullptr;
    IBuildingsUnlockService* jBuildingsUnlockService = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    SwitchBuildingAttentionsSignal* jSwitchBuildingAttentionsSignal = nullptr;
    SignalOnNeedToShowTooltip* jSignalOnNeedToShowTooltip = nullptr;
    SignalOnNeedToHideTooltip* jSignalOnNeedToHideTooltip = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    IBuildingEndpoints* jBuildingEndpoints = nullptr;
    // When bound: without it no icons show.
    IIconProvider* jIconProvider = nullptr;
    LocalizationHolder* jLocalizationHolder = nullptr;

    void Initialize(const std::any& param) override;
    void RefreshPanel(const std::shared_ptr<IMapBuilding>& building);
    void Show() override;
    void Hide() override;
    void OnUpgradeButtonClick();

    const std::optional<Price>& CurrentPrice() const { return m_price; }

private:
    void SetRewardItemsForUpgrade(const Price& price);
    void SetUpgradeButton(const std::optional<Price>& price);
    void SetRewards(const IMapObject& current, const IMapObject* next, int experience);
    void CheckUpgradeLvl(const IMapBuilding& building);
    void StartUpgrade();
    void CollectTaxes();
    void ClearCards();
    std::string Text(std::string_view key) const;
    std::string Term(std::string_view term) const;

    std::weak_ptr<IMapBuilding> m_buildingToUpgrade;
    std::optional<Price> m_price;
    bool m_noPriceLogged = false;
    signals::ConnectionGroup m_showing;
    signals::ConnectionGroup m_cards;
    signals::ScopedConnection m_taxes;
};

// The upgrade panel's bindings: its own mediator (UpgradePanelMediator) under its key, and its
// template where the context has the template registry.
void UpgradePanelBinds(ioc::Context& context);
// Registers the template "IUpgradePanelView" unless the registry has it.
void RegisterUpgradePanel(assets::TemplateRegistry& registry);

}  // namespace fd
