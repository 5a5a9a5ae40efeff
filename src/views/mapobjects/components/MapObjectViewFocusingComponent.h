#pragma once

#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

// The base of the components that spawn something on a building while a state lasts (a hint
// effect, a pick effect, a worker): SetFocusing and RemoveFocusing switch the state once each way
// and call the kind's own steps; RemoveFocusing skips the kind's step once the view is gone.
// Disposal removes the focusing. Main thread only.
class MapObjectViewFocusingComponent : public MapObjectViewComponent {
public:
    bool IsFocusing() const { return m_isFocusing; }

    void SetFocusing() {
        if (m_isFocusing) {
            return;
        }
        m_isFocusing = true;
        SetFocusingInternal();
    }
    void RemoveFocusing() {
        if (!m_isFocusing) {
            return;
        }
        m_isFocusing = false;
        if (Target() != nullptr) {
            RemoveFocusingInternal();
        }
    }
    void DisposeComponent() override {
        RemoveFocusing();
        MapObjectViewComponent::DisposeComponent();
    }

protected:
    virtual void SetFocusingInternal() {}
    virtual void RemoveFocusingInternal() {}

private:
    bool m_isFocusing = false;
};

}  // namespace fd
