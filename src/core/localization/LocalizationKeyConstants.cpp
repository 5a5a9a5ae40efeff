/*
 * Expands the key list into a constant table of name and key pairs, and fills key patterns in one
 * pass.
 */
#include "core/localization/LocalizationKeyConstants.h"

#include <array>

namespace fd {

namespace {

#define FD_LOCALIZATION_KEY_ROW(name, key) LocalizationKeyConstants::Member{#name, key},
constexpr LocalizationKeyConstants::Member kMembers[] = {
    FD_LOCALIZATION_KEY_CONSTANTS(FD_LOCALIZATION_KEY_ROW)};
#undef FD_LOCALIZATION_KEY_ROW

}  // namespace

std::span<const LocalizationKeyConstants::Member> LocalizationKeyConstants::Members() {
    return kMembers;
}

std::string LocalizationKeyConstants::Fill(std::string_view pattern, std::string_view first,
                                           std::string_view second) {
    std::string out;
    out.reserve(pattern.size() + first.size() + second.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // compare shortens its range at the end of the pattern, so a trailing "{0" just fails to
        // match and is copied.
        if (pattern.compare(i, 3, "{0}") == 0) {
            out += first;
            // The loop's own ++i skips the third character; inserted text is not scanned again.
            i += 2;
        } else if (pattern.compare(i, 3, "{1}") == 0) {
            out += second;
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace fd
