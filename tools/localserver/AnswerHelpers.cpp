#include "localserver/AnswerHelpers.h"

#include <nlohmann/json.hpp>

namespace fd::localserver {

std::string Param(const Parameters& parameters, std::string_view name) {
    for (const auto& [key, value] : parameters) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

RouteAnswer ErrorAnswer(int status, const std::string& message) {
    return RouteAnswer{status, nlohmann::json{{"code", status},
                                              {"status", status},
                                              {"name", "Error"},
                                              {"message", message},
                                              {"type", ""}}
                                   .dump()};
}

}  // namespace fd::localserver
