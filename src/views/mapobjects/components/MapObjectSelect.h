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
// the view); the view is shown in the Selected material mode while selected, when it has a
// material mode component. A selection always ends with SignalOnSelectChanged(false): by
// ChangeSelect(false) or at the latest by the disposal. Logs on the Buildings channel. Main
// thread only.
class MapObjectSelect : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);

    bool IsSelected() const { return m_isSelected; }
    // Stores a changed state, tells the view's components and then the context, and switches the
    // Selected mode of the view's material mode component (none: skipped); the same state again
    // does nothing. Without a view it is logged and nothing changes.
    virtual void ChangeSelect(bool state);

    // A selected view is deselected first (its components, then the context, are told); then every
    // listener of SignalOnSelectChanged goes, and the view and model.
    void DisposeComponent() override;

    // The component's own change signal: the view's components re-run their select behaviour.
    signals::Signal<bool> SignalOnSelectChanged;

    SignalOnMapObjectChangedSelect* jSignalOnMapObjectChangedSelectDispatch = nullptr;

private:
    // Stores a changed value and tells the view's components; without a view only logs.
    void SetSelected(bool value);

    bool m_isSelected = false;
};

}  // namespace fd
