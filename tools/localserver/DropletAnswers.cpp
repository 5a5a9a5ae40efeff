/*
 * Keeps the player's gift bubbles in memory as JSON and turns their gifts into placed buildings.
 * Load fills the catalogue and the bubble list, Register supplies the callbacks for placing and
 * charging, and Handle sends each request to a list answer, AddItem or UseItem. The two changing
 * requests work on the same bubble list, so a bubble made by AddItem is found by UseItem through
 * its id. Changes are not written back to the data file.
 */
#include "localserver/DropletAnswers.h"

#include <exception>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

// The route captures `this`, so the object must stay at its address for as long as the routes are
// used. Either callback may be empty: UseItem then skips the charge, or answers map id 0.
void DropletAnswers::Register(Routes& routes, PlaceBuilding place, ChargePrice charge) {
    m_place = std::move(place);
    m_charge = std::move(charge);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

bool DropletAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "droplets.json", text, error)) {
        return false;
    }
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    // Both lists are checked before either member is assigned, so a failed load keeps the former
    // catalogue and bubbles.
    if (!data.is_object() || !data.contains("catalogue") || !data["catalogue"].is_array() ||
        !data.contains("droplets") || !data["droplets"].is_array()) {
        error = "droplets.json of " + dir + " is no object with the lists \"catalogue\" and \"droplets\"";
        return false;
    }
    m_catalogue = data["catalogue"];
    m_droplets = data["droplets"];
    // Keeps new ids clear of the loaded ones: a loaded id 1005 moves the next id to 1006, while
    // ids below 1000 leave it at its start of 1000.
    for (const nlohmann::json& droplet : m_droplets) {
        if (droplet.is_object() && droplet.value("id", 0) >= m_nextId) {
            m_nextId = droplet.value("id", 0) + 1;
        }
    }
    return true;
}

std::optional<RouteAnswer> DropletAnswers::Handle(const RouteRequest& request) {
    if (request.method == "GET" && request.path == "/v1/game/droplet") {
        return RouteAnswer{200, m_catalogue.dump()};
    }
    if (request.method == "GET" && request.path == "/v1/user/droplet") {
        return RouteAnswer{200, m_droplets.dump()};
    }
    if (request.method == "POST" && request.path == "/v1/user/droplet/add-item") {
        return AddItem(request);
    }
    if (request.method == "POST" && request.path == "/v1/user/droplet/use-item") {
        return UseItem(request);
    }
    return std::nullopt;
}

RouteAnswer DropletAnswers::AddItem(const RouteRequest& request) {
    const nlohmann::json gifts =
        nlohmann::json::parse(Param(request.parameters, "buildings"), nullptr, false);
    if (!gifts.is_array() || gifts.empty()) {
        return ErrorAnswer(400, "\"buildings\" is not a list of gifts");
    }
    // The gifts are collected apart from the bubble list, so a malformed gift late in the request
    // is refused without a half-filled bubble or a spent id.
    nlohmann::json buildings = nlohmann::json::array();
    int sector = 1;
    for (const nlohmann::json& gift : gifts) {
        if (!gift.is_object() || !gift.contains("building_id") || !gift["building_id"].is_number_integer() ||
            !gift.contains("level") || !gift["level"].is_number_integer()) {
            return ErrorAnswer(400, "a gift lacks \"building_id\" or \"level\"");
        }
        // Each gift keeps its own sector, 1 by default, and the bubble gets that of the last gift.
        // "level" is stored as "building_level", the name UseItem compares.
        sector = gift.value("bss_id", 1);
        buildings.push_back(
            {{"building_id", gift["building_id"]}, {"building_level", gift["level"]}, {"bss_id", sector}});
    }
    nlohmann::json droplet = {{"id", m_nextId++},       {"bss_id", sector}, {"art_id", "bubble_gift"},
                              {"buildings", buildings}, {"live_time", 0},   {"bubble_state", 1}};
    m_droplets.push_back(droplet);
    return RouteAnswer{200, droplet.dump()};
}

RouteAnswer DropletAnswers::UseItem(const RouteRequest& request) {
    // The values are stored in the order of `names`: index 2 is the sector, 3 and 4 the cell, 5
    // the bubble. All six must be numbers before anything is changed.
    std::optional<int> values[6];
    const char* names[6] = {"building_id", "level", "bss_id", "x", "y", "droplet_id"};
    for (int index = 0; index < 6; ++index) {
        values[index] = IntegerOfText(Param(request.parameters, names[index]));
        if (!values[index]) {
            return ErrorAnswer(400, std::string("\"") + names[index] + "\" is not a number");
        }
    }
    const int buildingId = *values[0];
    const int level = *values[1];
    for (auto droplet = m_droplets.begin(); droplet != m_droplets.end(); ++droplet) {
        if (!droplet->is_object() || droplet->value("id", -1) != *values[5] ||
            !droplet->contains("buildings") || !(*droplet)["buildings"].is_array()) {
            continue;
        }
        nlohmann::json& gifts = (*droplet)["buildings"];
        for (auto gift = gifts.begin(); gift != gifts.end(); ++gift) {
            if (gift->is_object() && gift->value("building_id", -1) == buildingId &&
                gift->value("building_level", -1) == level) {
                // Takes off one gift only, so of two equal gifts the second remains for a later
                // request. Erasing invalidates the iterators of the list, which is harmless
                // because this branch returns without going on with the loop.
                gifts.erase(gift);
                // Setting the state to 1 makes the charge happen once per bubble: the next gift
                // taken from it finds it free. A bubble without a state counts as free as well.
                if (droplet->value("bubble_state", 1) == 0) {
                    (*droplet)["bubble_state"] = 1;
                    if (m_charge) {
                        m_charge(nlohmann::json{{"cost_soft", kSaleSoftPrice}});
                    }
                }
                // The bubble goes last, since `gift`, `gifts` and `droplet` all point into it and
                // its state is read above.
                if (gifts.empty()) {
                    m_droplets.erase(droplet);
                }
                const int mapId =
                    m_place ? m_place(buildingId, level, *values[3], *values[4], *values[2]) : 0;
                return RouteAnswer{200, nlohmann::json{{"id", mapId}}.dump()};
            }
        }
        return ErrorAnswer(400, "bubble " + std::to_string(*values[5]) + " holds no building " +
                                    std::to_string(buildingId) + " of level " + std::to_string(level));
    }
    return ErrorAnswer(400, "no bubble " + std::to_string(*values[5]));
}

}  // namespace fd::localserver
