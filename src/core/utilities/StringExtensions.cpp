/*
 * Wraps JSON text in a one-field object and checks address text against a pattern.
 */
#include "core/utilities/StringExtensions.h"

#include <regex>

namespace fd {

std::string StringExtensions::WrapToJsonObjectWithField(std::string_view self, std::string_view fieldName) {
    if (self.empty() || fieldName.empty()) {
        return std::string(self);
    }
    std::string wrapped;
    // The 6 covers the added punctuation: two characters before the name, three after it and the
    // closing brace.
    wrapped.reserve(self.size() + fieldName.size() + 6);
    wrapped += "{\"";
    wrapped += fieldName;
    wrapped += "\": ";
    // Inserted as is, so `self` must already be valid JSON.
    wrapped += self;
    wrapped += '}';
    return wrapped;
}

bool StringExtensions::IsEmailValid(std::string_view email) {
    // The standard library's matcher recurses per character; the length limit keeps it bounded.
    if (email.size() > kMaxEmailLength) {
        return false;
    }
    static const std::regex kPattern(
        R"(^[_a-z0-9-]+(\.[_a-z0-9-]+)*@[a-z0-9-]+(\.[a-z0-9-]+)*(\.[a-z]{2,4})$)");
    return std::regex_match(email.begin(), email.end(), kPattern);
}

}  // namespace fd
