#pragma once

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"

namespace fd::engine {

// Sits on an animated template and turns the animation's two events into signals: the first
// event raises MainCallback(), the second SecondaryCallback(). A clone starts without listeners:
// they are code, wired by whoever made the clone.
class AnimatorEventMapper final : public CloneableComponent<AnimatorEventMapper> {
public:
    AnimatorEventMapper() = default;
    AnimatorEventMapper(const AnimatorEventMapper& other) : CloneableComponent(other) {}

    signals::Signal<>& MainCallback() { return m_main; }
    signals::Signal<>& SecondaryCallback() { return m_secondary; }

    // The animation's first and second events.
    void OnMainEvent() { m_main.Dispatch(); }
    void OnSecondaryEvent() { m_secondary.Dispatch(); }

private:
    signals::Signal<> m_main;
    signals::Signal<> m_secondary;
};

}  // namespace fd::engine
