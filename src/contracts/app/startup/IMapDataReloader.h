#pragma once

#include <functional>

namespace fd {

// Downloads the building catalogue again outside the start-up: the cached answer of
// "/v1/game/building" is forgotten, the map objects generator emptied and the catalogue loaded
// anew; `onLoaded` runs once it has arrived. Main thread only.
class IMapDataReloader {
public:
    IMapDataReloader() = default;
    IMapDataReloader(const IMapDataReloader&) = delete;
    IMapDataReloader& operator=(const IMapDataReloader&) = delete;
    virtual ~IMapDataReloader() = default;

    virtual void ReloadMapData(std::function<void()> onLoaded) = 0;
};

}  // namespace fd
