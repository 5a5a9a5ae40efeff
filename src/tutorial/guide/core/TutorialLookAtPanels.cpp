/*
 * Places a transparent-to-touch cut-out over a target, surrounds it with veil images and shows a
 * pointer on it. Initialize stores the target and veil settings and LookAt applies them;
 * FollowTarget then repeats SetPosition while the target lives. The three subclasses differ in how
 * SetPosition turns a target into a screen area. Show and Hide manage the signal listeners, and
 * the panel goes invisible while a full-screen window is open. The builder at the end assembles
 * the object tree these methods rely on.
 */
#include "tutorial/guide/core/TutorialLookAtPanels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "contracts/camera/IGameCamera.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/guide/core/AnimatedPixie.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "ui/framework/UIFilter.h"
#include "ui/hud/prompts/UIPointer.h"
#include "ui/panels/shop/IPointerTargetAnimator.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/rendering/LookAtPointProviders.h"

namespace fd {
namespace {

// How far the veil's images reach out from the cut-out, in canvas units: past any screen.
constexpr float kVeilReach = 20000.0f;

// Left squared so that comparing it with a squared threshold needs no square root.
float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The class name of a window's type, without its namespaces.
std::string ShortName(std::type_index type) {
    std::string name = ioc::TypeName(type);
    // The last separator counts: for "fd::ShopPanel" it is at 2, so four characters go and
    // "ShopPanel" is left. A name without one is returned whole.
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

// Only on an overlay canvas is a rect taken as screen coordinates directly. A target with no
// canvas above it counts as a world object and goes through the camera.
bool IsOnOverlayCanvas(const engine::GameObject& target) {
    const ui::Canvas* canvas = target.GetComponentInParent<ui::Canvas>(true);
    return canvas != nullptr && canvas->EffectiveRenderMode() == ui::RenderMode::ScreenSpaceOverlay;
}

}  // namespace

// Copies just the links to the panel's own parts, which OnCloned then points at the clone's parts.
// The target, the pointer list and the signal connections are left out, since they belong to the
// original's current showing.
TutorialLookAtPanelView::TutorialLookAtPanelView(const TutorialLookAtPanelView& other)
    : UIPanelView(other),
      _canvasType(other._canvasType),
      _colorImages(other._colorImages),
      _centerLookerImage(other._centerLookerImage),
      _canvasGroup(other._canvasGroup),
      _rectTransformTarget(other._rectTransformTarget) {}

TutorialLookAtPanelView::~TutorialLookAtPanelView() = default;

void TutorialLookAtPanelView::OnCloned(const engine::CloneMap& clones) {
    UIPanelView::OnCloned(clones);
    for (ui::Image*& image : _colorImages) {
        image = clones.Remap(image);
    }
    _centerLookerImage = clones.Remap(_centerLookerImage);
    _canvasGroup = clones.Remap(_canvasGroup);
    _rectTransformTarget = clones.Remap(_rectTransformTarget);
}

void TutorialLookAtPanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jWindowOpenedSignal)(jWindowClosedSignal)(jSignalEnableTutorialPointerImage)(jUIManager)(jUIFilter)(jBuildSettings)(jGameCamera)(jTranslationTable);
    // The hands of the panel say how to long-tap in the player's language.
    const std::string longTap = LocalizationUtils::LocalizeL2(*jTranslationTable, AnimatedHand::LongTapKey);
    // Passing true includes inactive children, which matters because the hands are built switched
    // off.
    for (AnimatedHand* hand : GetGameObject().GetComponentsInChildren<AnimatedHand>(true)) {
        hand->LongTapText = longTap;
    }
}

// Runs its search once, so a pointer added to the panel later is not found. If two pointers report
// the same kind, both are in the list but the map keeps the last one.
void TutorialLookAtPanelView::CollectPointers() {
    if (m_pointersCollected) {
        return;
    }
    m_pointersCollected = true;
    _pointers = GetGameObject().GetComponentsInChildren<ILookAtPointer>(true);
    for (ILookAtPointer* pointer : _pointers) {
        _typeToLookAtPointerDict[pointer->PointerType()] = pointer;
    }
}

