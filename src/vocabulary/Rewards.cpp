/*
 * Reads the reward models from JSON, writes WorthData back, and interprets two raw server values:
 * the reward type code and the resource text. The from_json overloads go through ReadIf or
 * ReadWorthList, which leave a member untouched when its key is missing or null, so defaults come
 * from the object passed in. A member of the wrong JSON type mostly throws an nlohmann exception
 * that passes to the caller, while an unusable reward type code is skipped. The resource text
 * stays unparsed until GetParsedRewards is called, which answers bad content with an empty
 * optional.
 */
#include "vocabulary/Rewards.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/serialization/JsonNumbers.h"
#include "platform/serialization/JsonParse.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

namespace {

// A number outside the range of an integer member fails the read instead of being converted.
template <typename T>
void ReadIf(const nlohmann::json& json, const char* key, T& target) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return;
    }
    // Only JSON numbers aimed at integer members take the checked path, since a plain get would
    // convert without a range check. bool counts as an integral type in C++ and is excluded so
    // that it is read as a JSON boolean. What is left goes to get, which throws for a mismatch
    // such as a string meant for an int.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (found->is_number()) {
            const std::optional<T> value = serialization::IntegerAs<T>(*found);
            if (!value) {
                throw nlohmann::json::type_error::create(
                    302, std::string("\"") + key + "\" is outside the range of its integer field", &*found);
            }
            target = *value;
            return;
        }
    }
    target = found->get<T>();
}

void ReadWorthList(const nlohmann::json& json, const char* key,
                   std::vector<std::shared_ptr<WorthData>>& target) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return;
    }
    // A list that is present replaces the old content instead of adding to it. The clearing comes
    // before the array check in get_ref, so when a value that is no array throws, the target is
    // already empty; a bad item leaves the items read before it.
    target.clear();
    for (const auto& item : found->get_ref<const nlohmann::json::array_t&>()) {
        auto worth = std::make_shared<WorthData>();
        from_json(item, *worth);
        target.push_back(std::move(worth));
    }
}

}  // namespace

void Reward::Type(int serverCode) {
    using R = ResourcesType;
    // The index is the server's code, which is not the flag value: code 3 gives Materials (4),
    // code 4 gives Soft | Hard (3), code 7 gives all three (7). Code 8 resets the type to None,
    // whereas a code outside the table other than 10 keeps the previous type.
    static constexpr std::array<ResourcesType, 9> kByCode = {R::None,
                                                             R::Soft,
                                                             R::Hard,
                                                             R::Materials,
                                                             R::Soft | R::Hard,
                                                             R::Soft | R::Materials,
                                                             R::Hard | R::Materials,
                                                             R::Soft | R::Hard | R::Materials,
                                                             R::None};
    if (serverCode >= 0 && serverCode < static_cast<int>(kByCode.size())) {
        m_type = kByCode[static_cast<std::size_t>(serverCode)];
    } else if (serverCode == 10) {
        m_type = R::Key;
    }
}

