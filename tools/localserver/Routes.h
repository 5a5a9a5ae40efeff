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
};

// The handlers of the server's answer families. Each family registers its own handlers; a request
// that the server does not answer itself (login, the balance, the profile, the timers, ...) goes
// to them in the order they were added, and the first that knows it answers. A handler answers
// none for a request it does not know. The server calls them under its lock, one at a time.
class Routes {
public:
    using Handler = std::function<std::optional<RouteAnswer>(const RouteRequest& request)>;

    // `family` names the handler in LocalServer::Families (for tests and the log).
    void Add(std::string family, Handler handler) { m_routes.push_back({std::move(family), std::move(handler)}); }

    // The answer of the first handler that knows `request`; none when no handler does.
    std::optional<RouteAnswer> Answer(const RouteRequest& request) const {
        for (const Route& route : m_routes) {
            if (std::optional<RouteAnswer> answer = route.handler(request)) {
                return answer;
            }
        }
        return std::nullopt;
    }

    // The families' names, in the order their handlers are asked.
    std::vector<std::string> Families() const {
        std::vector<std::string> names;
        for (const Route& route : m_routes) {
            names.push_back(route.family);
        }
        return names;
    }

private:
    struct Route {
        std::string family;
        Handler handler;
    };
    std::vector<Route> m_routes;
};

}  // namespace fd::localserver
