/*
 * Holds the selected flag of one view and announces its changes in a fixed order: the view's own
 * listeners, then the context signal, then the material mode. Listeners may change or dispose of
 * the view, so the target is read again between steps. Disposal announces a pending deselection
 * before it drops the listeners.
 */
#include "views/mapobjects/components/MapObjectSelect.h"

#include <string>

#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void MapObjectSelect::Inject(ioc::Injector& in) {
    in(jSignalOnMapObjectChangedSelectDispatch);
}

void MapObjectSelect::SetSelected(bool value) {
    if (Target() == nullptr) {
        FD_LOG(LoggingChannel::Buildings, "[MapObjectSelect] Trying to select null target with [" +
                                              std::string(value ? "True" : "False") + "]");
        return;
    }
    if (value == m_isSelected) {
        return;
    }
    // Stored before the dispatch, so listeners that ask IsSelected() get the new value and a
    // nested call with the same value returns early.
    m_isSelected = value;
    SignalOnSelectChanged.Dispatch(value);
}

void MapObjectSelect::ChangeSelect(bool state) {
    if (state == m_isSelected) {
        return;
    }
    SetSelected(state);
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    jSignalOnMapObjectChangedSelectDispatch->Dispatch(view, m_isSelected);
    // The view may have gone with a listener's doing; the mode is asked of the view still served.
    if (Target() == view) {
        if (MapObjectSemiTransparentComponent* modes = view->SemiTransparentComponent()) {
            modes->SetModeState(MaterialMode::Selected, state);
        }
    }
}

void MapObjectSelect::DisposeComponent() {
    if (m_isSelected) {
        // Cleared before the signals, which must go out while the listeners and the target are
        // still there.
        m_isSelected = false;
        SignalOnSelectChanged.Dispatch(false);
        if (MapObjectView* view = Target()) {
            jSignalOnMapObjectChangedSelectDispatch->Dispatch(view, false);
        }
    }
    SignalOnSelectChanged.RemoveAllListeners();
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
