#include "data/serialization/ConditionConverter.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/ConditionKinds.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConverters.h"
#include "platform/serialization/JsonNumbers.h"

namespace fd {
namespace {

constexpr const char* kUnknownConditionWarning =
    "Неизвестный кондишн! Возможно в SerializationConverters::ConditionConverter не хватает кейса для "
    "типа кондишна ";

}  // namespace

ConditionConverter::ConditionConverter() {
    TypeRelations::Register<IUnknownCondition, ICondition>();
    TypeRelations::Register<IUserLevelAchievedCondition, ICondition>();
    TypeRelations::Register<IHaveResourcesCondition, ICondition>();
    TypeRelations::Register<IBuildingHaveByIdCondition, ICondition>();
    TypeRelations::Register<ISpendCurrencyCondition, ICondition>();
    TypeRelations::Register<IObtainSpecificCurrencyCondition, ICondition>();
    TypeRelations::Register<IObtainSourceCondition, ICondition>();
    TypeRelations::Register<IObtainProductFromSourceCondition, ICondition>();
    TypeRelations::Register<ISpendProductCondition, ICondition>();
    TypeRelations::Register<IHaveAnyProductWarehouseCondition, ICondition>();
    TypeRelations::Register<ISpendEnergyCondition, ICondition>();
    TypeRelations::Register<IHaveEnergyCondition, ICondition>();
    TypeRelations::Register<IReachEnergyCapacityCondition, ICondition>();
    TypeRelations::Register<IConsumeWorkerCondition, ICondition>();
    TypeRelations::Register<IProductsProducedCondition, ICondition>();
    TypeRelations::Register<IProductsTotalProducedCondition, ICondition>();
    TypeRelations::Register<IUniqueProductsAmountProducedCondition, ICondition>();
    TypeRelations::Register<IGoldGainedCondition, ICondition>();
    TypeRelations::Register<IPremiumGoldGainedCondition, ICondition>();
    TypeRelations::Register<ICollectCoinsFormCommercialBuildingsCondition, ICondition>();
    TypeRelations::Register<ICollectTaxesCondition, ICondition>();
    TypeRelations::Register<IOpenChestCondition, ICondition>();
    TypeRelations::Register<IQuestsCompletedCondition, ICondition>();
    TypeRelations::Register<ICertainQuestDoneCondition, ICondition>();
    TypeRelations::Register<IQuestCompletedByIdCondition, ICondition>();
    TypeRelations::Register<ICompleteQuestByTypeCondition, ICondition>();
    TypeRelations::Register<IFinishStartQuestAnimationCondition, ICondition>();
    // Orbs, characters, population and food supply.
    TypeRelations::Register<ICatchOrbCondition, ICondition>();
    TypeRelations::Register<IFindCharacterCondition, ICondition>();
    TypeRelations::Register<IOnClickCharacterCondition, ICondition>();
    TypeRelations::Register<IPopulationAchivedCondition, ICondition>();
    TypeRelations::Register<IPopulationSatisfactionCondition, ICondition>();
    TypeRelations::Register<IFoodSupplyFillingBarCondition, ICondition>();
    TypeRelations::Register<IFoodSupplyCookMealsCondition, ICondition>();
    TypeRelations::Register<IFoodSupplyFillBarCondition, ICondition>();
    // Orders, the seaport, the bazaar and the auction.
    TypeRelations::Register<ICompleteOrderByDeskTypeCondition, ICondition>();
    TypeRelations::Register<ICompleteOrderDeskOrdersCondition, ICondition>();
    TypeRelations::Register<ICompleteSeaportOrderCondition, ICondition>();
    TypeRelations::Register<ICompleteOrdersCondition, ICondition>();
    TypeRelations::Register<IBazaarPurchaseLootBoxCondition, ICondition>();
    TypeRelations::Register<IBazaarPurchaseProductCondition, ICondition>();
    TypeRelations::Register<IBazaarSpendGoldBarCondition, ICondition>();
    TypeRelations::Register<IAuctionSalesCondition, ICondition>();
    TypeRelations::Register<IAuctionPurchaseCondition, ICondition>();
    TypeRelations::Register<IAuctionGetCoinsCondition, ICondition>();
    TypeRelations::Register<IAuctionSpendCoinsCondition, ICondition>();
    TypeRelations::Register<IMergedByIdCondition, ICondition>();
    TypeRelations::Register<IMergedByTypeCondition, ICondition>();
    TypeRelations::Register<IMergeBuildingBySubcategoryCondition, ICondition>();
    TypeRelations::Register<IUpgradeBuildingByTypeCondition, ICondition>();
    TypeRelations::Register<IReachLevelMaxByCategoryCondition, ICondition>();
    TypeRelations::Register<IUpgradeWarehouseTimesCondition, ICondition>();
    TypeRelations::Register<IUpgradePowerStationCondition, ICondition>();
    TypeRelations::Register<IRepairBuildingCondition, ICondition>();
    TypeRelations::Register<ICompletelyRepairRuinsCondition, ICondition>();
    TypeRelations::Register<IDragRuinRequirementsCondition, ICondition>();
}

std::shared_ptr<ICondition> ConditionConverter::Create(std::type_index /*declared*/,
                                                       const nlohmann::json& json,
                                                       ConversionContext& context) const {
    const auto member = json.find(kKindKey);
    if (member == json.end() || member->is_null()) {
        throw JsonSerializationError("Condition type is absent in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    if (!member->is_number_integer()) {
        throw JsonSerializationError(std::string(kKindKey) + " is not an integer in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    const std::optional<std::int32_t> value = serialization::IntegerAs<std::int32_t>(*member);
    if (!value) {
        throw JsonSerializationError(std::string(kKindKey) + " is out of range in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    if (context.Factory() == nullptr) {
        throw JsonSerializationError("conditions are read through the game context, and there is none");
    }
    const ConditionKind* kind = FindConditionKind(*value);
    if (kind == nullptr || kind->make == nullptr) {
        context.Log(ConversionLog::Level::Warning, LoggingChannel::Debug,
                    kUnknownConditionWarning + ConditionTypeName(static_cast<ConditionTypes>(*value)));
        return context.GetInstance<IUnknownCondition>();
    }
    return kind->make(context);
}

void ConditionConverter::ReadList(const nlohmann::json& json,
                                  std::vector<std::shared_ptr<ICondition>>& conditions,
                                  ConversionContext& context) {
    if (json.is_null()) {
        return;
    }
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("a list of conditions cannot be read from a JSON ") +
                                     json.type_name());
    }
    std::vector<std::shared_ptr<ICondition>> read;
    read.reserve(json.size());
    for (const nlohmann::json& element : json) {
        if (element.is_null()) {
            continue;
        }
        read.push_back(std::static_pointer_cast<ICondition>(
            SerializationConverters::Read(element, typeid(ICondition), "ICondition", context)));
    }
    conditions = std::move(read);
}

}  // namespace fd
