/*
 * Turns condition records into condition objects, with the number under kKindKey looked up in the
 * table of ConditionKinds.h. Create validates the number, finds its row and calls the row's maker
 * with the conversion context; a number without a usable row becomes an IUnknownCondition and a
 * warning. ReadList passes the non-null elements of a list through SerializationConverters::Read
 * and hands over the result only when the whole list has been read. RegisterRelations is a
 * separate, hand-kept list that ties condition interfaces to ICondition.
 */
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

// The Russian text says that the condition is unknown and that ConditionConverter may lack a case
// for its type. It ends in a space because Create appends the name or number of the type directly.
constexpr const char* kUnknownConditionWarning =
    "Неизвестный кондишн! Возможно в SerializationConverters::ConditionConverter не хватает кейса для "
    "типа кондишна ";

}  // namespace

// The template arguments run from the specific interface to ICondition. Nothing here is derived
// from the kind table, so a new table row adds no relation by itself; IUnknownCondition is listed
// although no row names it.
void ConditionConverter::RegisterRelations(TypeRelations& relations) const {
    relations.Register<IUnknownCondition, ICondition>();
    relations.Register<IUserLevelAchievedCondition, ICondition>();
    relations.Register<IHaveResourcesCondition, ICondition>();
    relations.Register<IBuildingHaveByIdCondition, ICondition>();
    relations.Register<ISpendCurrencyCondition, ICondition>();
    relations.Register<IObtainSpecificCurrencyCondition, ICondition>();
    relations.Register<IObtainSourceCondition, ICondition>();
    relations.Register<IObtainProductFromSourceCondition, ICondition>();
    relations.Register<ISpendProductCondition, ICondition>();
    relations.Register<IHaveAnyProductWarehouseCondition, ICondition>();
    relations.Register<ISpendEnergyCondition, ICondition>();
    relations.Register<IHaveEnergyCondition, ICondition>();
    relations.Register<IReachEnergyCapacityCondition, ICondition>();
    relations.Register<IConsumeWorkerCondition, ICondition>();
    relations.Register<IProductsProducedCondition, ICondition>();
    relations.Register<IProductsTotalProducedCondition, ICondition>();
    relations.Register<IUniqueProductsAmountProducedCondition, ICondition>();
    relations.Register<IGoldGainedCondition, ICondition>();
    relations.Register<IPremiumGoldGainedCondition, ICondition>();
    relations.Register<ICollectCoinsFormCommercialBuildingsCondition, ICondition>();
    relations.Register<ICollectTaxesCondition, ICondition>();
    relations.Register<IOpenChestCondition, ICondition>();
    relations.Register<IQuestsCompletedCondition, ICondition>();
    relations.Register<ICertainQuestDoneCondition, ICondition>();
    relations.Register<IQuestCompletedByIdCondition, ICondition>();
    relations.Register<ICompleteQuestByTypeCondition, ICondition>();
    relations.Register<IFinishStartQuestAnimationCondition, ICondition>();
    // Orbs, characters, population and food supply.
    relations.Register<ICatchOrbCondition, ICondition>();
    relations.Register<IFindCharacterCondition, ICondition>();
    relations.Register<IOnClickCharacterCondition, ICondition>();
    relations.Register<IPopulationAchivedCondition, ICondition>();
    relations.Register<IPopulationSatisfactionCondition, ICondition>();
    relations.Register<IFoodSupplyFillingBarCondition, ICondition>();
    relations.Register<IFoodSupplyCookMealsCondition, ICondition>();
    relations.Register<IFoodSupplyFillBarCondition, ICondition>();
    // Orders, the seaport, the bazaar and the auction.
    relations.Register<ICompleteOrderByDeskTypeCondition, ICondition>();
    relations.Register<ICompleteOrderDeskOrdersCondition, ICondition>();
    relations.Register<ICompleteSeaportOrderCondition, ICondition>();
    relations.Register<ICompleteOrdersCondition, ICondition>();
    relations.Register<IBazaarPurchaseLootBoxCondition, ICondition>();
    relations.Register<IBazaarPurchaseProductCondition, ICondition>();
    relations.Register<IBazaarSpendGoldBarCondition, ICondition>();
    relations.Register<IAuctionSalesCondition, ICondition>();
    relations.Register<IAuctionPurchaseCondition, ICondition>();
    relations.Register<IAuctionGetCoinsCondition, ICondition>();
    relations.Register<IAuctionSpendCoinsCondition, ICondition>();
    relations.Register<IMergedByIdCondition, ICondition>();
    relations.Register<IMergedByTypeCondition, ICondition>();
    relations.Register<IMergeBuildingBySubcategoryCondition, ICondition>();
    relations.Register<IUpgradeBuildingByTypeCondition, ICondition>();
    relations.Register<IReachLevelMaxByCategoryCondition, ICondition>();
    relations.Register<IUpgradeWarehouseTimesCondition, ICondition>();
    relations.Register<IUpgradePowerStationCondition, ICondition>();
    relations.Register<IRepairBuildingCondition, ICondition>();
    relations.Register<ICompletelyRepairRuinsCondition, ICondition>();
    relations.Register<IDragRuinRequirementsCondition, ICondition>();
}

