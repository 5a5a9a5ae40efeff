// The building instance tables, read with the records' own reader.
#include <utility>

#include "city/map/BuildingInstanceUnlockRecordsJson.h"
#include "contracts/server/IServerRequest.h"
#include "core/logging/Logging.h"
#include "data/serialization/JsonSerializationError.h"
#include "server/CityMapEndpoints.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

namespace {

// "/v1/game/building-instances-unlock": a list of building types, each with its instances, each a
// list of levels.
struct InstanceUnlockList {
    std::vector<BuildingInstanceUnlockInfo> infos;
    // False for an answer that carries no list at all (JSON null).
    bool hasList = true;
};

void from_json(const nlohmann::json& json, InstanceUnlockList& value) {
    if (json.is_null()) {
        value.hasList = false;
        value.infos.clear();
        return;
    }
    if (!json.is_array()) {
        throw JsonSerializationError("the instance unlocks is not a JSON array");
    }
    value.infos = json.get<std::vector<BuildingInstanceUnlockInfo>>();
}

}  // namespace

void CityMapEndpoints::LoadBuildingInstancesUnlockData(
    std::function<void(std::vector<BuildingInstanceUnlockInfo>)> callback) {
    std::function<void(InstanceUnlockList)> deliver;
    if (callback) {
        deliver = [callback = std::move(callback)](InstanceUnlockList list) {
            if (!list.hasList) {
                // The tables start empty rather than leave the start-up waiting for them.
                FD_LOG_WARNING(LoggingChannel::Network,
                               "[Server] /v1/game/building-instances-unlock answered no list: the building "
                               "instance tables stay empty.");
            }
            callback(std::move(list.infos));
        };
    }
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/building-instances-unlock",
                                ReadAsync(std::move(deliver), "/v1/game/building-instances-unlock"),
                                CommonErrorCallback());
}

}  // namespace fd
