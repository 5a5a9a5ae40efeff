#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class Achievement;

namespace engine {
class Transform;
}

// The player pressed the claim of an achievement, with the achievement and the transform of the
// pressed button: the HUD recounts its achievements badge and the reward icons fly from the button.
class SignalOnRewardClaimed : public signals::Signal<std::shared_ptr<Achievement>, engine::Transform*> {};

}  // namespace fd
