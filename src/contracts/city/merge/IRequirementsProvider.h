#pragma once

#include <memory>

namespace fd {

class IMapObject;

// An object that lists the map objects it requires (ruins, castles, dwellings, platforms, the
// seaport). Declared as far as the code built so far uses it.
class IRequirementsProvider {
public:
    IRequirementsProvider() = default;
    IRequirementsProvider(const IRequirementsProvider&) = delete;
    IRequirementsProvider& operator=(const IRequirementsProvider&) = delete;
    virtual ~IRequirementsProvider() = default;

    // True when one of its requirements matches the object.
    virtual bool Requires(const IMapObject& mapObject) const = 0;
    // True when some object on the map could fill one of its requirements now.
    virtual bool HasAvailableProviders() const = 0;
    // Whether it lists any requirement at all. Answered by the consumer kinds of the running game;
    // the default (none listed) serves the doubles that do not ask it.
    virtual bool HasRequirements() const { return false; }
    // Takes a map object delivered to it that it requires. Consumer kinds of the running game
    // override it; the default (taking nothing) serves the doubles that are never delivered to.
    virtual void AddRequiredMapObject(const std::shared_ptr<IMapObject>& /*mapObject*/) {}
};

}  // namespace fd
