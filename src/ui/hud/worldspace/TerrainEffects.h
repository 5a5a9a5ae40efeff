#pragma once

#include "platform/engine/Component.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"

namespace fd {

// The effect played where the player taps the ground, a road or water. Freed when it completes,
// it waits for its last particles: the longest of its systems' duration plus start lifetime (at
// the duration's end) before it stops and goes back to its pool. SetPosition (the base's) puts it
// at a world point.
class TerrainEffect final : public engine::CloneableComponent<TerrainEffect, ParticleSpecialEffect> {
protected:
    float LongestDuration() const override;
};

// The glow over a highlighted building.
class HighlightEffect final : public engine::CloneableComponent<HighlightEffect, ParticleSpecialEffect> {};

// The fire over a burning building.
class FireEffect final : public engine::CloneableComponent<FireEffect, ParticleSpecialEffect> {};

}  // namespace fd
