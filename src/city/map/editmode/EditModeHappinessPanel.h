#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

namespace fd {

// The editor panel's happiness widget. Its parts, found by name: the label "HappinessLabel", which
// shows the value followed by "%", and the image "HappinessSprite", which shows the sprite of
// `_sprites` for the share of `MaxHappiness` (the first for none, the last for all of it).
class EditModeHappinessPanel final : public engine::CloneableComponent<EditModeHappinessPanel> {
public:
    static constexpr std::string_view kLabel = "HappinessLabel";
    static constexpr std::string_view kSprite = "HappinessSprite";
    // NOLINTNEXTLINE(readability-identifier-naming): the name the game uses
    static constexpr int MaxHappiness = 100;

    // The bar states, lowest first; none leaves the image as it is.
    std::vector<ui::Sprite> _sprites;

    void SetHappiness(int value);
    // The share of MaxHappiness last shown (0..1, clamped).
    float SpriteValue() const { return m_spriteValue; }

private:
    float m_spriteValue = 0.0f;
};

}  // namespace fd
