/*
 * Requests the area data and parses it into this holder. LoadData looks up the endpoints and hands
 * over to LoadFrom, which passes the holder itself to the request and wraps the caller's callback.
 * ReadJson builds both lists in locals and replaces the members only once everything has been
 * read.
 */
#include "city/map/CityAreaData.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/logging/Logging.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "vocabulary/AnswerResult.h"

namespace fd {
namespace {

constexpr const char* kUnreadable = "Could not deserialize ICityAreaData!";

// The entries of a list member; an absent or null member is an empty list.
const nlohmann::json* ListMember(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
        return nullptr;
    }
    // A member of another type, such as "areas": {}, is an error and not an empty list, so
    // ReadJson fails instead of replacing the old entries with nothing.
    if (!it->is_array()) {
        throw JsonSerializationError(std::string("\"") + key + "\" is not a JSON array");
    }
    return &*it;
}

}  // namespace

void CityAreaData::LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& /*localDataManager*/,
                            LoadedCallback callback) {
    if (auto* endpoints = serverCommunicator.EndpointsIfBound<ICityMapEndpoints>()) {
        LoadFrom(*endpoints, std::move(callback));
        return;
    }
    FD_LOG_ERROR(LoggingChannel::Debug, "The areas cannot be asked for; the game goes on without them.");
    // On this path the callback runs before LoadData returns, with whatever lists the holder has
    // now.
    if (callback) {
        callback(*this);
    }
}

void CityAreaData::LoadFrom(ICityMapEndpoints& endpoints, LoadedCallback callback) {
    std::shared_ptr<CityAreaData> self = weak_from_this().lock();
    if (self == nullptr) {
        // The request keeps the holder until the answer; one that nobody owns cannot be kept.
        FD_LOG_ERROR(LoggingChannel::Debug, "The areas cannot be asked for; the game goes on without them.");
        if (callback) {
            callback(*this);
        }
        return;
    }
    // The holder travels as the request's argument; the lambda owns just the callback. A null
    // result is dropped without calling back.
    endpoints.LoadCityAreaData(self, [callback = std::move(callback)](std::shared_ptr<ICityAreaData> loaded) {
        if (callback && loaded != nullptr) {
            callback(*loaded);
        }
    });
}

void CityAreaData::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    std::vector<std::shared_ptr<ISectorArea>> areas;
    std::vector<std::shared_ptr<LockedSector>> sectors;
    try {
        if (!json.is_object()) {
            throw JsonSerializationError(std::string("the area data is not a JSON object but ") +
                                         json.type_name());
        }
        if (const nlohmann::json* list = ListMember(json, "areas")) {
            for (const nlohmann::json& entry : *list) {
                // Skipped entries leave no gap: [a, null, b] gives two areas, with b at index 1,
                // so a list position need not match the JSON position.
                if (entry.is_null()) {
                    continue;
                }
                // The context's area; a reading without a context gets one of its own.
                auto area = ReadAs<std::shared_ptr<ISectorArea>>(entry, context);
                if (area == nullptr) {
                    auto own = std::make_shared<SectorArea>();
                    own->ReadJson(entry, context);
                    area = std::move(own);
                }
                // Runs after the entry's members are read, whether the area came from the
                // converter or was made here.
                area->Init();
                areas.push_back(std::move(area));
            }
        }
        if (const nlohmann::json* list = ListMember(json, "sectors")) {
            for (const nlohmann::json& entry : *list) {
                if (entry.is_null()) {
                    continue;
                }
                auto sector = std::make_shared<LockedSector>();
                sector->ReadJson(entry, context);
                sectors.push_back(std::move(sector));
            }
        }
    } catch (const std::exception& error) {
        // The reader (the area request) reports it and fails the request; the lists stay.
        throw JsonSerializationError(std::string(kUnreadable) + " " + AnswerFailureReason(error));
    }
    // Reached only when both lists were read in full: a bad entry in "sectors" also discards the
    // areas already parsed. The moves replace the old lists, so reading a second answer does not
    // append to the first.
    m_areas = std::move(areas);
    m_sectors = std::move(sectors);
}

}  // namespace fd
