#pragma once

// The game server's answers about map objects that the map object models take (the building
// endpoints read them; the models apply them). Plain data; the receiver owns it.

#include <memory>

namespace fd {

class IMapObject;

// The answer of a building sync, merge or rotation: "happiness", "model".
struct SyncBuildingResponse {
    int Happiness = 0;
    std::shared_ptr<IMapObject> Building;  // the building as the server keeps it
};

// The answer of a move: "happiness", "model".
struct MoveMapObjectResponce {
    int Happiness = 0;
    std::shared_ptr<IMapObject> MapObject;
};

// The answer of a skip: "skip_price" (the hard currency a production skip costs) and "skip"
// (the hard currency a construction skip costs).
struct SkipAnswer {
    int SkipPrice = 0;
    int SkipBuildPrice = 0;
};

}  // namespace fd
