#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/input/UiRaycaster.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd::input {
class PointerInput;
}

namespace fd::ui {

class Graphic;
class IInputModule;

// One graphic under a screen point.
struct RaycastResult {
    engine::GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;     // the effective sorting order of the canvas that draws it
    int drawIndex = 0;        // position in the scene's drawing order (later is on top)
    bool worldSpace = false;  // drawn by a world-space canvas (below every screen canvas)
};

// Routes pointers to the UI of the active scene of engine::Engine::Current(). Headless and
// deterministic: pointers are fed by code (a test, or ProcessInput from a PointerInput).
//
// Raycasting: the graphics that take rays (see Graphic) and contain the point, inside every
// RectMask above them, ordered top-most first: those of screen canvases before those of
// world-space canvases (the screen lies above the world), then higher canvas sorting order first,
// then later in the scene's hierarchy order (see Canvas). Under a world-space canvas the screen
// point is carried through the canvas's camera onto the plane of each branch (CanvasSpace.h) and
// tested there; without a camera its graphics take no rays.
//
// Routing of one pointer, by pointer id (enter and exit: see IPointerEnterHandler):
// - PointerDown: the top-most hit object becomes the raw press; pointer-down goes to the first
//   object from it upwards with a down handler, and that object is the press target (without one,
//   the click handler above the hit is). The drag handler above the hit becomes the drag target.
//   The selection becomes the interactable Selectable above the hit, or nothing.
// - PointerMove of a pointer that is up only moves its hover (enter and exit).
// - PointerMove: once the pointer is `DragThreshold()` pixels from where it went down, the drag
//   begins (begin-drag to the drag target); a press target other than the drag target then gets
//   pointer-up and the press is no longer a click. While dragging each move sends a drag.
// - PointerUp: pointer-up to the press target; then a click to it when it is still the click
//   handler above the object now under the pointer and the press is still a click, otherwise,
//   when dragging, a drop to the drop handler above that object; then end-drag to the drag target.
// A PointerDown for a pointer that is still down first ends the old press without a click.
// Events go through the handler interfaces of PointerEvents.h; handlers may destroy objects and
// start new presses.
//
// With a PointerInput it also serves that input's pointer-over-UI test (it sets itself as the
// input's UI raycaster and clears that again when destroyed, so the input must outlive it or be
// detached first), for the pointers its input module serves, and mirrors its selection into the
// input. With frame hooks and an input, it runs its input module in every Input phase
// (ProcessInput): the module is the one path from the pointer state to these events.
// Main thread only.
class EventSystem final : public input::IUiRaycaster {
public:
    static constexpr int kMousePointerId = -1;
    static constexpr float kDefaultDragThreshold = 10.0f;
    // Longest pause, in seconds, between two presses that count as one multiple click.
    static constexpr double kMultiClickSeconds = 0.3;

    explicit EventSystem(engine::IFrameHooks* hooks = nullptr, input::PointerInput* input = nullptr);
    ~EventSystem() override;

    // Raycasting.
    std::vector<RaycastResult> RaycastAll(engine::Vector2 position) const;
    // The top-most hit object, or nullptr.
    engine::GameObject* RaycastTop(engine::Vector2 position) const;
    std::vector<engine::GameObject*> RaycastUi(const engine::Vector2& screenPosition) const override;
    // Every pointer without an input module; those the module feeds with one.
    bool ServesPointer(int pointerId) const override;
    bool IsPointerOverUi(engine::Vector2 position) const { return RaycastTop(position) != nullptr; }
    // Where the UI takes rays now: for each target graphic, its rectangle inside every RectMask
    // above it (the screen bounds of a world-space one's corners). A point is over the UI when one
    // of them contains it, exactly so for screen canvases; one walk of the scene serves a search
    // over many points.
    std::vector<Rect> RaycastAreas() const;

    // Pointer stream.
    void PointerDown(engine::Vector2 position, int pointerId = kMousePointerId);
    void PointerMove(engine::Vector2 position, int pointerId = kMousePointerId);
    void PointerUp(engine::Vector2 position, int pointerId = kMousePointerId);
    // The record of a pressed pointer, or nullptr when that pointer is up.
    const PointerEventData* Pointer(int pointerId) const;

    // A wheel movement at `position`: a scroll event to the scroll handler above the top-most hit.
    void Scroll(engine::Vector2 position, engine::Vector2 delta, int pointerId = kMousePointerId);

    // Test drivers, through the same routing as real pointers.
    // A press and release at `position`.
    void Click(engine::Vector2 position, int pointerId = kMousePointerId);
    // A press and release at the screen point of the centre of `target`'s rectangle (through its
    // canvas's camera under a world-space canvas). True when the top-most hit there
    // was `target` or lies inside it (so the press reached it); false, with nothing pressed, when
    // it has no RectTransform.
    bool Click(const engine::GameObject& target);
    bool Click(const engine::Component& target) { return Click(target.GetGameObject()); }
    // A press at `from`, `steps` moves to `to` (at least 1), and a release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4, int pointerId = kMousePointerId);

    // Selection: the object last selected by a press (or by code), or nullptr.
    engine::GameObject* CurrentSelected() const { return m_selected.Get(); }
    void SetSelected(engine::GameObject* object);

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    // Runs the input module for this frame: UpdateModule, its activation once it asks for it, then
    // Process while it is active. Nothing without an input module.
    void ProcessInput();
    // The module that feeds the pointer state into the stream (not owned; nullptr: none). The
    // old module, when active, is deactivated first.
    void SetInputModule(IInputModule* module);
    IInputModule* InputModule() const { return m_module; }
    bool InputModuleActive() const { return m_moduleActive; }

    // Navigation: whether the module sends move, submit and cancel events (on by default).
    bool SendNavigationEvents() const { return m_sendNavigationEvents; }
    void SetSendNavigationEvents(bool send) { m_sendNavigationEvents = send; }
    // Sends a navigation event to the selected object's handlers; false when nothing is selected
    // or it has none. The record tells whether a handler used it.
    bool SendUpdateSelected(BaseEventData& data);
    bool SendMove(AxisEventData& data);
    bool SendSubmit(BaseEventData& data);
    bool SendCancel(BaseEventData& data);

private:
    // PointerUp; without `mayClick` (a press replaced by a new one) no click and no drop.
    void Release(engine::Vector2 position, int pointerId, bool mayClick);
    void Select(engine::GameObject* hit);
    // Moves the pointer's hover to `target` (nullptr: off everything), sending exits and enters.
    void Hover(PointerEventData& data, engine::GameObject* target);
    // The unscaled time for click counts: the hooks', else the current engine's, else 0.
    double Now() const;

    // The last press of each pointer, for click counts.
    struct LastPress {
        engine::ObjectRef<engine::GameObject> target;
        double time = 0.0;
        int count = 0;
    };

    engine::IFrameHooks* m_hooks = nullptr;
    input::PointerInput* m_input = nullptr;
    IInputModule* m_module = nullptr;
    bool m_moduleActive = false;
    bool m_sendNavigationEvents = true;
    std::map<int, LastPress> m_lastPress;
    std::map<int, PointerEventData> m_pointers;
    std::map<int, engine::ObjectRef<engine::GameObject>> m_hovered;  // also for pointers that are up
    engine::ObjectRef<engine::GameObject> m_selected;
    float m_dragThreshold = kDefaultDragThreshold;
    signals::ScopedConnection m_inputPhase;
};

}  // namespace fd::ui
