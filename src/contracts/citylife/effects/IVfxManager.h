#pragma once

#include <string>

#include "platform/engine/Vector3.h"

namespace fd {

// The pool of one-shot effects shown over the city (lift dust, landing dust, merge bursts). An
// effect is named by its art id ("buildings/land2") and spawned at a world position; it plays
// once and goes back to its pool by itself. Main thread only.
class IVfxManager {
public:
    IVfxManager() = default;
    IVfxManager(const IVfxManager&) = delete;
    IVfxManager& operator=(const IVfxManager&) = delete;
    virtual ~IVfxManager() = default;

    virtual void Spawn(const std::string& artId, const engine::Vector3& position) = 0;
};

}  // namespace fd
