#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd {

// An effect that plays an animator trigger on its object. Headless, it runs for Duration seconds
// of frame time (scaled) from its play and then stops; played in reverse it runs the same length.
// A play while it runs starts the length again. Switched off while it plays, it is cancelled (see
// BaseSpecialEffect). A duration of zero or less stops it inside its play. Copies keep the trigger
// and the duration.
class MecanimEffect final : public engine::CloneableComponent<MecanimEffect, BaseSpecialEffect> {
public:
    MecanimEffect() = default;
    MecanimEffect(const MecanimEffect& other)
        : engine::CloneableComponent<MecanimEffect, BaseSpecialEffect>(other),
          Trigger(other.Trigger),
          Duration(other.Duration) {}
    MecanimEffect& operator=(const MecanimEffect&) = delete;

    std::string Trigger = "Play";
    double Duration = 0.25;

    void Play() override;
    void PlayReverse() override;
    // Whether the running play goes backwards.
    bool IsReversed() const { return m_reversed; }

protected:
    void Update() override;

private:
    void Begin(bool reversed);

    double m_elapsed = 0.0;
    bool m_reversed = false;
};

}  // namespace fd
