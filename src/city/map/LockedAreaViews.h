#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class CityMapView;
class LockedSectorView;
class MapLockedSector;
class MapObjectView;

// The map objects of the locked sectors a city map view shows: each locked sector view in the
// scene carries a map object view (LockedAreaMapObjectView, initialised with its model, so its
// named components run) whose model is the sector's MapLockedSector (map id = sector id
// + 10000, the deposit it still takes read from the sector's record when the view is first asked
// for), so that drops, deliveries, conditions and triggers find a locked sector as a map object.
// The registry owns the models. A view is made when it is first asked for and kept while the
// sector view shows that sector; a sector view given back to its pool or reused for another sector
// (the sector opened, the map was cleared) gets a new model the next time it is asked for. Sector
// views without a scene object (the map's services in unit tests) have none. Main thread only.
class LockedAreaViews {
public:
    // The sector id is shifted by this much into the map ids of locked sectors.
    static constexpr int kMapIdOffset = 10000;

    LockedAreaViews();
    ~LockedAreaViews();
    LockedAreaViews(const LockedAreaViews&) = delete;
    LockedAreaViews& operator=(const LockedAreaViews&) = delete;

    void Inject(ioc::Injector& in);

    // The map object view of the locked sector `id` of `mapView`'s sector; null when the map view
    // shows no such sector in the scene.
    MapObjectView* Find(CityMapView* mapView, BusinessSectorsTypes sector, int id);
    // The model of the sector's view; null before the view was asked for.
    std::shared_ptr<MapLockedSector> Model(BusinessSectorsTypes sector, int id) const;

    ioc::InjectionBinder* jInjectionBinder = nullptr;  // not owned

private:
    struct Entry {
        BusinessSectorsTypes sector = BusinessSectorsTypes::Unsupported;
        int id = 0;
        engine::ObjectRef<LockedSectorView> sectorView;
        std::shared_ptr<MapLockedSector> model;
    };

    MapObjectView* Attach(Entry& entry, LockedSectorView& sectorView);

    std::vector<Entry> m_entries;
};

}  // namespace fd
