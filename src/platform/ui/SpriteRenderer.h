#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "platform/engine/Bounds.h"
#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RunningList.h"
#include "platform/ui/PlaceholderLook.h"
#include "platform/ui/Sprite.h"

namespace fd::ui {

// Draws a sprite on a scene object (the map's buildings, characters and effects), headless: it
// keeps the sprite value (shared with its copies until one is given another) with a tint colour (white by
// default), a horizontal flip, and what every renderer has (enabled flag, sorting layer and order, shared or
// own material). While running it is listed (Running()), so that what draws the scene reads the sprite
// renderers without searching every object for them.
class SpriteRenderer final : public engine::CloneableComponent<SpriteRenderer, engine::Renderer> {
public:
    const std::optional<Sprite>& GetSprite() const { return m_sprite.Get(); }
    // An empty value removes the sprite.
    void SetSprite(std::optional<Sprite> sprite) {
        m_sprite.Set(std::move(sprite));
        ++m_spriteVersion;
        m_spriteChanges.NotifyWatches();
        m_shapeChanges.NotifyWatches();
    }
    // The shown sprite as a shared value, and the same set from one (no copy of the sprite): what
    // keeps a sprite to show again later holds it this way.
    const SharedSprite& SharedSpriteValue() const { return m_sprite; }
    void ShareSprite(const SharedSprite& sprite) {
        m_sprite = sprite;
        ++m_spriteVersion;
        m_spriteChanges.NotifyWatches();
        m_shapeChanges.NotifyWatches();
    }
    // Counts SetSprite and ShareSprite calls (it wraps): a reader that cached the sprite's geometry compares
    // it.
    std::uint32_t SpriteVersion() const { return m_spriteVersion; }
    // Tells its watches of every SetSprite (a copy of the renderer starts with none).
    engine::ChangeSource& SpriteChanges() { return m_spriteChanges; }

    const engine::Color& GetColor() const { return m_color; }
    void SetColor(const engine::Color& color) { m_color = color; }
    // Mirrors the sprite about the vertical line through its pivot.
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) {
        if (flip != m_flipX) {
            m_flipX = flip;
            m_shapeChanges.NotifyWatches();
        }
    }

    // What a renderer draws in the sprite's place while pictures hold no pixels (null: the
    // sprite's shape and name). Shared with the renderer's copies until one is given another.
    const PlaceholderLook* Look() const { return m_look.get(); }
    void SetLook(PlaceholderLook look) {
        m_look = std::make_shared<const PlaceholderLook>(std::move(look));
        m_shapeChanges.NotifyWatches();
    }
    void ClearLook() {
        m_look.reset();
        m_shapeChanges.NotifyWatches();
    }
    // Tells its watches of every change of the drawn shape: the sprite set or shared, the flip
    // switched, the look set or cleared (a copy of the renderer starts with none).
    engine::ChangeSource& ShapeChanges() { return m_shapeChanges; }

    // The world-space box around the sprite's geometry (Sprite::Vertices, mirrored when flipped)
    // carried through the object's transform; without a sprite, a box of zero size at the object's
    // world position.
    engine::Bounds WorldBounds() const override;

    // The running sprite renderers of every engine (nullptr where one stopped; see RunningList).
    static std::span<SpriteRenderer* const> Running();
    // The one listener of their joins and leaves (see RunningList::Listener).
    static void SetRunningListener(engine::RunningList<SpriteRenderer>::Listener* listener);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SharedSprite m_sprite;
    engine::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_flipX = false;
    std::shared_ptr<const PlaceholderLook> m_look;
    std::uint32_t m_spriteVersion = 0;
    engine::ChangeSource m_spriteChanges;
    engine::ChangeSource m_shapeChanges;
    engine::RunningList<SpriteRenderer>::Slot m_running;
};

}  // namespace fd::ui
