#include "quests/conditions/CurrencyFlowCondition.h"

#include <array>

#include "core/localization/LocalizationUtils.h"
#include "core/types/TextForm.h"
#include "data/helpers/PriceUtility.h"
#include "platform/localization/TranslationTable.h"
#include "player/PlayerResourceSignals.h"
#include "quests/conditions/ResourceConditionSupport.h"

namespace fd {

void CurrencyFlowCondition::ReadPriceCode() {
    if (const auto code = ParseDecimalInt32(GetParameterValue("value_1"))) {
        m_priceType = PriceUtility::GetPriceType(*code);
    }
}

void CurrencyFlowCondition::InitServerBalanceData() {
    ReadPriceCode();
    ReadIntParameter("value_2", m_requiredCount);
}

void CurrencyFlowCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadPriceCode();
    ReadIntParameter("value_2", m_counted);
}

void CurrencyFlowCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_counted = m_requiredCount;
}

void CurrencyFlowCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    if (m_counted >= m_requiredCount) {
        IsAchived(true);
        return;
    }
    if (auto* changes = Service<SignalOnCurrencyStateChanged>()) {
        m_listener =
            changes->AddListener([this](int amount, PriceType type) { OnCurrencyChanged(amount, type); });
    }
}

void CurrencyFlowCondition::OnCurrencyChanged(int amount, PriceType type) {
    const std::int64_t counted = Counted(amount);
    if (type != m_priceType || counted <= 0) {
        return;
    }
    m_counted = AddToCount(m_counted, counted);
    if (m_counted < m_requiredCount) {
        if (auto* update = Service<AchievementConditionUpdateSignal>()) {
            update->Dispatch();
        }
        return;
    }
    m_listener.Disconnect();
    IsAchived(true);
}

std::string CurrencyFlowCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    const std::array<FormatArg, 2> args{m_requiredCount,
                                        LocalizationUtils::GetPriceTypeKey(*table, m_priceType)};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