const std::vector<ILookAtPointer*>& TutorialLookAtPanelView::Pointers() {
    CollectPointers();
    return _pointers;
}

ui::RectTransform* TutorialLookAtPanelView::ThisRect() {
    return GetGameObject().GetComponent<ui::RectTransform>();
}

void TutorialLookAtPanelView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    // The pointer form of any_cast gives null for another type instead of throwing; the panel then
    // keeps its earlier target and settings.
    const auto* parameters = std::any_cast<TutorialLookAtParameters>(&param);
    if (parameters == nullptr) {
        return;
    }
    engine::GameObject* target = parameters->Target.Get();
    // A copy, because the parameters are const and the branch without a target replaces the
    // settings.
    fd::VeilParams veil = parameters->VeilParams;
    if (target == nullptr) {
        // A cut-out of no area: the veil covers the whole screen.
        target = &GetGameObject();
        veil = fd::VeilParams(PointerMode::Invisible, TutorialPointerType::Default);
        veil.OffsetMin = {0.0f, 0.0f};
        veil.OffsetMax = {0.0f, 0.0f};
        m_following = false;
        _targetObjectToHighlight = nullptr;
        _veilParams = veil;
        // With a zero-size rect the left and right bands have no height, while the top and bottom
        // ones meet at the cut-out's centre and cover everything above and below it.
        if (ui::RectTransform* rect = ThisRect()) {
            rect->SetAnchoredPosition({0.0f, 0.0f});
            rect->SetSizeDelta({0.0f, 0.0f});
        }
        SetLookerColliders(parameters->IsLookerCollidersActive);
        // With the target null, LookAt skips positioning, and the Invisible mode set above makes
        // it hide all the pointers.
        LookAt();
        return;
    }
    // The target and settings must be in place before LookAt, which takes no arguments and reads
    // both from the members.
    _targetObjectToHighlight = target;
    _veilParams = std::move(veil);
    SetLookerColliders(parameters->IsLookerCollidersActive);
    LookAt();
}

// Applies the stored settings in three steps: place the cut-out, colour the veil, then show a
// pointer, either directly or through the target's own animator.
void TutorialLookAtPanelView::LookAt() {
    engine::GameObject* target = _targetObjectToHighlight.Get();
    _targetAnimator = target != nullptr ? target->GetComponent<IPointerTargetAnimator>() : nullptr;
    if (target != nullptr) {
        SetPosition(*target, _veilParams);
        // From now on FollowTarget repeats the placement, so the cut-out keeps up with a target or
        // camera that moves.
        m_following = true;
    }
    // This build setting paints the veil and the cut-out black in place of the tint, so the area
    // is easy to see.
    const bool touchZone = jBuildSettings->ShowLookerTouchZone();
    const engine::Color color = touchZone ? kColorBlack : _veilParams.TintColor;
    if (_centerLookerImage != nullptr) {
        _centerLookerImage->SetColor(color);
    }
    for (ui::Image* image : _colorImages) {
        image->SetColor(color);
    }
    // A target with its own animator decides when the pointer appears and in which mode, by
    // calling back. The pointer kind is captured by value, so a later change of the settings does
    // not alter this callback.
    if (_targetAnimator != nullptr) {
        const TutorialPointerType pointer = _veilParams.PointerType;
        _targetAnimator->PlayItemAnimation(
            [this, pointer](PointerMode mode, std::function<void()> completion) {
                ShowPointer(mode, pointer, std::move(completion));
            },
            _veilParams.PointerMode);
        return;
    }
    ShowPointer(_veilParams.PointerMode, _veilParams.PointerType, {});
}

