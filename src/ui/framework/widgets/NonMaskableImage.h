#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"

namespace fd {

// An image that no mask cuts: drawn whole inside a masked scroll view or panel, and hit by the
// pointer outside the mask. It is an image on the plain graphic, with the image's sprite, types
// (simple, sliced, tiled, filled), fill settings and alpha hit test. Differences from the image:
// the hit threshold and the pixels-per-unit multiplier are stored as given (the multiplier not
// below 0.01, shown at the next rebuild), resizing or re-parenting clears the sprite-swap
// shortcuts, and the alpha test maps the point over the whole rectangle (preserve aspect aside).
// A sprite whose texture cannot be read counts every point as a hit and says why. An image that
// shows a sprite without a texture waits for the sprite's atlas (`ui::SpriteAtlasManager`) and,
// once it registers, takes its page and is rebuilt. A tiled image that would need more than
// 65,000 vertices draws larger tiles (about 16,250), said once naming the object.
class NonMaskableImage final : public engine::CloneableComponent<NonMaskableImage, ui::Graphic>,
                               public ui::SpriteAtlasWaiter {
public:
    static constexpr int kMaxVertices = 65000;

    NonMaskableImage() { SetMaskable(false); }
    // A copy waits for no atlas until it is switched on.
    NonMaskableImage(const NonMaskableImage& other);
    NonMaskableImage& operator=(const NonMaskableImage&) = delete;
    ~NonMaskableImage() override;

    void OnEnable() override;
    void OnDisable() override;

    const std::optional<ui::Sprite>& sprite() const { return m_Sprite; }
    void sprite(std::optional<ui::Sprite> value);
    const std::optional<ui::Sprite>& overrideSprite() const {
        return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    }
    void overrideSprite(std::optional<ui::Sprite> value);
    ui::ImageType type() const { return m_Type; }
    void type(ui::ImageType value);
    bool preserveAspect() const { return m_PreserveAspect; }
    void preserveAspect(bool value);
    bool fillCenter() const { return m_FillCenter; }
    void fillCenter(bool value);
    ui::FillMethod fillMethod() const { return m_FillMethod; }
    // A new method starts from origin 0.
    void fillMethod(ui::FillMethod value);
    float fillAmount() const { return m_FillAmount; }
    void fillAmount(float value);
    bool fillClockwise() const { return m_FillClockwise; }
    void fillClockwise(bool value);
    int fillOrigin() const { return m_FillOrigin; }
    void fillOrigin(int value);
    float alphaHitTestMinimumThreshold() const { return m_AlphaHitTestMinimumThreshold; }
    void alphaHitTestMinimumThreshold(float value) { m_AlphaHitTestMinimumThreshold = value; }
    float eventAlphaThreshold() const { return 1.0f - m_AlphaHitTestMinimumThreshold; }
    void eventAlphaThreshold(float value) { m_AlphaHitTestMinimumThreshold = 1.0f - value; }
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void pixelsPerUnitMultiplier(float value);
    float pixelsPerUnit() const {
        return 100.0f / m_CachedReferencePixelsPerUnit * m_PixelsPerUnitMultiplier;
    }
    bool skipLayoutUpdate() const { return m_skipLayoutUpdate; }
    bool skipMaterialUpdate() const { return m_skipMaterialUpdate; }
    void DisableSpriteOptimizations();
    // The rectangle takes the shown sprite's size (over pixels per unit).
    void SetNativeSize();
    // After loading: a fill origin out of its method's range becomes 0; the amount is clamped.
    void OnAfterDeserialize();
    // What the rectangle's size or parent changing does after the graphic's own handling.
    void OnRectTransformDimensionsChange();
    void OnTransformParentChanged();

    // The alpha hit test of the screen point (see the class comment).
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) override;
    // Whether it waits for the atlas of the sprite it shows.
    bool IsTracked() const { return ui::SpriteAtlasManager::IsWaiting(*this); }
    bool OnAtlasRegistered(const ui::SpriteAtlas& atlas) override;

    // Builds the mesh in the rectangle's local space (lower-left corner at 0), four vertices per
    // quad: simple one quad (fitted to the sprite's aspect when preserved); sliced up to nine
    // (the borders kept, shrunk when the rectangle is smaller, the centre left out without
    // fillCenter); tiled one per tile (a bordered sprite's corners kept, its edges repeated along them and
    // its centre inside); filled the shown part, radial fills as a fan of triangles each written as a quad
    // whose last two corners coincide. The buffer is kept between rebuilds.
    const std::vector<engine::Vector2>& Rebuild();
    const std::vector<engine::Vector2>& Vertices() const { return m_vertices; }
    // Dirty marks since the last rebuild.
    bool VerticesDirty() const { return m_verticesDirty; }
    bool LayoutDirty() const { return m_layoutDirty; }
    bool MaterialDirty() const { return m_materialDirty; }

private:
    void SetVerticesDirty() { m_verticesDirty = true; }
    void SetAllDirty() { m_verticesDirty = m_layoutDirty = m_materialDirty = true; }
    // Waits for an atlas when switched on and the shown sprite has no texture.
    void WaitForAtlasIfNeeded();
    void Quad(engine::Vector2 min, engine::Vector2 max);
    void BuildSimple(engine::Vector2 size, const std::optional<ui::Sprite>& sprite);
    void BuildSliced(engine::Vector2 size, const ui::Sprite& sprite);
    void BuildTiled(engine::Vector2 size, const ui::Sprite& sprite);
    // Quads of `tileWidth` x `tileHeight` from `min`, the last row and column cut at `max`.
    void TileRegion(engine::Vector2 min, engine::Vector2 max, float tileWidth, float tileHeight);
    void BuildFilled(engine::Vector2 size);
    void BuildRadial(engine::Vector2 size);
    // The sprite's borders in rectangle units, shrunk to fit `size`.
    ui::SpriteBorder AdjustedBorders(engine::Vector2 size, const ui::Sprite& sprite) const;
    // The sprite pixel under the local point, by the type's mapping.
    engine::Vector2 SpritePixelAt(engine::Vector2 local, engine::Vector2 size,
                                  const ui::Sprite& sprite) const;

    std::optional<ui::Sprite> m_Sprite;
    std::optional<ui::Sprite> m_OverrideSprite;
    ui::ImageType m_Type = ui::ImageType::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    ui::FillMethod m_FillMethod = ui::FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_AlphaHitTestMinimumThreshold = 0.0f;
    float m_PixelsPerUnitMultiplier = 1.0f;
    float m_CachedReferencePixelsPerUnit = 100.0f;
    bool m_skipLayoutUpdate = false;
    bool m_skipMaterialUpdate = false;
    bool m_verticesDirty = true;
    bool m_layoutDirty = true;
    bool m_materialDirty = true;
    bool m_loggedTiles = false;
    std::vector<engine::Vector2> m_vertices;
};

}  // namespace fd
