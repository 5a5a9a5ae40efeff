/*
 * Works out how long a terrain effect needs for its last particles to fade; destroyed systems are
 * skipped, and with none left the result is zero.
 */
#include "ui/hud/worldspace/TerrainEffects.h"

#include <algorithm>

#include "platform/engine/ParticleSystem.h"

namespace fd {

float TerrainEffect::LongestDuration() const {
    float longest = 0.0f;
    for (const engine::ObjectRef<engine::ParticleSystem>& system : m_particleSystems) {
        if (const engine::ParticleSystem* particles = system.Get()) {
            longest = std::max(longest, particles->Duration() + particles->StartLifetimeAt(1.0f));
        }
    }
    return longest;
}

}  // namespace fd
