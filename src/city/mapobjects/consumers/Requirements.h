#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace fd {

class IDepositService;
class IMapObject;

// One building a consumer requires: "requirement_id", "building_id", "building_level" and
// "status" (0 open, any other value delivered; a delivery writes 1). Two requirements are equal
// when they name the same building id and level.
struct MapObjectRequirement {
    int Id = 0;
    int BuildingId = 0;
    int BuildingLevel = 0;
    int Status = 0;

    bool IsOpen() const { return Status == 0; }
    friend bool operator==(const MapObjectRequirement& a, const MapObjectRequirement& b) {
        return a.BuildingId == b.BuildingId && a.BuildingLevel == b.BuildingLevel;
    }
};

// A consumer's requirements: none when its record carried no list, which is never fulfilled. Each
// object holds its own list: a clone copies it, so a delivery marks only the object it went to.
using RequirementList = std::optional<std::vector<MapObjectRequirement>>;

// The groups of map objects a consumer could take now, one group per map object key.
using ProviderGroups = std::vector<std::vector<std::shared_ptr<IMapObject>>>;

namespace requirements {

// Reads "requirements" of a record: an array of requirement records. A missing or null member
// leaves the list as it is; an element that is no object is logged and skipped.
void Read(const nlohmann::json& json, RequirementList& list);
// True when an open requirement names the object's type id and level and the object is not
// blocked; false without a list.
bool Requires(const RequirementList& list, const IMapObject& mapObject);
// The first open requirement of that type id and level, or null.
MapObjectRequirement* FirstOpen(RequirementList& list, int typeId, int level);
// True when every requirement is delivered; `emptyIsFulfilled` decides for an empty list. A
// missing list never is.
bool AllDelivered(const RequirementList& list, bool emptyIsFulfilled);
// The map object providers that `accepts` accepts, neither removed nor handed out, grouped by
// their key in the order they were registered. Empty without the deposit service.
ProviderGroups AvailableProviders(const IDepositService* deposits, bool fulfilled,
                                  const std::function<bool(const IMapObject&)>& accepts);

}  // namespace requirements

}  // namespace fd
