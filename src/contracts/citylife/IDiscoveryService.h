#pragma once

#include "vocabulary/Id_IMapObject.h"

namespace fd {

// Which building types and levels the player has discovered (the city life unit binds it).
// Main thread only.
class IDiscoveryService {
public:
    IDiscoveryService() = default;
    IDiscoveryService(const IDiscoveryService&) = delete;
    IDiscoveryService& operator=(const IDiscoveryService&) = delete;
    virtual ~IDiscoveryService() = default;

    // Whether the player has discovered the building type at that level.
    virtual bool IsDiscovered(Id_IMapObjectType buildingId, int level) const = 0;
    // Whether the player has discovered any level of the building type.
    virtual bool IsDiscovered(Id_IMapObjectType buildingId) const = 0;
    // Whether the discoveries are known: true once the service holds at least one discovered type.
    virtual bool IsInitialized() const = 0;
};

}  // namespace fd
