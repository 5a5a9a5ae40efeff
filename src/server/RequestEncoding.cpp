#include "server/RequestEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "data/prefs/SecretMask.h"
#include "platform/http/Encoding.h"

namespace fd {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendPercent(std::string& out, unsigned char byte) {
    out.push_back('%');
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0f]);
}

bool IsAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsAnswerSecretKey(std::string_view key) {
    return SecretMask::IsSecretKey(key) || RequestEncoding::IsDeviceIdKey(key) ||
           RequestEncoding::IsPlatformPlayerIdKey(key);
}

// Whether the letters and digits of `key`, lower-case, hold `word` (lower-case letters and digits)
// without a gap: separators and case do not count.
bool LettersContain(std::string_view key, std::string_view word) {
    std::string letters;
    letters.reserve(key.size());
    for (const char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c)) {
            letters.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        }
    }
    return letters.find(word) != std::string::npos;
}

}  // namespace

std::string RequestEncoding::FormEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            AppendPercent(out, c);
        }
    }
    return out;
}

std::string RequestEncoding::PathEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else {
            AppendPercent(out, c);
        }
    }
    return out;
}

std::string RequestEncoding::ParameterString(const RequestParameters& parameters) {
    if (parameters.empty()) {
        return " ";
    }
    std::string out;
    for (const auto& [key, value] : parameters) {
        if (!out.empty()) {
            out.push_back('&');
        }
        out += key;
        out.push_back('=');
        out += FormEscape(value);
    }
    return out;
}

std::string RequestEncoding::Md5Sum(std::string_view text) {
    return http::Md5Hex(text);
}

std::string RequestEncoding::RequestHash(std::string_view accessToken, std::int64_t time) {
    std::array<char, 24> digits{};
    const auto length = static_cast<std::size_t>(
        std::to_chars(digits.data(), digits.data() + digits.size(), time).ptr - digits.data());
    std::string input;
    input.reserve(accessToken.size() + length);
    input.append(accessToken);
    input.append(digits.data(), length);
    return Md5Sum(Md5Sum(input));
}

bool RequestEncoding::IsSecretKey(std::string_view key) {
    if (SecretMask::IsSecretKey(key)) {
        return true;
    }
    // "orderid" is a store purchase's order id ("orderId"), part of its receipt; the order desk's
    // "order_id" and the seaport's "ship_order_id" are the game's own ids and are shown.
    for (const std::string_view word : {"orderid", "purchase", "receipt", "signature", "hash"}) {
        if (SecretMask::ContainsIgnoringCase(key, word)) {
            return true;
        }
    }
    return IsDeviceIdKey(key) || IsPlatformPlayerIdKey(key);
}

bool RequestEncoding::IsPlatformPlayerIdKey(std::string_view key) {
    return LettersContain(key, "platformid") || LettersContain(key, "socialid");
}

bool RequestEncoding::IsDeviceIdKey(std::string_view key) {
    // The letters and digits of the name, lower-case, searched for the two words without a copy.
    // A match starts at a letter that is the word's first: from any other place the search would
    // stop at once, or (from a character that is no letter or digit) repeat the one from the next.
    // The two words start with different letters, so each place is looked at once, and only a place
    // holding one of those letters is followed further (member names are asked for every answer
    // logged, so this is the common path).
    const auto lower = [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    const auto wordFrom = [&key, &lower](std::size_t start, std::string_view word) {
        std::size_t matched = 1;
        for (std::size_t at = start + 1; at < key.size() && matched < word.size(); ++at) {
            const auto c = static_cast<unsigned char>(key[at]);
            if (!IsAlnum(c)) {
                continue;
            }
            if (lower(c) != word[matched]) {
                return false;
            }
            ++matched;
        }
        return matched == word.size();
    };
    for (std::size_t start = 0; start < key.size(); ++start) {
        const char first = lower(static_cast<unsigned char>(key[start]));
        if (first == 'd') {
            if (wordFrom(start, "deviceid")) {
                return true;
            }
        } else if (first == 'u') {
            if (wordFrom(start, "udid")) {
                return true;
            }
        }
    }
    return false;
}

std::string RequestEncoding::PathForLog(std::string_view path) {
    const std::size_t question = path.find('?');
    if (question == std::string_view::npos) {
        return std::string(path);
    }
    std::string out(path.substr(0, question + 1));
    std::string_view query = path.substr(question + 1);
    bool first = true;
    while (true) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (!first) {
            out.push_back('&');
        }
        first = false;
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && IsSecretKey(pair.substr(0, equals))) {
            out += pair.substr(0, equals + 1);
            out += SecretMask::kMask;
        } else {
            out += pair;
        }
        if (amp == std::string_view::npos) {
            break;
        }
        query = query.substr(amp + 1);
    }
    return out;
}

std::string RequestEncoding::MaskAnswerForLog(std::string_view answer, std::size_t maxChars) {
    return SecretMask::MaskSecrets(answer, &IsAnswerSecretKey, maxChars);
}

std::string RequestEncoding::ParameterStringForLog(const RequestParameters& parameters) {
    if (parameters.empty()) {
        return " ";
    }
    std::string out;
    for (const auto& [key, value] : parameters) {
        if (!out.empty()) {
            out.push_back('&');
        }
        out += key;
        out.push_back('=');
        out += IsSecretKey(key) ? std::string(SecretMask::kMask) : FormEscape(value);
    }
    return out;
}

}  // namespace fd