std::shared_ptr<ICondition> ConditionConverter::Create(std::type_index /*declared*/,
                                                       const nlohmann::json& json,
                                                       ConversionContext& context) const {
    // A missing key and an explicit null get the same error. The end() test has to stand first,
    // because the iterator may be dereferenced only when the key was found.
    const auto member = json.find(kKindKey);
    if (member == json.end() || member->is_null()) {
        throw JsonSerializationError("Condition type is absent in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    // Floats are refused even when whole: 81 passes, while 81.0 and "81" fail.
    if (!member->is_number_integer()) {
        throw JsonSerializationError(std::string(kKindKey) + " is not an integer in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    // Without the range check 4294967297 would narrow to 1 and be read as UserLevelAchived, a
    // wrong condition with no error.
    const std::optional<std::int32_t> value = serialization::IntegerAs<std::int32_t>(*member);
    if (!value) {
        throw JsonSerializationError(std::string(kKindKey) + " is out of range in " +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson));
    }
    // Stands before the lookup because both ways out below need an instance from the context, the
    // fallback included. An unknown number therefore also throws when there is no factory.
    if (context.Factory() == nullptr) {
        throw JsonSerializationError("conditions are read through the game context, and there is none");
    }
    const ConditionKind* kind = FindConditionKind(*value);
    // Two cases meet here: 35 has no row at all, while 12 has a row whose make is null. The null
    // test on kind must come first, as the second test reads through it. The warning then ends in
    // "35" for the one and in "GlobalUpgradeEquipmentToTheNextClass" for the other.
    if (kind == nullptr || kind->make == nullptr) {
        context.Log(ConversionLog::Level::Warning, LoggingChannel::Debug,
                    kUnknownConditionWarning + ConditionTypeName(static_cast<ConditionTypes>(*value)));
        return context.GetInstance<IUnknownCondition>();
    }
    // The context itself serves as the instance provider. For 81 this runs Make for
    // ICatchOrbCondition; the other members of the record are not read here.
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
    // A local list keeps the caller's conditions unchanged if any element throws.
    std::vector<std::shared_ptr<ICondition>> read;
    // An upper bound, since nulls are skipped. For a null, a record of 81 and a record of 12 it
    // reserves three places and fills two, the last with an IUnknownCondition.
    read.reserve(json.size());
    for (const nlohmann::json& element : json) {
        if (element.is_null()) {
            continue;
        }
        // The cast is unchecked, so its target has to match the typeid given to Read.
        read.push_back(std::static_pointer_cast<ICondition>(
            SerializationConverters::Read(element, typeid(ICondition), "ICondition", context)));
    }
    // The former contents are dropped, so an empty list clears conditions, unlike a JSON null,
    // which returned above.
    conditions = std::move(read);
}

}  // namespace fd
