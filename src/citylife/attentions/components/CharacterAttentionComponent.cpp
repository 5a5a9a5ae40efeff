/*
 * Takes the signals first, then the policy, which the closing update needs for its record.
 */
#include "citylife/attentions/components/CharacterAttentionComponent.h"

namespace fd {

void CharacterAttentionComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    ListenToSignals();
    InitializePolicy();
    UpdateAttentionView();
}

}  // namespace fd
