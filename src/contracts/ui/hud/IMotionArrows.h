#pragma once

namespace fd {

class MapObjectView;

// The scene's one set of move arrows around a building being dragged. The views' components reach
// it through this interface; the holder binds itself in its context while it lives. Main thread
// only.
class IMotionArrows {
public:
    IMotionArrows() = default;
    IMotionArrows(const IMotionArrows&) = delete;
    IMotionArrows& operator=(const IMotionArrows&) = delete;
    virtual ~IMotionArrows() = default;

    // Puts the arrows around `target`, turned to the camera's angle, and shows them.
    virtual void SetArrows(MapObjectView* target, float cameraAngleDegrees) = 0;
    virtual void RemoveArrows() = 0;
};

}  // namespace fd
