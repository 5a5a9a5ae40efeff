#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"

namespace fd {

namespace engine {
class Animator;
}
namespace ui {
class Button;
}

class IUIManager;
class SignalChangeConfirmButtonTutorial;
class SignalEnableTutorialPointerImage;
class SignalOnMapObjectRemoved;
class SignalRemoveMapObjectView;
class SignalTutorialRoadCreate;
class TutorialMapObjects;

// The road lesson: shows where to draw a road and counts the road cells the player lays. Once
// `_minAmount` cells lie, the first required one among them, the draw-road hint gives way to the
// press-confirm hint (the build confirm panel's accept button enabled and pointed at); a removal
// that undoes it brings the draw-road hint back. The press on accept completes the action. Done
// before activation when every required cell already holds road (roads whose views wait count).
//
// Each hint is a short routine of the action (end of the frame, then the marks and buttons, then
// the pointer `_delay` seconds later); switching hints ends the other, and the deactivation ends
// both, so no pointer shows after the action ended.
class TutorialActionBuildRoad final : public TutorialAction {
public:
    TutorialActionBuildRoad();
    ~TutorialActionBuildRoad() override;

    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionBuildRoad"; }

    void SetUpLocalVariables();
    void OnRoadWasCreated(fd::MapObjectView* road);
    void OnRoadWasRemoved(const std::shared_ptr<IMapObject>& mapObject);
    void OnConfirmClick();
    void CheckCompleteAmountPositions();

    // Which hint shows now.
    bool IsWaitingForConfirm() const { return _waitForConfirm; }
    const std::vector<Vector2F>& CurrentPositions() const { return _currentPositions; }
    int MinAmount() const { return _minAmount; }

    std::vector<Vector2F> RequiredPositions;
    TutorialPointerType PointerButton = TutorialPointerType::Default;

    IUIManager* jUIManager = nullptr;
    SignalTutorialRoadCreate* jSignalTutorialRoadCreate = nullptr;
    SignalRemoveMapObjectView* jSignalRemoveMapObjectView = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    SignalEnableTutorialPointerImage* jSignalEnableTutorialPointerImage = nullptr;
    SignalChangeConfirmButtonTutorial* jSignalChangeConfirmButtonTutorial = nullptr;
    TutorialMapObjects* jTutorialMapObjects = nullptr;  // when bound

private:
    struct Hint;

    void EnableDrawRoadHint();
    void EnablePressConfirmHint();
    void StartHint(bool pressConfirm);
    void OnHintFrame(const engine::FrameTime& time);
    void SetAccept(bool enabled);

    int _minAmount = 0;
    float _delay = 0.0f;
    std::vector<Vector2F> _currentPositions;
    engine::ObjectRef<ui::Button> _confirmButton;
    engine::ObjectRef<engine::Animator> _confirmAnimator;
    bool _waitForConfirm = false;
    std::unique_ptr<Hint> m_hint;
    signals::ScopedConnection m_hintRoutine;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
