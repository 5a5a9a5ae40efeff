/*
 * Appends each requested effect to a list and counts by scanning it, so the same effect requested
 * twice counts as two.
 */
#include "citylife/effects/RecordingVfxManager.h"

#include <algorithm>

namespace fd {

void RecordingVfxManager::Spawn(const std::string& artId, const engine::Vector3& position) {
    m_spawned.push_back({artId, position});
}

int RecordingVfxManager::CountOf(const std::string& artId) const {
    return static_cast<int>(std::count_if(m_spawned.begin(), m_spawned.end(),
                                          [&](const Spawned& s) { return s.artId == artId; }));
}

}  // namespace fd
