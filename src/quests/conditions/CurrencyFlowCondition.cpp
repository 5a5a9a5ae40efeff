/*
 * Adds up the changes of one currency until they reach the goal. Both records name the currency in
 * "value_1", while "value_2" is the goal in the balance record and the count so far in the saved
 * state. The derived kind decides through Counted which direction of change advances the count.
 */
#include "quests/conditions/CurrencyFlowCondition.h"

#include <array>

#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "data/helpers/PriceUtility.h"
#include "platform/localization/TranslationTable.h"
#include "quests/conditions/ResourceConditionSupport.h"
#include "vocabulary/TextForm.h"

namespace fd {

void CurrencyFlowCondition::ReadPriceCode() {
    // A code that does not parse leaves the currency as it was, so a saved state without one keeps
    // the currency from the balance record.
    if (const auto code = ParseDecimalInt32(GetParameterValue("value_1"))) {
        m_priceType = PriceUtility::GetPriceType(*code);
    }
}

void CurrencyFlowCondition::InitServerBalanceData() {
    ReadPriceCode();
    ReadIntParameter("value_2", m_requiredNumber);
}

void CurrencyFlowCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadPriceCode();
    ReadIntParameter("value_2", m_currentNumber);
}

void CurrencyFlowCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalOnCurrencyStateChanged>(
            [this](int amount, PriceType type) { OnCurrencyChanged(amount, type); });
    });
}

void CurrencyFlowCondition::OnCurrencyChanged(int amount, PriceType type) {
    const std::int64_t counted = Counted(amount);
    // Other currencies and changes in the uncounted direction end here, without a progress update.
    if (type != m_priceType || counted <= 0) {
        return;
    }
    m_currentNumber = AddToCount(m_currentNumber, counted);
    Progressed(true);
}

std::string CurrencyFlowCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    const std::array<FormatArg, 2> args{m_requiredNumber,
                                        LocalizationUtils::GetPriceTypeKey(*table, m_priceType)};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
