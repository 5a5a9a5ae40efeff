#pragma once

#include <typeinfo>

#include "contracts/city/mapobjects/IMapObjectConstruction.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"

namespace fd::kinds {

// The tests the taps of the building view kinds share.

// A construction whose timer has run but which the server has neither confirmed nor finished: a
// tap on it is ignored until the server answers.
inline bool IsUnconfirmedConstruction(const IMapObjectConstruction& model) {
    return !model.IsVerificated() && !model.IsConstructFinished() && model.IsTimerFinished();
}

// Whether the build confirm panel is active (taps open nothing then).
inline bool IsBuildConfirmActive(const IUIManager& ui) {
    return ui.GetActiveView(typeid(IBuildConfirmPanelView)) != nullptr;
}

// Whether the panel of the key is shown.
inline bool IsPanelVisible(const IUIManager& ui, const std::type_info& panel) {
    return ui.IsViewVisible(panel);
}

}  // namespace fd::kinds
