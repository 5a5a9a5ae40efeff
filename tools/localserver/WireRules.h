#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fd::localserver {

// Parameters in the order they came.
using Parameters = std::vector<std::pair<std::string, std::string>>;
// Header names as received (the server sees them in name order, not in sending order).
using Headers = std::vector<std::pair<std::string, std::string>>;

// The headers every game request carries, in the order the client sends them ("access-token",
// present only with a token, goes before them).
const std::vector<std::string>& CommonHeaderNames();

// Reads "a=1&b=x+y" (form or query encoding); " " or "" give no parameters. A field without "="
// is a parameter with an empty value.
Parameters ParseParameters(std::string_view text);

// The request hash the client must send: the MD5 hex of the MD5 hex of token followed by time.
std::string RequestHash(std::string_view accessToken, std::string_view time);

// Whether two header names are the same, compared without regard to case.
bool SameHeaderName(std::string_view a, std::string_view b);

// The value of the first header of that name (case-insensitive), or empty. Takes any list of name
// and value pairs (the server's own, or the client's request headers in tests).
template <typename HeaderList>
std::string FindHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (SameHeaderName(key, name)) {
            return value;
        }
    }
    return {};
}

// What is wrong with the common headers of one request, as readable lines (empty when they are
// right): each common header present once, numbers where numbers belong, a version-4 UUID as
// "request-id", a known "device-type", and the hash matching "access-token" and "time".
std::vector<std::string> CheckCommonHeaders(const Headers& headers);

// What is wrong with the body form of a request: GET carries "text/plain" and no body, POST a
// form body with its content type, PUT and DELETE the parameter string (" " when empty) with no
// content type.
std::vector<std::string> CheckBodyForm(std::string_view method, const Headers& headers,
                                       std::string_view body);

}  // namespace fd::localserver
