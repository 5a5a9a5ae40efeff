#include "data/prefs/LogLineMask.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "data/prefs/SecretMask.h"

namespace fd {
namespace {

constexpr std::string_view kMask = SecretMask::kMask;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view lowerWord) {
    if (text.size() - at < lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lowerWord.size(); ++i) {
        if (LowerAscii(text[at + i]) != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

// Whether the name holds one of the secret words (SecretMask's, "device", "udid", "uuid" and the
// platform player id's names), in one pass: the words are told apart by their first letter.
bool HoldsSecretWord(std::string_view name) {
    for (std::size_t at = 0; at < name.size(); ++at) {
        bool found = false;
        switch (LowerAscii(name[at])) {
            case 't': found = StartsWithIgnoringCase(name, at, "token"); break;
            case 's':
                found = StartsWithIgnoringCase(name, at, "secret") ||
                        StartsWithIgnoringCase(name, at, "social_id") ||
                        StartsWithIgnoringCase(name, at, "socialid");
                break;
            case 'p':
                found = StartsWithIgnoringCase(name, at, "password") ||
                        StartsWithIgnoringCase(name, at, "platform-id") ||
                        StartsWithIgnoringCase(name, at, "platform_id") ||
                        StartsWithIgnoringCase(name, at, "platformid");
                break;
            case 'd': found = StartsWithIgnoringCase(name, at, "device"); break;
            case 'u':
                found = StartsWithIgnoringCase(name, at, "udid") || StartsWithIgnoringCase(name, at, "uuid");
                break;
            case 'f': found = StartsWithIgnoringCase(name, at, "firebase_msg"); break;
            case 'o': found = StartsWithIgnoringCase(name, at, "orderid"); break;
            default: break;
        }
        if (found) {
            return true;
        }
    }
    return false;
}

// What a character means to the scan.
enum CharKind : unsigned char { kPlain, kName, kQuote, kBracket, kEscape };

constexpr std::array<unsigned char, 256> MakeKinds() {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c) {
        const bool name = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '.';
        kinds[static_cast<std::size_t>(c)] = name ? kName : kPlain;
    }
    kinds['"'] = kQuote;
    kinds['{'] = kBracket;
    kinds['['] = kBracket;
    kinds['}'] = kBracket;
    kinds[']'] = kBracket;
    kinds['\\'] = kEscape;
    return kinds;
}

constexpr std::array<unsigned char, 256> kKinds = MakeKinds();

unsigned char KindOf(char c) {
    return kKinds[static_cast<unsigned char>(c)];
}

// The characters of a name in "name=value" or "name: value": letters, digits and "_-.".
bool IsNameChar(char c) {
    return KindOf(c) == kName;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The position of the '"' that closes the string whose opening '"' is at `open`, or npos.
std::size_t ClosingQuote(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return std::string_view::npos;
}

// One past the bracket that brings the depth from `depth` to 0 (strings inside skipped), reading
// from `from`, where a string is open when `inString`; the end of the text when none does.
std::size_t PastClosingBracket(std::string_view text, std::size_t from, int depth = 0,
                               bool inString = false) {
    for (std::size_t i = from; i < text.size(); ++i) {
        const unsigned char kind = KindOf(text[i]);
        if (kind == kPlain || kind == kName) {
            continue;
        }
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth <= 0) {
            return i + 1;
        }
    }
    return text.size();
}

// Whether the quoted member name `raw` (its escapes still written) is a secret one. A name whose
// escapes cannot be read counts as secret.
bool IsSecretQuotedName(std::string_view raw) {
    if (raw.find('\\') == std::string_view::npos) {
        return LogLineMask::IsSecretKey(raw);
    }
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            name.push_back(raw[i]);
            continue;
        }
        if (i + 1 >= raw.size()) {
            return true;
        }
        const char kind = raw[++i];
        if (kind != 'u') {
            name.push_back(kind);
            continue;
        }
        if (i + 4 >= raw.size()) {
            return true;
        }
        std::uint32_t code = 0;
        for (std::size_t h = i + 1; h <= i + 4; ++h) {
            const char c = LowerAscii(raw[h]);
            const bool digit = c >= '0' && c <= '9';
            if (!digit && (c < 'a' || c > 'f')) {
                return true;
            }
            code = code * 16 + static_cast<std::uint32_t>(digit ? c - '0' : c - 'a' + 10);
        }
        i += 4;
        // Only ASCII can spell a secret word; anything else stands as a character that cannot.
        name.push_back(code < 0x80 ? static_cast<char>(code) : '?');
    }
    return LogLineMask::IsSecretKey(name);
}

// One pass over a log line: masks the values of secret names and of "Bearer", cuts each JSON part
// (an object or array) after kMaxJsonChars and the line after kMaxLineChars.
class LineMasker {
public:
    explicit LineMasker(std::string_view text) : m_text(text) {
        m_out.reserve(std::min(text.size(), LogLineMask::kMaxLineChars) + 8);
    }

