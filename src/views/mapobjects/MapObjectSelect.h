#pragma once

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"

namespace fd {

class SignalOnMapObjectChangedSelect;

// The selection of a map object view. A change is told to the context (SignalOnMapObjectChangedSelect
// with the view, once the view's maker has given the signal) and to the view's own components
// (SignalOnSelectChanged). Main thread only.
class MapObjectSelect final : public engine::CloneableComponent<MapObjectSelect> {
public:
    MapObjectSelect() = default;
    // A clone starts unselected and tells nobody until its maker gives it the signal.
    MapObjectSelect(const MapObjectSelect& other) : CloneableComponent(other) {}

    bool isSelected() const { return m_isSelected; }
    // Stores a changed state, tells the view's components and then the context; the same state
    // again does nothing.
    void ChangeSelect(bool state);
    void SetChangedSelectSignal(SignalOnMapObjectChangedSelect* signal) { m_changedSelect = signal; }

    // The component's own change signal: the view's components re-run their select behaviour.
    signals::Signal<bool> SignalOnSelectChanged;

private:
    bool m_isSelected = false;
    SignalOnMapObjectChangedSelect* m_changedSelect = nullptr;  // not owned
};

}  // namespace fd
