#pragma once

#include <string>

namespace fd {

// Why the game server's address is the one it is, for the start-up's server lines: set when the
// address was given to the process (the executable's --server) in place of the configured one.
// Bound as a value by the process state; main thread only.
struct ServerAddressChoice {
    // The address given; empty when the configured server's address is used.
    std::string givenAddress;
    // What gave it, as the log names it ("--server"); empty: the process was given it.
    std::string givenBy;
};

}  // namespace fd
