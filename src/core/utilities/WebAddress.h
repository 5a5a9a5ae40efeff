#pragma once

#include <string_view>

namespace fd {

// Whether `url` may be handed to the device's browser: an https address ("https://" in any letter
// case) with a host, and no blanks or control characters. Addresses that reach the game from
// outside (the server's links, the store page) go through this before they are opened.
bool IsOpenableWebAddress(std::string_view url);

}  // namespace fd
