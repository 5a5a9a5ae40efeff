#pragma once

#include "platform/rx/ReactiveProperty.h"

namespace fd {

// The switches of the balance panel that units below the HUD set; the panel's model implements it
// and its views follow the values.
class IBalancePanelModel {
public:
    IBalancePanelModel() = default;
    IBalancePanelModel(const IBalancePanelModel&) = delete;
    IBalancePanelModel& operator=(const IBalancePanelModel&) = delete;
    virtual ~IBalancePanelModel() = default;

    // Whether the workers counter shows its plus buttons (the workers shop may be opened from it);
    // true until someone says otherwise.
    virtual rx::ReactiveProperty<bool>& WorkersPlusButtonsEnabled() = 0;
    // The player city's happiness as the panel shows it (0 until its mediator sets it); a
    // subscriber gets the current value at once.
    virtual rx::ReactiveProperty<int>& HappinessValue() = 0;
};

}  // namespace fd
