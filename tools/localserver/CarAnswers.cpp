/*
 * Loads a cars file, checks that it is a JSON object and answers its text unchanged to GET
 * requests of one path.
 */
#include "localserver/CarAnswers.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

bool CarAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "car.json", text, error)) {
        return false;
    }
    // Parsing without exceptions gives a discarded value for broken text, which is no object
    // either. m_cars is replaced after this check, so a failed load keeps the former text.
    if (!nlohmann::json::parse(text, nullptr, false).is_object()) {
        error = (std::filesystem::path(dir) / "car.json").string() + " is no JSON object";
        return false;
    }
    m_cars = std::move(text);
    return true;
}

void CarAnswers::Register(Routes& routes) {
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::optional<RouteAnswer> CarAnswers::Handle(const RouteRequest& request) const {
    if (request.method == "GET" && request.path == "/v1/game/car") {
        return RouteAnswer{200, m_cars};
    }
    return std::nullopt;
}

}  // namespace fd::localserver
