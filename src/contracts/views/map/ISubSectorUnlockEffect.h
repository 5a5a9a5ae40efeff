#pragma once

namespace fd {

class LockedSectorView;

// The effect a city map plays over a locked sub-sector as it opens, taken from the world-space
// canvas's pool; it goes back by itself once it has played. Main thread only.
class ISubSectorUnlockEffect {
public:
    ISubSectorUnlockEffect& operator=(const ISubSectorUnlockEffect&) = delete;
    virtual ~ISubSectorUnlockEffect() = default;

    // Places the effect at the view's world position, over it and shaped by its grid size, and
    // plays it.
    virtual void PlayOver(LockedSectorView& view) = 0;

protected:
    ISubSectorUnlockEffect() = default;
    // The effect's template is cloned.
    ISubSectorUnlockEffect(const ISubSectorUnlockEffect&) = default;
};

}  // namespace fd
