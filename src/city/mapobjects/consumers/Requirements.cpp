#include "city/mapobjects/consumers/Requirements.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "contracts/city/map/IDepositService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd::requirements {

void Read(const nlohmann::json& json, RequirementList& list) {
    const auto found = json.find("requirements");
    if (found == json.end() || found->is_null()) {
        return;
    }
    if (!found->is_array()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "WRONG CONFIG! No requirement list in \"requirements\"");
        return;
    }
    std::vector<MapObjectRequirement> read;
    for (const nlohmann::json& element : *found) {
        if (!element.is_object()) {
            FD_LOG_ERROR(LoggingChannel::Debug, "WRONG CONFIG! A requirement that is no record is skipped");
            continue;
        }
        MapObjectRequirement requirement;
        ReadMember(element, "requirement_id", requirement.Id);
        ReadMember(element, "building_id", requirement.BuildingId);
        ReadMember(element, "building_level", requirement.BuildingLevel);
        ReadMember(element, "status", requirement.Status);
        read.push_back(requirement);
    }
    list = std::move(read);
}

bool Requires(const RequirementList& list, const IMapObject& mapObject) {
    if (!list.has_value() || mapObject.IsBlocked()) {
        return false;
    }
    const int typeId = mapObject.ObjectTypeID().Value();
    const int level = mapObject.Level();
    return std::any_of(list->begin(), list->end(), [&](const MapObjectRequirement& requirement) {
        return requirement.IsOpen() && requirement.BuildingId == typeId && requirement.BuildingLevel == level;
    });
}

MapObjectRequirement* FirstOpen(RequirementList& list, int typeId, int level) {
    if (!list.has_value()) {
        return nullptr;
    }
    const auto found = std::find_if(list->begin(), list->end(), [&](const MapObjectRequirement& requirement) {
        return requirement.IsOpen() && requirement.BuildingId == typeId && requirement.BuildingLevel == level;
    });
    return found != list->end() ? &*found : nullptr;
}

bool AllDelivered(const RequirementList& list, bool emptyIsFulfilled) {
    if (!list.has_value()) {
        return false;
    }
    if (list->empty()) {
        return emptyIsFulfilled;
    }
    return std::none_of(list->begin(), list->end(),
                        [](const MapObjectRequirement& requirement) { return requirement.IsOpen(); });
}

ProviderGroups AvailableProviders(const IDepositService* deposits, bool fulfilled,
                                  const std::function<bool(const IMapObject&)>& accepts) {
    ProviderGroups groups;
    if (deposits == nullptr || fulfilled || !accepts) {
        return groups;
    }
    std::vector<MapObjectId> keys;
    for (const auto& pair : deposits->MapObjectProviders()) {
        const std::shared_ptr<IMapObject>& object = pair.mapObject;
        if (object == nullptr || object->IsRemovedBuilding() || !accepts(*object)) {
            continue;
        }
        const MapObjectId key = object->Id();
        const auto known = std::find(keys.begin(), keys.end(), key);
        if (known == keys.end()) {
            keys.push_back(key);
            groups.push_back({object});
        } else {
            groups[static_cast<std::size_t>(known - keys.begin())].push_back(object);
        }
    }
    return groups;
}

}  // namespace fd::requirements