    std::string Run() {
        std::size_t i = 0;
        while (i < m_text.size()) {
            if (m_out.size() > LogLineMask::kMaxLineChars) {
                Cut(0, LogLineMask::kMaxLineChars);
                return std::move(m_out);
            }
            if (m_depth > 0 && m_out.size() - m_partStart > LogLineMask::kMaxJsonChars) {
                Cut(m_partStart, LogLineMask::kMaxJsonChars);
                // Inside a string the character after a backslash written before the cut is part
                // of that escape (an escaped quote does not close the string).
                const std::size_t from = m_inString && Escaped(i) ? i + 1 : i;
                i = PastClosingBracket(m_text, from, m_depth, m_inString);
                m_depth = 0;
                m_inString = false;
                continue;
            }
            const char c = m_text[i];
            const unsigned char kind = KindOf(c);
            if (kind == kPlain) {
                // Up to the next character that means something, at once.
                std::size_t end = i + 1;
                while (end < m_text.size() && KindOf(m_text[end]) == kPlain) {
                    ++end;
                }
                m_out += m_text.substr(i, end - i);
                i = end;
                continue;
            }
            if (kind == kName) {
                i = Name(i);
                continue;
            }
            if (c == '"') {
                if (const std::size_t masked = MaskQuotedPair(i); masked != std::string_view::npos) {
                    i = masked;
                    continue;
                }
            }
            m_out.push_back(c);
            Track(c, i);
            ++i;
        }
        if (m_out.size() > LogLineMask::kMaxLineChars) {
            Cut(0, LogLineMask::kMaxLineChars);
        }
        return std::move(m_out);
    }

private:
    // Keeps the depth of the JSON part and whether a string of it is open.
    void Track(char c, std::size_t at) {
        if (m_inString) {
            if (c == '"' && !Escaped(at)) {
                m_inString = false;
            }
        } else if (c == '"') {
            m_inString = m_depth > 0;
        } else if (c == '{' || c == '[') {
            if (m_depth++ == 0) {
                m_partStart = m_out.size() - 1;
            }
        } else if ((c == '}' || c == ']') && m_depth > 0) {
            --m_depth;
        }
    }

    // Whether the character at `at` follows an odd number of backslashes.
    bool Escaped(std::size_t at) const {
        std::size_t slashes = 0;
        while (at > slashes && m_text[at - slashes - 1] == '\\') {
            ++slashes;
        }
        return slashes % 2 == 1;
    }

