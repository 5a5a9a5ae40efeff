#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace fd::ui {

// How an image fills its rectangle with its sprite.
enum class ImageType { Simple, Sliced, Tiled, Filled };
// For `ImageType::Filled`: the direction the fill grows in.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A UI widget that shows a sprite, or nothing when it has none. It keeps its own copy of the
// sprite value. Its rectangle is the RectTransform of the same object, when there is one.
class Image : public engine::CloneableComponent<Image, Graphic> {
public:
    const std::optional<Sprite>& GetSprite() const { return m_sprite; }
    // An empty value removes the sprite.
    void SetSprite(std::optional<Sprite> sprite) { m_sprite = std::move(sprite); }

    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    // The shown fraction of a filled image, kept in [0, 1] (values outside are clamped).
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

private:
    std::optional<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
};

}  // namespace fd::ui
