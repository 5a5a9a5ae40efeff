/*
 * Builds the quest conditions that the trade and city life tests exercise, and checks their
 * progress. The constructor fills one injection binder with the groups' bindings and a small
 * English text table. Record turns a type and its parameters into JSON, Read passes that through
 * the real converter with a factory on the same binder, and Started also initialises and starts
 * the result. Once a test has driven a condition, ExpectProgress compares its state and the
 * notifications counted in Heard with the expected values.
 */
#include "quests/CityLifeTradeKindContext.h"

#include "city/mapobjects/BuildingsBindings.h"
#include "citylife/CityLifeSignalsBindings.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "quests/QuestsBindings.h"
#include "trade/bazaar/BazaarBindings.h"

#include <gtest/gtest.h>

namespace fd::test::city_life_trade_kind_context {

KindContext::KindContext() {
    QuestsBinds(context);
    // The senders' groups bind the signals these kinds hear.
    CityLifeSignalsBinds(context);
    OrderSignalsBinds(context);
    BazaarBinds(context);
    table->AddLanguage("game", {"English", "en"},
                       {{"Quests/OBJECT_CONDITION_DSCR_137", "complete {0} orders"},
                        {"Quests/OBJECT_CONDITION_DSCR_48", "buy loot boxes {0}/{1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_49", "buy {2} {0}/{1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_50", "spend gold bars {0}/{1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_24", "sell {0} lots"},
                        {"Quests/OBJECT_CONDITION_DSCR_27", "earn {0}/{1}"},
                        {"Product/OBJECT_PRODUCT_12", "bread"},
                        {"Quests/OBJECT_CONDITION_DSCR_81", "catch {0} {1}"},
                        {"Localization/ORB_LABEL_blue", "blue orbs"},
                        {"Quests/OBJECT_CONDITION_DSCR_103", "find {0}"},
                        {"Localization/CHARACTER_LABEL_4", "the baker"},
                        {"Quests/OBJECT_CONDITION_DSCR_10", "happiness {0}/{1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_62_0", "fill the bar {0} time"},
                        {"Quests/OBJECT_CONDITION_DSCR_62_1", "fill the bar {0}/{1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_51", "cook {0}/{1}"},
                        {"Quests/OBJECT_CONDITION_DSCR_52", "fill {0}/{1}%"}});
    table->SetCurrentLanguage("en");
    // The binder gets the same table that the fixture holds through its shared pointer, not a
    // second one.
    Binder().Bind<localization::TranslationTable>().ToValue(table);
}

std::shared_ptr<ICondition> KindContext::Read(const nlohmann::json& record) {
    ModelFactory factory(Binder());
    ConversionContext conversion(&factory, true);
    std::vector<std::shared_ptr<ICondition>> conditions;
    // ReadList takes a list, so the single record is wrapped in an array. If no condition comes
    // out, at(0) throws rather than reading past the end.
    ConditionConverter::ReadList(nlohmann::json::array({record}), conditions, conversion);
    return conditions.at(0);
}

nlohmann::json KindContext::Record(int type, const Params& params, int status) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : params) {
        // Parameters keep the order given, repeated keys included, and values stay strings:
        // {"count", "3"} becomes {"attribute_name": "count", "value": "3"}.
        list.push_back({{"attribute_name", key}, {"value", value}});
    }
    return {{"condition_id", 1}, {"condition_type", type}, {"status", status}, {"params", list}};
}

std::shared_ptr<ICondition> KindContext::Started(int type, const Params& params) {
    // Record's default status, 3, applies here; a test needing another one calls Record and Read
    // itself.
    auto condition = Read(Record(type, params));
    condition->InitServerBalanceData();
    condition->StartEvaluateCondition();
    return condition;
}

void ExpectProgress(const ICondition& condition, const Heard& heard, const Expected& expected) {
    EXPECT_EQ(condition.IsAchived(), expected.achieved);
    // An achieved condition must have announced it exactly once, so a repeated announcement fails
    // too.
    EXPECT_EQ(heard.achievedCount, expected.achieved ? 1 : 0);
    EXPECT_EQ(heard.updateCount, expected.updates);
    const Requirement requirement = condition.GetConditionRequirement();
    EXPECT_EQ(requirement.Id, expected.id);
    EXPECT_EQ(requirement.NeededCount, expected.needed);
    EXPECT_EQ(requirement.CurrentCount, expected.current);
}

}  // namespace fd::test::city_life_trade_kind_context
