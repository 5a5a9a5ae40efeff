/*
 * Small helpers for the steps of a drop: they test models and views, refresh or highlight views
 * and take a model off its map, and those given pointers accept null. LateTargets handles models
 * whose views are made after the lift began: models are added first, Listen then waits for their
 * views on the lifted object's map, and Clear ends the wait.
 */
#include "city/merge/dragdrop/internal/DropSteps.h"

#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd::dropsteps {

std::shared_ptr<IMapObject> ModelOf(const MapObjectView* view) {
    return view != nullptr ? view->MapObjectModel() : nullptr;
}

// A missing model counts as unconfirmed. Map ID -1 is unconfirmed, 0 is not.
bool IsUnconfirmed(const MapObjectView* lifted) {
    const std::shared_ptr<IMapObject> model = ModelOf(lifted);
    return model == nullptr || model->MapID().Value() < 0;
}

bool IsFulfilled(const IMapObject& model) {
    const auto* fulfillable = dynamic_cast<const IFulfillable*>(&model);
    return fulfillable != nullptr && fulfillable->IsFulfilled();
}

// False for a null model, for one that takes no deposits and for a total of zero.
bool CollectsDeposit(const IMapObject* model) {
    const auto* consumer = dynamic_cast<const IDepositConsumer*>(model);
    return consumer != nullptr && consumer->TotalDeposit() > 0;
}

bool IsDebris(const IMapObject* model) {
    return dynamic_cast<const IDebrisBuilding*>(model) != nullptr;
}

// True only when the tutorial names a view and it is not this one; with no tutorial or no named
// view, the target is not held back.
bool TutorialNamesAnother(const IGeneralTutorial* tutorial, const MapObjectView& target) {
    const MapObjectView* named = tutorial != nullptr ? tutorial->IsTargetObjectView() : nullptr;
    return named != nullptr && named != &target;
}

void RefreshAttention(MapObjectView* view) {
    if (view == nullptr) {
        return;
    }
    if (IBuildingAttentionComponent* attention = view->AttentionComponent()) {
        attention->UpdateAttentionView();
    }
}

void SetSelected(MapObjectView& view, bool on) {
    if (MapObjectSemiTransparentComponent* materials = view.SemiTransparentComponent()) {
        materials->SetModeState(MaterialMode::Selected, on);
    }
}

// The map is looked up by the model's own sector; if that sector has no map, nothing happens.
void RemoveFromItsMap(IGameManager& gameManager, const std::shared_ptr<IMapObject>& model) {
    if (model == nullptr) {
        return;
    }
    if (ICityMap* map = gameManager.GetMap(model->SectorId())) {
        map->RemoveMapObject(model);
    }
}

void ShowInfo(ShowInfoPopupSignal& signal, const std::string& title, const std::string& message) {
    signal.Dispatch(InfoPopupRequest{title, message});
}

// The result holds plain pointers, good only while the views exist, so use it at once and do not
// store it.
std::vector<MapObjectView*> AliveViews(const std::vector<engine::ObjectRef<MapObjectView>>& views) {
    std::vector<MapObjectView*> alive;
    for (const auto& view : views) {
        if (MapObjectView* found = view.Get()) {
            alive.push_back(found);
        }
    }
    return alive;
}

void Unhighlight(std::vector<engine::ObjectRef<MapObjectView>>& views) {
    for (MapObjectView* view : AliveViews(views)) {
        SetSelected(*view, false);
    }
    // Empties the list completely, including references whose views are already gone.
    views.clear();
}

// Outside build mode the target is refreshed now; in build mode the refresh is armed on the signal
// instead. A null target does nothing either way.
void RefreshByEditMode(const IConstructionController& construction,
                       SignalOnConstructControllerChangeState& signal,
                       AttentionRefreshAtBuildModeChange& later, MapObjectView* target) {
    if (!construction.IsBuildModeEnabled()) {
        RefreshAttention(target);
    } else if (target != nullptr) {
        later.Arm(signal, *target);
    }
}

void LateTargets::Add(const std::shared_ptr<IMapObject>& model) {
    if (model != nullptr) {
        // Keyed by address, so adding a model twice keeps one entry. The entry does not keep the
        // model alive.
        m_models[model.get()] = model;
    }
}

// Call it after Add: with no models it returns without listening. It replaces an earlier
// subscription and callback.
void LateTargets::Listen(IGameManager& gameManager, const IMapObject& lifted,
                         std::function<void(MapObjectView&)> reached) {
    // Comes before the early returns, so none of them leaves the old listener connected.
    m_made.Disconnect();
    m_reached = std::move(reached);
    if (m_models.empty()) {
        return;
    }
    CityMapView* mapView = gameManager.GetMapView(lifted.SectorId());
    if (mapView == nullptr) {
        return;
    }
    m_made = mapView->OnViewMadeLate().AddListener([this](MapObjectView* view) {
        const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
        const auto found = model != nullptr ? m_models.find(model.get()) : m_models.end();
        // A new model can get the address of a destroyed one, so finding the key is not enough;
        // the stored reference must still lead to this same model.
        if (found == m_models.end() || found->second.lock() != model) {
            return;
        }
        // Erased before the callback runs, so a model is reported once per Add and the callback
        // may change the list.
        m_models.erase(found);
        if (m_reached) {
            m_reached(*view);
        }
    });
}

void LateTargets::Clear() {
    m_made.Disconnect();
    m_models.clear();
    m_reached = nullptr;
}

}  // namespace fd::dropsteps
