#include "data/prefs/SecretMask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/engine/HexDigit.h"
#include "platform/serialization/Utf8.h"

namespace fd {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsJsonWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Reads a JSON text once, writing it back compactly with the value of every secret member replaced
// by the mask, and stops once the written text is longer than the limit. No document is built: the
// only state is the stack of open containers and the name of the member being read.
class JsonMasker {
public:
    JsonMasker(std::string_view text, SecretMask::KeyPredicate isSecret, std::size_t maxChars)
        : m_text(text), m_isSecret(isSecret), m_max(maxChars) {
        m_out.reserve(std::min<std::size_t>(text.size(), maxChars) + 8);
    }

    // False when the text (as far as it was read) is not JSON.
    bool Run() {
        if (m_text.starts_with(kBom)) {
            m_pos = kBom.size();
        }
        Next next = Next::Value;
        while (!m_full) {
            SkipBlanks();
            if (next == Next::End) {
                return m_pos == m_text.size();
            }
            if (m_pos == m_text.size()) {
                return false;
            }
            const char c = m_text[m_pos];
            switch (next) {
                case Next::FirstKey:
                    if (c == '}') {
                        next = Close();
                        break;
                    }
                    [[fallthrough]];
                case Next::Key:
                    if (c != '"' || !ReadString(true)) {
                        return false;
                    }
                    next = Next::Colon;
                    break;
                case Next::Colon:
                    if (c != ':') {
                        return false;
                    }
                    EmitChar(':');
                    ++m_pos;
                    next = Next::Value;
                    break;
                case Next::FirstValue:
                    if (c == ']') {
                        next = Close();
                        break;
                    }
                    [[fallthrough]];
                case Next::Value:
                    if (!ReadValue(c, next)) {
                        return false;
                    }
                    break;
                case Next::CommaOrClose:
                    if (c == ',') {
                        EmitChar(',');
                        ++m_pos;
                        next = m_stack.back() == '{' ? Next::Key : Next::Value;
                    } else if (c == (m_stack.back() == '{' ? '}' : ']')) {
                        next = Close();
                    } else {
                        return false;
                    }
                    break;
                case Next::End: break;
            }
        }
        return true;
    }

