/*
 * Looks a response header up by a linear search that ignores case, so "etag" finds "ETag".
 */
#include "server/IServerTransport.h"

#include <algorithm>
#include <cctype>

namespace fd {

std::string TransportResponse::Header(const std::string& name) const {
    const auto same = [&name](const http::HttpHeader& header) {
        // Passing both ends makes lengths count: "Age" does not match "Agent".
        return std::equal(header.name.begin(), header.name.end(), name.begin(), name.end(),
                          [](char a, char b) {
                              // std::tolower is undefined for negative char values, hence the
                              // casts.
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    };
    const auto found = std::find_if(headers.begin(), headers.end(), same);
    return found == headers.end() ? std::string() : found->value;
}

}  // namespace fd
