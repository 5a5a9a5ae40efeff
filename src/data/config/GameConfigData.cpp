/*
 * Loads the game configuration and parses it into one Values record. LoadData starts the request;
 * the answer normally reaches ReadJson on this same instance before the callback runs. ReadJson
 * fills a local record and replaces m_values in its last step, which is what keeps a failed read
 * from changing anything.
 */
#include "data/config/GameConfigData.h"

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/config/GameConfigRecordsJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {
namespace {

// "service_cap_limit": an object of kind number (as text) to limit, in the answer's order.
std::vector<std::pair<MapObjectintTypes, int>> ReadServiceCaps(const nlohmann::json& caps) {
    if (!caps.is_object()) {
        throw JsonSerializationError(std::string("\"service_cap_limit\" is not a JSON object but ") +
                                     caps.type_name());
    }
    std::vector<std::pair<MapObjectintTypes, int>> read;
    for (const auto& [key, limit] : caps.items()) {
        std::int32_t kind = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), kind);
        // The number must use up the whole key: "12" is accepted, while "12a" stops early and ""
        // or " 12" gives no number, and each of these throws.
        if (key.empty() || error != std::errc() || end != key.data() + key.size()) {
            throw JsonSerializationError("the service kind \"" + key + "\" is not a whole number");
        }
        read.emplace_back(static_cast<MapObjectintTypes>(kind), ReadInteger<int>(limit));
    }
    return read;
}

}  // namespace

// The request's handler captures this object, so the configuration must outlive the request. The
// local data manager is not used.
void GameConfigData::LoadData(IServerCommunicator& serverCommunicator,
                              ILocalDataManager& /*localDataManager*/, LoadedCallback callback) {
    serverCommunicator.Endpoints<IBalanceEndpoints>().LoadGameConfigData(
        nullptr, [this, callback = std::move(callback)](const std::shared_ptr<IGameConfigData>& loaded) {
            if (loaded.get() != this) {
                // Read without the context's instance (no model factory): take its values.
                if (const auto* other = dynamic_cast<const GameConfigData*>(loaded.get())) {
                    m_values = other->m_values;
                }
            }
            if (callback) {
                callback(*this);
            }
        });
}

void GameConfigData::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    RequireJsonObject(json, "the game configuration");
    // Begins with defaults, not with the current values, so a member missing from a new answer
    // goes back to its default instead of keeping what an earlier load set.
    Values read;
    if (const auto caps = json.find("service_cap_limit"); caps != json.end() && !caps->is_null()) {
        read.serviceCapLimit = ReadServiceCaps(*caps);
    }
    ReadMember(json, "taxes_city_hall_icon_appear", read.collectedCoinsToShow);
    ReadMember(json, "food_supply", read.foodSupply);
    ReadMember(json, "ads_limit", read.adsLimit);
    // Absent and empty differ: without this check an absent or null list would become an empty
    // one, and TimerConfigs() would no longer answer nullptr for it.
    if (const auto timers = json.find("timer_config"); timers != json.end() && !timers->is_null()) {
        std::vector<TimerConfig> rows;
        ReadListMember(json, "timer_config", rows);
        read.timerConfigs = std::move(rows);
    }
    ReadMember(json, "souk", read.souk);
    ReadMember(json, "tutorial", read.tutorial);
    if (const auto layouts = json.find("layout"); layouts != json.end() && !layouts->is_null()) {
        if (!layouts->is_array()) {
            throw JsonSerializationError(std::string("\"layout\" is not a JSON array but ") +
                                         layouts->type_name());
        }
        for (const nlohmann::json& layout : *layouts) {
            read.editModeData.push_back(layout.dump());
        }
    }
    ReadListMember(json, "production_boost", read.productionBoost);
    ReadMember(json, "happiness_boost_levels", read.happinessBoostRange);
    ReadMember(json, "happiness_unlock_level", read.happinessUnlockLevel);
    // References to the vectors held by callers stay valid and show the new contents, but pointers
    // to their elements do not. The pointer from TimerConfigs() must be fetched again, since the
    // new answer may have no list.
    m_values = std::move(read);
}

}  // namespace fd
