#include "views/mapobjects/components/MapObjectSelect.h"

#include "camera/SignalOnMapObjectChangedSelect.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void MapObjectSelect::Inject(ioc::Injector& in) {
    in.IfBound(jSignalOnMapObjectChangedSelect);
}

void MapObjectSelect::ChangeSelect(bool state) {
    if (state == m_isSelected) {
        return;
    }
    m_isSelected = state;
    SignalOnSelectChanged.Dispatch(state);
    if (jSignalOnMapObjectChangedSelect != nullptr) {
        jSignalOnMapObjectChangedSelect->Dispatch(Target(), state);
    }
}

void MapObjectSelect::DisposeComponent() {
    m_isSelected = false;
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
