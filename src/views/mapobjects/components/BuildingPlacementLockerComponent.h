#pragma once

#include <optional>

#include "platform/engine/Vector2Int.h"
#include "platform/ioc/Shared.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/BuildingStatus.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

namespace ioc {
class Injector;
}

class BuildingPlacementLockers;
class IMapObjectPlacementService;
class SignalAddLockedBuildingLocation;
class SignalRemoveLockedBuildingLocation;

// Holds the reservation of a building's footprint from its lift by selection to the end of its
// landing ("BuildingPlacementLockerComponent"): the lift (LiftingAsSelected) reserves the footprint
// at the view's cell in the placement service, so that its searches skip it;
// SignalAddLockedBuildingLocation for its view reserves it at the given cell,
// SignalRemoveLockedBuildingLocation for its view and the end of the view's landing release it.
// While it holds a reservation, the reservation follows the view's cell, so it always covers the
// cells the building stands on. The reservation is taken for the building (by the map id its model
// has then): the building's own searches pass over it, every other search skips it, and since the
// placement service counts each party's reservations apart, no other party's unlock can take it:
// the locker releases it once itself. A view without lift and land animations has no lift to
// follow: there only the two signals reserve. Disposal drops the reservation. Main thread only.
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

    // The services every component of this class in a context shares.
    struct Services {
        void Inject(ioc::Injector& in);
        BuildingPlacementLockers* jBuildingPlacementLockers = nullptr;
        SignalAddLockedBuildingLocation* jAddLockedLocation = nullptr;
        SignalRemoveLockedBuildingLocation* jRemoveLockedLocation = nullptr;
        IMapObjectPlacementService* jMapPlacementService = nullptr;
    };
    ioc::Shared<Services> jServices;

private:
    void OnGridPositionChanged(engine::Vector2Int cell);
    void OnStatusChanged(BuildingStatus status);
    void Lock(engine::Vector2Int cell);
    void Release();

    std::optional<engine::Vector2Int> m_location;
    engine::Vector2Int m_size{1, 1};
    // The map id the reservation is held for.
    Id_IMapObject m_heldFor;
    bool m_serving = false;
    signals::ScopedConnection m_onLandingFinished;
    signals::ScopedConnection m_onStatus;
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
