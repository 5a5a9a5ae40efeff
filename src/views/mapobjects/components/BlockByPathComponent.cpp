/*
 * Counts the blocked cells under a building and switches the building's own blocked state when
 * they become all or no longer all. CountCells takes a full count and connects to the block
 * service; OnCellStateChanged then moves the count by one per change. Both pass the verdict to
 * SetBlocked, which acts on a change only, writing every footprint cell to the service and
 * switching the material mode.
 */
#include "views/mapobjects/components/BlockByPathComponent.h"

#include <memory>

#include "contracts/city/map/IBlockService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace {

// A business sector's id holds the number of its sector type.
BusinessSectorsTypes SectorType(Id<IBusinessSector> sector) {
    return static_cast<BusinessSectorsTypes>(sector.Value());
}

// The footprint's cells [position, position + dimensions), column by column.
template <typename Visit>
void ForEachCell(const IMapObject& model, Visit&& visit) {
    // A footprint of 2 by 1 at (3, 5) visits (3, 5) and (4, 5); a width or height of zero visits
    // nothing.
    const int left = model.MapPosition().intX();
    const int bottom = model.MapPosition().intY();
    const int width = model.Dimensions().intX();
    const int height = model.Dimensions().intY();
    for (int x = left; x < left + width; ++x) {
        for (int y = bottom; y < bottom + height; ++y) {
            visit(engine::Vector2Int{x, y});
        }
    }
}

}  // namespace

void BlockByPathComponent::Inject(ioc::Injector& in) {
    in(jBlockService);
}

void BlockByPathComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    if (model == nullptr) {
        return;
    }
    m_onInited = model->OnInited().AddListener(this, &BlockByPathComponent::CountCells);
    // A model set up on its map before this use (the map makes a new view for an upgraded model)
    // raises no set-up again: its cells are counted at once, and afresh if it is set up later.
    CountCells(*model);
}

void BlockByPathComponent::CountCells(IMapObject& model) {
    m_cellCount = model.Dimensions().intX() * model.Dimensions().intY();
    m_blockedPositionsCounter = 0;
    const BusinessSectorsTypes sector = SectorType(model.SectorId());
    ForEachCell(model, [&](engine::Vector2Int cell) {
        if (jBlockService->IsCellBlocked(sector, cell)) {
            ++m_blockedPositionsCounter;
        }
    });
    // Without the test for zero, an empty footprint would count as blocked, since 0 equals 0.
    SetBlocked(m_cellCount > 0 && m_blockedPositionsCounter == m_cellCount);
    // Assigning replaces the connection of an earlier count, so a model set up twice does not have
    // each change counted twice.
    m_onCellStateChanged =
        jBlockService->OnCellStateChanged().AddListener(this, &BlockByPathComponent::OnCellStateChanged);
}

void BlockByPathComponent::OnCellStateChanged(Id<IBusinessSector> sector, engine::Vector2Int cell,
                                              bool blocked) {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    if (model == nullptr || sector != model->SectorId() || !model->HasPosition(cell)) {
        return;
    }
    // The running count relies on one signal per real change of a cell. With 4 cells and 3
    // blocked, one more blocks the building, and the next freed cell brings it back to 3 and
    // releases it.
    m_blockedPositionsCounter += blocked ? 1 : -1;
    SetBlocked(m_blockedPositionsCounter == m_cellCount);
}

void BlockByPathComponent::SetBlocked(bool blocked) {
    if (blocked == m_blocked) {
        return;
    }
    // Stored before the service is written to, so a nested call with the same value stops at the
    // test above.
    m_blocked = blocked;
    MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    if (model != nullptr) {
        const BusinessSectorsTypes sector = SectorType(model->SectorId());
        ForEachCell(*model,
                    [&](engine::Vector2Int cell) { jBlockService->SetBlocked(sector, cell, blocked); });
    }
    if (MapObjectSemiTransparentComponent* modes =
            view != nullptr ? view->SemiTransparentComponent() : nullptr) {
        modes->SetModeState(MaterialMode::Blocked, blocked);
    }
}

void BlockByPathComponent::DisposeComponent() {
    m_onInited.Disconnect();
    m_onCellStateChanged.Disconnect();
    // Starting the next use from false lets its first full count pass the test in SetBlocked.
    m_blocked = false;
    m_blockedPositionsCounter = 0;
    m_cellCount = 0;
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
