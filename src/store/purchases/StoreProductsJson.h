/*
 * Reads offers, packs and coin packages from JSON through from_json overloads, which
 * nlohmann::json finds by argument-dependent lookup, so they have to stay in the namespace of
 * their types. Each overload checks for an object first and then fills the value member by member.
 * The detail helpers serve fields that arrive in more than one JSON type and throw
 * JsonSerializationError for a form they do not accept. A value whose reading throws may already
 * hold the members read before.
 */
#pragma once

// JSON forms of the store's records. Only .cpp files include this header. A missing or null member
// keeps its default; a record that is no JSON object is refused.

#include <nlohmann/json.hpp>
#include <string>

#include "contracts/store/StoreProducts.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

namespace detail {

// A text member the server writes as text or as a number ("discount": "20" or 20).
inline void ReadTextOrNumber(const nlohmann::json& object, const char* key, std::string& member) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return;
    }
    if (found->is_string()) {
        member = found->get<std::string>();
    } else if (found->is_number()) {
        // Keeps the number as its JSON text, so 20 becomes "20" and 4.5 becomes "4.5".
        member = found->dump();
    } else {
        // A boolean, array or object is refused rather than turned into text.
        throw JsonSerializationError(std::string("\"") + key + "\" is a JSON " + found->type_name());
    }
}

// A price the server writes as a number or as its text ("price": 4.99 or "4.99").
inline void ReadPrice(const nlohmann::json& object, double& member) {
    const auto found = object.find("price");
    if (found == object.end() || found->is_null()) {
        return;
    }
    if (found->is_string()) {
        const std::string text = found->get<std::string>();
        double value = 0.0;
        // std::from_chars ignores the locale, so the decimal separator is a point whatever the
        // language of the device.
        const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "4.99 USD" stops after 4.99 and is refused, as are an
        // empty text and a value out of range for a double.
        if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
            throw JsonSerializationError("\"price\" is no number: " + text);
        }
        // Assigned only after the checks, so a refused text leaves the member as it was.
        member = value;
        return;
    }
    ReadValue(*found, member);
}

}  // namespace detail

inline void from_json(const nlohmann::json& json, InAppShopOffer& value) {
    RequireJsonObject(json, "an offer");
    ReadMember(json, "id", value.Id);
    detail::ReadPrice(json, value.StorePrice);
    ReadMember(json, "name", value.Name);
    ReadMember(json, "description", value.Description);
    detail::ReadTextOrNumber(json, "old_price", value.OldPrice);
    detail::ReadTextOrNumber(json, "discount", value.DiscountField);
    ReadMember(json, "product_id", value.StoreId);
    ReadMember(json, "product_type", value.Type);
    ReadMember(json, "store_name", value.StoreName);
    ReadListMember(json, "in_game_price", value.InGamePrice);
    ReadMember(json, "start_time", value.StartTime);
    ReadMember(json, "finish_time", value.FinishTime);
    ReadMember(json, "is_new", value.IsNew);
    ReadMember(json, "priority", value.Priority);
    ReadMember(json, "icon_style", value.IconId);
    ReadMember(json, "ui_type", value.UiStyle);
    ReadListMember(json, "rewards", value.Reward);
}

// Serves the "rewards" member of a pack, which is a single object; an offer has a list under the
// same key.
inline void from_json(const nlohmann::json& json, PurchaseReward& value) {
    RequireJsonObject(json, "a pack's rewards");
    ReadMember(json, "reward", value.reward);
    ReadMember(json, "bonus_reward", value.bonusReward);
}

inline void from_json(const nlohmann::json& json, InAppShopProduct& value) {
    RequireJsonObject(json, "a pack");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "name", value.Name);
    ReadMember(json, "product_id", value.StoreId);
    ReadMember(json, "store_name", value.StoreName);
    detail::ReadPrice(json, value.StorePrice);
    ReadMember(json, "rewards", value.Reward);
    ReadMember(json, "discount", value.DiscountField);
    detail::ReadTextOrNumber(json, "old_price", value.OldPrice);
}

// The price here is an amount of hard currency under its own key, so it does not go through
// ReadPrice, which looks up "price".
inline void from_json(const nlohmann::json& json, SoftCurrencyProduct& value) {
    RequireJsonObject(json, "a coin package");
    ReadMember(json, "id", value.ProductId);
    ReadMember(json, "hard_price", value.HardPrice);
    ReadMember(json, "count", value.RewardCount);
    ReadMember(json, "title", value.Name);
    ReadMember(json, "description", value.Description);
}

}  // namespace fd
