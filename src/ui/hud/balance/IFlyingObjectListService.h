#pragma once

namespace fd {

// The reward icons in flight, in launch order, and the actions that wait for them to land. A game
// service (its Init, PostInit and Dispose do nothing).
class IFlyingObjectListService {
public:
    IFlyingObjectListService() = default;
    IFlyingObjectListService(const IFlyingObjectListService&) = delete;
    IFlyingObjectListService& operator=(const IFlyingObjectListService&) = delete;
    virtual ~IFlyingObjectListService() = default;
};

}  // namespace fd
