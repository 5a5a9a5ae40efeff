#include "views/mapobjects/kinds/LockedSectorView.h"

#include <utility>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICitySectors.h"

namespace fd {

LockedSectorView::LockedSectorView(std::shared_ptr<ICityLockedSector> model,
                                   SignalLockedSectorChangedState* changedState)
    : m_model(std::move(model)), m_changedState(changedState) {}

LockedSectorView::~LockedSectorView() = default;

int LockedSectorView::LockedSectorId() const {
    const std::shared_ptr<ILockedSector> sector = m_model != nullptr ? m_model->GetLockedSector() : nullptr;
    return sector != nullptr ? sector->SectorId().Value() : 0;
}

BusinessSectorsTypes LockedSectorView::SectorId() const {
    return m_model != nullptr ? static_cast<BusinessSectorsTypes>(m_model->GetBusinessSectorId().Value())
                              : BusinessSectorsTypes{};
}

engine::Vector2Int LockedSectorView::LeftBottomGridPos() const {
    const std::shared_ptr<ILockedSector> sector = m_model != nullptr ? m_model->GetLockedSector() : nullptr;
    return sector != nullptr ? engine::Vector2Int{sector->GetX(), sector->GetY()} : engine::Vector2Int{};
}

engine::Vector2Int LockedSectorView::GridDimensions() const {
    const std::shared_ptr<ILockedSector> sector = m_model != nullptr ? m_model->GetLockedSector() : nullptr;
    return sector != nullptr ? engine::Vector2Int{sector->GetWidth(), sector->GetHeight()}
                             : engine::Vector2Int{};
}

void LockedSectorView::UpdateState() {
    m_prevState = m_currentState;
    m_currentState = m_cover ? m_cover(*this) : ChooseState();
}

void LockedSectorView::UpdateView() {
    UpdateState();
    if (m_currentState == m_prevState) {
        return;
    }
    if (m_changedState != nullptr) {
        m_changedState->Dispatch(this);
    }
}

}  // namespace fd
