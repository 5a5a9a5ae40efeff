/*
 * Maps a condition number to its name and to a function that asks an instance provider for the
 * matching interface. The data is one constant array sorted by number; FindConditionKind searches
 * it, and ConditionTypeName builds on that search to give text for messages. A lookup has three
 * outcomes that callers must tell apart: no row, a row whose make is null, and a row that can make
 * a condition. The table is fixed at compile time, so the functions can be called in any order and
 * from any thread.
 */
#pragma once

// The condition kinds: for each ConditionTypes value its name, the interface that a record of
// that value is made through, and how the game context makes it. One table serves the condition
// converter, the condition bindings and their tests. It names interfaces only, so it sits beside
// the converter, below the quests library that binds the classes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "contracts/quests/conditions/ICondition.h"
#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// One row of the table. Rows are written as brace lists filled by position, so reordering or
// inserting a field means editing every row. The field types have to stay usable in a constant
// expression, because the array is constexpr. The two pointers can be null independently: 12 has
// neither an interface name nor a maker, 104 has the name ICertainQuestAchievedCondition but no
// maker, and 81 has both. Test make itself before calling it, since a non-null interfaceName does
// not promise a maker.
struct ConditionKind {
    using Maker = std::shared_ptr<ICondition> (*)(ioc::IInstanceProvider&);

    // The search key, compared with the number read from a record. Values must be unique and
    // strictly ascending from row to row, because FindConditionKind relies on that order. Gaps are
    // allowed: 0, 35, 47 and 77 have no row. The type is signed because the first row is -1.
    std::int32_t value;
    // A view of a string literal, so it stays valid for the whole run. The name belongs to the
    // number and not to the interface: -1 is QuestAchived and 8 is QuestsDoneCount, yet both are
    // made through IQuestsCompletedCondition. An interface therefore cannot be used to find its
    // way back to a single row.
    std::string_view name;
    // The interface a record of this value is made through; null for the values that have none.
    const char* interfaceName;
    // Asks the context for the interface; null where this game has no class for the kind, so a
    // record of it becomes an UnknownCondition.
    Maker make;
};

