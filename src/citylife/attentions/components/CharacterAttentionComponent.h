#pragma once

#include "citylife/attentions/components/BuildingAttentionComponent.h"

namespace fd {

// The attention of a walking character or a car ("CharacterAttentionComponent"): a building
// attention that listens to the signals before it takes its policy and follows no road or gift
// event of its model.
class CharacterAttentionComponent final : public BuildingAttentionComponent {
public:
    void InitializeComponent(MapObjectView& target) override;
};

}  // namespace fd
