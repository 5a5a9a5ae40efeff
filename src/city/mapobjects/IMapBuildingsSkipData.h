#pragma once

namespace fd {

// The premium skip data of the map buildings; the server link hands it back unchanged.
class IMapBuildingsSkipData {
public:
    IMapBuildingsSkipData() = default;
    IMapBuildingsSkipData(const IMapBuildingsSkipData&) = delete;
    IMapBuildingsSkipData& operator=(const IMapBuildingsSkipData&) = delete;
    virtual ~IMapBuildingsSkipData() = default;
};

}  // namespace fd
