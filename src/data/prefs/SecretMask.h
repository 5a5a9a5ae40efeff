#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace fd {

// Keeps secrets (access, purchase and push tokens, passwords) out of logs.
//
// A key is secret when its lower-case form contains "token", "secret", "password", names the
// push-messaging token ("firebase_msg") or a store order id ("orderid"). MaskSecrets returns a JSON
// text with the value of every secret member (other than null) replaced by "***", at any depth;
// text that is not JSON is not shown at all, only its length, since nothing tells which part of it
// is secret. A text value that quotes a secret under its name ("access_token=...", or JSON written
// inside the string) has that value masked too. It reads the text once, without building a document: the
// answer is written back compactly (no blanks between tokens) in its own member order, and the reading stops
// as soon as `maxChars` characters are written.
class SecretMask final {
public:
    static constexpr std::string_view kMask = "***";
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    static bool IsSecretKey(std::string_view key);
    // Whether `text` contains `lowerWord` (lower-case ASCII), ignoring the case of ASCII letters.
    static bool ContainsIgnoringCase(std::string_view text, std::string_view lowerWord);

    // `isSecret` decides which member names are secret (IsSecretKey by default; the server link adds
    // the device id); it sees a member's name with its escapes decoded. Bytes of a string that are
    // not valid UTF-8 are shown as replacement characters. A result longer than `maxChars` is cut
    // there (never inside a UTF-8 sequence) and "..." marks the cut; the text after the cut is not
    // read, so a text whose start is JSON and whose end is not shows its masked start.
    using KeyPredicate = bool (*)(std::string_view key);
    static std::string MaskSecrets(std::string_view jsonText, KeyPredicate isSecret = &IsSecretKey,
                                   std::size_t maxChars = kNoLimit);
    // The text to log for the value `text` stored under `key`.
    static std::string ForLog(std::string_view key, std::string_view text);
    // `json` written compactly with its secrets masked, cut to `maxChars` characters ("..." marks
    // the cut).
    static std::string MaskedDump(const nlohmann::json& json, std::size_t maxChars);
};

}  // namespace fd
