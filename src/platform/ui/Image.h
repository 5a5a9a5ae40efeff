#pragma once

#include <optional>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

namespace fd::ui {

// A UI widget that shows a sprite, or nothing when it has none. It keeps its own copy of the
// sprite value. Its rectangle is the RectTransform of the same object, when there is one.
class Image final : public engine::CloneableComponent<Image> {
public:
    const std::optional<Sprite>& GetSprite() const { return m_sprite; }
    // An empty value removes the sprite.
    void SetSprite(std::optional<Sprite> sprite) { m_sprite = std::move(sprite); }

private:
    std::optional<Sprite> m_sprite;
};

}  // namespace fd::ui