    // The written text, cut with "..." when it outgrew the limit.
    std::string Take() {
        if (m_full) {
            std::size_t cut = m_max;
            while (cut > 0 && (static_cast<unsigned char>(m_out[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            m_out.resize(cut);
            m_out += "...";
        }
        return std::move(m_out);
    }

private:
    enum class Next { Value, FirstValue, FirstKey, Key, Colon, CommaOrClose, End };
    static constexpr std::size_t kNotMasked = static_cast<std::size_t>(-1);

    bool Masking() const { return m_maskedDepth != kNotMasked; }

    void Emit(std::string_view text) {
        if (!Masking()) {
            m_out += text;
            m_full = m_out.size() > m_max;
        }
    }

    // Emit for one character (the punctuation between tokens).
    void EmitChar(char c) {
        if (!Masking()) {
            m_out.push_back(c);
            m_full = m_out.size() > m_max;
        }
    }

    void SkipBlanks() {
        while (m_pos < m_text.size() && IsJsonWhitespace(m_text[m_pos])) {
            ++m_pos;
        }
    }

    Next AfterValue() {
        if (m_maskedDepth == m_stack.size()) {
            m_maskedDepth = kNotMasked;
        }
        return m_stack.empty() ? Next::End : Next::CommaOrClose;
    }

    Next Close() {
        EmitChar(m_text[m_pos]);
        ++m_pos;
        m_stack.pop_back();
        return AfterValue();
    }

    bool ReadValue(char c, Next& next) {
        if (m_secretPending) {
            m_secretPending = false;
            if (!Masking() && !m_text.substr(m_pos).starts_with("null")) {
                Emit("\"***\"");
                m_maskedDepth = m_stack.size();
            }
        }
        if (c == '{' || c == '[') {
            EmitChar(c);
            ++m_pos;
            m_stack.push_back(c);
            next = c == '{' ? Next::FirstKey : Next::FirstValue;
            return true;
        }
        bool read = false;
        if (c == '"') {
            read = ReadString(false);
        } else if (c == 't') {
            read = ReadLiteral("true");
        } else if (c == 'f') {
            read = ReadLiteral("false");
        } else if (c == 'n') {
            read = ReadLiteral("null");
        } else if (c == '-' || IsDigit(c)) {
            read = ReadNumber();
        }
        next = AfterValue();
        return read;
    }

    bool ReadLiteral(std::string_view literal) {
        if (!m_text.substr(m_pos).starts_with(literal)) {
            return false;
        }
        Emit(literal);
        m_pos += literal.size();
        return true;
    }

    bool ReadDigits() {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
            ++m_pos;
        }
        return m_pos > start;
    }

    bool ReadNumber() {
        const std::size_t start = m_pos;
        if (m_text[m_pos] == '-') {
            ++m_pos;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '0') {
            ++m_pos;
        } else if (!ReadDigits()) {
            return false;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (!ReadDigits()) {
                return false;
            }
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
                ++m_pos;
            }
            if (!ReadDigits()) {
                return false;
            }
        }
        Emit(m_text.substr(start, m_pos - start));
        return true;
    }

    // Four hexadecimal digits at `at`, or -1.
    long Hex4(std::size_t at) const {
        if (at + 4 > m_text.size()) {
            return -1;
        }
        long value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            const int digit = engine::HexDigitValue(m_text[i]);
            if (digit < 0) {
                return -1;
            }
            value = value * 16 + digit;
        }
        return value;
    }

    // Reads the escape at m_pos ('\\'); appends what it stands for to the member name when `key`.
    bool ReadEscape(bool key) {
        if (m_pos + 1 >= m_text.size()) {
            return false;
        }
        const char kind = m_text[m_pos + 1];
        static constexpr std::string_view kSimple = "\"\\/bfnrt";
        static constexpr std::string_view kMeaning = "\"\\/\b\f\n\r\t";
        if (const std::size_t simple = kSimple.find(kind); simple != std::string_view::npos) {
            if (key) {
                m_key.push_back(kMeaning[simple]);
            }
            m_pos += 2;
            return true;
        }
        if (kind != 'u') {
            return false;
        }
        const long first = Hex4(m_pos + 2);
        if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) {
            return false;
        }
        std::uint32_t code = static_cast<std::uint32_t>(first);
        std::size_t length = 6;
        if (first >= 0xD800 && first <= 0xDBFF) {
            if (m_pos + 7 >= m_text.size() || m_text[m_pos + 6] != '\\' || m_text[m_pos + 7] != 'u') {
                return false;
            }
            const long second = Hex4(m_pos + 8);
            if (second < 0xDC00 || second > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((static_cast<std::uint32_t>(first) - 0xD800) << 10) +
                   (static_cast<std::uint32_t>(second) - 0xDC00);
            length = 12;
        }
        if (key) {
            AppendUtf8(m_key, code);
        }
        m_pos += length;
        return true;
    }

    // Moves m_pos over the characters from m_pos on that stand for themselves (printable ASCII
    // other than '"' and '\\'), as far as the written text may grow from `run` on: the part of a
    // string's text that needs no look of its own, in one pass. A member name takes them in.
    void SkipPlainCharacters(std::size_t run, bool key) {
        std::size_t stop = m_text.size();
        if (!Masking()) {
            // Stops at the first place at which the text written from `run` on passes the limit.
            if (m_out.size() > m_max) {
                stop = run;
            } else if (const std::size_t room = m_max - m_out.size(); room < stop - run) {
                stop = run + room + 1;
            }
        }
        const std::size_t from = m_pos;
        while (m_pos < stop && StandsForItself(m_text[m_pos])) {
            ++m_pos;
        }
        if (key) {
            m_key.append(m_text.substr(from, m_pos - from));
        }
    }

    // Printable ASCII other than '"' and '\\': a character of a string's text that is itself.
    static bool StandsForItself(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    }

    // The number of characters from `from` on that stand for themselves (see SkipPlainCharacters).
    std::size_t PlainLength(std::size_t from) const {
        std::size_t at = from;
        while (at < m_text.size() && StandsForItself(m_text[at])) {
            ++at;
        }
        return at - from;
    }

    // A string at m_pos whose characters all stand for themselves and which is written whole
    // within the limit (or not written at all, inside a masked value): what ReadString does with
    // it, with the text taken in one piece. False, with nothing read, for any other string.
    bool ReadPlainString(bool key) {
        const std::size_t length = PlainLength(m_pos + 1);
        const std::size_t close = m_pos + 1 + length;
        if (close >= m_text.size() || m_text[close] != '"') {
            return false;
        }
        const std::string_view text = m_text.substr(m_pos + 1, length);
        if (Masking()) {
            m_pos = close + 1;
            return true;
        }
        if (m_out.size() + length + 2 > m_max) {
            return false;  // cut inside: the character by character way places the cut
        }
        if (key) {
            m_out.append(m_text.data() + m_pos, length + 2);
            m_pos = close + 1;
            m_secretPending = m_isSecret(text);
            return true;
        }
        const std::size_t start = m_out.size() + 1;
        m_out.append(m_text.data() + m_pos, length + 1);
        MaskPairsInString(start);
        EmitChar('"');
        m_pos = close + 1;
        return true;
    }

    // Reads the string at m_pos ('"'). A member name is also decoded, so that an escaped name is
    // judged by what it says. A value's text is written with the secrets it holds masked (see
    // MaskPairsInString).
    bool ReadString(bool key) {
        if (ReadPlainString(key)) {
            return true;
        }
        if (key) {
            m_key.clear();
        }
        const std::size_t start = m_out.size() + 1;  // where the text of the string is written
        Emit("\"");
        ++m_pos;
        std::size_t run = m_pos;
        const auto flush = [&] {
            Emit(m_text.substr(run, m_pos - run));
            run = m_pos;
        };
        while (true) {
            SkipPlainCharacters(run, key);
            if (m_pos == m_text.size()) {
                return false;
            }
            if (!Masking() && m_out.size() + (m_pos - run) > m_max) {
                flush();
                if (!key) {
                    MaskPairsInString(start);
                }
                m_full = true;  // the reading ends here, whatever the masking left
                return true;
            }
            const char c = m_text[m_pos];
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"') {
                flush();
                break;
            }
            if (c == '\\') {
                if (!ReadEscape(key)) {
                    return false;
                }
            } else if (byte < 0x20) {
                return false;
            } else if (byte >= 0x80) {
                const std::size_t length = serialization::Utf8SequenceLength(m_text.substr(m_pos));
                if (length == 0) {
                    flush();
                    Emit(kReplacement);
                    if (key) {
                        m_key += kReplacement;
                    }
                    ++m_pos;
                    run = m_pos;
                    continue;
                }
                if (key) {
                    m_key += m_text.substr(m_pos, length);
                }
                m_pos += length;
            } else {
                if (key) {
                    m_key.push_back(c);
                }
                ++m_pos;
            }
        }
        if (!key) {
            MaskPairsInString(start);
        }
        Emit("\"");
        ++m_pos;
        if (key && !Masking()) {
            m_secretPending = m_isSecret(m_key);
        }
        return true;
    }

