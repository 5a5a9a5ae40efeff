/*
 * Shows tutorial pointers, an arrow or a hand from a pool, at the targets of prompt tips. The
 * controller picks the overlay or the world-space canvas from the tip's CanvasType, remembers that
 * choice and sends later calls for the tip to the same canvas. Pending shows, markers, pointers
 * and follow steps are all keyed by the tip's address, so a tip has to stay alive and in place
 * until it is hidden. A canvas needs its templates, frame clock and tweener before the first show;
 * hiding returns what the tip held to the pools.
 */
#include "ui/hud/prompts/PromptCanvases.h"

#include <utility>

#include "core/pools/PrefabInstanceProvider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "triggers/prompts/PromptData.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// Takes only the top-right offset and leaves z at 0, so a prompt shifts within its parent's plane
// and never in depth.
engine::Vector3 OffsetOf(const VeilParams& parameters) {
    return {parameters.OffsetMax.x, parameters.OffsetMax.y, 0.0f};
}

}  // namespace

void PromptTargetPosition::Restore() {
    GetGameObject().SetActive(false);
}

void PromptTargetPosition::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

// The overlay's drag move loops without end, so it has to be killed here or it would go on moving
// a marker that lies in the pool. The tweener is null until the overlay has handed one over, hence
// the check.
void PromptTargetPosition::Release() {
    m_retained = false;
    if (m_tweener != nullptr) {
        m_tweener->Kill(&GetGameObject());
    }
    GetGameObject().SetActive(false);
}

PromptCanvasBase::PromptCanvasBase() = default;

// The derived canvas has already dropped its own maps when this runs, while m_activePointers still
// holds its pointers: members go after the destructor's body.
PromptCanvasBase::~PromptCanvasBase() {
    m_arrowsPool.Dispose();
    m_handsPool.Dispose();
    m_targetsPool.Dispose();
}

// Keeps bare addresses, so both objects must outlive the canvas. A later call replaces them for
// new work, but a pointer already in use keeps the tweener it got in PopPointer.
void PromptCanvasBase::Use(engine::IFrameHooks& frames, tween::Tweener& tweener) {
    m_frames = &frames;
    m_tweener = &tweener;
}

// The first template given to a pool stays: a second call fills only pools that still lack a
// provider, and a null template leaves its pool as it was.
void PromptCanvasBase::UseTemplates(const PromptPointerTemplates& templates) {
    if (m_arrowsPool.InstanceProvider() == nullptr && templates.arrow != nullptr) {
        m_arrowsPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*templates.arrow));
    }
    if (m_handsPool.InstanceProvider() == nullptr && templates.hand != nullptr) {
        m_handsPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*templates.hand));
    }
    if (m_targetsPool.InstanceProvider() == nullptr && templates.marker != nullptr) {
        m_targetsPool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(*templates.marker));
    }
}

// The map keeps ownership; the result is good only while the tip holds its pointer, so look it up
// again after a hide or a new show.
UIPointer* PromptCanvasBase::PointerOf(const PromptTip& tip) const {
    const auto found = m_activePointers.find(&tip);
    return found != m_activePointers.end() ? found->second.get() : nullptr;
}

std::shared_ptr<UIPointer> PromptCanvasBase::PopPointer(TutorialPointerType type) {
    std::shared_ptr<UIPointer> pointer;
    if (type == TutorialPointerType::Hand) {
        pointer = m_handsPool.Pop();
    } else if (type == TutorialPointerType::Arrow) {
        pointer = m_arrowsPool.Pop();
    }
    // Handed over at each pop, because the pointer's Release needs it to end the moves that a
    // canvas started on it.
    if (pointer != nullptr) {
        pointer->UseTweener(m_tweener);
    }
    return pointer;
}

