/*
 * Decides from the text alone whether an address may be opened: first its length and scheme, then
 * every character, and last the one after the scheme.
 */
#include "core/utilities/WebAddress.h"

#include <cctype>
#include <cstddef>

namespace fd {

bool IsOpenableWebAddress(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) {
        return false;
    }
    for (std::size_t index = 0; index < kScheme.size(); ++index) {
        if (std::tolower(static_cast<unsigned char>(url[index])) != kScheme[index]) {
            return false;
        }
    }
    for (const char c : url) {
        const auto code = static_cast<unsigned char>(c);
        if (code <= 0x20 || code == 0x7f) {
            return false;
        }
    }
    const char first = url[kScheme.size()];
    return first != '/' && first != '?' && first != '#';
}

}  // namespace fd
