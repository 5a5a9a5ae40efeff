/*
 * Gives building panels their shared rules: when a tap closes them, how the building's highlight
 * and grayscale switch, and how the opening argument is unpacked. Inject has to run before the
 * rest, since the signals, the game manager and the camera are used without a null check, while
 * the tutorial and the highlight controller may be absent. The base services hold the tap
 * connections and the tutorial check. One derived kind starts from a map object and asks the game
 * manager for its view; the other is handed the view directly.
 */
#include "ui/panels/BuildingPanelMediator.h"

#include <string>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/views/map/IHighlightController.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "ui/framework/PanelArgument.h"
#include "ui/panels/ProductionPanelView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

BuildingPanelMediatorServices::~BuildingPanelMediatorServices() = default;

void BuildingPanelMediatorServices::Inject(ioc::Injector& in) {
    in(jSignalOnMapMovedUnderTouch)(jSignalOnGroundTap)(jSignalOnLockedSubSectorTap)(jGameCamera)(jGameManager)
        .IfBound(jHardTutorial);
}

// With no tutorial bound the answer is true, so the closing rules below aren't blocked.
bool BuildingPanelMediatorServices::IsTutorialCompleted() const {
    return jHardTutorial == nullptr || jHardTutorial->IsTutorialCompleted();
}

void BuildingPanelMediatorServices::MarkTouchMoved() const {
    jSignalOnMapMovedUnderTouch->Dispatch();
}

void BuildingPanelMediatorServices::ListenToTaps(std::function<void()> onGroundTap,
                                                 std::function<void()> onLockedSectorTap) {
    // Dropping the old connections first means a second call replaces the callbacks; otherwise one
    // tap would run both sets.
    m_taps.DisconnectAll();
    m_taps += jSignalOnGroundTap->AddListener(std::move(onGroundTap));
    m_taps += jSignalOnLockedSubSectorTap->AddListener(
        [onLocked = std::move(onLockedSectorTap)](const std::shared_ptr<CityLockedSector>& /*sector*/) {
            onLocked();
        });
}

void BuildingPanelMediatorServices::StopListeningToTaps() {
    m_taps.DisconnectAll();
}

// The base call fills the game manager and the camera, which ViewOf and the highlight methods here
// depend on.
void BuildingModelPanelServices::Inject(ioc::Injector& in) {
    BuildingPanelMediatorServices::Inject(in);
    in(jSignalOnMapObjectViewTap).IfBound(jHighlightController);
}

bool BuildingModelPanelServices::CheckProductionPanelViewInActiveUi(const IUIManager& uiManager) {
    for (const IUIManager::ActiveEntry& entry : uiManager.ActiveUi()) {
        // The cast also matches views derived from ProductionPanelView, and a null entry simply
        // fails it.
        if (dynamic_cast<const ProductionPanelView*>(entry.second) != nullptr) {
            return true;
        }
    }
    return false;
}

MapObjectView* BuildingModelPanelServices::ViewOf(const std::shared_ptr<IMapObject>& model) const {
    return model != nullptr ? jGameManager->GetMapObjectView(model) : nullptr;
}

// A tap closes the panel only when the tutorial is done, the model has a view and build mode is
// off. No construction controller counts as build mode off.
bool BuildingModelPanelServices::ClosesOnTap(const std::shared_ptr<IMapObject>& model) const {
    if (model == nullptr || !IsTutorialCompleted()) {
        return false;
    }
    const MapObjectView* view = ViewOf(model);
    if (view == nullptr) {
        return false;
    }
    const IConstructionController* construction = view->jServices->jConstructionController;
    return construction == nullptr || !construction->IsBuildModeEnabled();
}

// Switching on only grays through the highlight controller. Switching off also clears the last
// highlight and the camera's grayscale, and does both even when the model has no view.
void BuildingModelPanelServices::SetGrayscaleMode(const std::shared_ptr<IMapObject>& model, bool isActive,
                                                  const IUIManager& uiManager) const {
    MapObjectView* view = ViewOf(model);
    if (isActive) {
        if (view != nullptr && jHighlightController != nullptr) {
            jHighlightController->SetGrayscale(*view);
        }
        return;
    }
    // An open production panel keeps the whole gray state: neither the highlight, the animation
    // nor the camera is touched.
    if (CheckProductionPanelViewInActiveUi(uiManager)) {
        return;
    }
    if (jHighlightController != nullptr) {
        if (view != nullptr) {
            jHighlightController->EnableBuildingsAnimation(*view);
        }
        jHighlightController->RemoveLastHighlight();
    }
    jGameCamera->SetGrayscaleActive(false);
}

void BuildingModelPanelServices::HighlightMapObject(const std::shared_ptr<IMapObject>& model,
                                                    bool highlighted, const IUIManager& uiManager) const {
    if (MapObjectView* view = ViewOf(model)) {
        if (highlighted) {
            if (jHighlightController != nullptr) {
                jHighlightController->Highlight(*view);
            }
            return;
        }
        if (jHighlightController != nullptr) {
            jHighlightController->RemoveLastHighlight();
            // Unlike in SetGrayscaleMode, an open production panel holds back only the animation
            // here; the highlight and the camera's flag are still cleared.
            if (!CheckProductionPanelViewInActiveUi(uiManager)) {
                jHighlightController->EnableBuildingsAnimation(*view);
            }
        }
    }
    // Reached when highlighting is switched off, and also when the model has no view, even if
    // highlighted is true.
    jGameCamera->SetHighlightActive(false);
}

void BuildingModelPanelServices::LogWrongModel(const std::type_info& panel, const std::type_info& expected) {
    FD_LOG_ERROR(LoggingChannel::Ui, "[BuildingPanel] " + ioc::ShortTypeName(panel) +
                                         " was opened for a map object that is not a " +
                                         ioc::ShortTypeName(expected));
}

std::shared_ptr<IMapObject> BuildingPanelObjectArgument(const std::any& param, std::type_index panel) {
    // any_cast matches the exact stored type, so a pointer to IMapBuilding is not found as one to
    // IMapObject. It is tried first, before PanelArgument could log it as a wrong type. The
    // returned pointer shares ownership with the argument.
    if (const auto* building = std::any_cast<std::shared_ptr<IMapBuilding>>(&param)) {
        return *building;
    }
    // Logs an argument of another type; no argument is none.
    const auto* object = PanelArgument<std::shared_ptr<IMapObject>>(param, panel);
    return object != nullptr ? *object : nullptr;
}

bool MapViewPanelServices::ClosesOnGroundTap(const MapObjectView* view) const {
    return view != nullptr && IsTutorialCompleted();
}

// Stricter than the ground tap: the panel of a locked area stays open when a locked sector is
// tapped. A view without a game object can't be such an area, and that test must come before
// GetGameObject.
bool MapViewPanelServices::ClosesOnLockedSectorTap(const MapObjectView* view) const {
    // A locked area's view carries its locked sector view beside it.
    return ClosesOnGroundTap(view) &&
           (!view->HasGameObject() || view->GetGameObject().GetComponent<LockedSectorView>() == nullptr);
}

engine::ObjectRef<MapObjectView> MapViewPanelServices::ViewArgument(const std::any& param,
                                                                    std::type_index panel) {
    // The outer pointer points into param and is null when no fitting argument was passed; the
    // inner one is the view itself. Both cases of null end as an empty reference.
    MapObjectView* const* view = PanelArgument<MapObjectView*>(param, panel);
    return engine::ObjectRef<MapObjectView>(view != nullptr ? *view : nullptr);
}

}  // namespace fd
