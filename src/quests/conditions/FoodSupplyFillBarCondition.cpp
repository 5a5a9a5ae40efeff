/*
 * Keeps the highest fill percent seen in the inherited counter and compares it with a goal in
 * percent. Each amount signal passes through OnAmountChanged, which raises the counter itself and
 * leaves the goal handling to Add.
 */
#include "quests/conditions/FoodSupplyFillBarCondition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "contracts/city/production/IFoodSupplyService.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void FoodSupplyFillBarCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
}

void FoodSupplyFillBarCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IFoodSupplyFillBarCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredFillBarProgress();
    }
}

void FoodSupplyFillBarCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IFoodSupplyFillBarCondition*>(&target)) {
        same->RequiredFillBarProgress(m_requiredNumber);
    }
}

void FoodSupplyFillBarCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        return;
    }
    if (auto* foodSupply = Service<IFoodSupplyService>()) {
        Listen(foodSupply->FoodSupplyAmountChanged().AddListener(
            [this](float fraction) { OnAmountChanged(fraction); }));
    }
}

void FoodSupplyFillBarCondition::OnAmountChanged(float fraction) {
    // NaN would pass through the clamp unchanged, and converting it to int is undefined, so
    // non-finite values are dropped first.
    if (!std::isfinite(fraction)) {
        return;
    }
    // A fraction as the float of the service carries it (0.07 arrives as 0.0700000003) rounds up
    // to the percent it stands for, not to the next one.
    constexpr double kFloatNoise = 1e-4;
    // For 0.07 the product is about 7.00000003; less 0.0001 it rounds up to 7 instead of 8. A real
    // part of a percent still rounds up: 0.071 gives 7.0999 and so 8.
    const double percent = std::ceil(static_cast<double>(fraction) * 100.0 - kFloatNoise);
    // The maximum keeps earlier progress: with 60 stored, a fraction of 0.45 gives 45 and 60
    // stays. The clamp holds huge fractions within the range of a 32-bit int before the cast.
    const double best = std::max(static_cast<double>(m_currentNumber), std::clamp(percent, -1e9, 1e9));
    m_currentNumber = static_cast<int>(best);
    // The counter already holds the new best, so zero is added; passing the percent here would
    // count it twice.
    Add(0, false);
}

std::string FoodSupplyFillBarCondition::Description() const {
    const std::array<FormatArg, 2> args{std::to_string(ShownCount()), std::to_string(m_requiredNumber)};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