    void Cut(std::size_t start, std::size_t keep) {
        std::size_t cut = start + keep;
        while (cut > start && (static_cast<unsigned char>(m_out[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        m_out.resize(cut);
        m_out += "...";
    }

    // A quoted secret name followed by ':' at `open`: writes the name and masks the value, returning
    // where the line goes on; npos when there is none.
    std::size_t MaskQuotedPair(std::size_t open) {
        const std::size_t close = ClosingQuote(m_text, open);
        if (close == std::string_view::npos) {
            return std::string_view::npos;
        }
        std::size_t colon = close + 1;
        while (colon < m_text.size() && IsBlank(m_text[colon])) {
            ++colon;
        }
        if (colon >= m_text.size() || m_text[colon] != ':') {
            return std::string_view::npos;
        }
        if (!IsSecretQuotedName(m_text.substr(open + 1, close - open - 1))) {
            m_checkedName = close;
            return std::string_view::npos;
        }
        m_out += m_text.substr(open, colon + 1 - open);
        return MaskValue(colon + 1, true);
    }

    // The name at `start`: when a secret one is followed by '=' or ':' (a '"' may close it first),
    // its value is masked; after "Bearer" and blanks the credential is.
    std::size_t Name(std::size_t start) {
        std::size_t end = start;
        while (end < m_text.size() && IsNameChar(m_text[end])) {
            ++end;
        }
        const std::string_view name = m_text.substr(start, end - start);
        // The name may close a string, also one written inside another ("{\"token\":...}").
        std::size_t separator = end;
        if (separator < m_text.size() && m_text[separator] == '"') {
            ++separator;
        } else if (m_text.substr(separator).starts_with("\\\"")) {
            separator += 2;
        }
        while (separator < m_text.size() && IsBlank(m_text[separator])) {
            ++separator;
        }
        // A quoted name just found not secret is not read again.
        if (separator < m_text.size() && (m_text[separator] == '=' || m_text[separator] == ':') &&
            !(end == m_checkedName && start > 0 && m_text[start - 1] == '"') && HoldsSecretWord(name)) {
            m_out += m_text.substr(start, separator + 1 - start);
            if (end < m_text.size() && m_text[end] == '"') {
                Track('"', end);
            }
            return MaskValue(separator + 1, false);
        }
        m_out += name;
        if (name.size() >= 6 && StartsWithIgnoringCase(name, name.size() - 6, "bearer") &&
            end < m_text.size() && IsBlank(m_text[end])) {
            std::size_t value = end;
            while (value < m_text.size() && IsBlank(m_text[value])) {
                ++value;
            }
            std::size_t valueEnd = value;
            while (valueEnd < m_text.size() && !IsBlank(m_text[valueEnd]) && m_text[valueEnd] != '"' &&
                   m_text[valueEnd] != ',' && m_text[valueEnd] != ';') {
                ++valueEnd;
            }
            if (valueEnd > value) {
                m_out += m_text.substr(end, value - end);
                m_out += kMask;
                return valueEnd;
            }
        }
        return end;
    }

    // Masks the value that starts at `start` (after blanks): a quoted string to its closing quote,
    // an object or array to its closing bracket, anything else up to a separator. A string or
    // bracket that is not closed is masked to the end of the line.
    std::size_t MaskValue(std::size_t start, bool quotedName) {
        std::size_t i = start;
        while (i < m_text.size() && IsBlank(m_text[i])) {
            ++i;
        }
        m_out += m_text.substr(start, i - start);
        if (i >= m_text.size()) {
            return i;
        }
        const char c = m_text[i];
        if (c == '"' && m_inString) {
            // Inside a JSON string a bare quote closes that string: the value is empty, and the
            // quote is left for the string to end at.
            return i;
        }
        if (c == '"') {
            const std::size_t close = ClosingQuote(m_text, i);
            m_out += '"';
            m_out += kMask;
            m_out += '"';
            if (close == std::string_view::npos) {
                return m_text.size();
            }
            // Text glued to the closing quote belongs to the value as far as anyone can tell.
            return BareValueEnd(close + 1);
        }
        if (c == '\\' && i + 1 < m_text.size() && m_text[i + 1] == '"') {
            // A string written inside another one: to its escaped closing quote.
            const std::size_t close = m_text.find("\\\"", i + 2);
            m_out += "\\\"";
            m_out += kMask;
            m_out += "\\\"";
            return close == std::string_view::npos ? m_text.size() : close + 2;
        }
        if (c == '{' || c == '[') {
            if (quotedName) {
                m_out += '"';
                m_out += kMask;
                m_out += '"';
            } else {
                m_out += kMask;
            }
            return PastClosingBracket(m_text, i);
        }
        const std::size_t end = BareValueEnd(i);
        if (end > i) {
            m_out += kMask;
        }
        return end;
    }

    // The end of a value written without quotes: the next blank, '&', '"', ',', ';' or '}' (or ']'
    // in a JSON part). Inside a JSON string an escaped quote ends it too: the escape stays whole, so
    // the string still closes where it did and the rest of the answer is read as it is.
    std::size_t BareValueEnd(std::size_t start) const {
        std::size_t end = start;
        while (end < m_text.size()) {
            const char v = m_text[end];
            if (IsBlank(v) || v == '&' || v == '"' || v == ',' || v == ';' || v == '}' ||
                (v == ']' && m_depth > 0) ||
                (v == '\\' && m_inString && end + 1 < m_text.size() && m_text[end + 1] == '"')) {
                break;
            }
            ++end;
        }
        return end;
    }

    std::string_view m_text;
    std::string m_out;
    int m_depth = 0;                                     // of the JSON part being written
    bool m_inString = false;                             // inside a string of that part
    std::size_t m_partStart = 0;                         // where the part starts in the result
    std::size_t m_checkedName = std::string_view::npos;  // the closing quote of the last name read
};

}  // namespace

bool LogLineMask::IsSecretKey(std::string_view key) {
    // The words of SecretMask::IsSecretKey and the device ids'.
    return HoldsSecretWord(key);
}

void LogLineMask::AddSecretValue(std::string value) {
    if (value.size() >= 4 &&
        std::find(m_secretValues.begin(), m_secretValues.end(), value) == m_secretValues.end()) {
        m_secretValues.push_back(std::move(value));
    }
}

std::string LogLineMask::Mask(std::string_view line) const {
    // Known values first, whatever surrounds them; the line is copied only when one is there.
    std::string replaced;
    std::string_view text = line;
    for (const std::string& secret : m_secretValues) {
        std::size_t at = text.find(secret);
        if (at == std::string_view::npos) {
            continue;
        }
        if (replaced.empty()) {
            replaced.assign(line);
        }
        for (; at != std::string::npos; at = replaced.find(secret, at + kMask.size())) {
            replaced.replace(at, secret.size(), kMask);
        }
        text = replaced;
    }
    return LineMasker(text).Run();
}

}  // namespace fd