// Passes the mode to the chosen pointer and Invisible to the others, so switching kinds leaves no
// old pointer on screen. The completion goes to one pointer at most.
void TutorialLookAtPanelView::ShowPointer(PointerMode mode, TutorialPointerType pointer,
                                          std::function<void()> onCompleted) {
    CollectPointers();
    if (mode == PointerMode::Invisible || pointer == TutorialPointerType::All) {
        bool first = true;
        for (ILookAtPointer* each : _pointers) {
            // Only the first pointer gets the completion; handing it to each of them could report
            // one showing several times.
            each->ShowPointer(mode, first ? onCompleted : std::function<void()>());
            first = false;
        }
        return;
    }
    TutorialPointerType chosen = pointer;
    // Default is settled by the mode: Drag gives the hand, and any other mode that gets here, such
    // as Tap, gives the arrow.
    if (chosen == TutorialPointerType::Default) {
        chosen = mode == PointerMode::Drag ? TutorialPointerType::Hand : TutorialPointerType::Arrow;
    }
    const auto found = _typeToLookAtPointerDict.find(chosen);
    // If the panel has no pointer of the chosen kind, this stays null, the loop hides them all and
    // the completion is not passed on.
    ILookAtPointer* shown = found != _typeToLookAtPointerDict.end() ? found->second : nullptr;
    for (ILookAtPointer* each : _pointers) {
        if (each == shown) {
            each->ShowPointer(mode, onCompleted);
        } else {
            each->ShowPointer(PointerMode::Invisible, {});
        }
    }
}

// Starts each activation with all pointers hidden. The panel must therefore be active before
// LookAt shows one.
void TutorialLookAtPanelView::OnEnable() {
    UIPanelView::OnEnable();
    CollectPointers();
    for (ILookAtPointer* pointer : _pointers) {
        pointer->ShowPointer(PointerMode::Invisible, {});
    }
}

void TutorialLookAtPanelView::OnDisable() {
    for (ILookAtPointer* pointer : _pointers) {
        pointer->ShowPointer(PointerMode::Invisible, {});
    }
    // The animator is let go once stopped, so a second disabling does not stop it again.
    if (_targetAnimator != nullptr) {
        _targetAnimator->StopItemAnimation();
        _targetAnimator = nullptr;
    }
    UIPanelView::OnDisable();
}

void TutorialLookAtPanelView::LateUpdate() {
    FollowTarget();
}

void TutorialLookAtPanelView::FollowTarget() {
    if (!m_following) {
        return;
    }
    // The reference reads null once the target is destroyed, so it is fetched anew on each call
    // rather than kept as a raw pointer.
    engine::GameObject* target = _targetObjectToHighlight.Get();
    if (target == nullptr) {
        // A destroyed target is no longer followed; the cut-out stays where it was.
        m_following = false;
        return;
    }
    SetPosition(*target, _veilParams);
}

void TutorialLookAtPanelView::Show() {
    UIPanelView::Show();
    m_pointerImages = jSignalEnableTutorialPointerImage->AddListener(
        [this](TutorialPointerType pointerType, TutorialCanvasType canvasType, bool enable) {
            // All the panels listen to the same signal, so each one picks out the messages meant
            // for its own canvas kind.
            if (canvasType != _canvasType) {
                return;
            }
            CollectPointers();
            if (const auto found = _typeToLookAtPointerDict.find(pointerType);
                found != _typeToLookAtPointerDict.end()) {
                found->second->EnablePointerImage(enable);
            }
        });
    // Order matters here: the panel is first set up as visible and listening for openings, then
    // the check may hide it and switch to closings. Run earlier, the check's result would be
    // overwritten.
    ListenForOpenings();
    SetCanvasVisibility(true);
    CheckFullScreenWindows();
}

void TutorialLookAtPanelView::Hide() {
    UIPanelView::Hide();
    m_windowOpened.Disconnect();
    m_windowClosed.Disconnect();
    m_pointerImages.Disconnect();
    // The signal may have switched some images off; they are switched on again so that this does
    // not carry over into the next showing.
    for (ILookAtPointer* pointer : Pointers()) {
        pointer->EnablePointerImage(true);
    }
    m_following = false;
}

// Affects the four bands only. With them off, touches pass through the veil; the cut-out's own
// image is not touched here.
void TutorialLookAtPanelView::SetLookerColliders(bool isEnabled) {
    for (ui::Image* image : _colorImages) {
        image->SetRaycastTarget(isEnabled);
    }
}

