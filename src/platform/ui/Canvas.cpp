/*
 * Gathers the graphics that need a rebuild and rebuilds them in one batch at the end of the frame,
 * and works out what a nested canvas inherits by climbing its enabled ancestors. A graphic's
 * m_queuedIn and the m_waiting list belong together: the handle names the one canvas whose entry
 * counts, so an entry left in another canvas's list is skipped there. QueueRebuild books at most
 * one end-of-frame call at a time, and that call runs UpdateGraphics.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Camera.h"
#include "platform/ui/Graphic.h"

namespace fd::ui {

// m_updateCalled stays false in the copy: a copied true would stop the clone from ever booking an
// update, since the booked call clears only the original's flag.
Canvas::Canvas(const Canvas& other)
    : CloneableComponent(other),
      m_worldCamera(other.m_worldCamera),
      m_pixelSize(other.m_pixelSize),
      m_renderMode(other.m_renderMode),
      m_sortingOrder(other.m_sortingOrder),
      m_overrideSorting(other.m_overrideSorting) {}

Canvas::~Canvas() = default;

namespace {

engine::RunningList<Canvas>& RunningCanvases() {
    // Never destroyed: a canvas of an engine that outlives the statics still leaves it.
    static auto& canvases = *new engine::RunningList<Canvas>();
    return canvases;
}

}  // namespace

std::span<Canvas* const> Canvas::Running() {
    return RunningCanvases().Items();
}

void Canvas::OnEnable() {
    m_running.Join(RunningCanvases(), *this);
}

void Canvas::OnDisable() {
    m_running.Leave();
}

void Canvas::QueueRebuild(Graphic& graphic) {
    // A graphic already queued here is not listed twice.
    if (graphic.m_queuedIn.Get() != this) {
        graphic.m_queuedIn = this;
        m_waiting.emplace_back(&graphic);
    }
    // After the frame's end-of-frame hooks, so a graphic changed by one of them is rebuilt before
    // the frame is drawn.
    if (!m_updateCalled) {
        // Without an engine the flag stays false, so a later call tries again.
        if (engine::Engine* engine = GetEngine()) {
            m_updateCalled = true;
            // Captured as a handle, since the canvas may be destroyed before the frame ends.
            engine->CallAtEndOfFrame([canvas = engine::ObjectRef<Canvas>(this)] {
                if (Canvas* live = canvas.Get()) {
                    // Cleared before the rebuilds, so that a graphic queued during one can book
                    // another call.
                    live->m_updateCalled = false;
                    live->UpdateGraphics();
                }
            });
        }
    }
}

void Canvas::UpdateGraphics() {
    if (m_waiting.empty()) {
        return;
    }
    // A rebuild may queue more graphics, so the loop walks its own list while m_waiting takes the
    // newcomers.
    m_updating.swap(m_waiting);
    m_waiting.clear();
    for (engine::ObjectRef<Graphic>& waiting : m_updating) {
        Graphic* graphic = waiting.Get();
        if (graphic == nullptr || graphic->m_queuedIn.Get() != this) {
            continue;  // gone, or moved to another canvas's list
        }
        // Reset before Rebuild, or a graphic marked again from there would count as queued and be
        // lost.
        graphic->m_queuedIn.Reset();
        if (graphic->IsActiveAndEnabled()) {
            graphic->Rebuild();
        }  // else it stays marked: switched on, it is queued again
    }
    m_updating.clear();
}

Canvas* Canvas::EnabledFrom(const engine::GameObject* object, const engine::HierarchyLink<Canvas>& nearest) {
    const auto firstFrom = [](const engine::GameObject* from) -> Canvas* {
        for (; from != nullptr; from = from->Parent()) {
            if (Canvas* canvas = from->GetComponent<Canvas>()) {
                return canvas;
            }
        }
        return nullptr;
    };
    Canvas* canvas = nearest.Get([&] { return firstFrom(object); });
    // Enabled flags change without a hierarchy change, so a disabled one is passed afresh.
    while (canvas != nullptr && !canvas->IsEnabled()) {
        canvas = firstFrom(canvas->GetGameObject().Parent());
    }
    return canvas;
}

Canvas* Canvas::ParentCanvas() const {
    // Starting at the parent object keeps a canvas from finding itself.
    return EnabledFrom(GetGameObject().Parent(), m_parentLink);
}

Canvas* Canvas::RootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->ParentCanvas()) {
        canvas = parent;
    }
    return canvas;
}

RenderMode Canvas::EffectiveRenderMode() const {
    const Canvas* parent = ParentCanvas();
    return parent != nullptr ? parent->EffectiveRenderMode() : m_renderMode;
}

input::Camera* Canvas::WorldCamera() const {
    if (input::Camera* camera = m_worldCamera.Get()) {
        return camera;
    }
    return input::Camera::Main();
}

void Canvas::SetWorldCamera(input::Camera* camera) {
    m_worldCamera = engine::ObjectRef<input::Camera>(camera);
}

int Canvas::EffectiveSortingOrder() const {
    // With an override of 9 under a root of 5 this gives 9, and canvases nested below without an
    // override inherit 9, not 5.
    if (m_overrideSorting) {
        return m_sortingOrder;
    }
    const Canvas* parent = ParentCanvas();
    return parent != nullptr ? parent->EffectiveSortingOrder() : m_sortingOrder;
}

}  // namespace fd::ui
