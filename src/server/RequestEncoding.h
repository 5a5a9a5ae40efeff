#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vocabulary/RequestData.h"

namespace fd {

// The wire texts of a request.
struct RequestEncoding {
    // Escaped as in a form-encoded body: letters, digits and "-_.*" kept, space as "+", every
    // other byte as "%XX" (upper-case hex).
    static std::string FormEscape(std::string_view text);
    // Escaped for one path segment or query value: only letters, digits and "-_.~" kept, every
    // other byte (also "/", "?", "&", "#", "%") as "%XX". For outside text put into paths.
    static std::string PathEscape(std::string_view text);
    // "key=value&..." with form-escaped values in order; a single space for no parameters.
    static std::string ParameterString(const RequestParameters& parameters);
    // MD5 hex of MD5 hex of the token followed by the decimal time.
    static std::string RequestHash(std::string_view accessToken, std::int64_t time);
    // Lower-case hexadecimal MD5 of the bytes of `text`.
    static std::string Md5Sum(std::string_view text);
    // Whether a parameter or member of that name holds a secret that logs must not show: tokens,
    // passwords, store receipts and purchase data (a store purchase's "orderId" among them), request
    // signatures and hashes, the device id and the sign-in platform's player id. The game's own ids
    // (an order's "order_id", a map object's, a building's) are no secret and are shown.
    static bool IsSecretKey(std::string_view key);
    // Whether the name is one of the device id, the account's only login credential: "device_id",
    // "deviceId", "udid" and the like, in any case and with any separators ("device_type" is not).
    static bool IsDeviceIdKey(std::string_view key);
    // Whether the name is the sign-in platform's player id, which names the player's account as the
    // device id does: "Play-Games-Platform-Id", "social_id" and the like, in any case and with any
    // separators.
    static bool IsPlatformPlayerIdKey(std::string_view key);
    // The parameter string for the log, secrets masked by key.
    static std::string ParameterStringForLog(const RequestParameters& parameters);
    // A request path for the log: the value of every secret query parameter masked.
    static std::string PathForLog(std::string_view path);
    // An answer text for the log or a shown text: JSON written again with the value of every
    // member IsSecretKey names, as an answer holds them, masked at any depth; a text that
    // is no JSON is shown only by its length, since nothing tells which part of it is secret. The
    // text is read once and no further than needed for `maxChars` characters of result (cut with
    // "...", see SecretMask::MaskSecrets); by default all of it.
    static std::string MaskAnswerForLog(std::string_view answer,
                                        std::size_t maxChars = static_cast<std::size_t>(-1));
};

}  // namespace fd
