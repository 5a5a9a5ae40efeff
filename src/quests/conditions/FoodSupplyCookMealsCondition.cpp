/*
 * Counts meals toward a goal by adding one for each cooked signal of the food supply service. The
 * goal travels through the prototype and copy methods, while the running count is read from the
 * saved state, so both should be loaded before evaluation starts.
 */
#include "quests/conditions/FoodSupplyCookMealsCondition.h"

#include <array>
#include <string>

#include "contracts/city/production/IFoodSupplyService.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void FoodSupplyCookMealsCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
}

void FoodSupplyCookMealsCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IFoodSupplyCookMealsCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredCookMealsAmount();
    }
}

void FoodSupplyCookMealsCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IFoodSupplyCookMealsCondition*>(&target)) {
        same->RequiredCookMealsAmount(m_requiredNumber);
    }
}

void FoodSupplyCookMealsCondition::StartEvaluateCondition() {
    // A true result ends the start before a listener is added, so later meals are not counted.
    if (StartAtGoal()) {
        return;
    }
    // When the service is absent nothing is subscribed and the count stays as loaded.
    if (auto* foodSupply = Service<IFoodSupplyService>()) {
        Listen(
            foodSupply->FoodSupplyProductCooked().AddListener([this](int /*recipeId*/) { Add(1, false); }));
    }
}

std::string FoodSupplyCookMealsCondition::Description() const {
    const std::array<FormatArg, 2> args{std::to_string(ShownCount()), std::to_string(m_requiredNumber)};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