// The arrow and hand pools have different element types, so the pointer's concrete class decides
// where it goes back. A tip without a pointer is ignored, which lets callers hide without asking
// first.
void PromptCanvasBase::PushPointer(const PromptTip& tip) {
    const auto found = m_activePointers.find(&tip);
    if (found == m_activePointers.end()) {
        return;
    }
    // Push gets a bare pointer, so this local share keeps the object alive once the map entry is
    // gone.
    std::shared_ptr<UIPointer> pointer = std::move(found->second);
    m_activePointers.erase(found);
    if (auto* arrow = dynamic_cast<AnimatedArrow*>(pointer.get())) {
        m_arrowsPool.Push(arrow);
    } else if (auto* hand = dynamic_cast<AnimatedHand*>(pointer.get())) {
        m_handsPool.Push(hand);
    }
}

// --- The screen overlay ---

PromptOverlay::PromptOverlay(engine::GameObject& root) : m_root(&root) {}

PromptOverlay::~PromptOverlay() = default;

// Nothing is placed at once. The callback holds the tip by reference, so the tip has to live until
// the delay is over or HidePrompt has erased the entry.
void PromptOverlay::Show(std::shared_ptr<VeilParams> parameters, PromptTip& tip) {
    if (parameters == nullptr || m_frames == nullptr) {
        return;
    }
    // One pending show per tip: a second show of the same tip replaces its own, and another tip's
    // show never cancels this one.
    m_pendingShows[&tip].Set(rx::FrameScheduler(*m_frames).Schedule(
        kDefaultShowDelay, [this, parameters = std::move(parameters), &tip] {
            m_pendingShows.erase(&tip);
            // The target is first looked at here, after the delay, because it can disappear during
            // those 0.3 s; the show then ends without a marker.
            if (tip.TargetObject.Get() == nullptr) {
                return;
            }
            Place(parameters, tip);
        }));
}

// Builds the prompt in two layers: the marker carries the position and any drag move, and the
// pointer rests at the marker's origin. Moving the marker is therefore enough to move both.
void PromptOverlay::Place(const std::shared_ptr<VeilParams>& parameters, PromptTip& tip) {
    engine::GameObject* root = m_root.Get();
    engine::GameObject* target = tip.TargetObject.Get();
    std::shared_ptr<PromptTargetPosition> marker = m_targetsPool.Pop();
    if (root == nullptr || target == nullptr || marker == nullptr) {
        return;
    }
    marker->UseTweener(m_tweener);
    // Recorded before the pointer is fetched, so HidePrompt can return the marker even when no
    // pointer of the wanted kind is available.
    m_activePositions[&tip] = marker;
    engine::GameObject& markerObject = marker->GetGameObject();
    markerObject.SetParent(root, false);
    // Onto the target, then back under the overlay keeping the world position, moved by the offset.
    engine::Transform& transform = markerObject.GetTransform();
    transform.SetPosition(target->GetTransform().Position());
    transform.SetLocalScale(engine::Vector3::One());
    // The offset counts in the overlay's local units, so it is added after the world position has
    // been turned into a local one. A local position of (100, 50, 0) with OffsetMax (20, 10)
    // becomes (120, 60, 0).
    transform.SetLocalPosition(transform.LocalPosition() + OffsetOf(*parameters));
    if (engine::GameObject* drag = parameters->DragTargetObject.Get();
        drag != nullptr && m_tweener != nullptr) {
        // Each round takes 1.6 s and jumps back to the offset start. The loop has no end of its
        // own; it runs until the marker is released or ChangeTarget kills it.
        tween::LocalMoveTo(*m_tweener, transform, drag->GetTransform().LocalPosition(), kDuration)
            .SetLoops(-1, tween::LoopType::Restart);
    }

    std::shared_ptr<UIPointer> pointer = PopPointer(parameters->PointerType);
    if (pointer == nullptr) {
        return;
    }
    if (parameters->PointerMode == PointerMode::Merge) {
        pointer->DisableCircle();
    }
    engine::GameObject& pointerObject = pointer->GetGameObject();
    pointerObject.SetParent(&markerObject, false);
    pointer->ShowPointer(parameters->PointerMode, nullptr);
    pointerObject.GetTransform().SetLocalPosition({});
    pointerObject.GetTransform().SetLocalScale(engine::Vector3::One());
    m_activePointers[&tip] = std::move(pointer);
}

