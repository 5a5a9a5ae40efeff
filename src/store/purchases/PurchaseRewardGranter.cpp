/*
 * Applies bought contents to the player's state. GrantOffer walks the entries in order and picks
 * by type the resource, profile or service call that adds the amount, while GrantPack makes one
 * hard currency grant. Where a branch itself adds and then signals, the addition comes first, so
 * that listeners read the new total. Inject has to run before either grant, because apart from the
 * two optional services the pointers are used unchecked. Nothing is rolled back: an entry that is
 * skipped leaves those before and after it granted.
 */
#include "store/purchases/PurchaseRewardGranter.h"

#include <string>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/BoosterData.h"
#include "player/IEnergyService.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IPlayerResources.h"
#include "vocabulary/Id.h"

namespace fd {

// IfBound marks the two services that may be missing; their pointers then stay null, and
// GrantOffer tests them before use.
void PurchaseRewardGranter::Inject(ioc::Injector& in) {
    in(jPlayerProfile)(jPlayerResources)(jSignalSoftCurrencyUpdate)(jSignalHardCurrencyUpdate);
    in(jSignalWarehouseProductsAmountChanged)(jSignalGoldCurrencyUpdate)(jSignalBrickCurrencyUpdate);
    in(jSignalChangeFreeBuildingCount)(jSignalExperienceUpdate)(jSignalEnergyCurrencyUpdate)(jSignalWorksUpdate);
    in(jSignalEnergyCapacityUpdate);
    in.IfBound(jGeneratorBoosterService).IfBound(jEnergyService);
}

bool PurchaseRewardGranter::GrantOffer(const std::vector<WorthData>& rewards) {
    // Records only that a Workers entry occurred, whatever its amount; later entries never reset
    // it.
    bool workers = false;
    for (const WorthData& entry : rewards) {
        const int amount = entry.Amount;
        switch (entry.Type) {
            case WorthType::Soft:
                jPlayerResources->AddSoftCurrency(amount);
                jSignalSoftCurrencyUpdate->Dispatch();
                break;
            case WorthType::Hard:
                jPlayerResources->AddHardCurrency(amount);
                jSignalHardCurrencyUpdate->Dispatch();
                break;
            case WorthType::Products:
                jPlayerResources->AddProduct(Id<Product>(entry.Id), amount, true);
                jSignalWarehouseProductsAmountChanged->Dispatch();
                break;
            case WorthType::Key:
                jPlayerResources->AddGoldCurrency(amount);
                jSignalGoldCurrencyUpdate->Dispatch();
                break;
            case WorthType::Bricks:
                jPlayerResources->AddBrickCurrency(amount);
                jSignalBrickCurrencyUpdate->Dispatch();
                break;
            case WorthType::Building:
                // The building shop hears it and adds the free buildings.
                jSignalChangeFreeBuildingCount->Dispatch(entry.Id, amount);
                break;
            // Sets a flag instead of adding, so the amount is not used and a second such entry
            // changes nothing more.
            case WorthType::QueltPass: jPlayerProfile->IsPremiumUser(true); break;
            case WorthType::Experience:
                jPlayerProfile->CurrentLevelData().AddExperience(amount, true, false);
                jSignalExperienceUpdate->Dispatch();
                break;
            case WorthType::SeedBooster: {
                // A missing service and an unknown booster id both end as null here and are logged
                // with the same message.
                std::shared_ptr<BoosterData> booster =
                    jGeneratorBoosterService != nullptr ? jGeneratorBoosterService->GetBoosterData(entry.Id)
                                                        : nullptr;
                if (booster == nullptr) {
                    FD_LOG_ERROR(LoggingChannel::Purchases,
                                 "WRONG CONFIG! No booster " + std::to_string(entry.Id) +
                                     " for a purchased seed booster entry; it is not granted.");
                    // Leaves the switch only; the loop goes on with the next entry.
                    break;
                }
                booster->Amount += amount;
                break;
            }
            case WorthType::Energy: {
                // The callback captures a copy of the signal pointer instead of this, so it does
                // not depend on the granter whenever it runs; the signal itself must still exist
                // then.
                SignalEnergyCurrencyUpdate* signal = jSignalEnergyCurrencyUpdate;
                jPlayerResources->AddEnergyCurrency(
                    amount, [signal] { signal->Dispatch(); }, true);
                break;
            }
            case WorthType::Workers:
                workers = true;
                jPlayerResources->IncreaseMaxWorkers(amount);
                jSignalWorksUpdate->Dispatch();
                break;
            case WorthType::EnergyBonusCapacity:
                if (jEnergyService == nullptr) {
                    FD_LOG_ERROR(LoggingChannel::Purchases,
                                 "No energy service: the bought energy capacity is lost.");
                    break;
                }
                // The setter replaces the whole bonus, so the old value is read and added first: a
                // bonus of 10 and an entry of 5 give 15.
                jEnergyService->BonusCapacity(jEnergyService->BonusCapacity() + amount);
                jSignalEnergyCapacityUpdate->Dispatch();
                break;
            default: break;
        }
    }
    return workers;
}

void PurchaseRewardGranter::GrantPack(const InAppShopProduct& pack) {
    jPlayerResources->AddHardCurrency(pack.Granted());
    jSignalHardCurrencyUpdate->Dispatch();
}

}  // namespace fd