namespace condition_kinds_detail {

// The instantiations have the same signature, the one named by ConditionKind::Maker, so the table
// can store them as plain function pointers with no captured state. The interface must be a
// complete type that converts to ICondition, which is why the interface header is included above;
// a row naming an unrelated type fails to compile. A kind without a class gets nullptr in its row
// instead of an instantiation.
template <typename I>
std::shared_ptr<ICondition> Make(ioc::IInstanceProvider& provider) {
    // The provider decides which object answers, and this code adds no check of its own. For the
    // row of 81, calling make with a context runs GetInstance for ICatchOrbCondition on that
    // context, and the result is converted to a pointer to ICondition on return.
    return provider.GetInstance<I>();
}

// In ascending order of value.
inline constexpr std::array<ConditionKind, 130> kKinds{{
    {-1, "QuestAchived", "IQuestsCompletedCondition", &Make<IQuestsCompletedCondition>},
    {1, "UserLevelAchived", "IUserLevelAchievedCondition", &Make<IUserLevelAchievedCondition>},
    {2, "HaveBuilding", "IBuildingBuildCondition", &Make<IBuildingBuildCondition>},
    {3, "ConstructBuilding", "IBuildBuildingsCondition", &Make<IBuildBuildingsCondition>},
    {4, "ProductProduced", "IProductsProducedCondition", &Make<IProductsProducedCondition>},
    {5, "BuildingUnlocked", "IBuildingUnlockedCondition", &Make<IBuildingUnlockedCondition>},
    {6, "CoinsGained", "IGoldGainedCondition", &Make<IGoldGainedCondition>},
    {7, "PremiumCoinsGained", "IPremiumGoldGainedCondition", &Make<IPremiumGoldGainedCondition>},
    {8, "QuestsDoneCount", "IQuestsCompletedCondition", &Make<IQuestsCompletedCondition>},
    {9, "ReachPopulation", "IPopulationAchivedCondition", &Make<IPopulationAchivedCondition>},
    {10, "SatisfactionLevel", "IPopulationSatisfactionCondition", &Make<IPopulationSatisfactionCondition>},
    {11, "CertainBuildingTypeBuilded", "IBuildBuildingByTypeCondition", &Make<IBuildBuildingByTypeCondition>},
    {12, "GlobalUpgradeEquipmentToTheNextClass", nullptr, nullptr},
    {13, "UpgradeEquipmentToTheNextClass", nullptr, nullptr},
    {14, "GlobalUpgradeEquipmentToTheNextLevel", nullptr, nullptr},
    {15, "UpgradeEquipmentToTheNextLevel", nullptr, nullptr},
    {16, "EducateSchoolPeoples", nullptr, nullptr},
    {17, "CollectSoftCoinsFromCommercialBuildings", "ICollectCoinsFormCommercialBuildingsCondition",
     &Make<ICollectCoinsFormCommercialBuildingsCondition>},
    {18, "ResearchingsAmount", "IResearchCondition", &Make<IResearchCondition>},
    {19, "CitiesOpened", nullptr, nullptr},
    {20, "SectorsOpened", nullptr, nullptr},
    {21, "ProductsTotalProduced", "IProductsTotalProducedCondition", &Make<IProductsTotalProducedCondition>},
    {22, "CertainSectorOpened", nullptr, nullptr},
    {23, "ProductsUniqueAmountProduced", "IUniqueProductsAmountProducedCondition",
     &Make<IUniqueProductsAmountProducedCondition>},
    {24, "AuctionSales", "IAuctionSalesCondition", &Make<IAuctionSalesCondition>},
    {25, "AuctionPurchases", "IAuctionPurchaseCondition", &Make<IAuctionPurchaseCondition>},
    {26, "AmountFriends", "IAmountFriendsCondition", &Make<IAmountFriendsCondition>},
    {27, "GetCoinsFromAuction", "IAuctionGetCoinsCondition", &Make<IAuctionGetCoinsCondition>},
    {28, "SpendCoinsAuction", "IAuctionSpendCoinsCondition", &Make<IAuctionSpendCoinsCondition>},
    {29, "UnlockSectorsForConstructions", "IUnlockSectorForConstruction",
     &Make<IUnlockSectorForConstruction>},
    {30, "InviteFriends", "IInviteFriendsCondition", &Make<IInviteFriendsCondition>},
    {31, "OrderDeskOrders", nullptr, nullptr},
    {32, "CityRenamed", "ICityRenamedCondition", &Make<ICityRenamedCondition>},
    {33, "RepairBuilding", "IRepairBuildingCondition", &Make<IRepairBuildingCondition>},
    {34, "CollectTaxes", "ICollectTaxesCondition", &Make<ICollectTaxesCondition>},
    {36, "OrderDeskOrdersWithSectors", nullptr, nullptr},
    {37, "CertainQuestDone", "ICertainQuestDoneCondition", &Make<ICertainQuestDoneCondition>},
    {38, "LoginSocialNetwork", "ILoginSocialNetworkCondition", &Make<ILoginSocialNetworkCondition>},
    {39, "UpgradePowerStation", "IUpgradePowerStationCondition", &Make<IUpgradePowerStationCondition>},
    {40, "WinBurgerGame", nullptr, nullptr},
    {41, "CoverBuildingsWithAreaOfEffect", nullptr, nullptr},
    {42, "UseCasinoFreeSpin", nullptr, nullptr},
    {43, "ConnectBuildingToRoad", "IConnectBuildingToRoadCondition", &Make<IConnectBuildingToRoadCondition>},
    {44, "DateTime", "IDateTimeCondition", &Make<IDateTimeCondition>},
    {45, "ChangeAoeForCoverAmountBuildings", nullptr, nullptr},
    {46, "ShuffleOrderTable", nullptr, nullptr},
    {48, "BazaarPurchaseLootBox", "IBazaarPurchaseLootBoxCondition", &Make<IBazaarPurchaseLootBoxCondition>},
    {49, "BazaarPurchaseProduct", "IBazaarPurchaseProductCondition", &Make<IBazaarPurchaseProductCondition>},
    {50, "BazaarSpendAmountGoldBars", "IBazaarSpendGoldBarCondition", &Make<IBazaarSpendGoldBarCondition>},
    {51, "FoodSupplyCookAmountOfMeals", "IFoodSupplyCookMealsCondition",
     &Make<IFoodSupplyCookMealsCondition>},
    {52, "FoodSupplyFillBar", "IFoodSupplyFillBarCondition", &Make<IFoodSupplyFillBarCondition>},
    {53, "ReceiveItemFromOrderTable", nullptr, nullptr},
    {54, "BuildingConstructById", "IBuildingConstructByIdCondition", &Make<IBuildingConstructByIdCondition>},
    {55, "BuildingHaveById", "IBuildingHaveByIdCondition", &Make<IBuildingHaveByIdCondition>},
    {56, "BuildingConstructByType", "IBuildingConstructByTypeCondition",
     &Make<IBuildingConstructByTypeCondition>},
    {57, "BuildingHaveByType", "IBuildingHaveByTypeCondition", &Make<IBuildingHaveByTypeCondition>},
    {58, "BuildingConstructBySubCategory", "IConstructBuildingWithSubCategoryCondition",
     &Make<IConstructBuildingWithSubCategoryCondition>},
    {59, "BuildingHaveBySubCategory", "IBuildingHaveWithSubCategoryCondition",
     &Make<IBuildingHaveWithSubCategoryCondition>},
    {60, "SpendSpecificCurrency", "ISpendCurrencyCondition", &Make<ISpendCurrencyCondition>},
    {61, "ObtainSpecificCurrency", "IObtainSpecificCurrencyCondition",
     &Make<IObtainSpecificCurrencyCondition>},
    {62, "FoodSupplyFillBarToFull", "IFoodSupplyFillingBarCondition", &Make<IFoodSupplyFillingBarCondition>},
    {63, "FinishTutorialStep", "ICompleteTutorialCondition", &Make<ICompleteTutorialCondition>},
    {64, "NotEnoughMoneyOrResource", nullptr, nullptr},
    {65, "RemoveAllHuts", "IRemoveAllHutsCondition", &Make<IRemoveAllHutsCondition>},
    {66, "ChangeMultiSectorState", nullptr, nullptr},
    {67, "ClickOnCharacterAttention", "IOnClickCharacterCondition", &Make<IOnClickCharacterCondition>},
    {68, "HaveResources", "IHaveResourcesCondition", &Make<IHaveResourcesCondition>},
    {69, "NotHaveResources", nullptr, nullptr},
    {70, "ClickOnBuilding", nullptr, nullptr},
    {71, "ClickOnLockedArea", nullptr, nullptr},
    {72, "CheckAnimationState", nullptr, nullptr},
    {73, "UpgradeBuildingByType", "IUpgradeBuildingByTypeCondition", &Make<IUpgradeBuildingByTypeCondition>},
    {74, "UpgradeBuildingById", nullptr, nullptr},
    {75, "MergeByType", "IMergedByTypeCondition", &Make<IMergedByTypeCondition>},
    {76, "MergeById", "IMergedByIdCondition", &Make<IMergedByIdCondition>},
    {78, "ObtainProduct", "IObtainSourceCondition", &Make<IObtainSourceCondition>},
    {79, "ObtainProductBySource", "IObtainProductFromSourceCondition",
     &Make<IObtainProductFromSourceCondition>},
    {80, "CompleteCharacterOrder", "ICompleteOrdersCondition", &Make<ICompleteOrdersCondition>},
    {81, "CatchOrb", "ICatchOrbCondition", &Make<ICatchOrbCondition>},
    {82, "CatchOrbById", nullptr, nullptr},
    {83, "PickDebris", "ICollectDebrisTimesCondition", &Make<ICollectDebrisTimesCondition>},
    {84, "DiscoveryById", "IDiscoveryByIdCondition", &Make<IDiscoveryByIdCondition>},
    {85, "GeneratorSpawnAmount", "IGeneratorSpawnAmountCondition", &Make<IGeneratorSpawnAmountCondition>},
    {86, "GeneratorClickTimes", "IGeneratorClickTimesCondition", &Make<IGeneratorClickTimesCondition>},
    {88, "UpgradeWarehouse", "IUpgradeWarehouseTimesCondition", &Make<IUpgradeWarehouseTimesCondition>},
    {89, "SpendProduct", "ISpendProductCondition", &Make<ISpendProductCondition>},
    {91, "DiscoveryByType", "IDiscoveryByTypeCondition", &Make<IDiscoveryByTypeCondition>},
    {92, "DiscoverBuildingByIdLevel", "IDiscoverBuildingByIdLevelCondition",
     &Make<IDiscoverBuildingByIdLevelCondition>},
    {93, "HaveAdornmentById", "IHaveAdornmentByIdCondition", &Make<IHaveAdornmentByIdCondition>},
    {94, "ConstructAdornmentById", "IConstructAdornmentByIdCondition",
     &Make<IConstructAdornmentByIdCondition>},
    {95, "HaveAdornmentByType", "IHaveAdornmentByTypeCondition", &Make<IHaveAdornmentByTypeCondition>},
    {96, "ConstructAdornmentByType", "IConstructAdornmentByTypeCondition",
     &Make<IConstructAdornmentByTypeCondition>},
    {99, "BuyMapObjectByType", "IBuyMapObjectByTypeCondition", &Make<IBuyMapObjectByTypeCondition>},
    {100, "BuyMapObjectById", "IBuyMapObjectByIdCondition", &Make<IBuyMapObjectByIdCondition>},
    {101, "QuestCompletedById", "IQuestCompletedByIdCondition", &Make<IQuestCompletedByIdCondition>},
    {102, "UseCoffee", "IUseCoffeeTimesCondition", &Make<IUseCoffeeTimesCondition>},
    {103, "FindCharacter", "IFindCharacterCondition", &Make<IFindCharacterCondition>},
    {104, "CertainQuestAchieved", "ICertainQuestAchievedCondition", nullptr},
    {105, "AnyQuestAchieved", "IAnyQuestAchieved", nullptr},
    {107, "GeneratorReachCapacity", "IReachGeneratorCapacity", nullptr},
    {108, "CompletePrompt", nullptr, nullptr},
    {109, "UnlockCloud", "IUnlockCloudCondition", &Make<IUnlockCloudCondition>},
    {110, "SpendEnergy", "ISpendEnergyCondition", &Make<ISpendEnergyCondition>},
    {111, "ClickOnRocks", "IClickOnRocksCondition", &Make<IClickOnRocksCondition>},
    {112, "ClearRocks", "IClearRocksCondition", &Make<IClearRocksCondition>},
    {113, "RocksSpawnAmount", "IRocksSpawnAmountCondition", &Make<IRocksSpawnAmountCondition>},
    {114, "HaveEnergy", "IHaveEnergyCondition", &Make<IHaveEnergyCondition>},
    {115, "AmountUnlockClouds", "IAmountUnlockCloudsCondition", &Make<IAmountUnlockCloudsCondition>},
    {116, "HaveEnergyLessThan", nullptr, nullptr},
    {117, "ReachEnergyCapacity", "IReachEnergyCapacityCondition", &Make<IReachEnergyCapacityCondition>},
    {118, "DragLockedAreaRequirements", "IDragLockedAreaRequirementsCondition",
     &Make<IDragLockedAreaRequirementsCondition>},
    {119, "ReachValueDepositsPoints", "IReachValueDepositsPointConditions",
     &Make<IReachValueDepositsPointConditions>},
    {120, "CompleteTimerById", nullptr, nullptr},
    {121, "HaveBuildingReward", nullptr, nullptr},
    {122, "DragRuinRequirements", "IDragRuinRequirementsCondition", &Make<IDragRuinRequirementsCondition>},
    {123, "CompletelyRepairRuins", "ICompletelyRepairRuinsCondition", &Make<ICompletelyRepairRuinsCondition>},
    {124, "HaveAnyProductWarehouse", "IHaveAnyProductWarehouseCondition",
     &Make<IHaveAnyProductWarehouseCondition>},
    {125, "MergeBuildingBySubcategory", "IMergeBuildingBySubcategoryCondition",
     &Make<IMergeBuildingBySubcategoryCondition>},
    {126, "CollectBuildingReward", "ICollectBuildingRewardCondition", &Make<ICollectBuildingRewardCondition>},
    {127, "PlayNDays", "IPlayNDaysCondition", &Make<IPlayNDaysCondition>},
    {128, "OpenChest", "IOpenChestCondition", &Make<IOpenChestCondition>},
    {129, "CompleteQuestByType", "ICompleteQuestByTypeCondition", &Make<ICompleteQuestByTypeCondition>},
    {130, "ConsumeWorker", "IConsumeWorkerCondition", &Make<IConsumeWorkerCondition>},
    {131, "CompleteSeaportOrder", "ICompleteSeaportOrderCondition", &Make<ICompleteSeaportOrderCondition>},
    {132, "SubcategoryLevelMaxUpgrade", "IReachLevelMaxByCategoryCondition",
     &Make<IReachLevelMaxByCategoryCondition>},
    {133, "AddRequirementToPlatform", "IAddRequirementToPlatformCondition",
     &Make<IAddRequirementToPlatformCondition>},
    {134, "CompletePlatform", "ICompletePlatformCondition", &Make<ICompletePlatformCondition>},
    {135, "FinishStartQuestAnimation", "IFinishStartQuestAnimationCondition",
     &Make<IFinishStartQuestAnimationCondition>},
    {136, "CompleteOrderDeskOrders", "ICompleteOrderDeskOrdersCondition",
     &Make<ICompleteOrderDeskOrdersCondition>},
    {137, "CompleteOrderByDeskType", "ICompleteOrderByDeskTypeCondition",
     &Make<ICompleteOrderByDeskTypeCondition>},
}};

}  // namespace condition_kinds_detail

