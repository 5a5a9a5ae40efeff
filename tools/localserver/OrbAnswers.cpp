#include "localserver/OrbAnswers.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

void OrbAnswers::Register(Routes& routes, CityBuildings city) {
    m_city = std::move(city);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

bool OrbAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "orbs.json", text, error)) {
        return false;
    }
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object()) {
        error = "orbs.json of " + dir + " is not a JSON object";
        return false;
    }
    for (auto [key, target] : {std::pair{"batches", &m_batches}, std::pair{"lists", &m_lists},
                               std::pair{"conditions", &m_conditions}, std::pair{"orbs", &m_orbs}}) {
        const auto found = data.find(key);
        if (found == data.end() || !found->is_array()) {
            error = std::string("\"") + key + "\" of orbs.json is not a JSON array";
            return false;
        }
        *target = found->dump();
    }
    return true;
}

void OrbAnswers::SetAnswer(const std::string& member, std::string text) {
    for (auto [key, target] : {std::pair{"batches", &m_batches}, std::pair{"lists", &m_lists},
                               std::pair{"conditions", &m_conditions}, std::pair{"orbs", &m_orbs}}) {
        if (member == key) {
            *target = std::move(text);
            return;
        }
    }
}

std::string OrbAnswers::DiscoveryText() {
    if (m_city) {
        for (const std::pair<int, int>& building : m_city()) {
            m_held.insert(building);
        }
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [type, level] : m_held) {
        list.push_back({{"building_id", type}, {"level", level}, {"status", 2}});
    }
    return list.dump();
}

std::optional<RouteAnswer> OrbAnswers::Handle(const RouteRequest& request) {
    if (request.method != "GET") {
        return std::nullopt;
    }
    for (auto [path, text] :
         {std::pair{"/v1/user/orb/batches", &m_batches}, std::pair{"/v1/user/orb/lists", &m_lists},
          std::pair{"/v1/user/orb/conditions", &m_conditions}, std::pair{"/v1/user/orb", &m_orbs}}) {
        if (request.path == path) {
            return RouteAnswer{200, *text};
        }
    }
    if (request.path == "/v1/quest/player-building-available") {
        return RouteAnswer{200, DiscoveryText()};
    }
    return std::nullopt;
}

}  // namespace fd::localserver
