#pragma once

#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IPlayerExperience;
class SignalOnLongTapMapObjectView;

// The base of the components that react to a long tap on their view. A long tap counts when it is
// on this view, its model is verified, no level-up popup is awaited, the view is interactable and
// the model, when it can refuse taps (IInteractable), accepts them; then OnTargetLongTapped. Main
// thread only.
class LongTapMapObjectComponent : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);

    // Listens to the long taps.
    void InitializeComponent(MapObjectView& target) override;
    // Stops listening; the view and model go.
    void DisposeComponent() override;

    // A long tap held `holdTime` at the ground point on `view`.
    void OnLongTap(int holdTime, const engine::Vector3& point, MapObjectView* view);

    SignalOnLongTapMapObjectView* jSignalOnLongTapMapObjectView = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;

protected:
    // The view was long-tapped and may react.
    virtual void OnTargetLongTapped() = 0;

private:
    signals::ScopedConnection m_longTapListener;
};

}  // namespace fd
