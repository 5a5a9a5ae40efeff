#pragma once

namespace fd {

// The model of one sector map: its grid and the map objects on it. Its members come with the map
// models; code so far only passes a map from the game manager to the building service.
class ICityMap {
public:
    ICityMap() = default;
    ICityMap(const ICityMap&) = delete;
    ICityMap& operator=(const ICityMap&) = delete;
    virtual ~ICityMap() = default;
};

}  // namespace fd
