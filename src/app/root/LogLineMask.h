#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

// Makes a log line fit for a problem report: no access, purchase or push tokens, passwords, the
// device id, or whole server answers.
//
// - JSON inside the line (an object or array) is written again with the value of every secret
//   member replaced by "***" (the keys SecretMask counts as secret, and device ids: keys containing
//   "device", "udid" or "uuid"), at any depth; a JSON text longer than kMaxJsonChars is cut there.
// - "key=value" and "key: value" pairs with such keys (query strings, headers) lose their value,
//   and so does "Bearer <credential>".
// - Every exact occurrence of a known secret value (the device id once it is known) is replaced.
// - The line is cut to kMaxLineChars.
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
