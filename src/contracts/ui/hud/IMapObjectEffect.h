#pragma once

#include "platform/engine/Vector3.h"

namespace fd {

class MapObjectView;

// A pooled effect played over a map object view (build start, speed-up, upgrade), as the view
// components see it. The world-space canvas owns the effects and hands them out. Main thread only.
class IMapObjectEffect {
public:
    IMapObjectEffect& operator=(const IMapObjectEffect&) = delete;
    virtual ~IMapObjectEffect() = default;

    // Follows `view` (null: nothing); effects that adapt to size are scaled by its width.
    virtual void SetTarget(MapObjectView* view) = 0;
    // Places the effect at a world point, following nothing (an effect without a place of its own
    // ignores it).
    virtual void SetPosition(const engine::Vector3& /*world*/) {}
    // Switches the effect on and restarts it.
    virtual void Play() = 0;
    // Stops the effect and hands it back to its pool.
    virtual void Stop() = 0;
    // Hands the effect back to its pool at once.
    virtual void FreeObject() = 0;
    virtual bool IsPlaying() const = 0;
    virtual MapObjectView* Target() const = 0;

protected:
    IMapObjectEffect() = default;
    // An effect's template is cloned.
    IMapObjectEffect(const IMapObjectEffect&) = default;
};

}  // namespace fd
