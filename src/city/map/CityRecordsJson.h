#pragma once

// JSON forms of the city's statistics and taxes. Only .cpp files include this header. A member
// that is absent or null keeps its value; a member of the wrong kind is a conversion error.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>

#include "contracts/city/map/CityRecords.h"
#include "core/types/CoreTypesJson.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

namespace city_records_json_detail {

// A dictionary keyed by ids, as the server writes it: a JSON object whose member names are the
// ids in decimal ("12": 40). An empty list stands for an empty dictionary. An entry whose name is
// no id or whose value is no 32-bit integer is left out and logged; the others are kept.
template <typename Key>
void ReadIdCounts(const nlohmann::json& json, std::string_view key, std::unordered_map<Key, int>& member,
                  ConversionContext& context) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
        return;
    }
    if (it->is_array() && it->empty()) {
        member.clear();
        return;
    }
    if (!it->is_object()) {
        throw JsonSerializationError("\"" + std::string(key) + "\" is not an object but " + it->type_name());
    }
    std::unordered_map<Key, int> read;
    for (const auto& [name, value] : it->items()) {
        const auto id = Key::Parse(name);
        std::optional<int> count;
        if (value.is_number_integer()) {
            try {
                count = ReadInteger<int>(value);
            } catch (const JsonSerializationError&) {
                count.reset();
            }
        }
        if (!id.Ok() || !count) {
            context.Log(ConversionLog::Level::Warning, LoggingChannel::Core,
                        "[CityStatistics] Left out of \"" + std::string(key) + "\": \"" + name + "\"");
            continue;
        }
        read[id.Value()] = *count;
    }
    member = std::move(read);
}

}  // namespace city_records_json_detail

// The statistics log the entries they leave out, within their conversion's context.
inline void Read(const nlohmann::json& json, CityStatistics& value, ConversionContext& context) {
    RequireJsonObject(json, "the city statistics");
    city_records_json_detail::ReadIdCounts(json, "produced_products", value.ProducedProducts, context);
    city_records_json_detail::ReadIdCounts(json, "collected_coins", value.CollectedCoinsData, context);
    ReadMember(json, "auction_earn_coins", value.AuctionEarnedCoins);
    ReadMember(json, "auction_buy_lots", value.AuctionPurchasedItemsCount);
    ReadMember(json, "auction_spend_coins", value.AuctionSpendCoins);
    ReadMember(json, "auction_sell_lots", value.AuctionSellItemsCount);
    ReadMember(json, "social_friends", value.SocialFriendsInvites);
    ReadMember(json, "unlock_sub_sectors", value.UnlockedSubSectors);
    ReadMember(json, "research", value.ResearchCount);
}

inline void from_json(const nlohmann::json& json, CityTaxes& value) {
    RequireJsonObject(json, "the city taxes");
    ReadMember(json, "max_taxes", value.MaxTaxes);
    ReadMember(json, "current", value.CurrentCoins);
    ReadMember(json, "peh", value.PerHour);
    ReadMember(json, "max_cityhall", value.MaxCityHall);
    ReadMember(json, "perSec", value.CoinsPerSecond);
    ReadMember(json, "left_cityhall_time", value.LeftCityHallTime);
}

}  // namespace fd
