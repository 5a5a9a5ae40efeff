#include "views/mapobjects/kinds/NonPlayableView.h"

#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/ViewComponentNames.h"

namespace fd {

void NonPlayableView::Awake() {
    AMapBuildingView::Awake();
    if (m_ownModel != nullptr) {
        return;
    }
    // A view that woke with no context (a template, a test's own view) stays without a model.
    ioc::InjectionBinder* binder = Binder();
    if (binder == nullptr) {
        return;
    }
    m_ownModel = binder->GetInstance<INonPlayableBuilding>();
    InitializeView(m_ownModel);
}

std::span<const std::string_view> NonPlayableView::GetComponentsNames() const {
    return ViewComponentNames::kNonPlayableView;
}

}  // namespace fd
