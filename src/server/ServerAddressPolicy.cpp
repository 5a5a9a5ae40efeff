/*
 * Decides from the text of an address alone, with no name lookup, whether the client may use it.
 * IsAllowed lower-cases the address, refuses whitespace and then goes by the scheme: https needs a
 * host, http a loopback one. HostOf cuts that host out, and its empty result leads to refusal on
 * both paths.
 */
#include "server/ServerAddressPolicy.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace fd {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The host of "scheme://host[:port][/...]", without port; empty when malformed.
std::string HostOf(std::string_view rest) {
    // Cutting here first keeps an "@" or ":" in the path or query from counting as part of the
    // host.
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return {};  // no host, or credentials in the address
    }
    // An IPv6 host has colons of its own, so it ends at the bracket: "[::1]:8080" gives "[::1]".
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string() : std::string(authority.substr(0, close + 1));
    }
    return std::string(authority.substr(0, authority.find(':')));
}

bool IsLoopbackV4(const std::string& host) {
    // The prefix alone would also accept "127.0.0.1.example.com", which has five dots. Testing it
    // first also keeps back() off an empty host.
    if (host.rfind("127.", 0) != 0 || std::count(host.begin(), host.end(), '.') != 3 || host.back() == '.') {
        return false;
    }
    return std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }) &&
           host.find("..") == std::string::npos;
}

}  // namespace

bool ServerAddressPolicy::IsAllowed(std::string_view address) {
    const std::string lower = Lower(address);
    if (lower.find_first_of(" \t\r\n") != std::string::npos) {
        return false;
    }
    if (lower.rfind("https://", 0) == 0) {
        return !HostOf(std::string_view(lower).substr(8)).empty();
    }
    if (lower.rfind("http://", 0) == 0) {
        const std::string host = HostOf(std::string_view(lower).substr(7));
        return host == "localhost" || host == "[::1]" || IsLoopbackV4(host);
    }
    return false;
}

}  // namespace fd