    // A text value may carry a secret of its own: an error message quoting the request
    // ("access_token=..."), or a JSON text inside the string ("{\"access_token\":\"...\"}"). In
    // the string's text written from `start` on (escapes as they stand), the value after every name
    // that is a secret one followed by ':' or '=' (an escaped quote may close the name first) is
    // replaced by the mask: an escaped quoted value to its escaped closing quote, an object or list
    // to its closing bracket, anything else up to a blank, '&', ',', ';', a closing bracket or an
    // escape other than "\\/".
    void MaskPairsInString(std::size_t start) {
        if (Masking() || start > m_out.size()) {
            return;
        }
        const std::string_view text = std::string_view(m_out).substr(start);
        if (!m_isSecret(text)) {
            return;  // no secret word anywhere: nothing to look for
        }
        const auto isNameChar = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '-' ||
                   c == '.';
        };
        std::string masked;
        masked.reserve(text.size());
        std::size_t i = 0;
        while (i < text.size()) {
            if (!isNameChar(text[i])) {
                masked.push_back(text[i++]);
                continue;
            }
            std::size_t end = i;
            while (end < text.size() && isNameChar(text[end])) {
                ++end;
            }
            const std::string_view name = text.substr(i, end - i);
            std::size_t separator = end;
            if (text.substr(separator).starts_with("\\\"")) {
                separator += 2;
            }
            while (separator < text.size() && text[separator] == ' ') {
                ++separator;
            }
            if (separator >= text.size() || (text[separator] != ':' && text[separator] != '=') ||
                !m_isSecret(name)) {
                masked += name;
                i = end;
                continue;
            }
            std::size_t value = separator + 1;
            while (value < text.size() && text[value] == ' ') {
                ++value;
            }
            masked += text.substr(i, value - i);
            i = PairValueEnd(text, value, masked);
        }
        m_out.resize(start);
        m_out += masked;
        m_full = m_full || m_out.size() > m_max;
    }

