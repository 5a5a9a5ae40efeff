/*
 * Finds a map object for a quest link and later takes the player to it. A search collects the
 * views of a sector as candidates, lets FindTarget choose one by kind and test, and stores its
 * sector, map id and a weak model pointer in m_target. Execute turns that record back into a view,
 * focuses the camera, sends the tap signal and closes the quests panel. A search has to succeed
 * before Execute has anything to open; without a target it just closes the panel.
 */
#include "ui/panels/quests/links/OpenBuildingTaskLink.h"

#include <typeinfo>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IRewardMapObject.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

bool TaskLink::IsPresent(const ICondition* /*condition*/) {
    return true;
}

void OpenBuildingTaskLink::Inject(ioc::Injector& in) {
    in(jSignalOnMapObjectViewTap)(jGameManager)(jCamera)(jHideWindowSignal)(jShowWindowSignal);
}

// The raw model pointer in a candidate does not keep the model alive, so the list is for use
// within one search and is not to be stored. A null view is dropped, while a view without a model
// stays in the list and is passed over by FindTarget.
std::vector<TargetCandidate> OpenBuildingTaskLink::GetMapObjectViews(BusinessSectorsTypes sector) const {
    std::vector<TargetCandidate> views;
    const auto add = [&views](MapObjectView* view) {
        if (view != nullptr) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            views.push_back({model.get(), view});
        }
    };
    if (sector == BusinessSectorsTypes::Global2) {
        // The recursion ends after one step because kSectors does not contain Global2. The call is
        // virtual, so an override also serves each part.
        for (BusinessSectorsTypes each : kSectors) {
            std::vector<TargetCandidate> part = GetMapObjectViews(each);
            views.insert(views.end(), part.begin(), part.end());
        }
    } else if (sector == BusinessSectorsTypes::Global) {
        if (GlobalCityMapView* global = jGameManager->GlobalCityMapView()) {
            for (const engine::ObjectRef<MapObjectView>& view : global->Objects()) {
                add(view.Get());
            }
        }
    } else if (CityMapView* map = jGameManager->GetMapView(sector)) {
        for (MapObjectView* view : map->Objects()) {
            add(view);
        }
    }
    return views;
}

bool OpenBuildingTaskLink::SetupMapObjectView(BusinessSectorsTypes sector,
                                              std::optional<MapObjectintTypes> kind, const TargetTest& test) {
    const std::vector<TargetCandidate> views = GetMapObjectViews(sector);
    const std::ptrdiff_t found =
        FindTarget(views, OrdersByVisibility(), [&kind, &test](const IMapObject& model) {
            return (!kind || model.MapObjectType() == *kind) && (!test || test(model));
        });
    // The old target goes before the result is known, so a failed search leaves none and Execute
    // cannot open a building found for an earlier condition.
    m_target.reset();
    if (found < 0) {
        return false;
    }
    // FindTarget returns only candidates that have a model, so candidate.model can be dereferenced
    // here. The view may still be null if an override supplies such a candidate; the target is
    // then known by its map id alone.
    const TargetCandidate& candidate = views[static_cast<std::size_t>(found)];
    Target target;
    target.sector = sector;
    target.mapId = candidate.model->MapID();
    if (candidate.view != nullptr) {
        target.model = candidate.view->MapObjectModel();
    }
    m_target = target;
    return true;
}

// Sector order outranks visibility, which sorts only within one sector: a veiled match in Town is
// taken before an open one in Farm.
bool OpenBuildingTaskLink::SetupMapObjectView(std::optional<MapObjectintTypes> kind, const TargetTest& test) {
    for (BusinessSectorsTypes sector : kSectors) {
        if (SetupMapObjectView(sector, kind, test)) {
            return true;
        }
    }
    return false;
}

MapObjectView* OpenBuildingTaskLink::FindTargetView(const Target& target) const {
    if (target.sector == BusinessSectorsTypes::Global) {
        if (GlobalCityMapView* global = jGameManager->GlobalCityMapView()) {
            for (const engine::ObjectRef<MapObjectView>& view : global->Objects()) {
                MapObjectView* live = view.Get();
                const std::shared_ptr<IMapObject> model = live != nullptr ? live->MapObjectModel() : nullptr;
                if (model != nullptr && model->MapID() == target.mapId) {
                    return live;
                }
            }
        }
        return nullptr;
    }
    if (target.mapId.Value() != 0) {
        CityMapView* map = jGameManager->GetMapView(target.sector);
        return map != nullptr ? map->GetMapObjectById(target.mapId) : nullptr;
    }
    // A building placed here and not yet known to the server is found by its model.
    const std::shared_ptr<IMapObject> model = target.model.lock();
    // The stored model pointer is weak, so a target does not keep a removed building alive; once
    // it has expired the target counts as gone.
    return model != nullptr ? jGameManager->GetMapObjectView(model) : nullptr;
}

MapObjectView* OpenBuildingTaskLink::TargetMapObjectView() const {
    return m_target ? FindTargetView(*m_target) : nullptr;
}

bool OpenBuildingTaskLink::OpenTarget(const Target& target) {
    MapObjectView* view = FindTargetView(target);
    if (view == nullptr) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    jCamera->FocusOnMapObject(model, std::nullopt, true);
    // A reward object gets the camera move but no tap, and the result is still true because the
    // target was found.
    if (std::dynamic_pointer_cast<IRewardMapObject>(model) == nullptr) {
        jSignalOnMapObjectViewTap->Dispatch(view);
    }
    return true;
}

void OpenBuildingTaskLink::Execute() {
    if (m_target) {
        OpenTarget(*m_target);
    }
    jHideWindowSignal->Dispatch(typeid(IQuestsPanelView));
}

}  // namespace fd
