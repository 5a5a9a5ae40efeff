#pragma once

#include "platform/engine/Component.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"

namespace fd {

// The effect over a production building while some slot produces.
class WorkInProgressEffect final
    : public engine::CloneableComponent<WorkInProgressEffect, ParticleSpecialEffect> {};

}  // namespace fd
