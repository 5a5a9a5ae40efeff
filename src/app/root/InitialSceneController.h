#pragma once

#include "platform/engine/Component.h"

namespace fd {

// The first scene's controller: when it starts it loads the game scene (build index 1), replacing
// the first scene.
class InitialSceneController final : public engine::Component {
public:
    static constexpr int kGameSceneIndex = 1;

protected:
    void Start() override;
};

}  // namespace fd
