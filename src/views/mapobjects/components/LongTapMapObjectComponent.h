#pragma once

#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IPlayerExperience;
class LongTapMapObjectComponents;
class SignalOnLongTapMapObjectView;

// The base of the components that react to a long tap on their view. A long tap counts when it is
// on this view, its model is verified, no level-up popup is awaited, the view is interactable and
// the model, when it can refuse taps (IInteractable), accepts them; then OnTargetLongTapped. Main
// thread only.
class LongTapMapObjectComponent : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);

    // Hears the long taps on its view (through the context's LongTapMapObjectComponents).
    void InitializeComponent(MapObjectView& target) override;
    // Stops listening; the view and model go.
    void DisposeComponent() override;

    // A long tap held `holdTime` at the ground point on `view`.
    void OnLongTap(int holdTime, const engine::Vector3& point, MapObjectView* view);
    // Whether it hears the long taps (from its initialisation to its disposal).
    bool IsListening() const { return m_listening; }

    LongTapMapObjectComponents* jLongTapMapObjectComponents = nullptr;
    SignalOnLongTapMapObjectView* jSignalOnLongTapMapObjectView = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;

protected:
    // The view was long-tapped and may react.
    virtual void OnTargetLongTapped() = 0;

private:
    bool m_listening = false;
};

// The one listener of the long tap for all the long tap components of a context (a city of
// thousands of views keeps one, not one per view): a long tap goes to the listening long tap
// components of the view it is on, in the view's order of components. Connected by the first
// component initialised. Main thread only.
class LongTapMapObjectComponents {
public:
    void Listen(SignalOnLongTapMapObjectView& signal);

private:
    signals::ScopedConnection m_listening;
};

}  // namespace fd