// Covers both stages of a show. Within the delay there is only the pending entry, and erasing it
// cancels the show; afterwards the pointer and the marker go back to their pools.
void PromptOverlay::HidePrompt(PromptTip& tip) {
    m_pendingShows.erase(&tip);
    const auto marker = m_activePositions.find(&tip);
    if (marker == m_activePositions.end()) {
        return;
    }
    // The pointer goes first, while the marker it is parented to is still held.
    PushPointer(tip);
    std::shared_ptr<PromptTargetPosition> position = std::move(marker->second);
    m_activePositions.erase(marker);
    m_targetsPool.Push(position.get());
}

// Moves the existing marker instead of hiding and showing again, so there is no new delay. While
// the show is still pending there is no marker and the call does nothing.
void PromptOverlay::ChangeTarget(PromptTip& tip, engine::GameObject* target) {
    PromptTargetPosition* marker = MarkerOf(tip);
    if (marker == nullptr || target == nullptr || m_tweener == nullptr) {
        return;
    }
    engine::Transform& transform = marker->GetGameObject().GetTransform();
    // A running drag loop would pull the marker away from its new place, so it ends before the
    // position is set.
    m_tweener->Kill(&marker->GetGameObject());
    transform.SetPosition(target->GetTransform().Position());
    // The drag target comes from the tip, as the parameters of the show are not kept once the
    // prompt has been placed.
    if (engine::GameObject* drag = tip.DragTarget.Get()) {
        tween::LocalMoveTo(*m_tweener, transform, drag->GetTransform().LocalPosition(),
                           PromptCanvasWorldSpace::kDragSeconds)
            .SetLoops(-1, tween::LoopType::Restart);
    }
    // Starts the pointer's animation over together with the new move, so the two begin in step.
    if (UIPointer* pointer = PointerOf(tip)) {
        pointer->RestartAnimation();
    }
}

// Despite the name, true shows the image and false hides it. Only the image changes: the marker
// stays in place and a drag move goes on, so the prompt can reappear without a new show.
void PromptOverlay::SetInvisibleActivePrompt(PromptTip& tip, bool visible) {
    if (MarkerOf(tip) == nullptr) {
        return;
    }
    if (UIPointer* pointer = PointerOf(tip)) {
        pointer->EnablePointerImage(visible);
    }
}

// Null before the delay is over as well as after a hide, which is how the other methods tell a
// placed prompt from a waiting one.
PromptTargetPosition* PromptOverlay::MarkerOf(const PromptTip& tip) const {
    const auto found = m_activePositions.find(&tip);
    return found != m_activePositions.end() ? found->second.get() : nullptr;
}

// --- The world-space canvas ---

PromptCanvasWorldSpace::PromptCanvasWorldSpace(engine::GameObject& root) : m_root(&root) {}

PromptCanvasWorldSpace::~PromptCanvasWorldSpace() = default;

