#pragma once

#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class ChangeTargetPickButtonSignal;
class ChangeTargetUseDepositButtonSignal;
class HidePickButtonSignal;
class HideUseDepositButtonSignal;
class IConstructionController;
class IGeneralTutorial;
class IIconProvider;
class MapObjectView;
class OrbTappedSignal;
class PickButtonView;
class ShowPickButtonSignal;
class ShowUseDepositButtonSignal;
class ShowWindowSignal;
class SignalDragObject;
class SignalOnCameraSwiped;
class SignalOnConstructControllerChangeState;
class SignalOnGroundTap;
class SignalOnHidePanel;
class SignalOnManualZoom;
class SignalOnMapObjectViewTap;
class SignalOnShownPanel;
class SignalOnUiTap;
class UIPanelView;
class UseDepositButtonView;
class WindowOpenedSignal;

namespace engine {
class GameObject;
}
namespace ioc {
class Injector;
}

// What hides the one button over a tapped object (the pick button, the use-deposit button): an orb
// tap, a dragged object, a swipe, a pinch, a ground tap, a tap on a plain interactable object, a UI
// tap elsewhere and any panel but the merge-info panel, which keeps the button up while it is open
// and for the first UI tap after it closed. Build mode hides the button and keeps it from showing;
// what hides it then, and the build confirm panel that opens with it, leave its target.
// The object whose map id is the tutorial's keeps its button through all but a panel. Main thread
// only.
class TappedObjectButtonMediator : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    // The map id of the object that keeps its button (-1: none).
    void SetTutorialMapId(long long mapId) { _tutorialMapId = mapId; }
    void DisableTutorial() { _tutorialMapId = -1; }

    OrbTappedSignal* jOrbTappedSignal = nullptr;
    SignalDragObject* jSignalDragObject = nullptr;
    SignalOnUiTap* jSignalOnUiTap = nullptr;
    SignalOnCameraSwiped* jSignalOnCameraSwiped = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    WindowOpenedSignal* jWindowOpenedSignal = nullptr;
    SignalOnGroundTap* jSignalOnGroundTap = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnManualZoom* jSignalOnManualZoom = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;
    SignalOnHidePanel* jSignalOnHidePanel = nullptr;
    IConstructionController* jConstructionController = nullptr;

    MapObjectView* CurrentTarget() const;

protected:
    virtual void ListenToShow() = 0;
    virtual bool ButtonVisible() const = 0;
    virtual engine::GameObject* ButtonObject() const = 0;
    virtual void SetDontShow(bool dontShow) = 0;
    // Hides the button (the target is kept).
    virtual void HideButton() = 0;
    virtual void DispatchHide(MapObjectView* target) = 0;
    virtual void DispatchChangeTarget(MapObjectView* target) = 0;
    // Whether a tap on another object consults its Interactable flag.
    virtual bool ChecksInteractable() const = 0;
    // Whether a UI tap on nothing hides the button.
    virtual bool HidesOnUiTapOnNothing() const = 0;
    virtual void OnLeftBuildMode() {}
    virtual void OnHideTapExtra() {}

    void SetTarget(MapObjectView* target);
    void HideIfVisible();
    void OnHideTap();
    signals::ConnectionGroup m_listeners;

private:
    void OnMapObjectViewTap(MapObjectView* other);
    void OnConstructControllerChangeState(bool isBuildingMode);
    void OnUITap(engine::GameObject* tapped);
    void OnShowPanel(UIPanelView* panel);
    void OnHidePanel(UIPanelView* panel);

    long long _tutorialMapId = -1;
    engine::ObjectRef<MapObjectView> _target;
    bool _isBlockedHide = false;
    bool _isTargetActiveView = false;
    bool _inBuildMode = false;
};

// The pick button's mediator: ShowPickButtonSignal shows the button over the asking object, a second
// ask from the same object hides it (HidePickButtonSignal) and a third shows it again; another
// object's ask moves it there (ChangeTargetPickButtonSignal). Its info button opens the merge-info
// panel of the object, and is not pressable while a general tutorial step runs.
class PickButtonMediator final : public TappedObjectButtonMediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRemove() override;

    void OnViewTap(MapObjectView* target);

    ShowPickButtonSignal* jShowPickButtonSignal = nullptr;
    HidePickButtonSignal* jHidePickButtonSignal = nullptr;
    ChangeTargetPickButtonSignal* jChangeTargetPickButtonSignal = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;
    IIconProvider* jIconProvider = nullptr;  // when bound

protected:
    void ListenToShow() override;
    bool ButtonVisible() const override;
    engine::GameObject* ButtonObject() const override;
    void SetDontShow(bool dontShow) override;
    void HideButton() override;
    void DispatchHide(MapObjectView* target) override;
    void DispatchChangeTarget(MapObjectView* target) override;
    bool ChecksInteractable() const override { return true; }
    bool HidesOnUiTapOnNothing() const override { return false; }
    void OnHideTapExtra() override;

private:
    PickButtonView* View() const;
    void BindInfo(MapObjectView& target);
    signals::ScopedConnection m_info;
};

// The use-deposit button's mediator: as the pick button's, shown by ShowUseDepositButtonSignal
// (HideUseDepositButtonSignal, ChangeTargetUseDepositButtonSignal), and shown again over its target
// when build mode ends while a consumer still waits for it.
class UseDepositButtonMediator final : public TappedObjectButtonMediator {
public:
    void Inject(ioc::Injector& in) override;

    void OnViewTap(MapObjectView* target);

    ShowUseDepositButtonSignal* jShowUseDepositButtonSignal = nullptr;
    HideUseDepositButtonSignal* jHideUseDepositButtonSignal = nullptr;
    ChangeTargetUseDepositButtonSignal* jChangeTargetUseDepositButtonSignal = nullptr;

protected:
    void ListenToShow() override;
    bool ButtonVisible() const override;
    engine::GameObject* ButtonObject() const override;
    void SetDontShow(bool dontShow) override;
    void HideButton() override;
    void DispatchHide(MapObjectView* target) override;
    void DispatchChangeTarget(MapObjectView* target) override;
    bool ChecksInteractable() const override { return false; }
    bool HidesOnUiTapOnNothing() const override { return true; }
    void OnLeftBuildMode() override;

private:
    UseDepositButtonView* View() const;
};

}  // namespace fd
