/*
 * Asks the grid blocker about one cell for two separate reasons and switches one material mode for
 * each. Initialization saves sector and position, reads both states and then subscribes. Each
 * later notice reads both again, and disposal unsubscribes with the saved values.
 */
#include "views/mapobjects/components/TileMapObjectModeComponent.h"

#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Vector2F.h"

namespace fd {

void TileMapObjectModeComponent::Inject(ioc::Injector& in) {
    MapObjectSemiTransparentComponent::Inject(in);
    in(jGridBlockerService);
}

void TileMapObjectModeComponent::InitializeComponent(MapObjectView& target) {
    MapObjectSemiTransparentComponent::InitializeComponent(target);
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    // Without a model nothing is subscribed and m_subscription stays -1, so disposal has no
    // subscription to end.
    if (model == nullptr) {
        return;
    }
    m_savedBusinessSectorId = model->SectorId();
    m_savedPosition = model->MapPosition();
    const engine::Vector2Int cell = CellOf(m_savedPosition);
    m_isBlocked = jGridBlockerService->GetBlockedState(m_savedBusinessSectorId, cell,
                                                       {BlockReason::UnmovableBlockPath});
    m_isLocked =
        jGridBlockerService->GetBlockedState(m_savedBusinessSectorId, cell, {BlockReason::LockedArea});
    // The modes are set independently: a cell that is both blocked and locked gets both calls.
    if (m_isBlocked) {
        SetModeState(MaterialMode::Blocked, true);
    }
    if (m_isLocked) {
        SetModeState(MaterialMode::LockedSector, true);
    }
    // The notice's bool does not say which reason changed, so the handler ignores it and queries
    // both. The callback holds this, so the subscription must end before the component does.
    m_subscription = jGridBlockerService->Subscribe(m_savedBusinessSectorId, cell,
                                                    [this](bool /*blocked*/) { OnBlockStateChanged(); });
}

void TileMapObjectModeComponent::OnBlockStateChanged() {
    const engine::Vector2Int cell = CellOf(m_savedPosition);
    const bool blocked = jGridBlockerService->GetBlockedState(m_savedBusinessSectorId, cell,
                                                              {BlockReason::UnmovableBlockPath});
    const bool locked =
        jGridBlockerService->GetBlockedState(m_savedBusinessSectorId, cell, {BlockReason::LockedArea});
    // Only a changed flag reaches the material. If a blocked cell also becomes locked, blocked is
    // true before and after and is skipped, while locked goes from false to true and sets
    // LockedSector.
    if (blocked != m_isBlocked) {
        m_isBlocked = blocked;
        SetModeState(MaterialMode::Blocked, blocked);
    }
    if (locked != m_isLocked) {
        m_isLocked = locked;
        SetModeState(MaterialMode::LockedSector, locked);
    }
}

void TileMapObjectModeComponent::DisposeComponent() {
    // The cell it listened to, wherever the model is now.
    if (m_subscription >= 0) {
        jGridBlockerService->Unsubscribe(m_savedBusinessSectorId, CellOf(m_savedPosition), m_subscription);
    }
    // Marks that no subscription is held, so a repeated disposal does not unsubscribe twice; 0
    // counts as a valid handle.
    m_subscription = -1;
    m_isBlocked = false;
    m_isLocked = false;
    MapObjectSemiTransparentComponent::DisposeComponent();
}

}  // namespace fd