// Places the pointer in the same call. The position comes from one of two sources: the pointer's
// looker when the target has a map object view, or else a short run of follow steps that copy the
// target's local position.
void PromptCanvasWorldSpace::Show(std::shared_ptr<VeilParams> parameters, PromptTip& tip) {
    engine::GameObject* root = m_root.Get();
    engine::GameObject* target = tip.TargetObject.Get();
    if (parameters == nullptr || root == nullptr || target == nullptr) {
        return;
    }
    // Popped only after the checks above, so a show that cannot go ahead takes nothing from the
    // pool.
    std::shared_ptr<UIPointer> pointer = PopPointer(parameters->PointerType);
    if (pointer == nullptr) {
        return;
    }
    engine::GameObject& pointerObject = pointer->GetGameObject();
    pointerObject.SetParent(root, false);
    pointerObject.GetTransform().SetLocalPosition({});
    pointerObject.GetTransform().SetLocalScale(engine::Vector3::One());
    auto* looker = pointerObject.GetComponent<MapObjectLooker>();
    const engine::Vector3 offset = OffsetOf(*parameters);
    if (looker != nullptr) {
        looker->LockRotation(true);
    }
    if (auto* view = target->GetComponent<MapObjectView>(); view != nullptr && looker != nullptr) {
        looker->SetEnabled(true);
        looker->SetTarget(view);
        looker->UpdatePosition();
    } else {
        // Without a view the looker has nothing to follow; it is switched off so that the follow
        // steps alone set the position.
        if (looker != nullptr) {
            looker->SetEnabled(false);
        }
        FollowTargetsTransform(tip, *pointer, *target, offset);
    }
    if (looker != nullptr) {
        looker->TargetCustomOffset(offset);
    }
    m_activePointers[&tip] = pointer;
    pointer->ShowPointer(parameters->PointerMode, nullptr);
    // Has to come after ShowPointer, where an arrow sets its own local rotation and would
    // overwrite this one.
    pointerObject.GetTransform().SetLocalRotation(engine::Quaternion::Euler(30.0f, 45.0f, 0.0f));
    if (engine::GameObject* drag = parameters->DragTargetObject.Get()) {
        DragLoop(*pointer, target, drag);
    }
}

// The first step comes after 50 ms, so until then the pointer stays at the canvas origin. The
// whole run lasts about half a second and picks up a target that is still settling; later movement
// is not followed.
void PromptCanvasWorldSpace::FollowTargetsTransform(const PromptTip& tip, UIPointer& pointer,
                                                    engine::GameObject& target, engine::Vector3 offset) {
    if (m_frames == nullptr) {
        return;
    }
    // Ten steps 50 ms apart; they stop when the tip is hidden, so that a pointer back in its pool
    // (perhaps another tip's by then) is not moved.
    auto steps = std::make_shared<int>(0);
    // Both objects can be destroyed between frames, so the steps hold references that turn null
    // instead of bare pointers.
    engine::ObjectRef<UIPointer> held(&pointer);
    engine::ObjectRef<engine::GameObject> followed(&target);
    m_follows[&tip].Set(rx::FrameScheduler(*m_frames).EveryUpdate([this, &tip, steps, held, followed, offset,
                                                                   elapsed = 0.0](double delta) mutable {
        elapsed += delta;
        // A long frame makes up for the steps it covers: a delta of 0.12 s runs two steps and
        // carries 0.02 s over to the next frame. The tolerance lets a sum that rounding left just
        // short of 0.05 count as a full step.
        while (elapsed + rx::FrameScheduler::kTolerance >= kFollowStepSeconds && *steps < kFollowSteps) {
            elapsed -= kFollowStepSeconds;
            ++*steps;
            UIPointer* alive = held.Get();
            engine::GameObject* aim = followed.Get();
            // The step has been counted already, so the run still ends after ten when the pointer
            // or the target is gone.
            if (alive != nullptr && aim != nullptr) {
                alive->GetGameObject().GetTransform().SetLocalPosition(aim->GetTransform().LocalPosition() +
                                                                       offset);
            }
        }
        // Erasing the entry ends the subscription this callback runs under, so it comes last, when
        // the captures are no longer needed.
        if (*steps >= kFollowSteps) {
            m_follows.erase(&tip);
        }
    }));
}

