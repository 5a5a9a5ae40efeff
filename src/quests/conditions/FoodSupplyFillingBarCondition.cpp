/*
 * Counts how many times the food supply bar is filled, one for each filled signal, rather than how
 * full it is. The saved state restores the count and the prototype supplies the goal; the goal
 * also decides which of two text variants the description uses.
 */
#include "quests/conditions/FoodSupplyFillingBarCondition.h"

#include <array>
#include <string>

#include "contracts/city/production/IFoodSupplyService.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

void FoodSupplyFillingBarCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // Only the count is read here, so the goal must already be set when evaluation starts.
    ReadIntParameter("value_1", m_currentNumber);
}

void FoodSupplyFillingBarCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IFoodSupplyFillingBarCondition*>(&prototype)) {
        m_requiredNumber = same->TargetFilledBarCount();
    }
}

void FoodSupplyFillingBarCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IFoodSupplyFillingBarCondition*>(&target)) {
        same->TargetFilledBarCount(m_requiredNumber);
    }
}

void FoodSupplyFillingBarCondition::StartEvaluateCondition() {
    // The goal is tested before subscribing, so a condition that starts at its goal gets no
    // listener.
    if (StartAtGoal()) {
        return;
    }
    if (auto* foodSupply = Service<IFoodSupplyService>()) {
        Listen(foodSupply->FoodSupplyBarFilled().AddListener([this] { Add(1, false); }));
    }
}

std::string FoodSupplyFillingBarCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    // The variant is looked up in the table directly, so without a table there is no format to
    // fill and the description is empty.
    if (table == nullptr) {
        return {};
    }
    const int type = static_cast<int>(ConditionType());
    // A goal of 1 takes variant 0 with the goal as its only argument. A goal of 3 with 2 fills
    // takes variant 1 with "2" and "3".
    if (m_requiredNumber < 2) {
        const std::array<FormatArg, 1> args{std::to_string(m_requiredNumber)};
        return LocalizationUtils::SafeFormat(LocalizationUtils::GetQuestsConditionText(*table, type, 0),
                                             args);
    }
    const std::array<FormatArg, 2> args{std::to_string(m_currentNumber), std::to_string(m_requiredNumber)};
    return LocalizationUtils::SafeFormat(LocalizationUtils::GetQuestsConditionText(*table, type, 1), args);
}

}  // namespace fd
