/*
 * Runs random camera actions for as long as the state is active. Entering the state calls DoNext,
 * which performs one DoAction and, when repeating, arms a single timer in `_handle` that calls
 * DoNext again; leaving the state clears that handle and so ends the chain. DoAction reports how
 * long its action takes and DoNext adds `interval` to it, so the next action starts only after the
 * current one has had its time.
 */
#include "camera/states/CameraMovementTestState.h"

#include <exception>
#include <memory>

#include "city/map/BuildingConstructor.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/random/Random.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Observable.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectSelect.h"

namespace fd {

namespace {

// A tap gives no duration to read back, so this fixed wait stands for it: with an interval of 2
// the next action comes 3 + 2 = 5 seconds later.
constexpr float kTapActionSeconds = 3.0f;

}  // namespace

void CameraMovementTestState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jSignalOnMapObjectViewTap);
}

void CameraMovementTestState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                           int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    InitializeFocus();
    DoNext();
}

void CameraMovementTestState::OnStateExit(engine::Animator& /*animator*/,
                                          const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    CancelNext();
}

void CameraMovementTestState::DoNext() {
    float seconds = 0.0f;
    try {
        // An exception costs only this action: it is logged and counts as 0 seconds, so a
        // repeating run goes on after `interval` alone.
        seconds = DoAction();
    } catch (const std::exception& error) {
        Logging::LogWarning(LoggingChannel::Camera, std::string("[CameraMovementTestState] ") + error.what());
        seconds = 0.0f;
    }
    if (!repeat || jFrameHooks == nullptr) {
        return;
    }
    // The timer callback holds a raw `this`, so it first checks the flag through a weak pointer
    // and leaves the object alone once the flag is gone or false.
    std::weak_ptr<bool> alive = m_alive;
    _handle.Set(rx::Timer(*jFrameHooks, seconds + interval).Subscribe([this, alive](const rx::Unit&) {
        if (const auto live = alive.lock(); live != nullptr && *live) {
            DoNext();
        }
    }));
}

float CameraMovementTestState::DoAction() {
    if (allowedActionTypes.empty()) {
        return 0.0f;
    }
    // A held building is let go before anything random is chosen, so the selection left by an
    // earlier tap is dropped before the camera moves again.
    if (MapObjectView* selected = jBuildingConstructor->SelectedObjectView()) {
        if (MapObjectSelect* select = selected->SelectComponent()) {
            select->ChangeSelect(false);
        }
        return 0.0f;
    }
    const ActionTypes action = allowedActionTypes[static_cast<std::size_t>(
        random::Random::Range(0, static_cast<int>(allowedActionTypes.size())))];
    std::vector<ICityMap*> maps;
    // Sectors without a map are dropped here, so the branches below can use the pointers
    // unchecked.
    for (const BusinessSectorsTypes sector : sectors) {
        if (ICityMap* map = jGameManager->GetMap(sector)) {
            maps.push_back(map);
        }
    }
    switch (action) {
        case ActionTypes::MoveCamera: {
            if (maps.empty()) {
                return 0.0f;
            }
            ICityMap& map =
                *maps[static_cast<std::size_t>(random::Random::Range(0, static_cast<int>(maps.size())))];
            const ICityGrid& grid = map.CityGrid();
            if (grid.Width() <= 0 || grid.Height() <= 0) {
                return 0.0f;
            }
            // The upper end of Range is used as exclusive: a width of 10 gives columns 0 to 9.
            const Vector2F cell{static_cast<float>(random::Random::Range(0, grid.Width())),
                                static_cast<float>(random::Random::Range(0, grid.Height()))};
            const float zoom =
                random::Random::Range(jGameCameraModel->MinZoom(), jGameCameraModel->MaxZoom());
            return jGameCamera->FocusOnMapObject(cell, zoom, true).Value();
        }
        case ActionTypes::SelectBuilding: {
            std::vector<MapObjectView*> views;
            for (ICityMap* map : maps) {
                for (const std::shared_ptr<IMapObject>& object : map->GetMapObjects()) {
                    if (MapObjectView* view = jGameManager->GetMapObjectView(object)) {
                        views.push_back(view);
                    }
                }
            }
            if (views.empty()) {
                return 0.0f;
            }
            jSignalOnMapObjectViewTap->Dispatch(
                views[static_cast<std::size_t>(random::Random::Range(0, static_cast<int>(views.size())))]);
            return kTapActionSeconds;
        }
        case ActionTypes::SelectOrb:
            // The city shows no orb views yet: nothing to tap.
            return 0.0f;
    }
    return 0.0f;
}

}  // namespace fd
