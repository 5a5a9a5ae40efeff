#pragma once

#include "citylife/attentions/components/BuildingAttentionComponent.h"

namespace fd {

// The attention of a locked sector ("LockedAreaAttentionComponent"): a building attention that
// shows without a server map id.
class LockedAreaAttentionComponent final : public BuildingAttentionComponent {
protected:
    bool IsAttentionCanBeShown() const override { return ModelIsConstructed(); }
};

}  // namespace fd
