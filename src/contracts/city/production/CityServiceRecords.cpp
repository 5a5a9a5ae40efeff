/*
 * Compares citizen gifts by value and hashes the same three fields, so both must change together.
 */
#include "contracts/city/production/CityServiceRecords.h"

#include "vocabulary/Rewards.h"

namespace fd {

bool CitizenGift::Equals(const CitizenGift& other) const {
    if (Id != other.Id || BuildingId != other.BuildingId) {
        return false;
    }
    // Here the pointers match only when both are null.
    if (Reward == nullptr || other.Reward == nullptr) {
        return Reward == other.Reward;
    }
    return Reward->Equals(other.Reward.get());
}

std::int32_t CitizenGift::GetHashCode() const {
    // Unsigned, so overflow wraps; Id 1, BuildingId 2 give 397 ^ 2 = 399.
    auto hash = static_cast<std::uint32_t>(Id) * 397u ^ static_cast<std::uint32_t>(BuildingId);
    hash = hash * 397u ^ (Reward != nullptr ? static_cast<std::uint32_t>(Reward->GetHashCode()) : 0u);
    return static_cast<std::int32_t>(hash);
}

}  // namespace fd
