#pragma once

#include <map>
#include <memory>
#include <utility>

#include "vocabulary/Vector2F.h"

namespace fd {

class IMapObject;

// The road constructor as the build confirm panel reads it: it draws new roads or selects placed
// ones for removal while road editing is on. Main thread only.
class IRoadConstructor {
public:
    // Drawn roads (create mode) or roads selected for removal (delete mode), by map position.
    using RoadsByPosition = std::map<std::pair<int, int>, std::shared_ptr<IMapObject>>;

    IRoadConstructor() = default;
    IRoadConstructor(const IRoadConstructor&) = delete;
    IRoadConstructor& operator=(const IRoadConstructor&) = delete;
    virtual ~IRoadConstructor() = default;

    virtual bool IsCreateRoadMode() const = 0;
    virtual bool IsDeleteRoadMode() const = 0;
    virtual bool IsRoadBuildingMode() const = 0;
    // A road type is chosen (there is a selected road model).
    virtual bool HasSelection() const = 0;
    // A road model of the type being drawn; null without a selection.
    virtual std::shared_ptr<IMapObject> SelectedModel() const = 0;
    virtual const RoadsByPosition& MapObjectsDictionaryToMount() const = 0;
    // The number of entries of MapObjectsDictionaryToMount.
    virtual int GetRoadsCount() const = 0;
    // The map position of the head of the road being drawn; (0, -1) without one.
    virtual Vector2F LastPosition() const = 0;
    // A removal request is on its way to the server.
    virtual bool IsWaitingServer() const { return false; }
    // The drawing holds at least one cell.
    virtual bool IsFirstRoadCreated() const { return false; }
};

}  // namespace fd
