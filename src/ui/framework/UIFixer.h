#pragma once

#include "platform/engine/Component.h"

namespace fd {

// Moves one rectangle for languages other than English: with MoveY its anchored position keeps
// its x and takes ValueToMove as y when the component starts.
class UIFixer final : public engine::CloneableComponent<UIFixer> {
public:
    enum class FixOptions { MoveY = 0 };

    FixOptions FixOption = FixOptions::MoveY;
    float ValueToMove = 0.0f;

protected:
    void Start() override;
};

}  // namespace fd
