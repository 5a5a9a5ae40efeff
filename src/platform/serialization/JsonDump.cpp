/*
 * Writes a JSON document as compact text in one recursive walk that appends to a single string.
 * Objects and arrays recurse through Value, texts and integers are written here, and the remaining
 * kinds go through the library's dump(). A text that is not well-formed UTF-8 makes false travel
 * up through the levels; DumpJson then drops the partial output and runs dump() on the whole
 * document, so the error is the library's.
 */
#include "platform/serialization/JsonDump.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

namespace fd::serialization {
namespace {

using Json = nlohmann::json;

// The length of the well-formed UTF-8 sequence at `at` (its lead byte 0x80 or above), or 0.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are no valid leads: they could only spell ASCII in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0, a second byte below 0xA0 would spell a code point that fits two bytes; after
        // 0xED, one above 0x9F would spell a surrogate (U+D800 to U+DFFF).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // 0xF0 needs at least 0x90 next to reach U+10000, and 0xF4 at most 0x8F to stay within
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed: 0xE2 0x82 at the end leaves two
    // bytes where three are due. This must come before the reads below.
    if (text.size() - at < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// The bytes a text keeps as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kWrittenAsItIs = [] {
    // Bytes from 0x80 up stay false, so that String stops at them and has the sequence checked.
    // 0x7F counts as plain.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

// Appends to a string it does not own, which must outlive it. Once Value has returned false, that
// string holds a broken-off document and is of no use.
class Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}

    // False when a text is not UTF-8: the caller leaves the document to the library.
    bool Value(const Json& json) {
        switch (json.type()) {
            case Json::value_t::object: {
                m_out.push_back('{');
                bool first = true;
                for (const auto& [key, member] : json.get_ref<const Json::object_t&>()) {
                    if (!first) {
                        m_out.push_back(',');
                    }
                    first = false;
                    if (!String(key)) {
                        return false;
                    }
                    m_out.push_back(':');
                    if (!Value(member)) {
                        return false;
                    }
                }
                m_out.push_back('}');
                return true;
            }
            case Json::value_t::array: {
                m_out.push_back('[');
                bool first = true;
                for (const Json& element : json.get_ref<const Json::array_t&>()) {
                    if (!first) {
                        m_out.push_back(',');
                    }
                    first = false;
                    if (!Value(element)) {
                        return false;
                    }
                }
                m_out.push_back(']');
                return true;
            }
            case Json::value_t::string: return String(json.get_ref<const Json::string_t&>());
            case Json::value_t::number_integer: return Integer(json.get<Json::number_integer_t>());
            case Json::value_t::number_unsigned: return Integer(json.get<Json::number_unsigned_t>());
            default:
                // Booleans, null, floating-point numbers, binary and discarded values: as the library
                // writes them.
                m_out += json.dump();
                return true;
        }
    }

private:
    template <typename Number>
    bool Integer(Number value) {
        // The longest 64-bit integers take 20 characters, sign included (-9223372036854775808), so
        // to_chars has room enough and its error code needs no look.
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        m_out.append(digits.data(), end);
        return true;
    }

    // As the library escapes a text without ensure_ascii: quotes, backslashes and the control
    // characters, the ones with a short escape by it, the others as \u00xx in lower-case hex.
    bool String(const std::string& text) {
        static constexpr char kHex[] = "0123456789abcdef";
        m_out.push_back('"');
        // The bytes from `run` up to `i` are checked but not yet written. For a"b the loop stops
        // at 1, appends the a and the escaped quote, and sets `run` to 2; the append after the
        // loop then writes the b.
        std::size_t run = 0;  // the start of the bytes not yet copied
        std::size_t i = 0;
        const std::size_t size = text.size();
        while (i < size) {
            while (i < size && kWrittenAsItIs[static_cast<unsigned char>(text[i])]) {
                ++i;
            }
            if (i == size) {
                break;
            }
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x80) {
                const std::size_t length = Utf8Length(text, i);
                if (length == 0) {
                    return false;
                }
                // `run` stays where it is: a valid sequence is copied along with the plain bytes
                // around it.
                i += length;
                continue;
            }
            // The pending bytes must go out before the escape, or the two would change places.
            m_out.append(text, run, i - run);
            switch (c) {
                case '"': m_out += "\\\""; break;
                case '\\': m_out += "\\\\"; break;
                case '\b': m_out += "\\b"; break;
                case '\f': m_out += "\\f"; break;
                case '\n': m_out += "\\n"; break;
                case '\r': m_out += "\\r"; break;
                case '\t': m_out += "\\t"; break;
                default:
                    m_out += "\\u00";
                    m_out.push_back(kHex[c >> 4]);
                    m_out.push_back(kHex[c & 0x0F]);
                    break;
            }
            ++i;
            run = i;
        }
        // When the text ends with an escaped character, `run` equals the size and this appends
        // nothing.
        m_out.append(text, run, text.size() - run);
        m_out.push_back('"');
        return true;
    }

    std::string& m_out;
};

}  // namespace

std::string DumpJson(const Json& json) {
    std::string out;
    if (Writer(out).Value(json)) {
        return out;
    }
    // Reached only after a malformed text; dump() meets the same bytes and throws.
    return json.dump();
}

}  // namespace fd::serialization
