/*
 * Counts coins toward a goal in two ways. The commercial building kind takes its coins from the
 * city statistics when its local state is initialised and has no listener, while the tax kind
 * starts at 0 and adds each collection the taxes service reports. Both then test the goal and
 * announce the progress.
 */
#include "quests/conditions/IncomeConditions.h"

#include <algorithm>

#include "contracts/city/map/CityRecords.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void MCollectCoinsFromCommercialBuildingsCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_requiredNumber);
    // ReadIntParameter works on an int, so the id is unwrapped, read and wrapped again.
    int buildingTypeId = m_buildingTypeId.Value();
    ReadIntParameter("value_2", buildingTypeId);
    m_buildingTypeId = Id_IMapObjectType(buildingTypeId);
}

void MCollectCoinsFromCommercialBuildingsCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
}

void MCollectCoinsFromCommercialBuildingsCondition::InitLocalStateData() {
    const auto* statistics = CityStatistics();
    if (statistics == nullptr) {
        return;
    }
    int coins = 0;
    // A type id below 1 means no filter and takes the city-wide total. Otherwise the type's own
    // entry is used, and a type with no entry leaves coins at 0, which OnCoins ignores.
    if (m_buildingTypeId.Value() < 1) {
        coins = statistics->TotalCollectCommercialBuilingCoins();
    } else if (const auto found = statistics->CollectedCoinsData.find(m_buildingTypeId);
               found != statistics->CollectedCoinsData.end()) {
        coins = found->second;
    }
    // Passing the condition's own type id makes the filter in OnCoins accept the amount.
    OnCoins(m_buildingTypeId, coins);
}

void MCollectCoinsFromCommercialBuildingsCondition::OnCoins(Id_IMapObjectType buildingType, int coins) {
    // With a filter of 12, coins from type 15 are dropped; with a filter of 0, both types count.
    if (coins == 0 || (m_buildingTypeId.Value() >= 1 && buildingType != m_buildingTypeId)) {
        return;
    }
    // The coins are added to the count already held, not put in its place.
    m_currentNumber += coins;
    TestGoal();
    DispatchUpdate();
}

void MCollectCoinsFromCommercialBuildingsCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICollectCoinsFormCommercialBuildingsCondition*>(&prototype)) {
        m_requiredNumber = same->CoinsAmount();
        m_buildingTypeId = same->BuildingTypeId();
    }
}

void MCollectCoinsFromCommercialBuildingsCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICollectCoinsFormCommercialBuildingsCondition*>(&target)) {
        same->CoinsAmount(m_requiredNumber);
        same->BuildingTypeId(m_buildingTypeId);
    }
}

void CollectTaxesCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
    // The goal has to be loaded before this line, since the saved count is cut to it: 130 saved
    // against a goal of 100 becomes 100.
    m_currentNumber = std::min(m_currentNumber, m_requiredNumber);
}

void CollectTaxesCondition::InitLocalStateData() {
    m_currentNumber = 0;
    TestGoal();
}

void CollectTaxesCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICollectTaxesCondition*>(&prototype)) {
        m_requiredNumber = same->CollectTaxesNeed();
    }
}

void CollectTaxesCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICollectTaxesCondition*>(&target)) {
        same->CollectTaxesNeed(m_requiredNumber);
    }
}

void CollectTaxesCondition::StartEvaluateCondition() {
    // An earlier connection is dropped first, so a second start does not count a collection twice.
    StopListening();
    if (auto* taxes = Service<ICityTaxesService>()) {
        Listen(taxes->TaxesCollected().AddListener([this](int coins) {
            // The signal's number is added as the coins of one collection: 30 and then 20 bring
            // the count from 0 to 50.
            m_currentNumber += coins;
            TestGoal();
            DispatchUpdate();
        }));
    }
}

std::string CollectTaxesCondition::Description() const {
    const FormatArg args[] = {m_requiredNumber};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