    // Writes the mask for the value at `value` of a string's text and returns where the text goes on.
    static std::size_t PairValueEnd(std::string_view text, std::size_t value, std::string& masked) {
        if (text.substr(value).starts_with("\\\"")) {
            const std::size_t close = text.find("\\\"", value + 2);
            masked += "\\\"";
            masked += SecretMask::kMask;
            masked += "\\\"";
            return close == std::string_view::npos ? text.size() : close + 2;
        }
        if (value < text.size() && (text[value] == '{' || text[value] == '[')) {
            int depth = 0;
            std::size_t end = value;
            for (; end < text.size(); ++end) {
                if (text[end] == '{' || text[end] == '[') {
                    ++depth;
                } else if ((text[end] == '}' || text[end] == ']') && --depth == 0) {
                    ++end;
                    break;
                }
            }
            masked += SecretMask::kMask;
            return end;
        }
        std::size_t end = value;
        while (end < text.size()) {
            const char c = text[end];
            if (c == ' ' || c == '&' || c == ',' || c == ';' || c == '}' || c == ']') {
                break;
            }
            if (c == '\\') {
                // An escaped slash belongs to the value (a token's Base64); any other escape ends it.
                if (end + 1 < text.size() && text[end + 1] == '/') {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        if (end > value) {
            masked += SecretMask::kMask;
        }
        return end;
    }

    std::string_view m_text;
    SecretMask::KeyPredicate m_isSecret;
    std::size_t m_max;
    std::size_t m_pos = 0;
    std::string m_out;
    std::string m_stack;  // '{' and '[' of the open containers
    std::string m_key;
    std::size_t m_maskedDepth = kNotMasked;  // the depth of the secret value being skipped
    bool m_secretPending = false;
    bool m_full = false;
};

}  // namespace

bool SecretMask::ContainsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (lowerWord.empty()) {
        return true;
    }
    if (text.size() < lowerWord.size()) {
        return false;
    }
    for (std::size_t at = 0; at + lowerWord.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < lowerWord.size()) {
            char c = text[at + i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != lowerWord[i]) {
                break;
            }
            ++i;
        }
        if (i == lowerWord.size()) {
            return true;
        }
    }
    return false;
}

bool SecretMask::IsSecretKey(std::string_view key) {
    // "orderid" is a store purchase's order id ("orderId"); the order desk's "order_id" is no secret.
    // One pass over the name: the words are told apart by their first letter, so most places are
    // passed over after one comparison (long text values are asked too, not only names).
    const auto startsWith = [key](std::size_t at, std::string_view lowerWord) {
        if (key.size() - at < lowerWord.size()) {
            return false;
        }
        for (std::size_t i = 0; i < lowerWord.size(); ++i) {
            char c = key[at + i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != lowerWord[i]) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t at = 0; at < key.size(); ++at) {
        char c = key[at];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        bool found = false;
        switch (c) {
            case 't': found = startsWith(at, "token"); break;
            case 's': found = startsWith(at, "secret"); break;
            case 'p': found = startsWith(at, "password"); break;
            case 'f': found = startsWith(at, "firebase_msg"); break;
            case 'o': found = startsWith(at, "orderid"); break;
            default: break;
        }
        if (found) {
            return true;
        }
    }
    return false;
}

std::string SecretMask::MaskSecrets(std::string_view jsonText, KeyPredicate isSecret, std::size_t maxChars) {
    if (jsonText.empty()) {
        return std::string();
    }
    JsonMasker masker(jsonText, isSecret, maxChars);
    if (!masker.Run()) {
        return "<" + std::to_string(jsonText.size()) + " characters, not JSON>";
    }
    return masker.Take();
}

std::string SecretMask::MaskedDump(const nlohmann::json& json, std::size_t maxChars) {
    return MaskSecrets(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &IsSecretKey,
                       maxChars);
}

std::string SecretMask::ForLog(std::string_view key, std::string_view text) {
    if (IsSecretKey(key)) {
        return std::string(kMask);
    }
    return MaskSecrets(text);
}

}  // namespace fd
