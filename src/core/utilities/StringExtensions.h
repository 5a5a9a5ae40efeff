#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fd {

// Text helpers of the server layer.
class StringExtensions final {
public:
    // Longest address IsEmailValid accepts (the limit of a mail path).
    static constexpr std::size_t kMaxEmailLength = 254;

    // `self` unchanged when either text is empty; otherwise {"fieldName": self}, giving an array
    // answer a field name before it is parsed as an object.
    static std::string WrapToJsonObjectWithField(std::string_view self, std::string_view fieldName);

    // True when the whole text is a lower-case address: name parts of letters, digits, "_" and
    // "-" joined by dots, "@", domain parts likewise, and a final part of two to four letters.
    // Capital letters do not match. Texts longer than kMaxEmailLength are refused unexamined.
    static bool IsEmailValid(std::string_view email);
};

}  // namespace fd
