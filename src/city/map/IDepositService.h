#pragma once

#include <memory>

namespace fd {

class IMapObject;

// The registries of the map objects that take part in deliveries: deposit providers, map object
// providers, deposit consumers and map object consumers. Main thread only.
class IDepositService {
public:
    IDepositService() = default;
    IDepositService(const IDepositService&) = delete;
    IDepositService& operator=(const IDepositService&) = delete;
    virtual ~IDepositService() = default;

    // Registers the object in the list of every role it has (not under a locked area, blocked or
    // removed; once per list).
    virtual void AddMapObject(const std::shared_ptr<IMapObject>& mapObject) = 0;
    // Takes the object out of every list.
    virtual void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) = 0;
};

}  // namespace fd
