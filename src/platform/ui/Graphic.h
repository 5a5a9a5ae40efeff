#pragma once

#include <string>
#include <utility>

#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/HierarchyLink.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiMesh.h"

namespace fd::ui {

class Canvas;
class RectTransform;

// Base of everything the UI draws (images, raw images, labels): a colour, a render alpha and
// whether the graphic takes pointer rays. Nothing is drawn; the values are what a screen would use.
//
// Its UI mesh (what a screen would draw) is built by the overridable OnPopulateMesh step: marking
// the vertices dirty (SetVerticesDirty) has the graphic's canvas rebuild it at the end of the frame
// (Canvas, "canvas update"), or Rebuild builds it now; a graphic that is not dirty is not rebuilt.
// Switching a graphic on marks it. A graphic marked under no canvas watches its transform until its
// next build, so that moved under a canvas it is queued there.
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
    // test, say); every point by default. Under a world-space canvas the point is in the layout
    // space of the graphic's branch, where its RectTransform's screen values lie (see Canvas).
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

    // The rectangle the mesh is built in: the RectTransform's local rectangle (pivot at the
    // origin), or an empty rectangle at the origin without one.
    Rect GetPixelAdjustedRect() const;
    // Marks the mesh for a rebuild at the next canvas update (the end of the frame, through the
    // graphic's canvas; a graphic under no canvas waits until it is moved under one, or for Rebuild).
    void SetVerticesDirty();
    bool IsVerticesDirty() const { return m_verticesDirty; }
    // Builds the mesh now when it is dirty.
    void Rebuild();
    const VertexHelper& Mesh() const { return m_mesh; }
    // How often the mesh was built.
    int MeshRebuilds() const { return m_meshRebuilds; }
    // The colour as the mesh's vertices carry it.
    Color32 VertexColor() const;

protected:
    Graphic() = default;
    // A copy has its own mesh to build and waits in no canvas's list.
    Graphic(const Graphic& other)
        : Component(other),
          m_color(other.m_color),
          m_renderAlpha(other.m_renderAlpha),
          m_raycastTarget(other.m_raycastTarget),
          m_maskable(other.m_maskable),
          m_materialName(other.m_materialName) {}
    // For a graphic kind that masks never cut.
    void SetMaskable(bool maskable) { m_maskable = maskable; }
    // Switched on, the mesh is marked for the next canvas update. A kind that overrides it calls
    // the base.
    void OnEnable() override;
    // Fills `mesh` (cleared before the call); by default one quad over GetPixelAdjustedRect in the
    // colour, texture coordinates (0, 0) to (1, 1).
    virtual void OnPopulateMesh(VertexHelper& mesh);

private:
    engine::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_renderAlpha = 1.0f;
    bool m_raycastTarget = true;
    bool m_maskable = true;
    std::string m_materialName;
    VertexHelper m_mesh;
    int m_meshRebuilds = 0;
    bool m_verticesDirty = true;
    // The canvas whose list it waits in for its update; none when it waits in none.
    engine::ObjectRef<Canvas> m_queuedIn;
    engine::HierarchyLink<Canvas> m_canvasLink;
    // While it is marked under no canvas: hears its transform (or a parent) move under another one.
    engine::ChangeWatch m_awaitingCanvas;

    // The transform notice of m_awaitingCanvas: queues the graphic with the canvas it now lies under.
    static void OnMovedWhileAwaitingCanvas(void* graphic);

    friend class Canvas;
};

}  // namespace fd::ui
