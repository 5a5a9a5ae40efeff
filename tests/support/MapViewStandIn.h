#pragma once

// Stands in for the view templates of the map object factory in whole-game tests, whose content
// has none. It uses the game scene's own CityMapView of each sector (at the world's origin, one
// unit a cell), or, with a CityGameManager bound, makes one per sector and hands it over (that
// manager takes them and its selection from here). The map views get their views from the
// stand-in while it lives: a view with the named selection, drag, animation and material
// components, injected from the context as the factory injects its views. The game's own map
// views place, move, remove and re-key views through their mediator; the stand-in drives its own
// map views through the same operations on the same signals. It keeps the manager's selected
// view. Header-only.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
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

// A sector's map view of the stand-in's own: injected by the context, without the map view's
// mediator (mediators are bound by exact class), so the stand-in drives it.
class StandInMapView final : public engine::CloneableComponent<StandInMapView, CityMapView> {};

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
            m_mapViews[sector] = &object.AddComponent<StandInMapView>();
            m_mapViews[sector]->BusinessSector = sector;
            if (m_cityManager != nullptr) {
                m_cityManager->mapViews[sector] = m_mapViews[sector];
            } else {
                m_manager.RegisterMapView(sector, *m_mapViews[sector]);
            }
        }
        m_factory.standIn = this;
        m_noViews.standIn = this;
        // Every map view of the scene: the game's own sector views, which a test's manager does
        // not hand out, show nothing (rather than asking the content for templates it lacks).
        for (CityMapView* mapView : engine.FindObjectsOfType<CityMapView>(true)) {
            m_factories.emplace_back(engine::ObjectRef<CityMapView>(mapView), mapView->jMapObjectsGenerator);
            m_factory.game = m_factory.game != nullptr ? m_factory.game : mapView->jMapObjectsGenerator;
            const bool handedOut = m_manager.GetMapView(mapView->BusinessSector) == mapView;
            mapView->jMapObjectsGenerator = handedOut ? &m_factory : &m_noViews;
        }
        m_noViews.game = m_factory.game;
        m_noViews.makesViews = false;
        m_connections += binder.Get<MapObjectAddedSignal>().AddListener(
            [this](engine::Vector2Int cell, std::shared_ptr<IMapObject> model,
                   std::function<void()> completion) {
                CityMapView* mapView = model != nullptr ? MapViewOf(model) : nullptr;
                if (mapView != nullptr && !IsMediated(mapView)) {
                    mapView->SetMapObject(cell, model, completion);
                }
            });
        m_connections += binder.Get<SignalMoveMapObjectView>().AddListener(
            [this](engine::Vector2Int cell, std::shared_ptr<IMapObject> model,
                   std::function<void()> completion) {
                if (MapObjectView* view = ViewOf(model); view != nullptr && IsMediated(MapViewOf(model))) {
                    // The map view has moved it through its mediator and called the completion.
                    ++moves;
                    return;
                } else if (view != nullptr) {
                    // The held model moves only when the move is confirmed: while the view is
                    // dragged, the cell it shows is not told to the model.
                    std::function<void(engine::Vector2Int)>& onChange = model->OnChangeGridPosition();
                    const bool keepModel = !onChange;
                    if (keepModel) {
                        onChange = [](engine::Vector2Int) {};
                    }
                    if (CityMapView* mapView = MapViewOf(model)) {
                        mapView->MoveMapObject(cell, model, nullptr);
                    }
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
            // Injected map views follow the id themselves.
            for (auto& [sector, mapView] : m_mapViews) {
                if (!mapView->IsRegistered()) {
                    mapView->OnBuildingIdChanged(oldId, newId);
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
        for (auto& [mapView, factory] : m_factories) {
            if (mapView.Get() != nullptr) {
                mapView->jMapObjectsGenerator = factory;
            }
        }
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
            if (model != nullptr && shown.Get() != nullptr && shown->MapObjectModel() == model) {
                return shown.Get();
            }
        }
        return nullptr;
    }
    // How many of its views are on a map.
    std::size_t ViewCount() const {
        return static_cast<std::size_t>(std::count_if(m_shown.begin(), m_shown.end(), [](const auto& shown) {
            return shown.Get() != nullptr && !shown->IsDisposing;
        }));
    }
    // Makes the view of an object already on its map, as the map view does when it builds the map.
    // A view the map view already shows is taken as it is.
    MapObjectView& Show(const std::shared_ptr<IMapObject>& model) {
        if (MapObjectView* view = ViewOf(model)) {
            return *view;
        }
        CityMapView* mapView = MapViewOf(model);
        MapObjectView* listed = mapView != nullptr ? mapView->GetMapObjectById(model->MapID()) : nullptr;
        if (listed != nullptr && listed->MapObjectModel() == model) {
            m_shown.emplace_back(listed);
            return *listed;
        }
        const Vector2F position = model->MapPosition();
        MapObjectView& view = MakeView(model->MapID().Value());
        mapView->AddMapObjectView(view, model, {position.intX(), position.intY()});
        return view;
    }

    int moves = 0;

private:
    // The map views' factory while the stand-in lives: views of the stand-in's making, the
    // game's factory for the rest.
    struct Factory final : IMapObjectsGenerator {
        MapViewStandIn* standIn = nullptr;
        IMapObjectsGenerator* game = nullptr;
        bool makesViews = true;
        std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType id, int level) override {
            return game != nullptr ? game->GetMapObjectModel(id, level) : nullptr;
        }
        void AddObjectModel(std::shared_ptr<IMapObject> prototype) override {
            if (game != nullptr) {
                game->AddObjectModel(std::move(prototype));
            }
        }
        MapObjectView* GetMapObjectView(IMapObject* mapObject) override {
            return mapObject != nullptr && makesViews ? &standIn->MakeView(mapObject->MapID().Value())
                                                      : nullptr;
        }
        void GetMapObjectView(IMapObject* mapObject,
                              const std::function<void(MapObjectView*)>& callback) override {
            if (callback) {
                callback(GetMapObjectView(mapObject));
            }
        }
        int GetMaxLevel(const IMapBuilding& building) override {
            return game != nullptr ? game->GetMaxLevel(building) : 0;
        }
        void Clear() override {}
        MapObjectId CalculateBuildingVisualStyleLevel(IMapObject* mapObject) override {
            return game != nullptr ? game->CalculateBuildingVisualStyleLevel(mapObject) : MapObjectId{};
        }
        MapObjectId CalculateBuildingVisualStyleLevel(const MapObjectId& id) override {
            return game != nullptr ? game->CalculateBuildingVisualStyleLevel(id) : MapObjectId{};
        }
    };

    static bool IsMediated(const CityMapView* mapView) {
        return mapView != nullptr && !mapView->Mediators().empty();
    }

    CityMapView* MapViewOf(const std::shared_ptr<IMapObject>& model) const {
        const auto found = m_mapViews.find(static_cast<BusinessSectorsTypes>(model->SectorId().Value()));
        return found != m_mapViews.end() ? found->second : nullptr;
    }

    MapObjectView& MakeView(int mapId) {
        engine::GameObject& object = m_engine.CreateGameObject("MapObjectView " + std::to_string(mapId));
        auto& view = object.AddComponent<NamedComponentsView>(std::initializer_list<std::string_view>{
            "SelectComponent", "DragComponent", "BuildingAnimationsComponent",
            "ObjectSemiTransparentComponent"});
        // As the factory does each time a view leaves its pool.
        m_binder.InjectInto(view);
        if (auto* semiTransparent = view.SemiTransparentComponent()) {
            semiTransparent->IsSemiTransparentActive(true);
        }
        m_shown.emplace_back(&view);
        return view;
    }

    void Remove(const std::shared_ptr<IMapObject>& model) {
        for (auto shown = m_shown.begin(); shown != m_shown.end(); ++shown) {
            if (shown->Get() != nullptr && (*shown)->MapObjectModel() == model) {
                MapObjectView* view = shown->Get();
                m_shown.erase(shown);
                // A mediated map view has taken it off itself.
                CityMapView* mapView = MapViewOf(model);
                if (view != nullptr && mapView != nullptr && !IsMediated(mapView) &&
                    mapView->GetMapObjectById(model->MapID()) == view) {
                    mapView->RemoveMapObject(model->MapID());
                }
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
    std::vector<engine::ObjectRef<MapObjectView>> m_shown;
    Factory m_factory;
    Factory m_noViews;
    std::vector<std::pair<engine::ObjectRef<CityMapView>, IMapObjectsGenerator*>> m_factories;  // their own
    signals::ConnectionGroup m_connections;
};

}  // namespace fd::testing