// Every ConditionTypes value, ascending.
inline constexpr const std::array<ConditionKind, 130>& ConditionKinds() {
    // Returns a reference, so nothing is copied, and because the array is an inline variable every
    // translation unit sees the same rows. The size 130 stands both in this return type and in the
    // declaration of the array, and both must change when a row is added. Too small a size fails
    // to compile, but too large a size compiles and fills the tail with zeroed rows; their value 0
    // after 137 would break the ascending order.
    return condition_kinds_detail::kKinds;
}

// The kind of `value`; null for a number that names no kind.
inline const ConditionKind* FindConditionKind(std::int32_t value) {
    // A binary search, so the table must be sorted: a row out of place could make its own number,
    // or others, impossible to find, with no error raised here. lower_bound stops at the first row
    // whose value is not below the one sought. The comparison takes a row on the left and a plain
    // number on the right, so no dummy row has to be built for the search. With 130 rows about
    // eight comparisons are enough.
    const auto& kinds = ConditionKinds();
    const auto found =
        std::lower_bound(kinds.begin(), kinds.end(), value,
                         [](const ConditionKind& kind, std::int32_t v) { return kind.value < v; });
    // The test against end() must come first, because a number above the last row, such as 138,
    // leaves nothing to dereference. The equality test then catches the gaps: 35 stops at the row
    // of 36 and gives null, 0 stops at the row of 1 and gives null, and 36 gives its own row. The
    // address is taken through the iterator because an array iterator need not be a pointer. It
    // points into the constant table, so callers may keep it and must not free it.
    return found != kinds.end() && found->value == value ? &*found : nullptr;
}

// The name of a kind, or its number when it names none.
inline std::string ConditionTypeName(ConditionTypes type) {
    // The search works on plain numbers, so the enumerator is turned back into its value first.
    // That value is also the fallback text when there is no row.
    const auto value = static_cast<std::int32_t>(type);
    const ConditionKind* kind = FindConditionKind(value);
    // The name is copied into a string so that both branches have the same type and the caller
    // owns the text. A row without a maker still has a name: 81 gives "CatchOrb", 12 gives
    // "GlobalUpgradeEquipmentToTheNextClass", and 35, which has no row, gives "35". The result is
    // never empty, which lets a message append it without a check.
    return kind != nullptr ? std::string(kind->name) : std::to_string(value);
}

}  // namespace fd
