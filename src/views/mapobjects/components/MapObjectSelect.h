#pragma once

#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class SignalOnMapObjectChangedSelect;

// The selection of a map object view ("SelectComponent"). A change is told to the view's own
// components (SignalOnSelectChanged) and then to the context (SignalOnMapObjectChangedSelect with
// the view, when the context binds it). Main thread only.
class MapObjectSelect : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);

    bool isSelected() const { return m_isSelected; }
    // Stores a changed state, tells the view's components and then the context; the same state
    // again does nothing.
    void ChangeSelect(bool state);

    // Ends the use unselected, telling nobody: the next model starts unselected.
    void DisposeComponent() override;

    // The component's own change signal: the view's components re-run their select behaviour.
    signals::Signal<bool> SignalOnSelectChanged;

    SignalOnMapObjectChangedSelect* jSignalOnMapObjectChangedSelect = nullptr;  // when bound

private:
    bool m_isSelected = false;
};

}  // namespace fd
