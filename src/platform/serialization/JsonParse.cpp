#include "platform/serialization/JsonParse.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace fd::serialization {
namespace {

using Json = nlohmann::json;

// Deeper documents are left to the library, which reads any depth without recursion.
constexpr int kMaxDepth = 400;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The bytes a string holds as they stand: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kAsItStands = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

// Reads one JSON text into a document in a single pass. Every step returns false at the first
// thing it does not take as it stands; the caller then lets the library read the text, so only
// texts the library reads alike are read here.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    bool Read(Json& out) {
        if (m_text.size() >= 3 && m_text.substr(0, 3) == "\xEF\xBB\xBF") {
            m_pos = 3;
        }
        if (!Value(out, 0)) {
            return false;
        }
        SkipBlanks();
        return m_pos == m_text.size();
    }

private:
    void SkipBlanks() {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) {
            ++m_pos;
        }
    }

    bool Value(Json& out, int depth) {
        SkipBlanks();
        if (m_pos == m_text.size()) {
            return false;
        }
        switch (m_text[m_pos]) {
            case '{': return depth < kMaxDepth && Object(out, depth + 1);
            case '[': return depth < kMaxDepth && Array(out, depth + 1);
            case '"': {
                out = Json::string_t();
                return String(out.get_ref<Json::string_t&>());
            }
            case 't': return Literal("true", out, Json(true));
            case 'f': return Literal("false", out, Json(false));
            case 'n': return Literal("null", out, Json(nullptr));
            default: return Number(out);
        }
    }

    bool Literal(std::string_view word, Json& out, Json value) {
        if (m_text.substr(m_pos, word.size()) != word) {
            return false;
        }
        m_pos += word.size();
        out = std::move(value);
        return true;
    }

    bool Object(Json& out, int depth) {
        ++m_pos;  // '{'
        out = Json::object();
        Json::object_t& members = out.get_ref<Json::object_t&>();
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return true;
        }
        std::string key;
        while (true) {
            SkipBlanks();
            if (m_pos == m_text.size() || m_text[m_pos] != '"') {
                return false;
            }
            key.clear();
            if (!String(key)) {
                return false;
            }
            SkipBlanks();
            if (m_pos == m_text.size() || m_text[m_pos] != ':') {
                return false;
            }
            ++m_pos;
            // A repeated name keeps its place and takes the later value, as the library does.
            Json& member = members.try_emplace(std::move(key)).first->second;
            if (!Value(member, depth)) {
                return false;
            }
            SkipBlanks();
            if (m_pos == m_text.size()) {
                return false;
            }
            const char c = m_text[m_pos++];
            if (c == '}') {
                return true;
            }
            if (c != ',') {
                return false;
            }
        }
    }

    bool Array(Json& out, int depth) {
        ++m_pos;  // '['
        out = Json::array();
        Json::array_t& elements = out.get_ref<Json::array_t&>();
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            if (!Value(elements.emplace_back(), depth)) {
                return false;
            }
            SkipBlanks();
            if (m_pos == m_text.size()) {
                return false;
            }
            const char c = m_text[m_pos++];
            if (c == ']') {
                return true;
            }
            if (c != ',') {
                return false;
            }
        }
    }

    // Four hexadecimal digits at `at`, or -1.
    long Hex4(std::size_t at) const {
        if (at + 4 > m_text.size()) {
            return -1;
        }
        long value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            const int digit = HexValue(m_text[i]);
            if (digit < 0) {
                return -1;
            }
            value = value * 16 + digit;
        }
        return value;
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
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

    bool Escape(std::string& out) {
        // m_pos is at '\\'
        if (m_pos + 1 >= m_text.size()) {
            return false;
        }
        const char kind = m_text[m_pos + 1];
        char simple = 0;
        switch (kind) {
            case '"': simple = '"'; break;
            case '\\': simple = '\\'; break;
            case '/': simple = '/'; break;
            case 'b': simple = '\b'; break;
            case 'f': simple = '\f'; break;
            case 'n': simple = '\n'; break;
            case 'r': simple = '\r'; break;
            case 't': simple = '\t'; break;
            case 'u': break;
            default: return false;
        }
        if (kind != 'u') {
            out.push_back(simple);
            m_pos += 2;
            return true;
        }
        const long first = Hex4(m_pos + 2);
        if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) {
            return false;
        }
        auto code = static_cast<std::uint32_t>(first);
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
        AppendUtf8(out, code);
        m_pos += length;
        return true;
    }

    // The length of the well-formed UTF-8 sequence at m_pos (its lead byte 0x80 or above), or 0.
    std::size_t Utf8Length() const {
        const auto lead = static_cast<unsigned char>(m_text[m_pos]);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return 0;
        }
        if (m_text.size() - m_pos < length) {
            return 0;
        }
        const auto second = static_cast<unsigned char>(m_text[m_pos + 1]);
        if (second < low || second > high) {
            return 0;
        }
        for (std::size_t i = 2; i < length; ++i) {
            if ((static_cast<unsigned char>(m_text[m_pos + i]) & 0xC0) != 0x80) {
                return 0;
            }
        }
        return length;
    }

    // The string at m_pos ('"') appended to `out`, its escapes read.
    bool String(std::string& out) {
        ++m_pos;
        std::size_t run = m_pos;  // the start of the characters not yet appended
        const std::size_t size = m_text.size();
        while (m_pos < size) {
            while (m_pos < size && kAsItStands[static_cast<unsigned char>(m_text[m_pos])]) {
                ++m_pos;
            }
            if (m_pos == size) {
                break;
            }
            const char c = m_text[m_pos];
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"') {
                out.append(m_text.data() + run, m_pos - run);
                ++m_pos;
                return true;
            }
            if (c == '\\') {
                out.append(m_text.data() + run, m_pos - run);
                if (!Escape(out)) {
                    return false;
                }
                run = m_pos;
            } else if (byte < 0x20) {
                return false;
            } else if (byte >= 0x80) {
                const std::size_t length = Utf8Length();
                if (length == 0) {
                    return false;
                }
                m_pos += length;
            }
        }
        return false;
    }

    bool Digits() {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
            ++m_pos;
        }
        return m_pos > start;
    }

    // A number: an integer as unsigned (not negative) or signed when it fits, anything else, and an
    // integer that fits neither, as a double read the way strtod reads it.
    bool Number(Json& out) {
        const std::size_t start = m_pos;
        const bool negative = m_text[m_pos] == '-';
        if (negative) {
            ++m_pos;
        }
        if (m_pos == m_text.size()) {
            return false;
        }
        if (m_text[m_pos] == '0') {
            ++m_pos;
        } else if (!IsDigit(m_text[m_pos]) || !Digits()) {
            return false;
        }
        bool integer = true;
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (!Digits()) {
                return false;
            }
            integer = false;
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
                ++m_pos;
            }
            if (!Digits()) {
                return false;
            }
            integer = false;
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        if (integer) {
            if (negative) {
                Json::number_integer_t value = 0;
                if (const auto [end, error] = std::from_chars(first, last, value);
                    error == std::errc() && end == last) {
                    out = value;
                    return true;
                }
            } else {
                Json::number_unsigned_t value = 0;
                if (const auto [end, error] = std::from_chars(first, last, value);
                    error == std::errc() && end == last) {
                    out = value;
                    return true;
                }
            }
        }
        double value = 0;
        if (const auto [end, error] = std::from_chars(first, last, value);
            error != std::errc() || end != last) {
            // Beyond the range of double: strtod's underflow is taken, its overflow is the library's
            // error to give.
            const std::string token(first, last);
            value = std::strtod(token.c_str(), nullptr);
        }
        if (!std::isfinite(value)) {
            return false;
        }
        out = value;
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace

Json ParseJson(std::string_view text) {
    Json document;
    if (Reader(text).Read(document)) {
        return document;
    }
    return Json::parse(text);
}

Json ParseJsonOrDiscarded(std::string_view text) {
    Json document;
    if (Reader(text).Read(document)) {
        return document;
    }
    return Json::parse(text, nullptr, false);
}

}  // namespace fd::serialization
