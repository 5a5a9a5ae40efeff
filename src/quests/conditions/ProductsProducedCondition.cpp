/*
 * Turns collections of produced goods into counts for three conditions: one product, the total,
 * and a second total that hides its count from the requirement. Each start replaces the old
 * listener with one made by ListenToCollections, and the OnCollected methods add the amount, run
 * TestGoal and announce an update if it returns false. InitLocalStateData brings in the city
 * statistics, in a different way for each condition. The single-product condition also watches
 * production starts, to know when it is in progress.
 */
#include "quests/conditions/ProductsProducedCondition.h"

#include <algorithm>

#include "city/mapobjects/IProducingItemData.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"

namespace fd {
namespace {

// Calls `onCollected(productId, amount)` for every collection of a non-zero amount.
template <typename F>
signals::Connection ListenToCollections(OnProductProduceAndCollectSignal* signal, F onCollected) {
    // Without the signal the caller gets an empty connection, so it needs no null check of its
    // own.
    if (signal == nullptr) {
        return {};
    }
    return signal->AddListener([onCollected](const std::shared_ptr<IMapObject>&, int productId, int amount) {
        if (amount != 0) {
            onCollected(productId, amount);
        }
    });
}

}  // namespace

void ProductsProducedCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_productType);
    ReadIntParameter("value_2", m_requiredNumber);
}

void ProductsProducedCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_2", m_currentNumber);
    // The goal must be set before the saved state is read, because it caps the count: a saved 12
    // with a goal of 10 becomes 10.
    m_currentNumber = std::min(m_currentNumber, m_requiredNumber);
}

void ProductsProducedCondition::InitLocalStateData() {
    // The statistics replace the count instead of adding to it, and a product with no entry there
    // leaves it at 0.
    m_currentNumber = 0;
    if (const auto* statistics = CityStatistics()) {
        if (const auto found = statistics->ProducedProducts.find(Id<Product>(m_productType));
            found != statistics->ProducedProducts.end()) {
            m_currentNumber = found->second;
        }
    }
    // Statistics that already meet the goal are tested here, since StartEvaluateCondition makes no
    // such test.
    TestGoal();
}

void ProductsProducedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IProductsProducedCondition*>(&prototype)) {
        m_productType = same->ProductType();
        m_requiredNumber = same->Amount();
    }
}

void ProductsProducedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IProductsProducedCondition*>(&target)) {
        same->ProductType(m_productType);
        same->Amount(m_requiredNumber);
    }
}

void ProductsProducedCondition::StartEvaluateCondition() {
    StopListening();
    Listen(ListenToCollections(Service<OnProductProduceAndCollectSignal>(),
                               [this](int productId, int amount) { OnCollected(productId, amount); }));
    m_productionStart.Disconnect();
    // A count of 1 or more already proves progress, so the production listener is not needed.
    if (m_currentNumber >= 1) {
        MarkInProgress();
        return;
    }
    if (auto* starts = Service<SignalOnStartProduceGoodOnFactory>()) {
        m_productionStart = starts->AddListener([this](const ProductionStartInfo& start) {
            // Only a start whose item data yields this product marks progress; a start without
            // item data is ignored.
            if (start.ProducingItemData != nullptr &&
                start.ProducingItemData->OutcomingProducts() == m_productType) {
                MarkInProgress();
            }
        });
    }
}

void ProductsProducedCondition::MarkInProgress() {
    m_isInProgress = true;
    // One sign of progress is enough, so the start listener goes, while the collection listener
    // stays to keep counting.
    m_productionStart.Disconnect();
}

// There are two separate connections to drop; StopListening alone would leave m_productionStart
// connected.
void ProductsProducedCondition::Dispose() {
    StopListening();
    m_productionStart.Disconnect();
}

void ProductsProducedCondition::OnCollected(int productId, int amount) {
    if (productId != m_productType) {
        return;
    }
    // A collection also proves progress, as its production may have started before the listener
    // was connected.
    MarkInProgress();
    m_currentNumber += amount;
    // An update is announced only while the goal is not met.
    if (!TestGoal()) {
        DispatchUpdate();
    }
}

std::string ProductsProducedCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    // Without a table the product name is empty, but both numbers are still shown.
    const FormatArg args[] = {
        m_currentNumber, m_requiredNumber,
        table != nullptr ? LocalizationUtils::GetProductText(*table, m_productType) : std::string()};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

void MProductsTotalProducedCondition::InitLocalStateData() {
    if (const auto* statistics = CityStatistics()) {
        // Overwrites the count with the statistics total; without statistics the count stays as it
        // was.
        m_currentNumber = statistics->TotalProducedProducts();
    }
}

void MProductsTotalProducedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IProductsTotalProducedCondition*>(&prototype)) {
        m_requiredNumber = same->CountProducedProducts();
    }
}

void MProductsTotalProducedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IProductsTotalProducedCondition*>(&target)) {
        same->CountProducedProducts(m_requiredNumber);
    }
}

void MProductsTotalProducedCondition::StartEvaluateCondition() {
    StopListening();
    // The product id is ignored, so 2 units of one product and 3 of another add 5.
    Listen(ListenToCollections(Service<OnProductProduceAndCollectSignal>(),
                               [this](int, int amount) { OnCollected(amount); }));
}

void MProductsTotalProducedCondition::OnCollected(int amount) {
    m_currentNumber += amount;
    if (!TestGoal()) {
        DispatchUpdate();
    }
}

void MUniqueProductsAmountProducedCondition::InitLocalStateData() {
    const auto* statistics = CityStatistics();
    const int total = statistics != nullptr ? statistics->TotalProducedProducts() : 0;
    // Here the total is added to the current count, not put in its place: a count of 0 and a total
    // of 40 give 40.
    m_currentNumber += total;
    // A total of 0 changes nothing, so it announces no update, though the goal is still tested.
    if (!TestGoal() && total != 0) {
        DispatchUpdate();
    }
}

void MUniqueProductsAmountProducedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IUniqueProductsAmountProducedCondition*>(&prototype)) {
        m_requiredNumber = same->UniqueProductsCountToAchieve();
    }
}

void MUniqueProductsAmountProducedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IUniqueProductsAmountProducedCondition*>(&target)) {
        same->UniqueProductsCountToAchieve(m_requiredNumber);
    }
}

void MUniqueProductsAmountProducedCondition::StartEvaluateCondition() {
    StopListening();
    Listen(ListenToCollections(Service<OnProductProduceAndCollectSignal>(),
                               [this](int, int amount) { OnCollected(amount); }));
}

void MUniqueProductsAmountProducedCondition::OnCollected(int amount) {
    m_currentNumber += amount;
    if (!TestGoal()) {
        DispatchUpdate();
    }
}

}  // namespace fd
