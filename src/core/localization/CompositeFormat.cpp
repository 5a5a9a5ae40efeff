/*
 * Fills the numbered placeholders of a format string, such as {0}, {1,8} or {0,-8:N2}, with
 * arguments. CompositeFormat scans once from left to right, copies plain text and cuts each
 * placeholder into index, alignment and format text; WriteArg turns the chosen argument into text,
 * which is then padded. Malformed braces, indexes or alignments return an Error and drop the
 * output built so far, while an unknown format text falls back to the plain form.
 */
#include "core/localization/CompositeFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

namespace fd {

namespace {

// Accepts digits alone, with no sign or spaces. The limit of six keeps the value at 999999 or
// less, so the int cannot overflow.
std::optional<int> ParseNumber(std::string_view text) {
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        // isdigit is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes; hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string GroupThousands(std::string digits) {
    // Skipping the sign keeps "-123" from becoming "-,123".
    std::string::size_type start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    const std::string::size_type point = digits.find('.');
    std::string::size_type end = point == std::string::npos ? digits.size() : point;
    // Works from the right, so an insertion does not shift the positions still to be visited:
    // "-1234567.50" becomes "-1234,567.50", then "-1,234,567.50". Digits after the point are not
    // grouped.
    while (end > start + 3) {
        end -= 3;
        digits.insert(end, ",");
    }
    return digits;
}

std::string Fixed(double value, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Writes one argument with its format text (may be empty).
std::string WriteArg(const FormatArg& arg, std::string_view spec) {
    // The first character selects the form in either case, and the rest is its precision. A
    // precision that does not parse counts as absent, so the form's default applies.
    const char kind =
        spec.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    const std::optional<int> precision = spec.size() > 1 ? ParseNumber(spec.substr(1)) : std::nullopt;
    if (const auto* integer = std::get_if<std::int64_t>(&arg.Value())) {
        switch (kind) {
            case 'D': {
                const std::string digits = std::to_string(*integer < 0 ? -*integer : *integer);
                // The width counts digits without the sign: -42 with D5 gives "-00042".
                const auto width = static_cast<std::size_t>(precision.value_or(0));
                const std::string padded =
                    digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
                return *integer < 0 ? "-" + padded : padded;
            }
            case 'F': return Fixed(static_cast<double>(*integer), precision.value_or(2));
            case 'N': return GroupThousands(Fixed(static_cast<double>(*integer), precision.value_or(2)));
            default: return std::to_string(*integer);
        }
    }
    if (const auto* real = std::get_if<double>(&arg.Value())) {
        // Infinities and NaN skip F and N, so grouping never sees text without digits.
        if (std::isfinite(*real)) {
            switch (kind) {
                case 'F': return Fixed(*real, precision.value_or(2));
                case 'N': return GroupThousands(Fixed(*real, precision.value_or(2)));
                default: break;
            }
        }
        return FloatToText(*real);
    }
    // A string is written as it is, whatever the format text says.
    return std::get<std::string>(arg.Value());
}

}  // namespace

Result<std::string> CompositeFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Outside a placeholder a closing brace must be doubled. In "{0}}}" the first one closes
        // the placeholder and the other two write a single brace.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return Error{"a lone '}' at " + std::to_string(i)};
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the placeholder, so its format text cannot contain one.
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            return Error{"an unclosed placeholder at " + std::to_string(i)};
        }
        std::string_view body = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The colon is split off before the comma is looked for, so a comma inside the format text
        // is not taken for an alignment. "{0,-8:N2}" gives index 0, width 8, left-aligned, format
        // N2.
        if (const std::size_t colon = body.find(':'); colon != std::string_view::npos) {
            spec = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int width = 0;
        bool leftAlign = false;
        if (const std::size_t comma = body.find(','); comma != std::string_view::npos) {
            std::string_view alignment = body.substr(comma + 1);
            body = body.substr(0, comma);
            while (!alignment.empty() && alignment.front() == ' ') {
                alignment.remove_prefix(1);
            }
            if (!alignment.empty() && alignment.front() == '-') {
                leftAlign = true;
                alignment.remove_prefix(1);
            }
            const std::optional<int> parsed = ParseNumber(alignment);
            if (!parsed) {
                return Error{"a malformed alignment in '{" +
                             std::string(format.substr(i + 1, close - i - 1)) + "}'"};
            }
            width = *parsed;
        }
        // Spaces after the index are accepted, as in "{0 ,5}", but spaces before it make the
        // placeholder malformed.
        while (!body.empty() && body.back() == ' ') {
            body.remove_suffix(1);
        }
        const std::optional<int> index = ParseNumber(body);
        if (!index) {
            return Error{"a malformed placeholder '{" + std::string(format.substr(i + 1, close - i - 1)) +
                         "}'"};
        }
        // The index cannot be negative, as ParseNumber takes no sign, so the cast keeps its value.
        if (static_cast<std::size_t>(*index) >= args.size()) {
            return Error{"placeholder {" + std::to_string(*index) + "} but " + std::to_string(args.size()) +
                         " argument(s)"};
        }
        std::string text = WriteArg(args[static_cast<std::size_t>(*index)], spec);
        // The width is a minimum counted in bytes: longer text is not cut, and a multi-byte
        // character counts as more than one.
        if (text.size() < static_cast<std::size_t>(width)) {
            const std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
            text = leftAlign ? text + pad : pad + text;
        }
        out += text;
        // Leaves i on the closing brace; the loop's own step then moves past it.
        i = close;
    }
    return out;
}

}  // namespace fd
