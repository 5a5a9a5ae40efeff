/*
 * Adds up the amounts of a chosen product or currency that rewards from one source bring. Balance
 * data gives the goal and saved data the amount so far; StartEvaluateCondition then works out the
 * currency kind, checks the goal and, if it is still open, listens. From there each signal runs
 * OnObtained, which asks Matches about the items of the list.
 */
#include "quests/conditions/ObtainProductFromSourceCondition.h"

#include <array>

#include "citylife/ObtainProductSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "quests/conditions/ResourceConditionSupport.h"
#include "vocabulary/WorthData.h"

namespace fd {

void ObtainProductFromSourceCondition::ReadIdAndSource() {
    ReadIntParameter("value_1", m_rewardId);
    int source = static_cast<int>(m_source);
    ReadIntParameter("value_2", source);
    m_source = static_cast<ProductSourceEnum>(source);
}

void ObtainProductFromSourceCondition::InitServerBalanceData() {
    ReadIdAndSource();
    ReadIntParameter("value_3", m_requiredCount);
}

void ObtainProductFromSourceCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIdAndSource();
    // The key means the amount obtained here but the goal in the balance data: 4 here and 10 there
    // leave 6 to obtain.
    ReadIntParameter("value_3", m_obtained);
}

void ObtainProductFromSourceCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    // Needs the goal to be loaded beforehand, as it is copied at this moment.
    m_obtained = m_requiredCount;
}

void ObtainProductFromSourceCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IObtainProductFromSourceCondition*>(&prototype)) {
        m_rewardId = same->RewardID();
        m_requiredCount = same->RequiredCount();
        m_source = same->Source();
    }
}

void ObtainProductFromSourceCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IObtainProductFromSourceCondition*>(&target)) {
        same->RewardID(m_rewardId);
        same->RequiredCount(m_requiredCount);
        same->Source(m_source);
    }
}

void ObtainProductFromSourceCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    const auto* wallet = Service<IPlayerResources>();
    // Worked out once per start and kept for Matches; a RewardID set afterwards does not refresh
    // it. Without a wallet it is None, and then product items alone can match.
    m_currencyKind =
        wallet != nullptr ? wallet->GetCurrencyPriceTypeByProductID(m_rewardId) : PriceType::None;
    // A goal already reached, such as a fully restored amount or a goal of 0, is achieved without
    // adding a listener.
    if (m_obtained >= m_requiredCount) {
        IsAchived(true);
        return;
    }
    if (auto* obtained = Service<SignalObtainProductFromSpecificSource>()) {
        m_listener = obtained->AddListener([this](const std::vector<WorthData>& rewards,
                                                  ProductSourceEnum source) { OnObtained(rewards, source); });
    }
}

bool ObtainProductFromSourceCondition::Matches(const WorthData& item) const {
    if (item.Type == WorthType::Products) {
        return item.Id == m_rewardId;
    }
    // The None test keeps an item whose own price kind is None from matching a reward that is not
    // a currency.
    return m_currencyKind != PriceType::None && item.GetPriceType() == m_currencyKind;
}

void ObtainProductFromSourceCondition::OnObtained(const std::vector<WorthData>& rewards,
                                                  ProductSourceEnum source) {
    if (source != m_source) {
        return;
    }
    for (const WorthData& item : rewards) {
        if (!Matches(item)) {
            continue;
        }
        // With 4 of 10 obtained and items of 3, 5 and 2, plain sums give 7, 12 and 14: one update,
        // then two achievements.
        m_obtained = AddToCount(m_obtained, item.Amount);
        if (m_obtained < m_requiredCount) {
            if (auto* update = Service<AchievementConditionUpdateSignal>()) {
                update->Dispatch();
            }
            continue;
        }
        m_listener.Disconnect();
        IsAchived(true);
    }
}

std::string ObtainProductFromSourceCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    const std::array<FormatArg, 3> args{
        m_requiredCount, LocalizationUtils::GetProductSourceText(*table, static_cast<int>(m_source)),
        ResourceItemName(*table, Service<IPlayerResources>(), m_rewardId)};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
