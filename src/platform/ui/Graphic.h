#pragma once

#include <string>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace fd::ui {

class Canvas;
class RectTransform;

// Base of everything the UI draws (images, raw images, labels): a colour, a render alpha and
// whether the graphic takes pointer rays. Nothing is drawn; the values are what a screen would use.
//
// A graphic is hit by the event system when it is active and enabled, is a raycast target, lies
// under an enabled Canvas whose GraphicRaycaster is enabled, has a RectTransform on its object that
// contains the point, and no CanvasGroup above it blocks rays.
class Graphic : public engine::Component {
public:
    const engine::Color& GetColor() const { return m_color; }
    void SetColor(const engine::Color& color) { m_color = color; }
    // Sets only the alpha of the colour (a fade keeps red, green and blue).
    void SetAlpha(float alpha) { m_color.a = alpha; }

    // The alpha the renderer multiplies in on top of the colour (cross-fades, toggle checkmarks);
    // 1 by default.
    float RenderAlpha() const { return m_renderAlpha; }
    void SetRenderAlpha(float alpha) { m_renderAlpha = alpha; }

    // The name of the material it is drawn with instead of the default one (a grey-out, for
    // example); empty for the default.
    const std::string& MaterialName() const { return m_materialName; }
    void SetMaterialName(std::string name) { m_materialName = std::move(name); }

    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    // The graphic's own say on a ray that reaches its rectangle at `screenPoint` (an image's alpha
    // test, say); every point by default.
    virtual bool IsRaycastLocationValid(engine::Vector2 /*screenPoint*/) { return true; }

    // The alpha a screen would show: colour alpha x render alpha x the alpha of the canvas groups
    // above (CanvasGroup::EffectiveAlphaOf).
    float VisibleAlpha() const;

    // Whether the rect masks above cut it (drawing and rays); a graphic that ignores masks is drawn
    // whole and takes rays outside them.
    bool IsMaskable() const { return m_maskable; }

    // The RectTransform of the same object, or nullptr.
    RectTransform* GetRectTransform() const;
    // The canvas that draws this graphic: the nearest Canvas on the object or an ancestor.
    Canvas* GetCanvas() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    // For a graphic kind that masks never cut.
    void SetMaskable(bool maskable) { m_maskable = maskable; }

private:
    engine::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_renderAlpha = 1.0f;
    bool m_raycastTarget = true;
    bool m_maskable = true;
    std::string m_materialName;
};

}  // namespace fd::ui
