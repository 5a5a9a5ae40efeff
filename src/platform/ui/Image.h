#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Vector4.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMesh.h"

namespace fd::ui {

// How an image fills its rectangle with its sprite.
enum class ImageType { Simple, Sliced, Tiled, Filled };
// For `ImageType::Filled`: the direction the fill grows in.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Adds the nine slices of a sliced sprite over `rect`: x stops rect left + padding left, + border
// left, rect right - border right, - padding right (y likewise), u and v stops outer min, inner
// min, inner max, outer max; column by column, each bottom to top, the centre left out without
// `fillCenter`, each quad's vertices bottom left, top left, top right, bottom right.
void AddNineSlice(VertexHelper& mesh, const Rect& rect, const SpriteBorder& padding,
                  const SpriteBorder& border, const engine::Vector4& outer, const engine::Vector4& inner,
                  Color32 color, bool fillCenter);
// The border fitted to `rect`: a pair wider than the rectangle shrinks in proportion.
SpriteBorder FitBorder(SpriteBorder border, const Rect& rect);

// A UI widget that shows a sprite, or nothing when it has none. It keeps its own copy of the
// sprite value. Its rectangle is the RectTransform of the same object, when there is one.
//
// Its mesh (Graphic::OnPopulateMesh), in its rectangle's space: without a sprite one quad over the
// rectangle; Simple one quad of the sprite's drawing rectangle (DrawingRect); Sliced the nine
// slices of the sprite's border (fitted to the rectangle, the centre left out without fill
// centre), a sprite without a border as Simple without preserving the aspect; Tiled tiles of the
// sprite's inner size over the centre, its border strips stretched; Filled the shown part, a
// horizontal or vertical fill from the left or bottom, a radial fill as a fan of triangles
// (Radial90 about the bottom-left corner, Radial180 about the bottom centre, Radial360 about the
// centre from the top, clockwise), nothing below 0.001. Every vertex takes the colour. Changing
// the sprite or a setting marks the mesh dirty.
class Image : public engine::CloneableComponent<Image, Graphic> {
public:
    const std::optional<Sprite>& GetSprite() const { return m_sprite.Get(); }
    // An empty value removes the sprite.
    void SetSprite(std::optional<Sprite> sprite) {
        m_sprite.Set(std::move(sprite));
        SetVerticesDirty();
    }

    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { Set(m_type, type); }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { Set(m_fillMethod, method); }
    // The shown fraction of a filled image, kept in [0, 1] (values outside are clamped).
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { Set(m_fillAmount, std::clamp(amount, 0.0f, 1.0f)); }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { Set(m_preserveAspect, preserve); }
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill) { Set(m_fillCenter, fill); }

    // Sprite pixels per rectangle unit (the sprite's pixels per unit over the canvas's reference
    // of 100): 1.
    static constexpr float PixelsPerUnit() { return 1.0f; }
    // Where the shown sprite is drawn in the rectangle (padding left out, fitted to the sprite's
    // aspect when asked): min x, min y, max x, max y.
    engine::Vector4 DrawingRect(bool preserveAspect) const;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    template <typename T>
    void Set(T& field, T value) {
        if (!(field == value)) {
            field = value;
            SetVerticesDirty();
        }
    }
    void PopulateSimple(VertexHelper& mesh, bool preserveAspect) const;
    void PopulateSliced(VertexHelper& mesh) const;
    void PopulateTiled(VertexHelper& mesh) const;
    void PopulateFilled(VertexHelper& mesh) const;

    SharedSprite m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
};

}  // namespace fd::ui
