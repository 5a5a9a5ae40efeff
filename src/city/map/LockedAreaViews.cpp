/*
 * Gives a city map's locked sectors a map object view and a model, building both on the first
 * request and reusing them while the scene still shows the same sector. Find resolves the live
 * sector view and keeps the registry entry in step with it, Attach fills or renews the entry, and
 * Model reads the registry alone. Because Model builds nothing, a sector has to go through Find
 * before its model can be read.
 */
#include "city/map/LockedAreaViews.h"

#include <algorithm>

#include "city/map/CitySectors.h"
#include "city/map/MapLockedSector.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/LockedAreaMapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

LockedAreaViews::LockedAreaViews() = default;
LockedAreaViews::~LockedAreaViews() = default;

void LockedAreaViews::Inject(ioc::Injector& in) {
    in(jInjectionBinder);
}

MapObjectView* LockedAreaViews::Find(CityMapView* mapView, BusinessSectorsTypes sector, int id) {
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& each) {
        return each.sector == sector && each.id == id;
    });
    LockedSectorView* sectorView =
        mapView != nullptr ? mapView->LockedSubMapView().GetSectorView(id) : nullptr;
    // A sector the scene no longer shows also loses its entry, which drops the registry's share of
    // the model, so Model then answers null for it.
    if (sectorView == nullptr || !sectorView->HasGameObject()) {
        if (entry != m_entries.end()) {
            m_entries.erase(entry);
        }
        return nullptr;
    }
    if (entry != m_entries.end()) {
        return Attach(*entry, *sectorView);
    }
    // The entry exists before Attach runs. If the sector view has no usable record yet, Attach
    // returns null and the new entry stays with an empty model until a later Find tries again.
    Entry& added = m_entries.emplace_back();
    added.sector = sector;
    added.id = id;
    return Attach(added, *sectorView);
}

std::shared_ptr<MapLockedSector> LockedAreaViews::Model(BusinessSectorsTypes sector, int id) const {
    for (const Entry& entry : m_entries) {
        if (entry.sector == sector && entry.id == id) {
            return entry.model;
        }
    }
    return nullptr;
}

MapObjectView* LockedAreaViews::Attach(Entry& entry, LockedSectorView& sectorView) {
    engine::GameObject& holder = sectorView.GetGameObject();
    auto* view = holder.GetComponent<LockedAreaMapObjectView>();
    const auto record = std::dynamic_pointer_cast<CityLockedSector>(sectorView.Model());
    // The same sector view still showing the same sector keeps its model.
    if (view != nullptr && entry.sectorView.Get() == &sectorView && entry.model != nullptr &&
        entry.model->CityLockedSector == record && view->MapObjectModel() == entry.model) {
        return view;
    }
    if (record == nullptr || record->LockedSector == nullptr) {
        return nullptr;
    }
    auto model = std::make_shared<MapLockedSector>();
    if (jInjectionBinder != nullptr) {
        jInjectionBinder->InjectInto(*model);
    }
    model->LockedSector = record->LockedSector;
    model->CityLockedSector = record;
    model->SectorId(record->BusinessSectorId);
    // Sector 7, for example, gets map id 10007.
    model->MapID(Id_IMapObject(entry.id + kMapIdOffset));
    model->MapPosition(Vector2F(static_cast<float>(record->LockedSector->LeftBottomGridPos().x),
                                static_cast<float>(record->LockedSector->LeftBottomGridPos().y)));
    // A map object takes at least one cell on each side, also over a sector of no width or height.
    model->Dimensions(Vector2F(static_cast<float>(std::max(record->LockedSector->GridDimensions().x, 1)),
                               static_cast<float>(std::max(record->LockedSector->GridDimensions().y, 1))));
    if (record->LockedSector->Price.has_value()) {
        model->CostPrice(*record->LockedSector->Price);
    }
    const auto total = static_cast<float>(record->LockedSector->DepositTotalAmount);
    model->TotalDeposit(total);
    // With a total of 500 and 120 already paid, 380 remains. Payments of 520 would give -20, which
    // is raised to 0.
    model->RemainingDeposit(std::max(0.0f, total - static_cast<float>(record->DepositActualAmount)));
    if (view == nullptr) {
        view = &holder.AddComponent<LockedAreaMapObjectView>();
    } else if (view->MapObjectModel() != nullptr) {
        // Another model of this sector view: its components let the old one go first.
        view->DisposeComponents();
    }
    // The area's view carries its sector id as its object type id: the deposits signalled on it
    // are told apart by that id.
    view->ObjectTypeId = Id<IMapObjectType>(entry.id);
    view->InitializeView(model);
    // The entry is written after the view is initialised. The reuse test at the top of this method
    // compares these two fields, so they have to describe the model the view really shows.
    entry.sectorView = &sectorView;
    entry.model = std::move(model);
    return view;
}

}  // namespace fd
