#pragma once

#include <optional>

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IMapObjectPlacementService;
class SignalAddLockedBuildingLocation;
class SignalRemoveLockedBuildingLocation;

// Holds the reservation of a building's footprint while it lands ("BuildingPlacementLockerComponent"):
// SignalAddLockedBuildingLocation for its view reserves the footprint at the cell (in the
// placement service, when bound, so that its searches skip it), SignalRemoveLockedBuildingLocation
// for its view and the end of the view's landing release it. While it holds a reservation, the
// reservation follows the view's cell, so it always covers the cells the building stands on.
// Disposal drops the reservation. Main thread only.
class BuildingPlacementLockerComponent final : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // The cell of the held reservation; none without one.
    std::optional<engine::Vector2Int> AssociatedLockedLocation() const { return m_location; }

    SignalAddLockedBuildingLocation* jAddLockedLocation = nullptr;        // when bound
    SignalRemoveLockedBuildingLocation* jRemoveLockedLocation = nullptr;  // when bound
    IMapObjectPlacementService* jMapPlacementService = nullptr;           // when bound

private:
    void OnAdd(MapObjectView* view, engine::Vector2Int cell);
    void OnRemove(MapObjectView* view);
    void OnGridPositionChanged(engine::Vector2Int cell);
    void Lock(engine::Vector2Int cell);
    void Release();

    std::optional<engine::Vector2Int> m_location;
    engine::Vector2Int m_size{1, 1};
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_onLandingFinished;
    signals::ScopedConnection m_onGridPosition;
};

}  // namespace fd