// Sets touch blocking at once, and with `lockValue` keeps later visibility changes from altering
// it. After (false, true), SetCanvasVisibility(true) restores the alpha to 1 but touches still
// pass through.
void TutorialLookAtPanelView::SetCanvasLockRaycast(bool value, bool lockValue) {
    _isCustomRaycastLocked = lockValue;
    if (_canvasGroup != nullptr) {
        _canvasGroup->SetBlocksRaycasts(value);
    }
}

bool TutorialLookAtPanelView::IsTarget(const engine::GameObject& object) const {
    return _targetObjectToHighlight.Get() == &object;
}

bool TutorialLookAtPanelView::IsCanvasVisible() const {
    return m_canvasVisible;
}

// Hides by alpha instead of deactivating the object, so OnDisable does not run and the pointer and
// target animation are kept. The flag is recorded even without a canvas group.
void TutorialLookAtPanelView::SetCanvasVisibility(bool visible) {
    m_canvasVisible = visible;
    if (_canvasGroup == nullptr) {
        return;
    }
    _canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
    if (!_isCustomRaycastLocked) {
        _canvasGroup->SetBlocksRaycasts(visible);
    }
}

// The panel hears either openings or closings, never both: visible, it waits for an opening;
// hidden by a window, for a closing. Each of this pair drops the other's connection.
void TutorialLookAtPanelView::ListenForOpenings() {
    m_windowClosed.Disconnect();
    m_windowOpened = jWindowOpenedSignal->AddListener(this, &TutorialLookAtPanelView::OnWindowOpened);
}

void TutorialLookAtPanelView::ListenForClosings() {
    m_windowOpened.Disconnect();
    m_windowClosed = jWindowClosedSignal->AddListener(this, &TutorialLookAtPanelView::OnWindowClosed);
}

// A window that was open before Show sends no new opening signal, so the manager has to be asked.
void TutorialLookAtPanelView::CheckFullScreenWindows() {
    if (!jUIManager->IsFullScreenViewVisible()) {
        return;
    }
    Logging::Log(LoggingChannel::Ui, "Fullscreen Window Already Opened. Waiting until it closes");
    SetCanvasVisibility(false);
    ListenForClosings();
}

void TutorialLookAtPanelView::OnWindowOpened(std::type_index type) {
    if (!jUIFilter->IsFullScreen(type)) {
        return;
    }
    // Checked first so that the message is not put together when the channel is off.
    if (Logging::IsActive(LoggingChannel::Ui)) {
        Logging::Log(LoggingChannel::Ui, "Window Opened: " + ShortName(type) + ", Hiding Hand");
    }
    SetCanvasVisibility(false);
    ListenForClosings();
}

void TutorialLookAtPanelView::OnWindowClosed(std::type_index type) {
    // Smaller windows are ignored here as well, so closing a popup over a full-screen window does
    // not bring the panel back.
    if (!jUIFilter->IsFullScreen(type)) {
        return;
    }
    if (Logging::IsActive(LoggingChannel::Ui)) {
        Logging::Log(LoggingChannel::Ui, "Window Closed: " + ShortName(type) + ", Showing Hand");
    }
    SetCanvasVisibility(true);
    ListenForOpenings();
}

// Gives the target's area in screen coordinates. A target off the overlay canvas yields a rect of
// no size at its projected point, for instance (400, 300) to (400, 300), so its cut-out gets its
// size from the veil offsets alone.
ui::Rect TutorialLookAtPanelView::TargetScreenRect(const engine::GameObject& target) const {
    if (const auto* rect = target.GetComponent<ui::RectTransform>();
        rect != nullptr && IsOnOverlayCanvas(target)) {
        return rect->ScreenRect().Normalized();
    }
    engine::Vector3 world = target.GetTransform().Position();
    // A map object's view supplies its centre, which is preferred to the transform's position.
    if (const auto* view = target.GetComponent<MapObjectView>()) {
        world = view->GetCenteredWorldPosition();
    }
    const engine::Vector3 screen = jGameCamera->WorldToScreenPoint(world);
    return ui::Rect{{screen.x, screen.y}, {screen.x, screen.y}};
}

