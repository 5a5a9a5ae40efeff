/*
 * Names the verbs of server requests and maps each to its upper-case text.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace fd {

// The verb of a server request.
enum class RequestMethod : std::int32_t { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

constexpr std::string_view ToString(RequestMethod method) {
    switch (method) {
        case RequestMethod::GET: return "GET";
        case RequestMethod::POST: return "POST";
        case RequestMethod::PUT: return "PUT";
        case RequestMethod::DELETE: return "DELETE";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "UNKNOWN";
}

}  // namespace fd