std::optional<std::map<int, int>> Reward::GetParsedRewards() const {
    if (resourcesRewardRaw.empty()) {
        return std::nullopt;
    }
    const nlohmann::json json = serialization::ParseJsonOrDiscarded(resourcesRewardRaw);
    if (!json.is_object()) {
        return std::nullopt;
    }
    std::map<int, int> out;
    // One bad entry discards the whole result, so a caller never gets part of a reward. The text
    // "{}" passes and gives an empty map, which is different from no map.
    for (const auto& [key, value] : json.items()) {
        std::size_t used = 0;
        int id = 0;
        try {
            id = std::stoi(key, &used);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // stoi stops at the first character that is no digit, so "12a" yields 12 with used at 2;
        // comparing used with the key length 3 rejects it. A count written as 2.0 is a JSON float
        // and is rejected as well.
        const std::optional<int> count =
            value.is_number_integer() ? serialization::IntegerAs<int>(value) : std::nullopt;
        if (used != key.size() || !count) {
            return std::nullopt;
        }
        out[id] = *count;
    }
    return out;
}

std::string Reward::ToString() const {
    return "Reward type: " + std::to_string(static_cast<int>(m_type)) +
           ".\nSoft currency count: " + std::to_string(softCurrencyCount) +
           ".\nHard currency count: " + std::to_string(hardCurrencyCount) +
           ".\nGold count: " + std::to_string(goldCurrencyCount) + ".\nResources: " + resourcesRewardRaw;
}

bool IAwardItem::Equals(const IAwardItem* other) const {
    return other != nullptr && Coins == other->Coins && QueltBucks == other->QueltBucks &&
           GoldBars == other->GoldBars && Experience == other->Experience && Product == other->Product;
}

// Mixes the same five members that Equals compares, so equal items get equal hashes; a member
// added to one belongs in the other. The product counts by its address, so the hash can differ
// between runs. Unsigned arithmetic makes overflow wrap instead of being undefined.
std::int32_t IAwardItem::GetHashCode() const {
    auto hash = static_cast<std::uint32_t>(Coins);
    hash = hash * 397u ^ static_cast<std::uint32_t>(QueltBucks);
    hash = hash * 397u ^ static_cast<std::uint32_t>(GoldBars);
    hash = hash * 397u ^ static_cast<std::uint32_t>(Experience);
    const std::uint32_t productHash =
        Product ? static_cast<std::uint32_t>(std::hash<const AwardProduct*>{}(Product.get())) : 0u;
    hash = hash * 397u ^ productHash;
    return static_cast<std::int32_t>(hash);
}

void from_json(const nlohmann::json& json, WorthData& value) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "WorthData must be an object", &json);
    }
    // ReadIf has to work on an int here, and seeding it with the current value keeps the type when
    // the key is missing. The cast back checks no list of known types; a Price built from an
    // unlisted one stays at kind None.
    int type = static_cast<int>(value.Type);
    ReadIf(json, "type", type);
    value.Type = static_cast<WorthType>(type);
    ReadIf(json, "id", value.Id);
    ReadIf(json, "amount", value.Amount);
    ReadIf(json, "level", value.Level);
    ReadIf(json, "IgnoreReward", value.IgnoreReward);
    int sector = static_cast<int>(value.Sector);
    ReadIf(json, "Sector", sector);
    value.Sector = static_cast<BusinessSectorsTypes>(sector);
}

void to_json(nlohmann::json& json, const WorthData& value) {
    json = nlohmann::json{{"type", static_cast<int>(value.Type)},
                          {"id", value.Id},
                          {"amount", value.Amount},
                          {"level", value.Level},
                          {"LocalId", value.LocalId},
                          {"IgnoreReward", value.IgnoreReward},
                          {"Sector", static_cast<int>(value.Sector)}};
}

void from_json(const nlohmann::json& json, Reward& value) {
    // The code passes through the setter, which translates it to flags, so it can't be read
    // straight into the member. Text, fractions and numbers too large for int are skipped without
    // an exception, and the type stays as it was.
    const auto type = json.find("reward_type");
    if (type != json.end() && type->is_number_integer()) {
        if (const std::optional<int> code = serialization::IntegerAs<int>(*type)) {
            value.Type(*code);
        }
    }
    ReadIf(json, "reward_soft", value.softCurrencyCount);
    ReadIf(json, "reward_gold", value.goldCurrencyCount);
    ReadIf(json, "reward_hard", value.hardCurrencyCount);
    ReadIf(json, "reward_resources", value.resourcesRewardRaw);
}

void from_json(const nlohmann::json& json, AwardProduct& value) {
    ReadIf(json, "product_id", value.ProductId);
    ReadIf(json, "count", value.Count);
}

void from_json(const nlohmann::json& json, IAwardItem& value) {
    ReadIf(json, "quelt_coins", value.Coins);
    ReadIf(json, "quelt_bucks", value.QueltBucks);
    ReadIf(json, "gold", value.GoldBars);
    ReadIf(json, "exp", value.Experience);
    const auto product = json.find("product");
    if (product != json.end() && product->is_object()) {
        // A new object is made at each read, and Equals compares product pointers, so two items
        // read from the same JSON with a product are not equal.
        value.Product = std::make_shared<AwardProduct>();
        from_json(*product, *value.Product);
    }
}

void from_json(const nlohmann::json& json, ProductRequirementItem& value) {
    ReadIf(json, "product_id", value.ProductID);
    ReadIf(json, "count", value.Count);
}

void from_json(const nlohmann::json& json, MigrationReward& value) {
    ReadWorthList(json, "reset_reward", value.ResetRewards);
    ReadWorthList(json, "migrate_reward", value.MigrateRewards);
    ReadWorthList(json, "general_reward", value.GeneralRewards);
}

}  // namespace fd