// Takes the centre in screen coordinates but the size in the rect's own units. It runs again and
// again while following, so an equal size is not set again and a shift below the threshold is
// ignored.
void TutorialLookAtPanelView::PlaceRect(ui::RectTransform& rect, engine::Vector2 center,
                                        engine::Vector2 size) {
    if (!(rect.SizeDelta() == size)) {
        rect.SetSizeDelta(size);
    }
    if (SquaredDistance(rect.PivotScreenPoint(), center) >= TutorialLookAtMapObject::kMoveSquared) {
        rect.SetPivotScreenPoint(center);
    }
}

void TutorialLookAtPanelView::SetPosition(engine::GameObject& /*target*/,
                                          const fd::VeilParams& /*veilParams*/) {}

// Offsets change the size but not the centre. With a target from x 100 to 300, a scale of 2 and
// offsets 0 and 20, the width is 200 / 2 + 20 = 120 and the centre stays at 200.
void TutorialLookAtControllerOverlay::SetPosition(engine::GameObject& target,
                                                  const fd::VeilParams& veilParams) {
    ui::RectTransform* rect = ThisRect();
    if (rect == nullptr) {
        return;
    }
    const ui::Rect screen = TargetScreenRect(target);
    const engine::Vector2 scale = rect->ScreenScale();
    const engine::Vector2 size{
        (scale.x != 0.0f ? screen.Width() / scale.x : 0.0f) + veilParams.OffsetMax.x - veilParams.OffsetMin.x,
        (scale.y != 0.0f ? screen.Height() / scale.y : 0.0f) + veilParams.OffsetMax.y -
            veilParams.OffsetMin.y};
    PlaceRect(*rect, screen.Center(), size);
    engine::GameObject* drag = veilParams.DragTargetObject.Get();
    // The second rect marks where the drag ends. It takes that object's plain area, without the
    // offsets.
    if (veilParams.PointerMode == PointerMode::Drag && drag != nullptr && _rectTransformTarget != nullptr) {
        const ui::Rect dragRect = TargetScreenRect(*drag);
        PlaceRect(*_rectTransformTarget, dragRect.Center(),
                  {scale.x != 0.0f ? dragRect.Width() / scale.x : 0.0f,
                   scale.y != 0.0f ? dragRect.Height() / scale.y : 0.0f});
    }
}

// Here the offsets move the edges, so uneven ones shift the centre too. With a target from x 100
// to 300, a scale of 2 and offsets 0 and 20, the edges are 100 and 340, the centre 220 and the
// width 240 / 2 = 120.
void TutorialLookAtControllerWorldSpace::SetPosition(engine::GameObject& target,
                                                     const fd::VeilParams& veilParams) {
    ui::RectTransform* rect = ThisRect();
    if (rect == nullptr) {
        return;
    }
    const ui::Rect screen = TargetScreenRect(target);
    const engine::Vector2 scale = rect->ScreenScale();
    // A zero scale is replaced by 1, as the sizes below are divided by it.
    const engine::Vector2 unit{scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f};
    const engine::Vector2 min{screen.min.x + veilParams.OffsetMin.x * unit.x,
                              screen.min.y + veilParams.OffsetMin.y * unit.y};
    const engine::Vector2 max{screen.max.x + veilParams.OffsetMax.x * unit.x,
                              screen.max.y + veilParams.OffsetMax.y * unit.y};
    PlaceRect(*rect, (min + max) * 0.5f, {(max.x - min.x) / unit.x, (max.y - min.y) / unit.y});
    engine::GameObject* drag = veilParams.DragTargetObject.Get();
    // Unlike on the overlay panel, TapOrDrag also places the second rect.
    const bool dragMode =
        veilParams.PointerMode == PointerMode::Drag || veilParams.PointerMode == PointerMode::TapOrDrag;
    if (dragMode && drag != nullptr && _rectTransformTarget != nullptr) {
        const ui::Rect dragRect = TargetScreenRect(*drag);
        PlaceRect(*_rectTransformTarget, dragRect.Center(),
                  {dragRect.Width() / unit.x, dragRect.Height() / unit.y});
    }
}

