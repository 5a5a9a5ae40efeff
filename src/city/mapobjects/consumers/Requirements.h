#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "contracts/city/merge/IMapObjectRequirement.h"
#include "contracts/city/merge/IRequirementsProvider.h"

namespace fd {

class ConversionContext;
class IDepositService;
class IMapObject;

// A repairable consumer's requirements: none when its record carried no list, which is never
// fulfilled. Each object holds its own records: a copy takes copies (CopyRequirements), so a
// delivery marks only the object it went to.
using RequirementList = std::optional<MapObjectRequirements>;

namespace requirements {

// Reads "requirements" of a record. A missing or null member leaves the list as it is; a member
// that is no array is logged and leaves it too.
void Read(const nlohmann::json& json, ConversionContext& context, RequirementList& list);
// Own copies of the records; none for none.
RequirementList Copy(const RequirementList& list);
// True when an open requirement names the object's type id and level and the object is not
// blocked; false without a list.
bool Requires(const RequirementList& list, const IMapObject& mapObject);
// The first open requirement of that type id and level, or null.
IMapObjectRequirement* FirstOpen(const RequirementList& list, int typeId, int level);
// True when every requirement is delivered; `emptyIsFulfilled` decides for an empty list. A
// missing list never is.
bool AllDelivered(const RequirementList& list, bool emptyIsFulfilled);
// The map object providers that `accepts` accepts, neither removed nor handed out, grouped by
// their key in the order they were registered. Empty without the deposit service.
IRequirementsProvider::ProviderGroups AvailableProviders(
    const IDepositService* deposits, bool fulfilled, const std::function<bool(const IMapObject&)>& accepts);

}  // namespace requirements

}  // namespace fd
