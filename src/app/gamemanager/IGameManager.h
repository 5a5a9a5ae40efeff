#pragma once

namespace fd {

// The one shared model that holds the running city together: the player's city, its sector maps
// and their views, the selection and the application flags. Declared as far as the code built so
// far uses it.
class IGameManager {
public:
    IGameManager() = default;
    IGameManager(const IGameManager&) = delete;
    IGameManager& operator=(const IGameManager&) = delete;
    virtual ~IGameManager() = default;

    // Forgets the loaded sector maps, the selection and the current city (a reload empties the
    // game before the scene is loaded again).
    virtual void ClearAll() = 0;
};

}  // namespace fd
