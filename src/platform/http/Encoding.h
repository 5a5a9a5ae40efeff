#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fd::http {

// Lower-case hexadecimal MD5 digest of `data` (32 characters).
std::string Md5Hex(std::string_view data);

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
std::string EncodeBase64(std::string_view text);

// A random version-4 UUID in its 36-character hyphenated lower-case form, from the kernel's
// cryptographic random source (getrandom). Thread-safe.
std::string NewUuid();

// Escapes `text` as a field name or value of an "application/x-www-form-urlencoded" body: letters,
// digits and "-._*" stay, a space becomes "+", every other byte becomes "%XX" (upper-case hex).
// The same text is safe inside a query string.
std::string FormUrlEncode(std::string_view text);

// Escapes `text` as one path segment or query value: unreserved characters ("A-Za-z0-9-._~") stay,
// every other byte becomes "%XX".
std::string UrlEscape(std::string_view text);

}  // namespace fd::http
