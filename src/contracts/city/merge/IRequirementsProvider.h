#pragma once

#include <memory>
#include <vector>

#include "contracts/city/merge/IMapObjectRequirement.h"

namespace fd {

class IMapObject;

// An object that lists the map objects it requires (ruins, castles, dwellings, platforms, the
// seaport).
class IRequirementsProvider {
public:
    // The map objects on the map that could fill a requirement now, grouped by their kind and level
    // (MapObjectId), groups in the order their first member was registered.
    using ProviderGroups = std::vector<std::vector<std::shared_ptr<IMapObject>>>;

    IRequirementsProvider() = default;
    IRequirementsProvider(const IRequirementsProvider&) = delete;
    IRequirementsProvider& operator=(const IRequirementsProvider&) = delete;
    virtual ~IRequirementsProvider() = default;

    // True when one of its open requirements matches the object.
    virtual bool Requires(const IMapObject& mapObject) const = 0;
    // Its own requirement records; empty for a consumer that lists none. The default (none) serves
    // the doubles that do not ask it.
    virtual const MapObjectRequirements& Requirements() const {
        static const MapObjectRequirements kNone;
        return kNone;
    }
    // The map object providers of the deposit service that could be delivered to it now. The
    // default (none) serves the doubles that do not ask it.
    virtual ProviderGroups AvailableProviders() const { return {}; }
    // True when some object on the map could fill one of its requirements now.
    virtual bool HasAvailableProviders() const { return !AvailableProviders().empty(); }
    // Whether it lists any requirement at all.
    virtual bool HasRequirements() const { return !Requirements().empty(); }
    // Takes a map object delivered to it that it requires; an object it does not require is logged
    // and changes nothing. The caller takes the delivered object off its map. The default (taking
    // nothing) serves the doubles that are never delivered to.
    virtual void AddRequiredMapObject(const std::shared_ptr<IMapObject>& /*mapObject*/) {}
};

}  // namespace fd
