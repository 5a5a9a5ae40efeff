#include "server/IServerTransport.h"

#include <algorithm>
#include <cctype>

namespace fd {

std::string TransportResponse::Header(const std::string& name) const {
    const auto same = [&name](const std::pair<std::string, std::string>& header) {
        return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(),
                          [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    };
    const auto found = std::find_if(headers.begin(), headers.end(), same);
    return found == headers.end() ? std::string() : found->second;
}

}  // namespace fd
