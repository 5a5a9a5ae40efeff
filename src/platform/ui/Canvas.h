#pragma once

#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/HierarchyLink.h"
#include "platform/engine/Object.h"
#include "platform/engine/RunningList.h"
#include "platform/engine/Vector2.h"

namespace fd::input {
class Camera;
}

namespace fd::ui {

// A surface the UI is drawn on. A canvas with no canvas above it is a root canvas: it covers the
// screen rectangle (0, 0) to PixelSize(), and the RectTransform of its object is that rectangle.
// A canvas inside another one (nested) draws its part of the tree with its parent's sorting order,
// or, with override sorting, with its own. A disabled canvas draws nothing of its tree (its
// graphics take no rays).
//
// Drawing order, which the event system follows to find the top-most graphic: the higher effective
// sorting order is on top; at equal order, what comes later in the scene's hierarchy order (roots
// in order, each depth first) is on top, so a child is above its parent and a later sibling above
// an earlier one.
//
// Canvas update: the graphics under it that marked their mesh dirty are rebuilt at the end of the
// frame (FramePhase::EndOfFrame) when they are active and enabled; one that is switched off stays
// marked and is queued again when switched on (Graphic::OnEnable); a destroyed one is dropped.
//
// While running a canvas is listed (Running()), so that what draws the UI finds the canvases
// without searching every object of the scene for them.
//
// Render modes: a root canvas draws over the screen (ScreenSpaceOverlay, the default) or in the
// world (WorldSpace), seen through its world camera (the main camera when none is set); a nested
// canvas takes its root canvas's mode. Under a world-space canvas the rectangles are laid out as
// on a screen, but each top-most RectTransform of a branch (one without a rectangle above it) lays
// its branch out on a plane of the world instead of the screen: its Transform's world position is
// the layout origin, its world rotation turns the plane, and the world scale of its parent object
// gives the world length of one layout unit (its own scale is the rectangle's, as on a screen). A
// world-space root canvas does not cover the screen: its own rectangle is laid out by its values.
// See CanvasSpace.h for the mapping between the screen and those planes.
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public engine::CloneableComponent<Canvas> {
public:
    static constexpr engine::Vector2 kDefaultPixelSize{1080.0f, 1920.0f};

    Canvas() = default;
    // A copy waits for no rebuilds of the original's graphics.
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { m_overrideSorting = overrideSorting; }

    // The screen size a root canvas covers, in pixels; unused by nested canvases.
    engine::Vector2 PixelSize() const { return m_pixelSize; }
    void SetPixelSize(engine::Vector2 size) { m_pixelSize = size; }

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    // The mode this canvas draws in: its root canvas's.
    RenderMode EffectiveRenderMode() const;
    bool IsWorldSpace() const { return EffectiveRenderMode() == RenderMode::WorldSpace; }
    // The camera a world-space canvas is seen through (not owned; the main camera when unset or
    // gone).
    input::Camera* WorldCamera() const;
    void SetWorldCamera(input::Camera* camera);

    // The nearest enabled canvas strictly above this one, or nullptr.
    Canvas* ParentCanvas() const;
    // The canvas `object` draws into: the first Canvas of `object` or of its nearest ancestor that
    // has one, skipping objects whose first Canvas is disabled; nullptr when there is none.
    // `nearest` keeps the walk (the nearest first Canvas, enabled or not) between hierarchy changes.
    static Canvas* EnabledFrom(const engine::GameObject* object,
                               const engine::HierarchyLink<Canvas>& nearest);
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    // The root canvas of this canvas's tree (itself for a root).
    Canvas* RootCanvas();
    // The sorting order this canvas draws with: its own for a root canvas or with override
    // sorting, else its parent canvas's.
    int EffectiveSortingOrder() const;

    // Puts `graphic` on the list of the next canvas update (Graphic::SetVerticesDirty).
    void QueueRebuild(Graphic& graphic);
    // The canvas update now: rebuilds the waiting graphics that are active and enabled.
    void UpdateGraphics();
    std::size_t WaitingRebuilds() const { return m_waiting.size(); }
    // Whether its update is to run at the end of this frame (it is called for only while graphics
    // wait, so an idle frame costs a canvas nothing).
    bool UpdatesGraphics() const { return m_updateCalled; }

    // The running canvases of every engine (nullptr where one stopped; see RunningList).
    static std::span<Canvas* const> Running();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::ObjectRef<Graphic>> m_waiting;
    std::vector<engine::ObjectRef<Graphic>> m_updating;
    bool m_updateCalled = false;
    engine::ObjectRef<input::Camera> m_worldCamera;
    engine::Vector2 m_pixelSize = kDefaultPixelSize;
    engine::HierarchyLink<Canvas> m_parentLink;
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    engine::RunningList<Canvas>::Slot m_running;
};

// Lets the event system hit the graphics that a canvas draws. A graphic is hit only through an
// enabled raycaster on the canvas that draws it (the nearest canvas above it); disabling the
// raycaster lets every pointer pass through that canvas's graphics (nested canvases have their
// own).
class GraphicRaycaster final : public engine::CloneableComponent<GraphicRaycaster> {};

}  // namespace fd::ui