// Makes one pass of 1.66 s and starts the next from its own completion instead of looping the
// tween, so both ends are measured anew and objects that moved are followed. The chain stops when
// either object is gone, or when the pointer's Release kills the move.
void PromptCanvasWorldSpace::DragLoop(UIPointer& pointer, engine::ObjectRef<engine::GameObject> target,
                                      engine::ObjectRef<engine::GameObject> dragTarget) {
    engine::GameObject* from = target.Get();
    engine::GameObject* to = dragTarget.Get();
    if (m_tweener == nullptr || from == nullptr || to == nullptr) {
        return;
    }
    engine::GameObject& object = pointer.GetGameObject();
    engine::Transform& transform = object.GetTransform();
    auto* looker = object.GetComponent<MapObjectLooker>();
    // Switched off so it does not pull the pointer back to its target during the move. Its
    // UpdatePosition is still called by hand below to measure the ends.
    if (looker != nullptr) {
        looker->SetEnabled(false);
    }
    m_tweener->Kill(&object);
    // Each end where the looker would keep the pointer over that object's view; an object without
    // a view gives its own local position.
    const auto placeOver = [&](engine::GameObject& over) {
        auto* view = over.GetComponent<MapObjectView>();
        if (looker == nullptr || view == nullptr) {
            return over.GetTransform().LocalPosition();
        }
        // Measures by moving: the looker puts the pointer itself over the view, and the resulting
        // local position is read back.
        looker->SetTarget(view);
        looker->UpdatePosition();
        return transform.LocalPosition();
    };
    const engine::Vector3 start = placeOver(*from);
    const engine::Vector3 end = placeOver(*to);
    // Measuring the end may have left the pointer there, so it returns to the start before the
    // move begins.
    transform.SetLocalPosition(start);
    engine::ObjectRef<UIPointer> held(&pointer);
    // The completion callback holds this canvas by bare pointer, so the canvas must outlive the
    // move; the pointer and both objects are checked again on each pass.
    tween::LocalMoveTo(*m_tweener, transform, end, kDragSeconds)
        .SetEase(tween::Ease::InSine)
        .OnComplete([this, held, target, dragTarget] {
            if (UIPointer* alive = held.Get()) {
                alive->RestartAnimation();
                DragLoop(*alive, target, dragTarget);
            }
        });
}

// The follow steps stop before the pointer goes back. A drag move needs no call here, as the
// pointer's Release kills it.
void PromptCanvasWorldSpace::HidePrompt(PromptTip& tip) {
    m_follows.erase(&tip);
    PushPointer(tip);
}

void PromptCanvasWorldSpace::ChangeTarget(PromptTip& /*tip*/, engine::GameObject* /*target*/) {
    engine::Log::Info("Not implemented 'ChangeTarget' in PromptCanvasWorldSpace");
}

void PromptCanvasWorldSpace::SetInvisibleActivePrompt(PromptTip& tip, bool visible) {
    if (UIPointer* pointer = PointerOf(tip)) {
        pointer->EnablePointerImage(visible);
    }
}

// --- The controller ---

PromptCanvasController::PromptCanvasController() = default;
// A clone starts with no canvases, no remembered tips and no clock or tweener; it needs its own
// UseCanvases and Inject before it can show anything.
PromptCanvasController::PromptCanvasController(const PromptCanvasController& other)
    : engine::CloneableComponent<PromptCanvasController, ioc::View>(other), IPromptController() {}
PromptCanvasController::~PromptCanvasController() = default;

void PromptCanvasController::Inject(ioc::Injector& in) {
    in(jFrameHooks)(jTweener);
    HandTheClockToTheCanvases();
}

// Called from both Inject and UseCanvases, so the two can come in either order: whichever is
// second finds the clock, the tweener and the canvases in place. Until then it does nothing.
void PromptCanvasController::HandTheClockToTheCanvases() {
    if (jFrameHooks == nullptr || jTweener == nullptr) {
        return;
    }
    for (PromptCanvasBase* canvas : {static_cast<PromptCanvasBase*>(m_overlay.get()),
                                     static_cast<PromptCanvasBase*>(m_worldSpace.get())}) {
        if (canvas != nullptr) {
            canvas->Use(*jFrameHooks, *jTweener);
        }
    }
}

// The map refers to canvases by bare pointer, so set them before any tip is shown; a remembered
// tip would still point to a canvas replaced here.
void PromptCanvasController::UseCanvases(std::shared_ptr<PromptOverlay> overlay,
                                         std::shared_ptr<PromptCanvasWorldSpace> worldSpace) {
    m_overlay = std::move(overlay);
    m_worldSpace = std::move(worldSpace);
    HandTheClockToTheCanvases();
}

