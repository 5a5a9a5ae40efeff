#pragma once

#include <functional>
#include <memory>

namespace fd {

class IMapObject;

// The edit mode, in which the player rearranges a saved layout of the city. Declared as far as the
// code built so far uses it.
class IEditModeService {
public:
    IEditModeService() = default;
    IEditModeService(const IEditModeService&) = delete;
    IEditModeService& operator=(const IEditModeService&) = delete;
    virtual ~IEditModeService() = default;

    virtual bool IsEditModeEnable() const = 0;
    // Moves the building in the layout; `completion` runs when the layout took the move.
    virtual void MoveBuilding(const std::shared_ptr<IMapObject>& mapObject,
                              std::function<void()> completion) = 0;
};

}  // namespace fd
