#pragma once

// Stands in for the views of the map objects in whole-game tests until they land. It uses the
// game scene's own CityMapView of each sector (at the world's origin, one unit a cell), or, with a
// CityGameManager bound, makes one per sector and hands it over (that manager takes them and its
// selection from here). It listens
// in the running context as the map views will: on MapObjectAddedSignal it makes the object's view
// (a view with the named selection, drag, animation and material components, injected from the
// context as the factory injects its views)
// on the cell, registers it with its sector's map view and calls the completion; it moves the view
// on SignalMoveMapObjectView, removes it on SignalRemoveMapObjectView, follows the commit of
// server ids (SignalChangeBuildingMapId) and keeps the manager's selected view. Header-only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gamemanager/IGameManager.h"
#include "camera/SignalOnMapObjectChangedSelect.h"
#include "city/map/CityMapSignals.h"
#include "city/mapobjects/IMapObject.h"
#include "city/mapobjects/MapObjectSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "support/CityGameManager.h"
#include "support/MapObjectViewTemplates.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd::testing {

class MapViewStandIn {
public:
    // Attaches to the running context of `binder` (its signals, controller and game manager),
    // making its scene objects in `engine`.
    MapViewStandIn(engine::Engine& engine, ioc::InjectionBinder& binder)
        : m_engine(engine),
          m_binder(binder),
          m_manager(binder.Get<IGameManager>()),
          m_cityManager(dynamic_cast<CityGameManager*>(&m_manager)),
          m_selectSignal(&binder.Get<SignalOnMapObjectChangedSelect>()) {
        for (BusinessSectorsTypes sector :
             {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
            // The running game's own map view of the sector, when its scene has one.
            if (m_cityManager == nullptr) {
                if (CityMapView* own = m_manager.GetMapView(sector)) {
                    m_mapViews[sector] = own;
                    continue;
                }
            }
            engine::GameObject& object =
                engine.CreateGameObject("CityMapView " + std::to_string(static_cast<int>(sector)));
            m_mapViews[sector] = &object.AddComponent<CityMapView>();
            m_mapViews[sector]->BusinessSector = sector;
            if (m_cityManager != nullptr) {
                m_cityManager->mapViews[sector] = m_mapViews[sector];
            } else {
                m_manager.RegisterMapView(sector, *m_mapViews[sector]);
            }
        }
        m_connections += binder.Get<MapObjectAddedSignal>().AddListener(
            [this](engine::Vector2Int cell, std::shared_ptr<IMapObject> model,
                   std::function<void()> completion) {
                Add(cell, model);
                if (completion) {
                    completion();
                }
            });
        m_connections += binder.Get<SignalMoveMapObjectView>().AddListener(
            [this](engine::Vector2Int cell, std::shared_ptr<IMapObject> model,
                   std::function<void()> completion) {
                if (MapObjectView* view = ViewOf(model)) {
                    // The held model moves only when the move is confirmed: while the view is
                    // dragged, the cell it shows is not told to the model.
                    std::function<void(engine::Vector2Int)>& onChange = model->OnChangeGridPosition();
                    const bool keepModel = !onChange;
                    if (keepModel) {
                        onChange = [](engine::Vector2Int) {};
                    }
                    view->SetGridPosition(cell);
                    if (keepModel) {
                        onChange = nullptr;
                    }
                    ++moves;
                }
                if (completion) {
                    completion();
                }
            });
        m_connections += binder.Get<SignalRemoveMapObjectView>().AddListener(
            [this](std::shared_ptr<IMapObject> model) { Remove(model); });
        m_connections += binder.Get<SignalChangeBuildingMapId>().AddListener([this](int oldId, int newId) {
            for (auto& [sector, mapView] : m_mapViews) {
                if (MapObjectView* view = mapView->GetMapObjectById(Id_IMapObject(oldId))) {
                    mapView->UnregisterMapObjectView(Id_IMapObject(oldId));
                    mapView->RegisterMapObjectView(Id_IMapObject(newId), *view);
                }
            }
        });
        m_connections += m_selectSignal->AddListener([this](MapObjectView* view, bool selected) {
            if (m_cityManager == nullptr) {
                return;
            }
            if (selected) {
                m_cityManager->selectedView = view;
            } else if (m_cityManager->selectedView == view) {
                m_cityManager->selectedView = nullptr;
            }
        });
    }
    MapViewStandIn(const MapViewStandIn&) = delete;
    MapViewStandIn& operator=(const MapViewStandIn&) = delete;
    ~MapViewStandIn() {
        for (auto& [sector, mapView] : m_mapViews) {
            if (m_cityManager != nullptr) {
                m_cityManager->mapViews.erase(sector);
            }
        }
    }

    CityMapView& MapView(BusinessSectorsTypes sector) { return *m_mapViews.at(sector); }
    // The view of the model, or null.
    MapObjectView* ViewOf(const std::shared_ptr<IMapObject>& model) const {
        for (const auto& shown : m_shown) {
            if (shown.model.lock() == model) {
                return shown.view;
            }
        }
        return nullptr;
    }
    std::size_t ViewCount() const { return m_shown.size(); }
    // Makes the view of an object already on its map, as the map view does when it builds the map.
    MapObjectView& Show(const std::shared_ptr<IMapObject>& model) {
        const Vector2F position = model->MapPosition();
        Add({position.intX(), position.intY()}, model);
        return *ViewOf(model);
    }

    int moves = 0;

private:
    struct Shown {
        std::weak_ptr<IMapObject> model;
        MapObjectView* view = nullptr;
    };

    void Add(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model) {
        if (model == nullptr || ViewOf(model) != nullptr) {
            return;
        }
        const auto sector = static_cast<BusinessSectorsTypes>(model->SectorId().Value());
        const auto found = m_mapViews.find(sector);
        if (found == m_mapViews.end()) {
            return;
        }
        engine::GameObject& object =
            m_engine.CreateGameObject("MapObjectView " + std::to_string(model->MapID().Value()));
        auto& view = object.AddComponent<NamedComponentsView>(std::initializer_list<std::string_view>{
            "SelectComponent", "DragComponent", "BuildingAnimationsComponent",
            "ObjectSemiTransparentComponent"});
        // As the factory does each time a view leaves its pool.
        m_binder.InjectInto(view);
        if (auto* semiTransparent = view.SemiTransparentComponent()) {
            semiTransparent->IsSemiTransparentActive(true);
        }
        view.InitializeView(model);
        view.SetGridPosition(cell);
        view.OnPositionSet();
        found->second->RegisterMapObjectView(model->MapID(), view);
        m_shown.push_back({model, &view});
    }

    void Remove(const std::shared_ptr<IMapObject>& model) {
        for (auto shown = m_shown.begin(); shown != m_shown.end(); ++shown) {
            if (shown->model.lock() == model) {
                for (auto& [sector, mapView] : m_mapViews) {
                    if (mapView->GetMapObjectById(model->MapID()) == shown->view) {
                        mapView->UnregisterMapObjectView(model->MapID());
                    }
                }
                engine::Destroy(&shown->view->GetGameObject());
                m_shown.erase(shown);
                return;
            }
        }
    }

    engine::Engine& m_engine;
    ioc::InjectionBinder& m_binder;
    IGameManager& m_manager;
    CityGameManager* m_cityManager;  // null for the game's own manager
    SignalOnMapObjectChangedSelect* m_selectSignal;
    std::map<BusinessSectorsTypes, CityMapView*> m_mapViews;
    std::vector<Shown> m_shown;
    signals::ConnectionGroup m_connections;
};

}  // namespace fd::testing
