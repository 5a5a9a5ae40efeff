/*
 * Closes the start-up: music, camera, the end-of-initialisation signal, clock synchronisation, the
 * sleep time-out and the messaging token are handled in one pass through Execute. Hiding the
 * loading screen has to wait for the shop and the prompts, so it is left to a coroutine on a scene
 * object created for it. That coroutine receives its pointers as arguments and never touches the
 * command, which does not wait for it.
 */
#include "app/startup/FinishInitAppSequenceCommand.h"

#include <string>
#include <utility>

#include "app/startup/InitializeFirebaseCommand.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/types/RoutineHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/prompts/IPromptService.h"
#include "views/map/CityMapView.h"

namespace fd {

void FinishInitAppSequenceCommand::Inject(ioc::Injector& in) {
    in(jBuildSettings)(jFinishApplicationInitSignal)(jHidePreloaderSignal)(jGameManager)(jSoundManager)(jTimerManager)(jServerCommunicator)(jMemoryObserver)(jEngine);
    in(jGameCamera)(jCameraModel)(jBuildingShopService);
    // The prompts are bound with the triggers service; a context without them (a test's) does not
    // wait for them.
    in.IfBound(jPromptService);
}

void FinishInitAppSequenceCommand::Execute() {
    AGameCommand::Execute();
    jMemoryObserver->LogMemoryEvent({{"stage", std::string(kMemoryStage)}});
    jSoundManager->PlayPlaylist(kPlaylistName, true);
    // The camera is placed before the signal below, so listeners to the end of initialisation run
    // after the move has been requested.
    PointCamera();
    // Nothing to collect here: memory goes back as its owners let go, and the engine keeps no
    // unreferenced assets to unload.
    jFinishApplicationInitSignal->Dispatch();
    jTimerManager->StartSyncServerTimeTimer();
    jEngine->App().SetSleepTimeout(jBuildSettings->ScreenSleepTimeout());
    // Reads the token under the key that InitializeFirebaseCommand::OnTokenReceived writes, so the
    // two must keep sharing that constant.
    jServerCommunicator->SendFirebaseMessagingToken(
        engine::PlayerPrefs::GetString(InitializeFirebaseCommand::kMessagingTokenKey), {});

    // The routine gets a host of its own so that its life is tied to the scene and not to this
    // command; the host is also handed to it for the clean-up at its end.
    engine::GameObject& host = jEngine->CreateGameObject(kRoutineObjectName);
    host.AddComponent<RoutineHost>().StartRoutine(
        HideLoadingScreen(jBuildingShopService, jPromptService, jHidePreloaderSignal, &host));
}

void FinishInitAppSequenceCommand::PointCamera() {
    const float zoom = jCameraModel->DefaultZoom();
    const CameraDuration duration = CameraDuration::Speed(kCameraSpeed);
    // The city hall is passed as an object, while the fallback further down passes a bare
    // position. Both use the same default zoom, speed and jump mode.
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
    // The map lies in the x/z plane, so the height is dropped: a town at (12, 3, 30) gives the
    // camera target (12, 30).
    const engine::Vector3 position = town->GetTransform().Position();
    jGameCamera->ZoomTo(Vector2F(position.x, position.z), CameraSwipeMode::Jump, zoom, duration, true, true);
}

// Static, with parameters taken by value: a coroutine keeps copies of these in its frame, whereas
// a use of the command's fields could reach a command that is already gone.
engine::Routine FinishInitAppSequenceCommand::HideLoadingScreen(IBuildingShopService* shop,
                                                                IPromptService* prompts,
                                                                HidePreloaderAfterGameLaunchSignal* signal,
                                                                engine::ObjectRef<engine::GameObject> host) {
    engine::WaitUntil shopUpdated([shop] { return shop->BuildingShopUpdated(); });
    co_await std::move(shopUpdated);
    // Without a prompt service the condition holds at once, so only the shop delays the signal.
    // The prompts are first asked after the shop wait has ended.
    engine::WaitUntil promptsReady([prompts] { return prompts == nullptr || prompts->IsInitialized(); });
    co_await std::move(promptsReady);
    signal->Dispatch();
    // Must stay last, as it destroys the object the routine runs on.
    engine::Destroy(host.Get());
}

}  // namespace fd