// Goes from the most specific source to the most general: a provider on the target or its
// children, then the map object's centre, then the bare position.
engine::Vector3 TutorialLookAtMapObject::LookAtPoint(const engine::GameObject& target) {
    if (const auto* provider = target.GetComponentInChildren<ILookAtPointProvider>(true)) {
        return provider->GetLookAtPointWorld();
    }
    if (const auto* view = target.GetComponent<MapObjectView>()) {
        return view->GetCenteredWorldPosition();
    }
    return target.GetTransform().Position();
}

void TutorialLookAtMapObject::SetPosition(engine::GameObject& target, const fd::VeilParams& veilParams) {
    ui::RectTransform* rect = ThisRect();
    if (rect == nullptr) {
        return;
    }
    const engine::Vector3 world = LookAtPoint(target);
    const engine::Vector3 screen = jGameCamera->WorldToScreenPoint(world);
    const engine::Vector2 point{screen.x, screen.y};
    // The cut-out spans the target's colliders as the camera sees them, centred on the look-at
    // point, so that a touch anywhere on the building reaches it through the veil.
    engine::Vector2 half{0.0f, 0.0f};
    // Widens the half size to take in one world point. The larger distance counts for both sides,
    // as the cut-out stays centred: with the centre at x 500 and points seen at 450 and 620, half
    // is 120 and the area runs from 380 to 620.
    const auto reach = [&](const engine::Vector3& at) {
        const engine::Vector3 seen = jGameCamera->WorldToScreenPoint(at);
        half.x = std::max(half.x, std::abs(seen.x - point.x));
        half.y = std::max(half.y, std::abs(seen.y - point.y));
    };
    // Passing false leaves out inactive children, whose colliders should not enlarge the cut-out.
    for (const input::Collider* collider : target.GetComponentsInChildren<input::Collider>(false)) {
        engine::Vector3 min;
        engine::Vector3 max;
        if (collider == nullptr) {
            continue;
        }
        if (collider->WorldBounds(min, max)) {
            // Each bit of the counter picks min or max on one axis: corner 5 is binary 101, so it
            // takes max x, min y and max z. All eight are needed because any of them may be
            // outermost in the camera's view.
            for (int corner = 0; corner < 8; ++corner) {
                reach({(corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                       (corner & 4) != 0 ? max.z : min.z});
            }
        } else if (const auto* mesh = dynamic_cast<const input::MeshCollider*>(collider);
                   mesh != nullptr && mesh->sharedMesh != nullptr) {
            // A mesh collider that gave no bounds is measured by its vertices, which are in the
            // mesh's own space and must be brought into the world first.
            const engine::Transform& frame = mesh->GetGameObject().GetTransform();
            for (const engine::Vector3& vertex : mesh->sharedMesh->vertices) {
                reach(frame.TransformPoint(vertex));
            }
        }
    }
    const engine::Vector2 scale = rect->ScreenScale();
    // Twice the half size, turned from screen into rect units: a half of 120 at scale 2 gives 120.
    // Without colliders the size is zero, and the veil offsets are not used in this mode.
    const engine::Vector2 size{scale.x != 0.0f ? 2.0f * half.x / scale.x : 0.0f,
                               scale.y != 0.0f ? 2.0f * half.y / scale.y : 0.0f};
    if (!(rect->SizeDelta() == size)) {
        rect->SetSizeDelta(size);
    }
    if (SquaredDistance(rect->PivotScreenPoint(), point) >= kMoveSquared) {
        rect->SetPivotScreenPoint(point);
    }
    engine::GameObject* drag = veilParams.DragTargetObject.Get();
    // Only the position of the drag's end is set; the second rect keeps its size.
    if (veilParams.PointerMode == PointerMode::Drag && drag != nullptr && _rectTransformTarget != nullptr) {
        const engine::Vector3 dragScreen = jGameCamera->WorldToScreenPoint(LookAtPoint(*drag));
        const engine::Vector2 dragPoint{dragScreen.x, dragScreen.y};
        if (SquaredDistance(_rectTransformTarget->PivotScreenPoint(), dragPoint) >= kMoveSquared) {
            _rectTransformTarget->SetPivotScreenPoint(dragPoint);
        }
    }
}

namespace {

// Anchors and pivot are relative to the cut-out, so a band hangs on one of its edges and moves
// with it without any code per frame. Bands catch touches until SetLookerColliders says otherwise.
ui::Image& VeilImage(engine::GameObject& cutOut, std::string name, engine::Vector2 anchorMin,
                     engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 size) {
    engine::GameObject& object = cutOut.CreateChild(std::move(name));
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    auto& image = object.AddComponent<ui::Image>();
    image.SetRaycastTarget(true);
    return image;
}

}  // namespace

// Builds the whole tree for one panel class and returns the panel inactive; TutorialCanvas
// activates it when it is shown.
template <typename T>
T& BuildTutorialLookAtPanel(engine::GameObject& parent) {
    engine::GameObject& object = parent.CreateChild(ioc::ShortTypeName(typeid(T)));
    // Switched off before the panel component is added, so OnEnable can't run on a half-built
    // tree. It would collect the pointers once and miss those created further down.
    object.SetActive(false);
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& group = object.AddComponent<ui::CanvasGroup>();
    auto& center = object.AddComponent<ui::Image>();
    // Touches in the cut-out reach what lies under it.
    center.SetRaycastTarget(false);
    T& panel = object.AddComponent<T>();
    panel._canvasGroup = &group;
    panel._centerLookerImage = &center;
    // Four bands around the cut-out that reach past every edge of the screen: left and right the
    // cut-out's height tall, top and bottom across the whole width.
    panel._colorImages = {
        &VeilImage(object, "VeilLeft", {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {kVeilReach, 0.0f}),
        &VeilImage(object, "VeilRight", {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {kVeilReach, 0.0f}),
        &VeilImage(object, "VeilTop", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f},
                   {2.0f * kVeilReach, kVeilReach}),
        &VeilImage(object, "VeilBottom", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f},
                   {2.0f * kVeilReach, kVeilReach}),
    };
    // The rect that SetPosition moves onto the drag's destination. It carries no image of its own.
    engine::GameObject& second = object.CreateChild("DragTarget");
    panel._rectTransformTarget = &second.AddComponent<ui::RectTransform>();
    panel._rectTransformTarget->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});

    engine::GameObject& arrowObject = object.CreateChild("AnimatedArrow");
    arrowObject.AddComponent<ui::RectTransform>();
    auto& arrow = arrowObject.AddComponent<AnimatedArrow>();
    engine::GameObject& arrowImage = arrowObject.CreateChild("ArrowImage");
    arrowImage.AddComponent<ui::RectTransform>().SetSizeDelta({80.0f, 80.0f});
    arrow._arrowImage = &arrowImage.AddComponent<ui::Image>();
    arrow._arrowImage->SetRaycastTarget(false);
    arrowObject.SetActive(false);
    // The hand and the pixie become children of the cut-out like the arrow, so CollectPointers
    // finds them and they move along with it.
    BuildAnimatedHand(object);
    BuildAnimatedPixie(object);
    return panel;
}

// The template's body is in this source file, so each panel class that other files build has to be
// instantiated here. A new class without such a line would fail to link.
template TutorialLookAtControllerOverlay& BuildTutorialLookAtPanel<TutorialLookAtControllerOverlay>(
    engine::GameObject& parent);
template TutorialLookAtControllerWorldSpace& BuildTutorialLookAtPanel<TutorialLookAtControllerWorldSpace>(
    engine::GameObject& parent);
template TutorialLookAtMapObject& BuildTutorialLookAtPanel<TutorialLookAtMapObject>(
    engine::GameObject& parent);

}  // namespace fd
