#include "app/startup/FinishInitAppSequenceCommand.h"

#include <string>
#include <utility>

#include "app/gamemanager/IGameManager.h"
#include "app/startup/FinishApplicationInitSignal.h"
#include "app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "app/startup/InitializeFirebaseCommand.h"
#include "camera/IGameCamera.h"
#include "camera/IGameCameraModel.h"
#include "city/mapobjects/IMapObject.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/types/RoutineHost.h"
#include "data/settings/IBuildSettings.h"
#include "debug/IMemoryObserver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/IProfileEndpoints.h"
#include "triggers/IPromptService.h"
#include "ui/panels/IBuildingShopService.h"
#include "views/map/CityMapView.h"

namespace fd {

void FinishInitAppSequenceCommand::Inject(ioc::Injector& in) {
    in(jBuildSettings)(jFinishApplicationInitSignal)(jHidePreloaderSignal)(jGameManager)(jSoundManager)(jTimerManager)(jServerCommunicator)(jMemoryObserver)(jEngine);
    // The city camera comes with the camera model, the shop and the prompts with their own
    // services: until they are bound the view is not pointed and the loader does not wait for them.
    in.IfBound(jGameCamera).IfBound(jCameraModel).IfBound(jBuildingShopService).IfBound(jPromptService);
}

void FinishInitAppSequenceCommand::Execute() {
    AGameCommand::Execute();
    jMemoryObserver->LogMemoryEvent({{"stage", std::string(kMemoryStage)}});
    jSoundManager->PlayPlaylist(kPlaylistName, true);
    PointCamera();
    // Nothing to collect here: memory goes back as its owners let go, and the engine keeps no
    // unreferenced assets to unload.
    jFinishApplicationInitSignal->Dispatch();
    jTimerManager->StartSyncServerTimeTimer();
    jEngine->App().SetSleepTimeout(jBuildSettings->ScreenSleepTimeout());
    jServerCommunicator->SendFirebaseMessagingToken(
        engine::PlayerPrefs::GetString(InitializeFirebaseCommand::kMessagingTokenKey), {});

    engine::GameObject& host = jEngine->CreateGameObject(kRoutineObjectName);
    host.AddComponent<RoutineHost>().StartRoutine(
        HideLoadingScreen(jBuildingShopService, jPromptService, jHidePreloaderSignal, &host));
}

void FinishInitAppSequenceCommand::PointCamera() {
    if (jGameCamera == nullptr || jCameraModel == nullptr) {
        FD_LOG(LoggingChannel::Camera,
               "[FinishInitAppSequence] No city camera yet: the view is not pointed.");
        return;
    }
    const float zoom = jCameraModel->DefaultZoom();
    const CameraDuration duration = CameraDuration::Speed(kCameraSpeed);
    if (const auto cityHall = jGameManager->FindMapObjectByType<IMapObject>(MapObjectintTypes::CityHall)) {
        jGameCamera->ZoomTo(cityHall, CameraSwipeMode::Jump, zoom, duration, true);
        return;
    }
    const CityMapView* town = jGameManager->GetMapView(BusinessSectorsTypes::Town);
    if (town == nullptr) {
        FD_LOG_WARNING(
            LoggingChannel::Camera,
            "[FinishInitAppSequence] No city hall and no town map view: the camera stays where it is.");
        return;
    }
    const engine::Vector3 position = town->GetTransform().Position();
    jGameCamera->ZoomTo(Vector2F(position.x, position.z), CameraSwipeMode::Jump, zoom, duration, true, true);
}

engine::Routine FinishInitAppSequenceCommand::HideLoadingScreen(IBuildingShopService* shop,
                                                                IPromptService* prompts,
                                                                HidePreloaderAfterGameLaunchSignal* signal,
                                                                engine::ObjectRef<engine::GameObject> host) {
    engine::WaitUntil shopUpdated([shop] { return shop == nullptr || shop->BuildingShopUpdated(); });
    co_await std::move(shopUpdated);
    engine::WaitUntil promptsReady([prompts] { return prompts == nullptr || prompts->IsInitialized(); });
    co_await std::move(promptsReady);
    signal->Dispatch();
    engine::Destroy(host.Get());
}

}  // namespace fd
