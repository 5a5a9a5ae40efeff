#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace fd::effect_clock {

// The game time of the engine the component runs in, 0 outside one.
inline double GameTimeOf(const engine::Component& component) {
    const engine::Engine* engine = component.GetEngine();
    return engine != nullptr ? engine->Time().time : 0.0;
}

}  // namespace fd::effect_clock
