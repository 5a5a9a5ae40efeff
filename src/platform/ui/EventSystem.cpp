/*
 * Finds what lies under a screen point and turns presses, moves, releases and scrolls into calls
 * on the handlers of the objects hit. Collect walks the active scene depth first, RaycastAll sorts
 * its hits top-most first, and the pointer methods act on the first one. A held pointer has its
 * entry in m_pointers from PointerDown to Release; m_hovered and m_lastPress are separate, so
 * hovering needs no press and repeated clicks are counted across presses. Handlers may destroy
 * objects or call back in, so press state refers to its objects by handle.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace fd::ui {

namespace {

using engine::GameObject;
using engine::Vector2;

// The active handlers of kind H on `object`, as handles that read empty once their component goes.
template <typename H>
std::vector<engine::ObjectRef<H>> HandlersOn(const GameObject& object) {
    std::vector<engine::ObjectRef<H>> handlers;
    for (engine::Component* component : object.GetComponents<engine::Component>()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        // The cast finds handler interfaces that a component implements beside its component base.
        // The handle takes both pointers: the component to follow its lifetime, the handler to
        // call.
        if (H* handler = dynamic_cast<H*>(component)) {
            handlers.emplace_back(component, handler);
        }
    }
    return handlers;
}

// The first object from `start` upwards with an active handler of kind H, or nullptr.
template <typename H>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* object = start; object != nullptr; object = object->Parent()) {
        if (!HandlersOn<H>(*object).empty()) {
            return object;
        }
    }
    return nullptr;
}

// Sends an event to every active handler of kind H on `target`; false when it has none.
template <typename H, typename Call>
bool Execute(GameObject* target, Call call) {
    if (target == nullptr) {
        return false;
    }
    // The list is complete before the first call, so a handler added by another one does not get
    // this event, and one destroyed by another is skipped below.
    const std::vector<engine::ObjectRef<H>> handlers = HandlersOn<H>(*target);
    for (const engine::ObjectRef<H>& handler : handlers) {
        if (H* live = handler.Get()) {
            call(*live);
        }
    }
    // Tells whether handlers were found, even if some were destroyed before their turn.
    return !handlers.empty();
}

// Sends an event to the first object from `start` upwards that handles it; returns that object.
template <typename H, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
    // Only the nearest object with a handler gets the event; handlers further up are not told.
    GameObject* target = HandlerObject<H>(start);
    Execute<H>(target, call);
    return target;
}

// State of one traversal, which runs in one of two modes: with `hits` set it tests `point`, with
// `areas` set it gathers rectangles. The two mask lists grow and shrink together as Collect enters
// and leaves masked objects, so they always describe the masks above the current object.
struct Walk {
    Vector2 point;
    std::vector<RaycastResult>* hits = nullptr;
    // The screen rectangles of the masks above the object the walk is at (the screen bounds of
    // a world-space mask), and whether the point lies inside each.
    std::vector<Rect> masks;
    std::vector<bool> insideMasks;
    // Number of graphics met so far; depth-first order makes a higher number mean drawn later.
    int drawIndex = 0;
    // When set, the walk gathers where each target takes rays instead of testing `point`.
    std::vector<Rect>* areas = nullptr;
    // The point in the layout space of the last world-space branch asked about.
    const GameObject* planeTop = nullptr;
    std::optional<Vector2> planePoint;
};

// Where a screen point lies in the layout space of `object`: the screen point itself under a
// screen canvas; under a world-space canvas the point its ray meets on the plane of the branch
// whose top-most rectangle is `top` (none when it meets none).
std::optional<Vector2> LayoutPoint(Walk& walk, const Canvas* world, const GameObject* top) {
    if (world == nullptr) {
        return walk.point;
    }
    if (top == nullptr) {
        return std::nullopt;
    }
    // The walk finishes one branch before it starts the next, so remembering the last branch is
    // enough to cast one ray for each. A miss is remembered as well.
    if (walk.planeTop != top) {
        walk.planeTop = top;
        const std::optional<RectPlane> plane = PlaneOfBranch(*top, *world);
        walk.planePoint = plane ? plane->FromScreen(walk.point) : std::nullopt;
    }
    return walk.planePoint;
}

// Where a rectangle shows on the screen (its screen bounds under a world-space canvas).
std::optional<Rect> ShownRect(const RectTransform& rect, const Canvas* world) {
    return world == nullptr ? std::optional<Rect>(rect.ScreenRect()) : ShownScreenBounds(rect);
}

// A rectangle inside every mask: the intersection, which contains a point exactly when the
// rectangle and all the masks do (it contains none when they do not overlap).
Rect Clipped(Rect rect, const std::vector<Rect>& masks) {
    // A rectangle from 0 to 100 in x under a mask from 50 to 200 becomes 50 to 100. Under a mask
    // from 150 to 200 it becomes 150 to 100, whose minimum lies past its maximum.
    for (const Rect& mask : masks) {
        rect.min = {std::max(rect.min.x, mask.min.x), std::max(rect.min.y, mask.min.y)};
        rect.max = {std::min(rect.max.x, mask.max.x), std::min(rect.max.y, mask.max.y)};
    }
    return rect;
}

// `canvas`: the nearest canvas above; `world`: the world-space root canvas above, or nullptr;
// `top`: the top-most rectangle above (the branch's, which places it on a world-space plane).
void Collect(GameObject& object, const Canvas* canvas, const Canvas* world, const GameObject* top,
             Walk& walk) {
    // Leaves out the whole subtree, since nothing below an inactive object can be active in the
    // hierarchy.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const Canvas* own = object.GetComponent<Canvas>()) {
        if (!own->IsEnabled()) {
            return;  // a disabled canvas draws nothing of its tree
        }
        // Only the outermost canvas sets the mode; a nested one keeps the `world` it was handed,
        // whatever its own mode says.
        if (canvas == nullptr) {
            world = own->GetRenderMode() == RenderMode::WorldSpace ? own : nullptr;
        }
        canvas = own;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Set once and then handed down, so the first rectangle on the way down places everything
    // beneath it.
    if (rect != nullptr && top == nullptr) {
        top = &object;
    }
    bool masked = false;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsEnabled()) {
        if (rect != nullptr) {
            // Only the list that the current mode reads gets a real value. The other gets a
            // filler, so that both keep the same length and can be popped together.
            const std::optional<Rect> shown = walk.areas != nullptr ? ShownRect(*rect, world) : std::nullopt;
            walk.masks.push_back(shown.value_or(Rect{}));
            bool inside = false;
            if (walk.areas == nullptr) {
                const std::optional<Vector2> point = LayoutPoint(walk, world, top);
                // A point whose ray misses the plane counts as outside the mask.
                inside = point && rect->ScreenRect().Contains(*point);
            }
            walk.insideMasks.push_back(inside);
            // A mask without a rectangle pushes nothing, so the pops at the end must depend on
            // this flag.
            masked = true;
        }
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        // Counted before the filters below, so the number follows the hierarchy alone and does not
        // shift when a graphic is switched off.
        const int drawIndex = walk.drawIndex++;
        if (canvas == nullptr || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) {
            continue;
        }
        // Looked up on the nearest canvas only: a raycaster on an outer canvas does not serve the
        // graphics of a nested one.
        const GraphicRaycaster* raycaster = canvas->GetGameObject().GetComponent<GraphicRaycaster>();
        if (raycaster == nullptr || !raycaster->IsActiveAndEnabled() || rect == nullptr) {
            continue;
        }
        // A graphic that ignores masks takes rays outside them.
        const bool maskable = graphic->IsMaskable();
        if (walk.areas != nullptr) {
            // The graphic's own test needs a point, so it is not asked here. An area is the whole
            // clipped rectangle and may be larger than the part that really takes rays.
            if (CanvasGroup::AllowsRaycasts(object)) {
                if (const std::optional<Rect> shown = ShownRect(*rect, world)) {
                    walk.areas->push_back(maskable ? Clipped(*shown, walk.masks) : *shown);
                }
            }
            continue;
        }
        const std::optional<Vector2> point = LayoutPoint(walk, world, top);
        // The mask list includes a mask on this same object, pushed above. The climb through the
        // groups and the graphic's own test come last, so they run only for points already inside
        // the rectangle and its masks.
        if (!point || !rect->ScreenRect().Contains(*point) ||
            (maskable &&
             std::find(walk.insideMasks.begin(), walk.insideMasks.end(), false) != walk.insideMasks.end()) ||
            !CanvasGroup::AllowsRaycasts(object) || !graphic->IsRaycastLocationValid(*point)) {
            continue;
        }
        walk.hits->push_back(
            RaycastResult{&object, graphic, canvas->EffectiveSortingOrder(), drawIndex, world != nullptr});
    }
    // Children come after the object's own graphics, so they get higher draw indices and lie above
    // it.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(object.GetChild(i), canvas, world, top, walk);
    }
    // Takes this object's mask off again before the walk goes on to its siblings, which it does
    // not clip.
    if (masked) {
        walk.masks.pop_back();
        walk.insideMasks.pop_back();
    }
}

}  // namespace

// Compares squares, which needs no root. With a dead zone of 0.5, (0.3, 0.3) gives 0.18 against
// 0.25 and so None, while (0.8, -0.6) gives Right. An exact diagonal such as (0.5, 0.5) counts as
// vertical and gives Up.
MoveDirection DetermineMoveDirection(float x, float y, float deadZone) {
    if (x * x + y * y < deadZone * deadZone) {
        return MoveDirection::None;
    }
    if (std::abs(x) > std::abs(y)) {
        return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    }
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

// With an input but no hooks it still answers the input's raycasts, but nothing calls ProcessInput
// by itself. Without an input it registers nowhere, and the pointer methods have to be called
// directly.
EventSystem::EventSystem(engine::IFrameHooks* hooks, input::PointerInput* input)
    : m_hooks(hooks), m_input(input) {
    if (m_input != nullptr) {
        m_input->SetUiRaycaster(this);
        if (hooks != nullptr) {
            m_inputPhase =
                hooks->OnPhase(engine::FramePhase::Input).AddListener([this](const engine::FrameTime&) {
                    ProcessInput();
                });
        }
    }
}

EventSystem::~EventSystem() {
    // Another event system may have registered since; its registration must stay.
    if (m_input != nullptr && m_input->UiRaycaster() == this) {
        m_input->SetUiRaycaster(nullptr);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(engine::Vector2 position) const {
    std::vector<RaycastResult> hits;
    const engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return hits;
    }
    const engine::Scene& scene = engine->Scenes().ActiveScene();
    Walk walk;
    walk.point = position;
    walk.hits = &hits;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.GetRoot(i), nullptr, nullptr, nullptr, walk);
    }
    // The keys rank in this order: a screen graphic beats a world one whatever their sorting
    // orders, then the higher order wins, then the later drawn. At order 5 with index 2 a graphic
    // lies above one at order 0 with index 7.
    std::ranges::stable_sort(hits, [](const RaycastResult& a, const RaycastResult& b) {
        if (a.worldSpace != b.worldSpace) {
            return !a.worldSpace;  // the screen lies above the world
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        return a.drawIndex > b.drawIndex;
    });
    return hits;
}

std::vector<Rect> EventSystem::RaycastAreas() const {
    std::vector<Rect> areas;
    const engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return areas;
    }
    const engine::Scene& scene = engine->Scenes().ActiveScene();
    Walk walk;
    // Leaves `hits` and `point` unset, as the gathering mode reads neither. The result stays in
    // hierarchy order, not sorted by what is on top.
    walk.areas = &areas;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.GetRoot(i), nullptr, nullptr, nullptr, walk);
    }
    return areas;
}

engine::GameObject* EventSystem::RaycastTop(engine::Vector2 position) const {
    const std::vector<RaycastResult> hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

std::vector<engine::GameObject*> EventSystem::RaycastUi(const engine::Vector2& screenPosition) const {
    std::vector<engine::GameObject*> objects;
    for (const RaycastResult& hit : RaycastAll(screenPosition)) {
        // An object with several graphics can be hit several times. Keeping its first hit leaves
        // the list ordered top-most first.
        if (std::ranges::find(objects, hit.gameObject) == objects.end()) {
            objects.push_back(hit.gameObject);
        }
    }
    return objects;
}

bool EventSystem::ServesPointer(int pointerId) const {
    // Without a module no pointer is turned away.
    return m_module == nullptr || m_module->ServesPointer(pointerId);
}

// Runs in a fixed order: hover, selection, the down event, click counting, then the drag target.
// The press is stored last, so a handler called from here does not find it through Pointer() yet.
void EventSystem::PointerDown(engine::Vector2 position, int pointerId) {
    if (const auto old = m_pointers.find(pointerId); old != m_pointers.end()) {
        Release(old->second.position, pointerId, false);  // a lost release ends the old press, unclicked
    }
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    GameObject* hit = RaycastTop(position);
    data.pointerCurrentRaycast = engine::ObjectRef<GameObject>(hit);
    data.rawPointerPress = engine::ObjectRef<GameObject>(hit);
    Hover(data, hit);
    Select(hit);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // When nothing takes the down event, the nearest click handler becomes the pressed object, so
    // a widget that handles only clicks can still be clicked.
    if (pressed == nullptr) {
        pressed = HandlerObject<IPointerClickHandler>(hit);
    }
    data.pointerPress = engine::ObjectRef<GameObject>(pressed);
    LastPress& last = m_lastPress[pointerId];
    const double now = Now();
    // The time runs from press to press. Three quick presses on one object count 1, 2, 3; a press
    // elsewhere or a late one starts again at 1. A press that found no object never counts as a
    // repeat.
    const bool again =
        pressed != nullptr && last.target.Get() == pressed && now - last.time < kMultiClickSeconds;
    last.count = again ? last.count + 1 : 1;
    last.target = engine::ObjectRef<GameObject>(pressed);
    last.time = now;
    data.clickCount = last.count;
    // Looked up apart from the pressed object, so the two can differ: a press on a button inside a
    // draggable list has the button as pressed object and the list as drag target.
    data.pointerDrag = engine::ObjectRef<GameObject>(HandlerObject<IDragHandler>(hit));
    Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&data](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    m_pointers[pointerId] = std::move(data);
}

void EventSystem::PointerMove(engine::Vector2 position, int pointerId) {
    GameObject* hit = RaycastTop(position);
    const auto it = m_pointers.find(pointerId);
    // A pointer that is not held only hovers; its data is temporary and nothing is stored in
    // m_pointers.
    if (it == m_pointers.end()) {
        PointerEventData hover;
        hover.pointerId = pointerId;
        hover.position = position;
        hover.pointerCurrentRaycast = engine::ObjectRef<GameObject>(hit);
        Hover(hover, hit);
        return;
    }
    // Works on a copy, because a handler called below may release this pointer and so remove the
    // stored entry.
    PointerEventData data = it->second;
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = engine::ObjectRef<GameObject>(hit);
    Hover(data, hit);
    GameObject* drag = data.pointerDrag.Get();
    // Measured from where the press began, not from the last move, so slow movement adds up: ten
    // moves of 1 in a straight line count as 10.
    if (drag != nullptr && !data.dragging && (position - data.pressPosition).Magnitude() >= m_dragThreshold) {
        Execute<IBeginDragHandler>(drag, [&data](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // Set after the event, so handlers of OnBeginDrag still read false here.
        data.dragging = true;
        // A drag taken by another object ends the press: the pressed object gets its up event now
        // and can no longer be clicked. Clearing pointerPress keeps Release from sending it a
        // second one. When one object is both, the press goes on and may still end in a click.
        if (GameObject* pressed = data.pointerPress.Get(); pressed != nullptr && pressed != drag) {
            Execute<IPointerUpHandler>(pressed,
                                       [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    // The move that starts the drag also sends OnDrag, with the delta of that one step. A move to
    // the same place sends none, so the final move made by Release adds no empty drag. The target
    // is read from its handle again, as the begin handler may have destroyed it.
    if (data.dragging && data.delta != Vector2{}) {
        Execute<IDragHandler>(data.pointerDrag.Get(),
                              [&data](IDragHandler& handler) { handler.OnDrag(data); });
    }
    // A handler may have ended this press (or started a new one) meanwhile.
    if (const auto again = m_pointers.find(pointerId); again != m_pointers.end()) {
        again->second = std::move(data);
    }
}

void EventSystem::PointerUp(engine::Vector2 position, int pointerId) {
    Release(position, pointerId, true);
}

// Ends a press in this order: a last move, the up event, then a click or a drop, then the end of
// the drag, then hover. Without `mayClick` neither click nor drop is sent, but the up and end-drag
// events still are, so handlers are not left waiting. A pointer that is not held is ignored.
void EventSystem::Release(engine::Vector2 position, int pointerId, bool mayClick) {
    if (!m_pointers.contains(pointerId)) {
        return;
    }
    // Brings hover and drag to the release point first, which may even start a drag if the pointer
    // jumped past the threshold.
    PointerMove(position, pointerId);
    // Looked up after the move, since a handler it called may have ended this press already.
    const auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) {
        return;
    }
    PointerEventData data = std::move(it->second);
    // Removed before the up event, so a handler that releases the same pointer again finds nothing
    // to end, and a press it starts is not erased.
    m_pointers.erase(it);
    GameObject* over = RaycastTop(position);
    data.pointerCurrentRaycast = engine::ObjectRef<GameObject>(over);
    GameObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // The up handler may have destroyed what lies under the pointer: look again.
    over = RaycastTop(position);
    pressed = data.pointerPress.Get();
    // The release must lead to the object that was pressed, but not to the same graphic: pressing
    // a button's background and letting go over its label still clicks, because the search climbs
    // from the label to the button. A release that clicks sends no drop.
    if (mayClick && pressed != nullptr && data.eligibleForClick &&
        HandlerObject<IPointerClickHandler>(over) == pressed) {
        Execute<IPointerClickHandler>(
            pressed, [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    } else if (mayClick && data.dragging && data.pointerDrag.Get() != nullptr) {
        ExecuteHierarchy<IDropHandler>(over, [&data](IDropHandler& handler) { handler.OnDrop(data); });
    }
    // Comes after the drop, so a drop handler runs while the dragged object has not yet been told
    // that its drag is over.
    if (data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                 [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    // A lifted finger leaves everything; the mouse stays over what is under it.
    Hover(data, pointerId == kMousePointerId ? RaycastTop(position) : nullptr);
}

void EventSystem::Hover(PointerEventData& data, engine::GameObject* target) {
    // Reads null if the object hovered before has been destroyed; then no exit events are sent and
    // the whole new chain is entered.
    GameObject* old = m_hovered[data.pointerId].Get();
    if (old == target) {
        data.pointerEnter = engine::ObjectRef<GameObject>(target);
        return;
    }
    // The nearest object above (or at) the new target that also lies above the old one.
    GameObject* common = nullptr;
    // For a move from A/B/C to A/D this finds A: C and B are exited, D is entered, and A hears
    // nothing because the pointer never left it. Moving from a child to its parent finds the
    // parent itself, so nothing is entered.
    for (GameObject* object = target; object != nullptr && old != nullptr && common == nullptr;
         object = object->Parent()) {
        if (old->IsChildOf(*object)) {
            common = object;
        }
    }
    // Both chains are recorded before any handler runs, since a handler may move or destroy
    // objects and so change the parents. Each chain runs from the innermost object outwards.
    std::vector<engine::ObjectRef<GameObject>> exits;
    for (GameObject* object = old; object != nullptr && object != common; object = object->Parent()) {
        exits.emplace_back(object);
    }
    std::vector<engine::ObjectRef<GameObject>> enters;
    for (GameObject* object = target; object != nullptr && object != common; object = object->Parent()) {
        enters.emplace_back(object);
    }
    // Stored before the events go out, so a handler that causes another hover change starts from
    // the new target.
    m_hovered[data.pointerId] = engine::ObjectRef<GameObject>(target);
    data.pointerEnter = engine::ObjectRef<GameObject>(target);
    for (const engine::ObjectRef<GameObject>& object : exits) {
        Execute<IPointerExitHandler>(object.Get(),
                                     [&data](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    }
    for (const engine::ObjectRef<GameObject>& object : enters) {
        Execute<IPointerEnterHandler>(
            object.Get(), [&data](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
    }
    // A pointer that left everything keeps no entry, so lifted fingers do not pile up in the map.
    if (target == nullptr) {
        m_hovered.erase(data.pointerId);
    }
}

void EventSystem::Scroll(engine::Vector2 position, engine::Vector2 delta, int pointerId) {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    data.scrollDelta = delta;
    GameObject* hit = RaycastTop(position);
    data.pointerCurrentRaycast = engine::ObjectRef<GameObject>(hit);
    // Climbs to the nearest scroll handler, so a list scrolls even when the pointer is over a
    // button inside it. Neither the hover nor a held press is changed.
    ExecuteHierarchy<IScrollHandler>(hit, [&data](IScrollHandler& handler) { handler.OnScroll(data); });
}

// Uses unscaled time, so pausing or slowing the game does not stretch the window for repeated
// clicks.
double EventSystem::Now() const {
    if (m_hooks != nullptr) {
        return m_hooks->Time().unscaledTime;
    }
    const engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->Time().unscaledTime : 0.0;
}

// The result points into m_pointers, so it must not be kept beyond the release of that pointer.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    const auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() ? &it->second : nullptr;
}

void EventSystem::Click(engine::Vector2 position, int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

// Returns whether the target, or something below it, was on top at its centre. The click goes to
// that point either way, so when something else covers the target, that receives it and the result
// is false.
bool EventSystem::Click(const engine::GameObject& target) {
    const RectTransform* rect = target.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const std::optional<Vector2> shown = ShownScreenCenter(*rect);
    if (!shown) {
        return false;
    }
    const Vector2 centre = *shown;
    const GameObject* hit = RaycastTop(centre);
    const bool reached = hit != nullptr && hit->IsChildOf(target);  // before the click may destroy it
    Click(centre);
    return reached;
}

void EventSystem::Drag(engine::Vector2 from, engine::Vector2 to, int steps, int pointerId) {
    // A count below 1 would send no move at all. From (0, 0) to (100, 0) in 4 steps the pointer
    // stops at 25, 50, 75 and 100.
    steps = std::max(steps, 1);
    PointerDown(from, pointerId);
    for (int i = 1; i <= steps; ++i) {
        PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointerId);
    }
    PointerUp(to, pointerId);
}

// Keeps the selection known to the input in step with the one held here.
void EventSystem::SetSelected(engine::GameObject* object) {
    m_selected = engine::ObjectRef<GameObject>(object);
    if (m_input != nullptr) {
        m_input->SetSelectedUiObject(object);
    }
}

// The nearest object with an active selectable decides, by its first one. If that is not
// interactable the selection is cleared, not passed to an ancestor; a press on empty space clears
// it too.
void EventSystem::Select(engine::GameObject* hit) {
    for (GameObject* object = hit; object != nullptr; object = object->Parent()) {
        const std::vector<engine::ObjectRef<Selectable>> selectables = HandlersOn<Selectable>(*object);
        if (!selectables.empty()) {
            SetSelected(selectables.front()->IsInteractable() ? object : nullptr);
            return;
        }
    }
    SetSelected(nullptr);
}

// UpdateModule runs in every pass, even before the module is active. Activation happens once and
// lasts until the module is replaced, and a module activated here is processed in the same pass.
void EventSystem::ProcessInput() {
    if (m_module == nullptr) {
        return;
    }
    m_module->UpdateModule();
    if (!m_moduleActive && m_module->IsModuleSupported() && m_module->ShouldActivateModule()) {
        m_module->ActivateModule();
        m_moduleActive = true;
    }
    if (m_moduleActive) {
        m_module->Process();
    }
}

void EventSystem::SetInputModule(IInputModule* module) {
    if (module == m_module) {
        return;
    }
    // Only a module that was activated is deactivated. The new one starts inactive, and
    // ProcessInput activates it once it is supported and asks for it.
    if (m_module != nullptr && m_moduleActive) {
        m_module->DeactivateModule();
    }
    m_module = module;
    m_moduleActive = false;
}

// This and the sends below reach only the selected object itself and do not climb to its parents.
// False means that nothing is selected or that it has no active handler of this kind.
bool EventSystem::SendUpdateSelected(BaseEventData& data) {
    return Execute<IUpdateSelectedHandler>(
        m_selected.Get(), [&data](IUpdateSelectedHandler& handler) { handler.OnUpdateSelected(data); });
}

bool EventSystem::SendMove(AxisEventData& data) {
    return Execute<IMoveHandler>(m_selected.Get(), [&data](IMoveHandler& handler) { handler.OnMove(data); });
}

bool EventSystem::SendSubmit(BaseEventData& data) {
    return Execute<ISubmitHandler>(m_selected.Get(),
                                   [&data](ISubmitHandler& handler) { handler.OnSubmit(data); });
}

bool EventSystem::SendCancel(BaseEventData& data) {
    return Execute<ICancelHandler>(m_selected.Get(),
                                   [&data](ICancelHandler& handler) { handler.OnCancel(data); });
}

}  // namespace fd::ui
