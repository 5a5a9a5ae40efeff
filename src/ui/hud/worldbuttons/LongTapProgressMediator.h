#pragma once

#include <functional>

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class IBuildConfirmPanelModel;
class IBuildSettings;
class IPlayerExperience;
class IWorldSpaceCanvas;
class LongTapProgressView;
class MapObjectLooker;
class MapObjectView;
class SignalOnEndLongTapMapObjectView;
class SignalOnStartLongTapMapObjectView;

namespace ioc {
class Injector;
}

// Drives one long-tap ring: on the start signal it fills the ring over the pressed object for the
// object's long-touch time less the delay before the ring shows, and on the end signal (or when
// the ring is full) it hands the ring back to the world-space canvas.
//
// Only a ring that is out of the pool answers the start signal, so the idle rings of the pool stay
// empty. While a level-up waits for its popup no ring fills.
class LongTapProgressMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void OnStartLongPress(MapObjectView* target, std::function<void()> action);
    void OnEndLongPress();
    void OnFillCompleted();

    // The fill time of the current (or next default) press, in milliseconds.
    int FillTime() const { return _fillTime; }

    SignalOnStartLongTapMapObjectView* jSignalOnStartLongTapMapObjectView = nullptr;
    SignalOnEndLongTapMapObjectView* jSignalOnEndLongTapMapObjectView = nullptr;
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    // When bound: a new press clears its tap-after-repositioning flag.
    IBuildConfirmPanelModel* jBuildConfirmPanelModel = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;

private:
    LongTapProgressView* View() const;
    // The long-touch time of the target's kind, in milliseconds.
    int LongTouchDuration(const MapObjectView* target) const;
    void HandBack();

    MapObjectLooker* _objLocker = nullptr;  // on the view's object: not owned
    int _fillTime = 0;
    std::function<void()> _callback;
    signals::ScopedConnection m_startListener;
    signals::ScopedConnection m_endListener;
};

}  // namespace fd
