/*
 * Decides which attention flags a building of each kind gets. RunSteps works on the AttentionData
 * it is given, by calling shared Add steps in a set order, by setting or clearing flags in
 * AttentionType itself, or both. Order matters where a rule reads what earlier steps left, as the
 * production rule and the repair site rule do. Services that Inject takes with IfBound may be
 * null, and the steps check for that.
 */
#include "citylife/attentions/policies/AttentionPolicies.h"

#include <memory>

#include "city/mapobjects/IUnlockableByCondition.h"
#include "city/merge/IDragAndDropService.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IRequirementsProvider.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "trade/seaport/ShipRecords.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"

namespace fd {

namespace {

// Clears ReadyForUpgrade while the building produces.
void ApplyProductionRule(const IProductionBuilding& building, AttentionData& data) {
    // Only that one bit is removed: ReadyForUpgrade together with Coin becomes Coin, and data
    // without the bit is left as it is.
    if (HasFlag(data.AttentionType, AttentionsTypes::ReadyForUpgrade) && !building.IsProductionEmpty()) {
        data.AttentionType &= ~AttentionsTypes::ReadyForUpgrade;
    }
}

// Whether the repair site has nothing left to show: not available yet, repaired, or fulfilled
// while neither ready to pick up nor building.
bool IsRepairSiteSettled(IMapBuilding& building) {
    // A building that cannot be cast to one of these interfaces skips that test, so a site without
    // an unlock condition counts as available.
    if (auto* unlockable = engine::CachedDynamicCast<IUnlockableByCondition>(&building);
        unlockable != nullptr && !unlockable->IsAvailable().Value()) {
        return true;
    }
    if (const auto* repairable = engine::CachedDynamicCast<const IRepairableBuilding>(&building);
        repairable != nullptr && repairable->IsRepaired()) {
        return true;
    }
    const auto* fulfillable = engine::CachedDynamicCast<const IFulfillable>(&building);
    if (fulfillable == nullptr || !fulfillable->IsFulfilled()) {
        return false;
    }
    // Without a consumer both flags are false, so a fulfilled site is settled. With one that is
    // ready to pick up or still building, the answer is false and the caller goes on to the timer
    // step.
    const auto* consumer = engine::CachedDynamicCast<const IBaseConsumer>(&building);
    const bool readyToPickUp = consumer != nullptr && consumer->ReadyToPickUp();
    const bool building_ = consumer != nullptr && consumer->IsConstructionInProgress();
    return !readyToPickUp && !building_;
}

// The steps are tried by priority, and a later one runs only while AttentionType is still None. If
// the timer step sets a flag, neither the requirement nor the new unlock step runs; if only the
// requirement step sets one, just the new unlock step is skipped.
template <typename Policy>
void RunRepairSiteRule(Policy& policy, IMapBuilding& building, AttentionData& data) {
    if (IsRepairSiteSettled(building)) {
        return;
    }
    policy.AddTimerAttention(data);
    if (data.AttentionType != AttentionsTypes::None) {
        return;
    }
    policy.AddRequirementAttention(data);
    if (data.AttentionType == AttentionsTypes::None) {
        policy.AddNewUnlockAttention(data);
    }
}

}  // namespace

void DefaultBuildingAttentionPolicy::RunSteps(AttentionData& data) {
    AddBasicAttention(data);
    AddUnlockAttention(data);
}

void TradingMarketAttentionPolicy::RunSteps(AttentionData& data) {
    AddBasicAttention(data);
    AddUnlockAttention(data);
}

void FactoryAttentionPolicy::RunSteps(AttentionData& data) {
    AddBasicAttention(data);
    AddUnlockAttention(data);
    // Has to follow the Add steps, because it can only clear a flag that is already set.
    ApplyProductionRule(*BuildingModel(), data);
}

void MineAttentionPolicy::RunSteps(AttentionData& data) {
    AddBasicAttention(data);
    AddUnlockAttention(data);
    ApplyProductionRule(*BuildingModel(), data);
}

void DwellingBuildingAttentionPolicy::RunSteps(AttentionData& data) {
    AddBasicAttention(data);
    AddOrderAttention(data);
    AddDialogAttention(data);
    AddMergeAttention(data);
    AddTimerAttention(data);
    AddDwellingDepositAttention(data);
}

void DecorationAttentionPolicy::RunSteps(AttentionData& data) {
    AddBasicAttention(data);
    AddUnlockAttention(data);
    AddDialogAttention(data);
    AddMergeAttention(data);
    AddTimerAttention(data);
}

void DebrisAttentionPolicy::RunSteps(AttentionData& data) {
    AddDialogAttention(data);
    AddProviderAttention(data);
}

void LockedAreaAttentionPolicy::RunSteps(AttentionData& data) {
    AddDialogAttention(data);
    AddDepositAttention(data);
    AddTimerAttention(data);
}

void FloraAttentionPolicy::RunSteps(AttentionData& data) {
    AddOrderAttention(data);
}

void GeneralAttentionPolicy::RunSteps(AttentionData& data) {
    AddOrderAttention(data);
    AddUnlockAttention(data);
}

void CharacterAttentionPolicy::Inject(ioc::Injector& in) {
    BuildingAttentionPolicyOf<ICharacterMapObject>::Inject(in);
    in.IfBound(jSeaportService);
}

void CharacterAttentionPolicy::RunSteps(AttentionData& data) {
    // A ready ship order takes the place of the ordinary order step for the seaport's character.
    // With no service, another character or no ready order the ordinary step runs; the dialog step
    // follows in both cases.
    if (jSeaportService != nullptr &&
        BuildingModel()->CharacterId() == jSeaportService->SeaportCharacterId() &&
        jSeaportService->AnyOrderReadyToComplete() != nullptr) {
        data.AttentionType |= AttentionsTypes::ReadyOrderShip;
    } else {
        AddOrderAttention(data);
    }
    AddDialogAttention(data);
}

void PlatformBuildingAttentionPolicy::Inject(ioc::Injector& in) {
    BuildingAttentionPolicyOf<IPlatformMapObject>::Inject(in);
    in(jGameManager);
}

void PlatformBuildingAttentionPolicy::RunSteps(AttentionData& data) {
    AddBasicAttention(data);
    AddOrderAttention(data);
    AddDialogAttention(data);

    // From here on only the Requirements flag is at stake; the early returns keep whatever the
    // three steps above have set.
    if (engine::CachedDynamicCast<const IRequirementsProvider>(BuildingModel()) == nullptr) {
        return;
    }
    const auto* fulfillable = engine::CachedDynamicCast<const IFulfillable>(BuildingModel());
    if (fulfillable != nullptr && fulfillable->IsFulfilled()) {
        return;
    }
    bool dragged = false;
    bool selected = false;
    if (jServices->jDragAndDropService != nullptr) {
        if (const auto* behaviour =
                jServices->jDragAndDropService->GetBehavior<PlatformRequirementsDragAndDropBehaviour>()) {
            // An expired Consumer locks to null and would equal a null Model(), hence the null
            // test. The drag must also be active, so a behaviour that still names this consumer
            // does not count by itself.
            dragged = behaviour->Consumer.lock() == Model() && Model() != nullptr &&
                      jServices->jDragAndDropService->IsActive();
            const MapObjectView* view = behaviour->SelectedMapObjectView.Get();
            selected = view != nullptr && view->MapObjectModel() == Model();
        }
    }
    bool shows = dragged || selected;
    if (const auto* platformView = engine::CachedDynamicCast<const IPlatformMapObjectView>(
            jGameManager->GetMapObjectView(Model()))) {
        // A neighborhood view does not get the flag here even when dragged or selected; for a view
        // that is not a platform view the result stays as it was.
        shows = shows && !platformView->IsNeighborhood();
    }
    if (shows) {
        data.AttentionType |= AttentionsTypes::Requirements;
    }
}

void CastleAttentionPolicy::RunSteps(AttentionData& data) {
    RunRepairSiteRule(*this, *BuildingModel(), data);
}

void SeaportAttentionPolicy::RunSteps(AttentionData& data) {
    RunRepairSiteRule(*this, *BuildingModel(), data);
}

void FoodSupplyAttentionPolicy::Inject(ioc::Injector& in) {
    BuildingAttentionPolicyOf<FoodSupplyBuilding>::Inject(in);
    in.IfBound(jCityGiftsService).IfBound(jFoodSupplyService);
}

void FoodSupplyAttentionPolicy::RunSteps(AttentionData& data) {
    // Tested before the lock, so a locked building can still show Coin for its gifts.
    if (jCityGiftsService != nullptr &&
        jCityGiftsService->HasAvailableGifts(BuildingModel()->MapID().Value())) {
        data.AttentionType |= AttentionsTypes::Coin;
    }
    if (BuildingModel()->IsLocked() || jFoodSupplyService == nullptr) {
        return;
    }
    const IPlayerResources& resources = PlayerResources();
    for (const FoodSupplyProductRecipe& recipe : jFoodSupplyService->GetRecipesData()) {
        // One product short rules out the recipe: needing 3 and 2 with 3 and 1 in stock fails at
        // the second. A recipe with no products counts as cookable, and the first cookable recipe
        // ends the search.
        bool cookable = true;
        for (const ProductData& product : recipe.Products) {
            if (resources.GetProductCount(Id<Product>(product.ProductId)) < product.Count) {
                cookable = false;
                break;
            }
        }
        if (cookable) {
            data.AttentionType |= AttentionsTypes::OrderDesk;
            return;
        }
    }
}

}  // namespace fd
