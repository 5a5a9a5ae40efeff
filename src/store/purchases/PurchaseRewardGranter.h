#pragma once

#include <vector>

namespace fd {

namespace ioc {
class Injector;
}
class IEnergyService;
class IGeneratorBoosterService;
class IPlayerProfile;
class IPlayerResources;
class InAppShopProduct;
class SignalBrickCurrencyUpdate;
class SignalChangeFreeBuildingCount;
class SignalEnergyCapacityUpdate;
class SignalEnergyCurrencyUpdate;
class SignalExperienceUpdate;
class SignalGoldCurrencyUpdate;
class SignalHardCurrencyUpdate;
class SignalSoftCurrencyUpdate;
class SignalWarehouseProductsAmountChanged;
class SignalWorksUpdate;
class WorthData;

// Grants what a purchase bought, entry by entry, and dispatches the currency signal of each entry so
// that the HUD counters move. One per context; main thread only.
class PurchaseRewardGranter {
public:
    void Inject(ioc::Injector& in);

    // The contents of an offer, in order. An entry of a kind that grants nothing here is skipped; a
    // seed booster entry naming no booster is logged ("WRONG CONFIG! No booster ...") and skipped.
    // Returns whether an entry was of the Workers kind (after which no success popup is shown).
    bool GrantOffer(const std::vector<WorthData>& rewards);
    // A pack: its reward and bonus as hard currency.
    void GrantPack(const InAppShopProduct& pack);

    IPlayerProfile* jPlayerProfile = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    SignalSoftCurrencyUpdate* jSignalSoftCurrencyUpdate = nullptr;
    SignalHardCurrencyUpdate* jSignalHardCurrencyUpdate = nullptr;
    SignalWarehouseProductsAmountChanged* jSignalWarehouseProductsAmountChanged = nullptr;
    SignalGoldCurrencyUpdate* jSignalGoldCurrencyUpdate = nullptr;
    SignalBrickCurrencyUpdate* jSignalBrickCurrencyUpdate = nullptr;
    SignalChangeFreeBuildingCount* jSignalChangeFreeBuildingCount = nullptr;
    SignalExperienceUpdate* jSignalExperienceUpdate = nullptr;
    SignalEnergyCurrencyUpdate* jSignalEnergyCurrencyUpdate = nullptr;
    SignalWorksUpdate* jSignalWorksUpdate = nullptr;
    SignalEnergyCapacityUpdate* jSignalEnergyCapacityUpdate = nullptr;
    // Optional: without them seed boosters and energy capacity are not granted (logged).
    IGeneratorBoosterService* jGeneratorBoosterService = nullptr;
    IEnergyService* jEnergyService = nullptr;
};

}  // namespace fd
