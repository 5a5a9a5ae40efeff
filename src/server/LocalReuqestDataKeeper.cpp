/*
 * Keeps cached answers by path and decides through their ETags whether they can be used again.
 * ClientEtags hands out the cached tags, and ApplyAnnouncedEtags takes in the server's; a record
 * is current when the two agree and its checksum holds. MServerRequest looks records up here and
 * changes them in place through the shared pointers. ReadJson and WriteJson carry them from and to
 * the local data.
 */
#include "server/LocalReuqestDataKeeper.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/Fnv1a.h"
#include "platform/serialization/JsonNumbers.h"

namespace fd {

// The cast keeps the 32 bits, so large checksums turn negative: 0xFFFFFFFF becomes -1. The value
// is saved with the record, so another algorithm would make the stored answers read as damaged.
std::int32_t LocalRequestData::HashText(std::string_view text) {
    return static_cast<std::int32_t>(engine::Fnv1a32(text));
}

// Hash is left alone: the caller sets the ETag that belongs to the answer, or clears it when it
// stores an empty one.
void LocalRequestData::Store(std::string answer) {
    Answer = std::move(answer);
    // Taken from the member, since the parameter has been moved from.
    AnswerSecretHash = HashText(Answer);
}

std::shared_ptr<LocalRequestData> LocalReuqestDataKeeper::GetLocalRequestData(std::string_view url) const {
    const auto found = std::find_if(Items.begin(), Items.end(),
                                    [url](const auto& item) { return item && item->Url == url; });
    return found == Items.end() ? nullptr : *found;
}

std::map<std::string, std::string> LocalReuqestDataKeeper::ClientEtags(
    const std::vector<std::string>& keys) const {
    std::map<std::string, std::string> etags;
    for (const std::string& key : keys) {
        // Keys come without the leading slash that stored paths have: "v1/a" looks up "/v1/a".
        const auto record = GetLocalRequestData("/" + key);
        etags[key] = record ? record->Hash : std::string();
    }
    return etags;
}

void LocalReuqestDataKeeper::ApplyAnnouncedEtags(const std::map<std::string, std::string>& etags) {
    for (const auto& [key, etag] : etags) {
        std::string clean = etag;
        clean.erase(std::remove(clean.begin(), clean.end(), '"'), clean.end());
        auto record = GetLocalRequestData("/" + key);
        if (!record) {
            record = std::make_shared<LocalRequestData>();
            // No answer is stored yet: the record reads as damaged until one is.
            record->Url = "/" + key;
            Items.push_back(record);
        }
        // Only the announced tag changes. Hash still names the cached answer, so a differing tag
        // makes IsCurrent false until the new answer has been stored.
        record->PreloadedHash = std::move(clean);
    }
}

void LocalReuqestDataKeeper::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    // Cleared before anything is checked, so data without an "Items" array leaves the cache empty
    // rather than mixed with old records.
    Items.clear();
    const auto items = json.find("Items");
    if (items == json.end() || !items->is_array()) {
        return;
    }
    for (const auto& item : *items) {
        if (!item.is_object()) {
            continue;
        }
        auto record = std::make_shared<LocalRequestData>();
        record->Url = item.value("Url", std::string());
        record->Hash = item.value("Hash", std::string());
        record->PreloadedHash = item.value("PreloadedHash", std::string());
        record->Answer = item.value("Answer", std::string());
        // A hash out of its range reads as 0, which no answer has: the record counts as damaged.
        const auto hash = item.find("AnswerSecretHash");
        record->AnswerSecretHash =
            hash != item.end() ? serialization::IntegerAs<std::int32_t>(*hash).value_or(0) : 0;
        Items.push_back(std::move(record));
    }
}

void LocalReuqestDataKeeper::WriteJson(nlohmann::json& json, JsonWriteContext& /*context*/) const {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : Items) {
        if (item) {
            items.push_back({{"Url", item->Url},
                             {"Hash", item->Hash},
                             {"PreloadedHash", item->PreloadedHash},
                             {"Answer", item->Answer},
                             {"AnswerSecretHash", item->AnswerSecretHash}});
        }
    }
    json = nlohmann::json{{"Items", std::move(items)}};
}

}  // namespace fd
