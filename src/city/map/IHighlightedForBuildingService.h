#pragma once

namespace fd {

// Which collectable debris on the map glows: the debris active quest conditions want, and the
// debris yielding a product that a locked sector's price needs and the player lacks.
class IHighlightedForBuildingService {
public:
    IHighlightedForBuildingService() = default;
    IHighlightedForBuildingService(const IHighlightedForBuildingService&) = delete;
    IHighlightedForBuildingService& operator=(const IHighlightedForBuildingService&) = delete;
    virtual ~IHighlightedForBuildingService() = default;
};

}  // namespace fd
