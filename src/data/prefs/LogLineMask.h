#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

// Makes a log line fit for a problem report: no access, purchase or push tokens, passwords, the
// device id, or whole server answers.
//
// - Every exact occurrence of a known secret value (the device id once it is known) is replaced.
// - The value of every secret name is replaced by "***": names holding "token", "secret",
//   "password", "firebase_msg", "orderid", "device", "udid" or "uuid" in any case, quoted JSON
//   member names (escapes read) followed by ':' and bare names (letters, digits, "_-.") followed by
//   '=' or ':' (query strings, headers, JSON members alike, at any depth and inside strings). A
//   quoted value is masked to its closing quote, an object or array to its closing bracket, any
//   other value up to the next blank, '&', '"', ',', ';' or '}'; one that is not closed is masked
//   to the end of the line.
// - So is the credential after "Bearer" (any case) and blanks.
// - Each JSON part of the line (an object or array) is cut after kMaxJsonChars characters, and the
//   line after kMaxLineChars; "..." marks a cut.
// The line is read once, left to right, without regular expressions or a JSON document.
class LogLineMask final {
public:
    static constexpr std::size_t kMaxJsonChars = 256;
    static constexpr std::size_t kMaxLineChars = 1024;

    // Values that must never appear in a report, whatever key they come with. Empty values and
    // values shorter than 4 characters are ignored (they would mask ordinary text).
    void AddSecretValue(std::string value);

    std::string Mask(std::string_view line) const;

    // Whether a member with this key is a secret (the keys of SecretMask and device ids).
    static bool IsSecretKey(std::string_view key);

private:
    std::vector<std::string> m_secretValues;
};

}  // namespace fd
