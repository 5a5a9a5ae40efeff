// The locked sectors' chests and the house upgrade records.
#include <string>
#include <utility>

#include "city/mapobjects/HouseUpgradeDataJson.h"
#include "contracts/server/IServerRequest.h"
#include "core/logging/Logging.h"
#include "data/serialization/JsonSerializationError.h"
#include "server/CityMapEndpoints.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

namespace {

constexpr const char* kHouseUpgradesPath = "/v1/game/building/upgrades";

// "/v1/game/building/upgrades": a list of house upgrade records.
struct HouseUpgradeList {
    std::vector<HouseUpgradeData> records;
    // False for an answer that carries no list at all (JSON null).
    bool hasList = true;
};

void from_json(const nlohmann::json& json, HouseUpgradeList& value) {
    if (json.is_null()) {
        value.hasList = false;
        value.records.clear();
        return;
    }
    if (!json.is_array()) {
        throw JsonSerializationError("the house upgrades is not a JSON array");
    }
    value.records = json.get<std::vector<HouseUpgradeData>>();
}

}  // namespace

void CityMapEndpoints::RemoveChest(int idChest, std::function<void()> callback) {
    if (!callback) {
        // Nobody would hear that the chest went: the removal is a caller's fault and is not sent.
        FD_LOG_ERROR(LoggingChannel::Network, "[Server] The removal of chest " + std::to_string(idChest) +
                                                  " without a callback is not sent.");
        return;
    }
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt,
                                "/v1/user/locked-sector/chest/" + std::to_string(idChest),
                                answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

void CityMapEndpoints::GetHouseUpgrades(std::function<void(std::vector<HouseUpgradeData>)> callback) {
    std::function<void(HouseUpgradeList)> deliver;
    if (callback) {
        deliver = [callback = std::move(callback)](HouseUpgradeList list) {
            if (!list.hasList) {
                FD_LOG_WARNING(LoggingChannel::Network, std::string("[Server] ") + kHouseUpgradesPath +
                                                            " answered no list: no house upgrades.");
            }
            callback(std::move(list.records));
        };
    }
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kHouseUpgradesPath,
                                ReadAsync(std::move(deliver), kHouseUpgradesPath), CommonErrorCallback());
}

}  // namespace fd