// A tip that is already held is ignored, so showing it with other parameters takes a hide first. A
// tip with no canvas type, an unknown one or one whose canvas is not set is dropped without being
// remembered.
void PromptCanvasController::Show(std::shared_ptr<VeilParams> parameters, PromptTip& tip) {
    if (map.contains(&tip)) {
        return;
    }
    IPromptCanvas* canvas = nullptr;
    if (tip.CanvasType != nullptr && *tip.CanvasType == typeid(PromptOverlay)) {
        canvas = m_overlay.get();
    } else if (tip.CanvasType != nullptr && *tip.CanvasType == typeid(PromptCanvasWorldSpace)) {
        canvas = m_worldSpace.get();
    }
    if (canvas == nullptr) {
        return;
    }
    canvas->Show(std::move(parameters), tip);
    // Recorded whether or not the canvas has placed anything yet, since an overlay show is still
    // waiting at this point and HidePrompt must be able to reach it.
    map[&tip] = canvas;
}

void PromptCanvasController::HidePrompt(PromptTip& tip) {
    const auto found = map.find(&tip);
    if (found == map.end()) {
        return;
    }
    // Copied out because the erase below invalidates the iterator. The tip is already forgotten
    // here when its canvas hides it.
    IPromptCanvas* canvas = found->second;
    map.erase(found);
    canvas->HidePrompt(tip);
}

void PromptCanvasController::ChangeTarget(PromptTip& tip, engine::GameObject* target) {
    if (IPromptCanvas* canvas = CanvasOf(tip)) {
        canvas->ChangeTarget(tip, target);
    }
}

void PromptCanvasController::SetInvisibleActivePrompt(PromptTip& tip, bool visible) {
    if (IPromptCanvas* canvas = CanvasOf(tip)) {
        canvas->SetInvisibleActivePrompt(tip, visible);
    }
}

IPromptCanvas* PromptCanvasController::CanvasOf(const PromptTip& tip) const {
    const auto found = map.find(&tip);
    return found != map.end() ? found->second : nullptr;
}

// Both canvases clone from the same templates but keep separate pools. The controller still needs
// its Inject afterwards: without a clock the overlay drops every show.
PromptCanvasController& BuildPromptCanvases(engine::Engine& engine, engine::GameObject& parent) {
    engine::GameObject& root = engine.CreateGameObject("PromptCanvasController", &parent);
    engine::GameObject& templates = engine.CreateGameObject("PromptPointerTemplates", &root);
    // Switched off before the templates are added, so they stay hidden under an inactive parent.
    templates.SetActive(false);
    engine::GameObject& arrowObject = engine.CreateGameObject("AnimatedArrow", &templates);
    auto& arrow = arrowObject.AddComponent<AnimatedArrow>();
    // The image sits on a child object, which is why a cloned arrow has to remap this field to its
    // own child.
    arrow._arrowImage = &engine.CreateGameObject("ArrowImage", &arrowObject).AddComponent<ui::Image>();
    // The world-space canvas looks for this component on the pointer; without it a target with a
    // view would get only the follow steps.
    arrowObject.AddComponent<MapObjectLooker>();
    engine::GameObject& handObject = engine.CreateGameObject("AnimatedHand", &templates);
    auto& hand = handObject.AddComponent<AnimatedHand>();
    handObject.AddComponent<MapObjectLooker>();
    auto& marker =
        engine.CreateGameObject("PromptTargetPosition", &templates).AddComponent<PromptTargetPosition>();

    auto overlay = std::make_shared<PromptOverlay>(engine.CreateGameObject("PromptOverlay", &root));
    auto worldSpace =
        std::make_shared<PromptCanvasWorldSpace>(engine.CreateGameObject("PromptCanvasWorldSpace", &root));
    overlay->UseTemplates({&arrow, &hand, &marker});
    // No marker here: only the overlay takes markers from its pool.
    worldSpace->UseTemplates({&arrow, &hand, nullptr});
    auto& controller = root.AddComponent<PromptCanvasController>();
    controller.UseCanvases(std::move(overlay), std::move(worldSpace));
    return controller;
}

}  // namespace fd
