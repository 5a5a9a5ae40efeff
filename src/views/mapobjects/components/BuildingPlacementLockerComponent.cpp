/*
 * Reserves a building's cells in the placement service while it is lifted and gives them back when
 * it lands. Lifts, cell changes and the two lock signals all end in the same pair, Release and
 * then Lock, with the optional location as the sole record of whether something is held. Lock
 * overwrites that record without looking at it, so callers must release first. The signals reach a
 * component through one shared dispatcher, which finds the locker of the view named.
 */
#include "views/mapobjects/components/BuildingPlacementLockerComponent.h"

#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/PlacementLockerSignals.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

namespace {

// A view without a sector is treated as standing in Town, so locking and unlocking always have a
// sector to name.
BusinessSectorsTypes SectorOf(const MapObjectView& view) {
    const std::optional<Id<IBusinessSector>> sector = view.SectorId();
    return sector.has_value() ? static_cast<BusinessSectorsTypes>(sector->Value())
                              : BusinessSectorsTypes::Town;
}

}  // namespace

void BuildingPlacementLockerComponent::Services::Inject(ioc::Injector& in) {
    in(jBuildingPlacementLockers)(jAddLockedLocation)(jRemoveLockedLocation)(jMapPlacementService);
}

void BuildingPlacementLockerComponent::Inject(ioc::Injector& in) {
    in(jServices);
}

void BuildingPlacementLockerComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    m_location.reset();
    // Each locker calls this, but only the first call connects anything.
    jServices->jBuildingPlacementLockers->Listen(*jServices->jAddLockedLocation,
                                                 *jServices->jRemoveLockedLocation);
    m_serving = true;
    if (fd::BuildingAnimationsComponent* animations = target.BuildingAnimationsComponent()) {
        m_onLandingFinished = animations->OnLandingFinished.AddListener([this] { Release(); });
        m_onStatus = animations->OnChangedBuildingStatusDispatch.AddListener(
            this, &BuildingPlacementLockerComponent::OnStatusChanged);
    }
    m_onGridPosition = target.OnGridPositionChanged.AddListener(
        this, &BuildingPlacementLockerComponent::OnGridPositionChanged);
}

void BuildingPlacementLockerComponent::DisposeComponent() {
    m_serving = false;
    m_onLandingFinished.Disconnect();
    m_onStatus.Disconnect();
    m_onGridPosition.Disconnect();
    // The pooled view serves another model next: the reservation is dropped, not carried over.
    m_location.reset();
    MapObjectViewComponent::DisposeComponent();
}

void BuildingPlacementLockerComponent::OnAdd(MapObjectView* view, engine::Vector2Int cell) {
    if (!m_serving || view == nullptr || view != Target()) {
        return;
    }
    // A reservation already held is given back first, since there is room to remember just one.
    Release();
    Lock(cell);
}

void BuildingPlacementLockerComponent::OnRemove(MapObjectView* view) {
    if (m_serving && view != nullptr && view == Target()) {
        Release();
    }
}

void BuildingPlacementLockerComponent::OnStatusChanged(BuildingStatus status) {
    if (status != BuildingStatus::LiftingAsSelected || Target() == nullptr) {
        return;
    }
    // A lift while a reservation is held (a second selection before the landing ended) moves it.
    Release();
    Lock(Target()->GridPosition());
}

// Moves a held reservation along with the view: held at (4, 4), a step to (5, 4) unlocks the first
// cell and locks the second. Without a reservation, moves are ignored.
void BuildingPlacementLockerComponent::OnGridPositionChanged(engine::Vector2Int cell) {
    if (!m_location.has_value() || *m_location == cell) {
        return;
    }
    Release();
    Lock(cell);
}

void BuildingPlacementLockerComponent::Lock(engine::Vector2Int cell) {
    const MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    // Size and map id are stored because Release must name the same ones, even if the view's
    // dimensions or model have changed since. A view without a model locks under kNoId.
    m_size = view->GridDimensions();
    const BusinessSectorsTypes sector = SectorOf(*view);
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    m_heldFor = model != nullptr ? model->MapID() : Id_IMapObject(SearchData::kNoId);
    (void)jServices->jMapPlacementService->GetSearchData(sector, m_size);
    jServices->jMapPlacementService->LockLocationFor(m_heldFor, cell, m_size, sector);
    m_location = cell;
}

void BuildingPlacementLockerComponent::Release() {
    if (!m_location.has_value()) {
        return;
    }
    const engine::Vector2Int cell = *m_location;
    // Cleared before the service is called, so a nested Release finds nothing to unlock a second
    // time. Without a reservation the method does nothing, which lets callers use it freely.
    m_location.reset();
    if (Target() != nullptr) {
        jServices->jMapPlacementService->UnlockLocationFor(m_heldFor, cell, m_size, SectorOf(*Target()));
    }
}

// The handlers capture no component; they look up the locker from the view at each dispatch. They
// therefore keep working after the locker that connected them is disposed, and views without a
// locker are skipped.
void BuildingPlacementLockers::Listen(SignalAddLockedBuildingLocation& add,
                                      SignalRemoveLockedBuildingLocation& remove) {
    if (!m_add.IsConnected()) {
        m_add = add.AddListener([](MapObjectView* view, engine::Vector2Int cell) {
            if (view == nullptr) {
                return;
            }
            if (auto* locker = view->GetCachedComponent<BuildingPlacementLockerComponent>()) {
                locker->OnAdd(view, cell);
            }
        });
    }
    if (!m_remove.IsConnected()) {
        m_remove = remove.AddListener([](MapObjectView* view) {
            if (view == nullptr) {
                return;
            }
            if (auto* locker = view->GetCachedComponent<BuildingPlacementLockerComponent>()) {
                locker->OnRemove(view);
            }
        });
    }
}

}  // namespace fd
