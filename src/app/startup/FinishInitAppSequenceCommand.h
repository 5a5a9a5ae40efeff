#pragma once

#include "core/types/AGameCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace fd {

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace ioc {
class Injector;
}
class FinishApplicationInitSignal;
class HidePreloaderAfterGameLaunchSignal;
class IBuildSettings;
class IBuildingShopService;
class IGameCamera;
class IGameCameraModel;
class IGameManager;
class IMemoryObserver;
class IPromptService;
class IProfileEndpoints;
class ISoundManager;
class ITimerManager;

// The last start-up step. It starts the game music, points the camera at the city hall (or at the
// town's map when there is none), announces the end of initialisation, starts the periodic clock
// synchronisation, lets the screen sleep after the build's time-out and sends the stored
// push-messaging token to the server (empty when there is none). Then it finishes, and the chain's
// binding goes; a routine of its own lives on and, once the building shop has been updated and
// then the prompt service has initialised, dispatches HidePreloaderAfterGameLaunchSignal once.
// The routine runs on a scene object of its own in the active scene, which it destroys when done;
// it stops with the scene. Main thread only.
class FinishInitAppSequenceCommand final : public AGameCommand {
public:
    static constexpr const char* kPlaylistName = "GameScenePlaylist";
    static constexpr const char* kMemoryStage = "FinishInitAppSequenceCommand";
    static constexpr const char* kRoutineObjectName = "HideLoadingScreen";
    // World units per second of the first camera move.
    static constexpr float kCameraSpeed = 5.0f;

    void Inject(ioc::Injector& in);
    void Execute() override;

    IBuildSettings* jBuildSettings = nullptr;
    FinishApplicationInitSignal* jFinishApplicationInitSignal = nullptr;
    HidePreloaderAfterGameLaunchSignal* jHidePreloaderSignal = nullptr;
    IGameManager* jGameManager = nullptr;
    IGameCamera* jGameCamera = nullptr;
    IGameCameraModel* jCameraModel = nullptr;
    ISoundManager* jSoundManager = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IProfileEndpoints* jServerCommunicator = nullptr;
    IBuildingShopService* jBuildingShopService = nullptr;
    IPromptService* jPromptService = nullptr;  // may be null
    IMemoryObserver* jMemoryObserver = nullptr;
    engine::Engine* jEngine = nullptr;

private:
    void PointCamera();
    // Waits (its conditions asked once per frame) for the shop, then for the prompts, dispatches
    // the signal and destroys `host`. Takes what it needs by value: it outlives the command.
    static engine::Routine HideLoadingScreen(IBuildingShopService* shop, IPromptService* prompts,
                                             HidePreloaderAfterGameLaunchSignal* signal,
                                             engine::ObjectRef<engine::GameObject> host);
};

}  // namespace fd
