#include "data/prefs/SecretMask.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace fd {
namespace {

void MaskIn(nlohmann::json& json, SecretMask::KeyPredicate isSecret) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (isSecret(it.key()) && !it.value().is_null()) {
                it.value() = std::string(SecretMask::kMask);
            } else {
                MaskIn(it.value(), isSecret);
            }
        }
    } else if (json.is_array()) {
        for (nlohmann::json& element : json) {
            MaskIn(element, isSecret);
        }
    }
}

}  // namespace

bool SecretMask::IsSecretKey(std::string_view key) {
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "orderid" is a store purchase's order id ("orderId"); the order desk's "order_id" is no secret.
    for (const std::string_view word : {"token", "secret", "password", "firebase_msg", "orderid"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string SecretMask::MaskSecrets(std::string_view jsonText, KeyPredicate isSecret) {
    if (jsonText.empty()) {
        return std::string();
    }
    nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded()) {
        return "<" + std::to_string(jsonText.size()) + " characters, not JSON>";
    }
    MaskIn(json, isSecret);
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SecretMask::MaskedDump(const nlohmann::json& json, std::size_t maxChars) {
    nlohmann::json copy = json;
    MaskIn(copy, &IsSecretKey);
    std::string text = copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > maxChars) {
        text.resize(maxChars);
        text += "...";
    }
    return text;
}

std::string SecretMask::ForLog(std::string_view key, std::string_view text) {
    if (IsSecretKey(key)) {
        return std::string(kMask);
    }
    return MaskSecrets(text);
}

}  // namespace fd
