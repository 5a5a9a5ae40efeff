#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "contracts/tutorial/StepType.h"
#include "data/tutorial/VeilParams.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Rect.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

namespace localization {
class TranslationTable;
}
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui

class IBuildSettings;
class IGameCamera;
class ILookAtPointer;
class IPointerTargetAnimator;
class IUIManager;
class SignalEnableTutorialPointerImage;
class UIFilter;
class WindowClosedSignal;
class WindowOpenedSignal;

// A highlight panel: a veil over the screen that catches touches, with a cut-out (the panel's own
// rectangle) over the object the player is to use and a pointer acting out the gesture. The
// cut-out follows its target every late frame, written only when it moved by 1e-5 or more.
//
// While one of the UI filter's full-screen panels is open the panel steps aside (invisible, touches
// through) and comes back when it closes. Its veil is drawn in the veil's tint, or black at 0.75
// alpha when the build settings show the looker's touch zone. Main thread only.
class TutorialLookAtPanelView : public UIPanelView {
public:
    static constexpr engine::Color kColorBlack{0.0f, 0.0f, 0.0f, 0.75f};

    TutorialLookAtPanelView() = default;
    TutorialLookAtPanelView(const TutorialLookAtPanelView& other);
    ~TutorialLookAtPanelView() override;

    void Inject(ioc::Injector& in) override;

    // `param` holds a TutorialLookAtParameters: the target, veil and looker flag. Without
    // parameters nothing more; without a target (missing or destroyed) a veil over the whole
    // screen, no cut-out and no pointer.
    void Initialize(const std::any& param) override;
    void Show() override;
    void Hide() override;
    void SetLookerColliders(bool isEnabled);
    void SetCanvasLockRaycast(bool value, bool lockValue);
    bool IsTarget(const engine::GameObject& object) const;
    const std::vector<ILookAtPointer*>& Pointers();
    TutorialCanvasType CanvasType() const { return _canvasType; }
    engine::GameObject* Target() const { return _targetObjectToHighlight.Get(); }
    const fd::VeilParams& Veil() const { return _veilParams; }
    // Whether the panel is in sight (not stepped aside for a full-screen window).
    bool IsCanvasVisible() const;

    // Places the cut-out (and, for a drag, the second cut-out) on the target.
    virtual void SetPosition(engine::GameObject& target, const fd::VeilParams& veilParams);
    // The late frame's follow: the cut-out placed on the target again while it exists.
    void FollowTarget();

    TutorialCanvasType _canvasType = TutorialCanvasType::Overlay;
    std::vector<ui::Image*> _colorImages;
    ui::Image* _centerLookerImage = nullptr;
    ui::CanvasGroup* _canvasGroup = nullptr;
    ui::RectTransform* _rectTransformTarget = nullptr;

    IUIManager* jUIManager = nullptr;
    UIFilter* jUIFilter = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    IGameCamera* jGameCamera = nullptr;
    WindowOpenedSignal* jWindowOpenedSignal = nullptr;
    WindowClosedSignal* jWindowClosedSignal = nullptr;
    SignalEnableTutorialPointerImage* jSignalEnableTutorialPointerImage = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& clones) override;

    ui::RectTransform* ThisRect();
    // The target's rectangle on the screen: a UI rectangle's own, or the camera's projection of
    // its position (no size).
    ui::Rect TargetScreenRect(const engine::GameObject& target) const;
    // The cut-out `rect` centred on `center` (screen pixels) with `size` (canvas units).
    static void PlaceRect(ui::RectTransform& rect, engine::Vector2 center, engine::Vector2 size);

private:
    void ShowPointer(PointerMode mode, TutorialPointerType pointer, std::function<void()> onCompleted);
    void LookAt();
    void SetCanvasVisibility(bool visible);
    void CheckFullScreenWindows();
    void ListenForOpenings();
    void ListenForClosings();
    void OnWindowOpened(std::type_index type);
    void OnWindowClosed(std::type_index type);
    void CollectPointers();

    std::vector<ILookAtPointer*> _pointers;
    std::map<TutorialPointerType, ILookAtPointer*> _typeToLookAtPointerDict;
    bool m_pointersCollected = false;
    engine::ObjectRef<engine::GameObject> _targetObjectToHighlight;
    fd::VeilParams _veilParams;
    IPointerTargetAnimator* _targetAnimator = nullptr;
    bool _isCustomRaycastLocked = false;
    bool m_following = false;
    bool m_canvasVisible = false;
    signals::ScopedConnection m_windowOpened;
    signals::ScopedConnection m_windowClosed;
    signals::ScopedConnection m_pointerImages;
};

// Over a UI element of a screen-space overlay canvas: the cut-out is centred on it, sized as it is
// and widened by the offsets; a drag's second cut-out goes over the drag target.
class TutorialLookAtControllerOverlay final
    : public engine::CloneableComponent<TutorialLookAtControllerOverlay, TutorialLookAtPanelView> {
public:
    TutorialLookAtControllerOverlay() { _canvasType = TutorialCanvasType::Overlay; }
    void SetPosition(engine::GameObject& target, const fd::VeilParams& veilParams) override;
};

// Over what the city camera shows (world-space UI, scene objects): the cut-out spans the target's
// projected corners widened by the offsets; a drag's (or tap-or-drag's) second cut-out goes over
// the drag target.
class TutorialLookAtControllerWorldSpace final
    : public engine::CloneableComponent<TutorialLookAtControllerWorldSpace, TutorialLookAtPanelView> {
public:
    TutorialLookAtControllerWorldSpace() { _canvasType = TutorialCanvasType::WorldSpace; }
    void SetPosition(engine::GameObject& target, const fd::VeilParams& veilParams) override;
};

// Over a map object view: the cut-out sits on the view's look-at point, its size unchanged.
class TutorialLookAtMapObject final
    : public engine::CloneableComponent<TutorialLookAtMapObject, TutorialLookAtPanelView> {
public:
    static constexpr float kMoveSquared = 9.9999994e-11f;

    TutorialLookAtMapObject() { _canvasType = TutorialCanvasType::MapObject; }
    void SetPosition(engine::GameObject& target, const fd::VeilParams& veilParams) override;
    // Where the cut-out looks at a view: its look-at point provider's point, else its centre.
    static engine::Vector3 LookAtPoint(const engine::GameObject& target);
};

// The panels' mediators, attached to each panel when it registers; the canvas shows and hides
// the panels itself, so they add nothing to a mediator.
class TutorialLookAtOverlayMediator final : public ioc::Mediator {};
class TutorialLookAtWorldSpaceMediator final : public ioc::Mediator {};
class TutorialLookAtMapObjectMediator final : public ioc::Mediator {};

// Builds a panel of kind T under `parent` (switched off): the cut-out with its centre image and
// canvas group, four veil images around it that cover the rest of the screen, the second cut-out
// and the arrow, hand and pixie pointers.
template <typename T>
T& BuildTutorialLookAtPanel(engine::GameObject& parent);

}  // namespace fd
