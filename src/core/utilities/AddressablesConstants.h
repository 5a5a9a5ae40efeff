#pragma once

#include <string_view>

namespace fd {

// The content version and environment of the downloadable content, for its configuration.
struct AddressablesConstants {
    static constexpr std::string_view ContentVersion = "1";
    static constexpr std::string_view Environment = "Production";
};

}  // namespace fd
