/*
 * Removes secrets from a log line in stages: known secret values, then JSON found inside the line,
 * then loose key and value pairs, and last the length limit. The JSON stage parses each bracketed
 * part and writes it back masked, while text that does not parse is left for the pair patterns.
 * The order matters, because each stage works on the text left by the one before.
 */
#include "app/root/LogLineMask.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <regex>

#include "data/prefs/SecretMask.h"

namespace fd {
namespace {

constexpr std::string_view kMask = SecretMask::kMask;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes outside ASCII can have as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void MaskJson(nlohmann::json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (LogLineMask::IsSecretKey(it.key())) {
                // The whole value is replaced, even an object or array, so nothing below a secret
                // key needs a visit.
                it.value() = std::string(kMask);
            } else {
                MaskJson(it.value());
            }
        }
    } else if (json.is_array()) {
        for (nlohmann::json& item : json) {
            MaskJson(item);
        }
    }
}

// The end (one past) of the bracketed text starting at `start`, or npos when it is not closed.
// Brackets inside JSON strings are skipped.
std::size_t FindClosing(std::string_view text, std::size_t start) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // The kinds of bracket are not compared: "{]" counts as closed here, and the parser
            // then rejects it.
            if (--depth == 0) {
                return i + 1;
            }
        }
    }
    return std::string_view::npos;
}

std::string MaskJsonParts(std::string_view text) {
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            const std::size_t end = FindClosing(text, i);
            if (end != std::string_view::npos) {
                // With exceptions off, a bad text gives a discarded value. "[Network]" is such a
                // text: its "[" is copied as it is and the scan goes on with the next character.
                nlohmann::json json = nlohmann::json::parse(text.substr(i, end - i), nullptr, false);
                if (!json.is_discarded() && json.is_structured()) {
                    MaskJson(json);
                    // The replace handler puts a substitute for invalid UTF-8, where the default
                    // one would throw.
                    std::string dumped = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                    // Cut only after masking: a dump of 300 characters becomes its first 256 and
                    // "...".
                    if (dumped.size() > LogLineMask::kMaxJsonChars) {
                        dumped = dumped.substr(0, LogLineMask::kMaxJsonChars) + "...";
                    }
                    result += dumped;
                    i = end;
                    continue;
                }
            }
        }
        result += c;
        ++i;
    }
    return result;
}

std::string MaskPairs(const std::string& text) {
    // A key with a secret word, then "=" or ":", then the value up to a separator.
    static const std::regex kPair(
        R"(([A-Za-z_\-]*(token|secret|password|device|udid|uuid|firebase_msg|orderid)[A-Za-z_\-]*"?\s*[=:]\s*"?)([^&\s",;}]+))",
        std::regex::icase);
    static const std::regex kBearer(R"((Bearer\s+)[^\s",;]+)", std::regex::icase);
    // $1 keeps the key, the separator and an opening quote: "token=abc&x=1" becomes
    // "token=***&x=1".
    std::string masked = std::regex_replace(text, kPair, "$1***");
    return std::regex_replace(masked, kBearer, "$1***");
}

}  // namespace

bool LogLineMask::IsSecretKey(std::string_view key) {
    if (SecretMask::IsSecretKey(key)) {
        return true;
    }
    const std::string lower = Lower(key);
    return lower.find("device") != std::string::npos || lower.find("udid") != std::string::npos ||
           lower.find("uuid") != std::string::npos;
}

void LogLineMask::AddSecretValue(std::string value) {
    if (value.size() >= 4 &&
        std::find(m_secretValues.begin(), m_secretValues.end(), value) == m_secretValues.end()) {
        m_secretValues.push_back(std::move(value));
    }
}

std::string LogLineMask::Mask(std::string_view line) const {
    std::string text(line);
    for (const std::string& secret : m_secretValues) {
        // The search goes on behind the inserted mask, so the replacement itself is never searched
        // again and the loop ends.
        for (std::size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + kMask.size())) {
            text.replace(at, secret.size(), kMask);
        }
    }
    // JSON goes first: the pair patterns would turn {"device":12} into {"device":***}, which no
    // longer parses.
    text = MaskPairs(MaskJsonParts(text));
    // Cut last, so that a secret crossing the limit is still whole when the stages above look for
    // it.
    if (text.size() > kMaxLineChars) {
        text = text.substr(0, kMaxLineChars) + "...";
    }
    return text;
}

}  // namespace fd
