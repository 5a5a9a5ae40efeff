#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace fd {

// The rule for an identifier that comes from outside and is kept in the preferences (the device id
// a login or a social connection issues, the Play Games player id): it goes back in a header of
// every later request, so it holds only visible ASCII characters (no blanks, which a header loses
// at either end, no line breaks, which end one) and at most kMaxStoredIdentifierChars of them. A
// longer one would make every request too large for the server to take, at every start, since it
// is stored; it is refused before it is kept. A device id that an earlier build stored beyond this
// length is dropped when the preference store is made (GamePrefs), as if none had been stored.
inline constexpr std::size_t kMaxStoredIdentifierChars = 128;

inline bool IsUsableStoredIdentifier(std::string_view text) {
    return !text.empty() && text.size() <= kMaxStoredIdentifierChars &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace fd
