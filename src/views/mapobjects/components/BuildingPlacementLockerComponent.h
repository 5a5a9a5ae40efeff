#pragma once

#include <optional>

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/BuildingStatus.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class BuildingPlacementLockers;
class IMapObjectPlacementService;
class SignalAddLockedBuildingLocation;
class SignalLocationUnlocked;
class SignalRemoveLockedBuildingLocation;

// Holds the reservation of a building's footprint from its lift by selection to the end of its
// landing ("BuildingPlacementLockerComponent"): the lift (LiftingAsSelected) reserves the footprint
// at the view's cell in the placement service, so that its searches skip it;
// SignalAddLockedBuildingLocation for its view reserves it at the given cell,
// SignalRemoveLockedBuildingLocation for its view and the end of the view's landing release it.
// While it holds a reservation, the reservation follows the view's cell, so it always covers the
// cells the building stands on. When another party unlocks the rectangle at the held cell
// (SignalLocationUnlocked), the reservation is forgotten and not released a second time. A view
// without lift and land animations has no lift to follow: there only the two signals reserve.
// Disposal drops the reservation. Main thread only.
class BuildingPlacementLockerComponent final : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // The cell of the held reservation; none without one.
    std::optional<engine::Vector2Int> AssociatedLockedLocation() const { return m_location; }

    // The two signals for `view`, as the context's BuildingPlacementLockers hand them on; nothing
    // unless `view` is the one this locker serves (from its initialisation to its disposal).
    void OnAdd(MapObjectView* view, engine::Vector2Int cell);
    void OnRemove(MapObjectView* view);

    BuildingPlacementLockers* jBuildingPlacementLockers = nullptr;
    SignalAddLockedBuildingLocation* jAddLockedLocation = nullptr;
    SignalRemoveLockedBuildingLocation* jRemoveLockedLocation = nullptr;
    IMapObjectPlacementService* jMapPlacementService = nullptr;
    SignalLocationUnlocked* jOnLocationLocked = nullptr;

private:
    void OnGridPositionChanged(engine::Vector2Int cell);
    void OnStatusChanged(BuildingStatus status);
    void OnLocationUnlocked(engine::Vector2Int cell, engine::Vector2Int size);
    void Lock(engine::Vector2Int cell);
    void Release();
    // Drops the held reservation without releasing it.
    void Forget();

    std::optional<engine::Vector2Int> m_location;
    engine::Vector2Int m_size{1, 1};
    bool m_serving = false;
    signals::ScopedConnection m_onLandingFinished;
    signals::ScopedConnection m_onStatus;
    signals::ScopedConnection m_onUnlocked;
    signals::ScopedConnection m_onGridPosition;
};

// The one listener of each placement locker signal for all the lockers of a context (a city of
// thousands of views keeps two listeners, not two per view): each signal goes to the locker of the
// view it names. Connected by the first locker. Main thread only.
class BuildingPlacementLockers {
public:
    void Listen(SignalAddLockedBuildingLocation& add, SignalRemoveLockedBuildingLocation& remove);

private:
    signals::ScopedConnection m_add;
    signals::ScopedConnection m_remove;
};

}  // namespace fd
