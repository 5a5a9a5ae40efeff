/*
 * Reads booleans and price codes from the loose forms a server sends, throwing
 * JsonSerializationError for a kind or range that can't be accepted. Each reader checks the JSON
 * kind first, so no value is converted by accident.
 */
#include "data/serialization/ValueReadersJson.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "data/helpers/PriceUtility.h"
#include "data/serialization/JsonSerializationError.h"

namespace fd {
namespace {

std::string Trimmed(const std::string& text) {
    // Takes unsigned char because std::isspace is undefined for negative char values.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at begin, so a text of blanks only gives an empty string.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool ReadLenientBool(const nlohmann::json& json) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    if (json.is_number_integer()) {
        return json.is_number_unsigned() ? json.get<std::uint64_t>() == 1 : json.get<std::int64_t>() == 1;
    }
    if (json.is_number_float()) {
        return json.get<double>() == 1.0;
    }
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        const std::string word = Lower(Trimmed(text));
        if (word == "true") {
            return true;
        }
        if (word == "false") {
            return false;
        }
        // Compares the untrimmed text: " TRUE " is true, but " 1 " is false.
        return text == "1";
    }
    throw JsonSerializationError(std::string("a boolean cannot be read from a JSON ") + json.type_name());
}

PriceType ReadPriceType(const nlohmann::json& json) {
    // A floating-point 3.0 is refused as well, though its value is whole.
    if (!json.is_number_integer()) {
        throw JsonSerializationError("TokenType != Integer");
    }
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range check below.
    if (json.is_number_unsigned()) {
        if (json.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            throw JsonSerializationError("price type code outside the 32-bit range");
        }
    } else {
        const std::int64_t code = json.get<std::int64_t>();
        if (code < std::numeric_limits<std::int32_t>::min() ||
            code > std::numeric_limits<std::int32_t>::max()) {
            throw JsonSerializationError("price type code outside the 32-bit range");
        }
    }
    // The checks above keep this narrowing exact; without them 4294967297 would turn into code 1.
    return PriceUtility::GetPriceType(json.get<std::int32_t>());
}

}  // namespace fd
