#pragma once

namespace fd {

// The version of this build as the login compares it with the server's minimum version.
inline constexpr const char* kApplicationVersion = "1.0.0";

}  // namespace fd
