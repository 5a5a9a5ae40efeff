/*
 * Holds a view's selected flag and, on a real change, stores it before telling listeners, so they
 * already read the new state when the signals reach them.
 */
#include "views/mapobjects/MapObjectSelect.h"

#include "camera/SignalOnMapObjectChangedSelect.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void MapObjectSelect::ChangeSelect(bool state) {
    if (state == m_isSelected) {
        return;
    }
    m_isSelected = state;
    SignalOnSelectChanged.Dispatch(state);
    if (m_changedSelect != nullptr) {
        m_changedSelect->Dispatch(GetGameObject().GetComponent<MapObjectView>(), state);
    }
}

}  // namespace fd
