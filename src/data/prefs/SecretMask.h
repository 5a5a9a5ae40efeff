#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace fd {

// Keeps secrets (access, purchase and push tokens, passwords) out of logs.
//
// A key is secret when its lower-case form contains "token", "secret", "password", names the
// push-messaging token ("firebase_msg") or a store order id ("orderid"). MaskSecrets returns a JSON text with
// the value of every secret member replaced by kMask, at any depth; text that is not JSON is not shown at
// all, only its length, since nothing tells which part of it is secret.
class SecretMask final {
public:
    static constexpr std::string_view kMask = "***";

    static bool IsSecretKey(std::string_view key);
    // `isSecret` decides which member names are secret (IsSecretKey by default; the server link adds
    // the device id). Text that is not valid UTF-8 is shown with replacement characters.
    using KeyPredicate = bool (*)(std::string_view key);
    static std::string MaskSecrets(std::string_view jsonText, KeyPredicate isSecret = &IsSecretKey);
    // The text to log for the value `text` stored under `key`.
    static std::string ForLog(std::string_view key, std::string_view text);
    // `json` written compactly with its secrets masked, cut to `maxChars` characters ("..." marks
    // the cut).
    static std::string MaskedDump(const nlohmann::json& json, std::size_t maxChars);
};

}  // namespace fd
