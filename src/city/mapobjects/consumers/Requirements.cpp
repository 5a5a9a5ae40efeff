/*
 * Reads, copies and checks the requirement lists that the repairable buildings and the ruin hold.
 * A requirement is open while its status is 0: FirstOpen finds the one a delivery can close, and
 * AllDelivered tells when none is left. A missing list and an empty list are different states, and
 * only the empty one can count as fulfilled. AvailableProviders groups the objects that can still
 * be offered for delivery.
 */
#include "city/mapobjects/consumers/Requirements.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "contracts/city/map/IDepositService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"
#include "data/serialization/MapObjectRequirementConverter.h"

namespace fd::requirements {

void Read(const nlohmann::json& json, ConversionContext& context, RequirementList& list) {
    const auto found = json.find("requirements");
    if (found == json.end() || found->is_null()) {
        return;
    }
    if (!found->is_array()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "WRONG CONFIG! No requirement list in \"requirements\"");
        return;
    }
    list = MapObjectRequirementConverter::ReadJson(*found, context);
}

RequirementList Copy(const RequirementList& list) {
    // A missing list has to stay missing: turned into an empty one, it could pass as fulfilled in
    // AllDelivered.
    return list.has_value() ? RequirementList(CopyRequirements(*list)) : std::nullopt;
}

namespace {

// The level must match exactly: an object of level 3 does not close a requirement for level 2.
bool Names(const IMapObjectRequirement& requirement, int typeId, int level) {
    return requirement.Status() == 0 && requirement.BuildingId() == typeId &&
           requirement.BuildingLevel() == level;
}

}  // namespace

bool Requires(const RequirementList& list, const IMapObject& mapObject) {
    // The records first: the blocked state is a look-up on the grid.
    return FirstOpen(list, mapObject.ObjectTypeID().Value(), mapObject.Level()) != nullptr &&
           !mapObject.IsBlocked();
}

// Equal requirements are closed one at a time: with two open ones for type 7, level 2, the first
// is returned until its status is set to 1, then the second. The pointer is borrowed and good only
// while the list holds the record.
IMapObjectRequirement* FirstOpen(const RequirementList& list, int typeId, int level) {
    if (!list.has_value()) {
        return nullptr;
    }
    for (const std::shared_ptr<IMapObjectRequirement>& requirement : *list) {
        if (requirement != nullptr && Names(*requirement, typeId, level)) {
            return requirement.get();
        }
    }
    return nullptr;
}

bool AllDelivered(const RequirementList& list, bool emptyIsFulfilled) {
    if (!list.has_value()) {
        return false;
    }
    if (list->empty()) {
        return emptyIsFulfilled;
    }
    return std::all_of(list->begin(), list->end(), [](const auto& requirement) {
        // A null entry counts as delivered, because FirstOpen skips it and no delivery could ever
        // close it. Statuses 1, null, 0 give false; 1, null, 1 give true.
        return requirement == nullptr || requirement->Status() != 0;
    });
}

IRequirementsProvider::ProviderGroups AvailableProviders(
    const IDepositService* deposits, bool fulfilled, const std::function<bool(const IMapObject&)>& accepts) {
    IRequirementsProvider::ProviderGroups groups;
    if (deposits == nullptr || fulfilled || !accepts) {
        return groups;
    }
    // keys[i] is the id shared by the objects in groups[i], so both must grow together. Ids A, B,
    // A give the groups {A, A} and {B}.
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
