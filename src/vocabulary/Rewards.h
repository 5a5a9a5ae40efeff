#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vocabulary/WorthData.h"

namespace fd {

// Which parts of a status-bar reward are present.
enum class ResourcesType : std::int32_t { None = 0, Soft = 1, Hard = 2, Materials = 4, Key = 8 };

constexpr ResourcesType operator|(ResourcesType a, ResourcesType b) {
    return static_cast<ResourcesType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// The reward record of the food-supply status bar.
class Reward {
public:
    ResourcesType Type() const { return m_type; }
    // Takes the server's code (0..8, 10) and stores its flags; other codes leave the value as is.
    void Type(int serverCode);
    void TypeFlags(ResourcesType flags) { m_type = flags; }

    int softCurrencyCount = 0;       // "reward_soft"
    int goldCurrencyCount = 0;       // "reward_gold"
    int hardCurrencyCount = 0;       // "reward_hard"
    std::string resourcesRewardRaw;  // "reward_resources": JSON object text, product id -> count

    // Product id -> count read from the raw text at each call; none when the text is empty or is
    // no object of integer keys and integer values.
    std::optional<std::map<int, int>> GetParsedRewards() const;
    std::string ToString() const;

private:
    ResourcesType m_type = ResourcesType::None;  // "reward_type"
};

// The product of a citizen gift.
class AwardProduct {
public:
    int ProductId = -1;  // "product_id"
    int Count = 0;       // "count"
};

// The reward of a citizen gift.
class IAwardItem {
public:
    int Coins = 0;                          // "quelt_coins"
    int QueltBucks = 0;                     // "quelt_bucks"
    int GoldBars = 0;                       // "gold"
    int Experience = 0;                     // "exp"
    std::shared_ptr<AwardProduct> Product;  // "product"

    bool HaveCoins() const { return Coins > 0; }
    bool HaveQueltBucks() const { return QueltBucks > 0; }
    bool HaveGoldBars() const { return GoldBars > 0; }
    bool HaveExperience() const { return Experience > 0; }
    bool HaveProduct() const { return Product != nullptr; }

    // Equal amounts and the same product object (or both without one).
    bool Equals(const IAwardItem* other) const;
    std::int32_t GetHashCode() const;
};

struct ProductRequirementItem {
    int ProductID = 0;  // "product_id"
    int Count = 0;      // "count"
};

// What a migrated player receives.
struct MigrationReward {
    std::vector<std::shared_ptr<WorthData>> ResetRewards;    // "reset_reward"
    std::vector<std::shared_ptr<WorthData>> MigrateRewards;  // "migrate_reward"
    std::vector<std::shared_ptr<WorthData>> GeneralRewards;  // "general_reward"
};

}  // namespace fd
