/*
 * Converts ConversionData from and to JSON through two tables that pair each key with a member
 * pointer. FromJson walks both tables and stops at the first value of an unusable type; ToJson
 * reuses the text table, so its row order is also the output order.
 */
#include "contracts/analytics/AnalyticsRecords.h"

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonParse.h"

namespace fd {

namespace {

struct TextField {
    const char* key;
    std::string ConversionData::*member;
};
struct FlagField {
    const char* key;
    bool ConversionData::*member;
};

constexpr FlagField kFlagFields[] = {
    {"is_first_launch", &ConversionData::IsFirstLaunch},
    {"is_fb", &ConversionData::IsFb},
};

// A new text key needs just a row here to be both read and written. ToJson looks for the "adgroup"
// row by name to place "is_fb".
constexpr TextField kTextFields[] = {
    {"media_source", &ConversionData::AcquisitionChannel},
    {"af_status", &ConversionData::AfStatus},
    {"af_message", &ConversionData::AfMessage},
    {"campaign", &ConversionData::Campaign},
    {"clickid", &ConversionData::ClickId},
    {"af_siteid", &ConversionData::AfSiteid},
    {"af_sub1", &ConversionData::AfSub1},
    {"agency", &ConversionData::Agency},
    {"adgroup", &ConversionData::AdGroup},
    {"adgroup_id", &ConversionData::AdGroupId},
    {"campaign_id", &ConversionData::CampaignId},
    {"adset", &ConversionData::AdSet},
    {"adset_id", &ConversionData::AdsetId},
    {"ad_id", &ConversionData::AdId},
};

}  // namespace

Result<ConversionData> ConversionData::FromJson(std::string_view json) {
    const nlohmann::json root = serialization::ParseJsonOrDiscarded(json);
    if (root.is_discarded() || !root.is_object()) {
        return Error{"conversion data is not a JSON object"};
    }
    ConversionData data;
    for (const FlagField& field : kFlagFields) {
        const auto found = root.find(field.key);
        // An explicit null counts as a missing key, so the member keeps its default.
        if (found == root.end() || found->is_null()) {
            continue;
        }
        if (found->is_boolean()) {
            data.*field.member = found->get<bool>();
        } else if (found->is_string() && (*found == "true" || *found == "false")) {
            data.*field.member = *found == "true";
        } else {
            return Error{std::string("conversion data \"") + field.key + "\" is not a boolean"};
        }
    }
    for (const TextField& field : kTextFields) {
        const auto found = root.find(field.key);
        if (found == root.end() || found->is_null()) {
            continue;
        }
        if (found->is_string()) {
            data.*field.member = found->get<std::string>();
        } else if (found->is_number()) {
            // Numeric ids are kept as their JSON text: 123 becomes "123".
            data.*field.member = found->dump();
        } else {
            return Error{std::string("conversion data \"") + field.key + "\" is not a text"};
        }
    }
    return data;
}

std::string ConversionData::ToJson() const {
    // The ordered type keeps keys in insertion order, where the plain json type would sort them.
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["is_first_launch"] = IsFirstLaunch;
    for (const TextField& field : kTextFields) {
        if (std::string_view(field.key) == "adgroup") {
            root["is_fb"] = IsFb;
        }
        root[field.key] = this->*field.member;
    }
    // With its default settings dump throws on invalid UTF-8, so the text members must hold valid
    // UTF-8.
    return root.dump();
}

}  // namespace fd
