#include "localserver/CarAnswers.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fd::localserver {

bool CarAnswers::Load(const std::string& dir, std::string& error) {
    const std::filesystem::path path = std::filesystem::path(dir) / "car.json";
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path.string();
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (!nlohmann::json::parse(text.str(), nullptr, false).is_object()) {
        error = path.string() + " is no JSON object";
        return false;
    }
    m_cars = text.str();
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
