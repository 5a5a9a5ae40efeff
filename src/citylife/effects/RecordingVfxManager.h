#pragma once

#include <string>
#include <vector>

#include "contracts/citylife/effects/IVfxManager.h"

namespace fd {

// The effects manager of the headless game: it shows nothing and keeps every spawn in order, so
// that what the city asked to show can be read back (by tests and the debug tools). The pool of
// effect scene objects replaces it when the effect templates land. Main thread only.
class RecordingVfxManager final : public IVfxManager {
public:
    struct Spawned {
        std::string artId;
        engine::Vector3 position;
    };

    void Spawn(const std::string& artId, const engine::Vector3& position) override;

    const std::vector<Spawned>& SpawnedEffects() const { return m_spawned; }
    // How many spawns named `artId` were asked for.
    int CountOf(const std::string& artId) const;
    void Clear() { m_spawned.clear(); }

private:
    std::vector<Spawned> m_spawned;
};

}  // namespace fd
