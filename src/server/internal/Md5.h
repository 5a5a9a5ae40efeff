#pragma once

#include <string>
#include <string_view>

namespace fd::server_internal {

// The lower-case hexadecimal MD5 digest (32 characters) of the bytes of `text`. Used only for the
// request hash the server checks, not for any secrecy.
std::string Md5Hex(std::string_view text);

}  // namespace fd::server_internal
