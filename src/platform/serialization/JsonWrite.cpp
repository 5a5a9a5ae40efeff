#include "platform/serialization/JsonWrite.h"

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/serialization/Utf8.h"

namespace fd::serialization {

namespace {

using Json = nlohmann::json;
using Scalars = nlohmann::detail::serializer<Json>;

constexpr std::string_view kHexDigits = "0123456789abcdef";

// The bytes a string's copy stops at: the control characters, the quote, the backslash (each
// written escaped) and those above ASCII (each sequence checked).
constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> stops{};
    for (std::size_t c = 0; c < stops.size(); ++c) {
        stops[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
    }
    return stops;
}();

// `text` quoted and escaped as the library escapes it without ensure_ascii: the two-character
// escapes for the quote, the backslash, \b \t \n \f \r, \u00xx (lower-case) for the other control
// characters, everything else as it is. False, with `out` left partly written, when the text is
// not well-formed UTF-8.
bool AppendString(std::string& out, std::string_view text) {
    // Room for the text, its quotes and a few escapes, so that the copy seldom grows the string.
    out.reserve(out.size() + text.size() + text.size() / 8 + 2);
    out.push_back('"');
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t run = 0;  // where the bytes not yet copied start
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && !kStops[byteAt(i)]) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        const unsigned char c = byteAt(i);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                return false;
            }
            i += length;
            continue;
        }
        out.append(text.data() + run, i - run);
        out.push_back('\\');
        switch (c) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '\b': out.push_back('b'); break;
            case '\t': out.push_back('t'); break;
            case '\n': out.push_back('n'); break;
            case '\f': out.push_back('f'); break;
            case '\r': out.push_back('r'); break;
            default:
                out.append("u00");
                out.push_back(kHexDigits[c >> 4]);
                out.push_back(kHexDigits[c & 0x0Fu]);
                break;
        }
        run = ++i;
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
    return true;
}

// False when a string of `value` is not well-formed UTF-8.
bool Append(std::string& out, Scalars& scalars, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
                if (!first) {
                    out.push_back(',');
                }
                first = false;
                if (!AppendString(out, key)) {
                    return false;
                }
                out.push_back(':');
                if (!Append(out, scalars, member)) {
                    return false;
                }
            }
            out.push_back('}');
            return true;
        }
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const Json& element : value) {
                if (!first) {
                    out.push_back(',');
                }
                first = false;
                if (!Append(out, scalars, element)) {
                    return false;
                }
            }
            out.push_back(']');
            return true;
        }
        case Json::value_t::string: return AppendString(out, value.get_ref<const std::string&>());
        default:
            // Numbers (the library's shortest round-trip form; NaN and infinities as null),
            // booleans, null, binary values and discarded ones: the library's own text.
            scalars.dump(value, false, false, 0);
            return true;
    }
}

}  // namespace

std::string DumpJson(const nlohmann::json& document) {
    std::string out;
    Scalars scalars(nlohmann::detail::output_adapter<char>(out), ' ');
    if (!Append(out, scalars, document)) {
        return document.dump();  // throws the library's error for the malformed text
    }
    return out;
}

}  // namespace fd::serialization
