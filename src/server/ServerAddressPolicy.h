#pragma once

#include <string_view>

namespace fd {

// Which server addresses the client talks to: https ones (the transport verifies their
// certificates), and plain http only on the loopback host (the local game server and tests).
struct ServerAddressPolicy {
    static bool IsAllowed(std::string_view address);
};

}  // namespace fd
