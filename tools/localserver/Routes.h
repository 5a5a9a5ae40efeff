#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localserver/WireRules.h"

namespace fd::localserver {

// One request as an answer family's handler sees it: method, path without the query, and the
// parameters (query or body, in sending order) and headers.
struct RouteRequest {
    std::string_view method;
    std::string_view path;
    const Parameters& parameters;
    const Headers& headers;
};

struct RouteAnswer {
    int status = 200;
    std::string text;  // JSON
    // False for an answer a test asked for once (a refusal), which a replay of the kept changes
    // would not give again: it is not kept.
    bool keep = true;
};

// The handlers of the server's answer families. Each family registers its own handlers; a request
// that the server does not answer itself (login, the balance, the profile, the timers, ...) goes
// to them in the order they were added, and the first that knows it answers. A handler answers
// none for a request it does not know. The server calls them under its lock, one at a time.
class Routes {
public:
    using Handler = std::function<std::optional<RouteAnswer>(const RouteRequest& request)>;

    void Add(Handler handler) { m_handlers.push_back(std::move(handler)); }

    // The answer of the first handler that knows `request`; none when no handler does.
    std::optional<RouteAnswer> Answer(const RouteRequest& request) const {
        for (const Handler& handler : m_handlers) {
            if (std::optional<RouteAnswer> answer = handler(request)) {
                return answer;
            }
        }
        return std::nullopt;
    }

private:
    std::vector<Handler> m_handlers;
};

}  // namespace fd::localserver
