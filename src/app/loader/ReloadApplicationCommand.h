#pragma once

#include "core/types/AGameCommand.h"

namespace fd {

namespace engine {
class Engine;
}
namespace ioc {
class Injector;
}

class ApplicationReloadState;
class AssetBundleManager;
class AtlasManager;
class IGameManager;
class IGameSettings;
class IMapObjectsGenerator;
class IServerSession;
class ISoundManager;
class ITimerManager;
class IUIManager;
class ScriptableObjectsManager;
class ShowWindowSignal;
class SignalDisposeGameServices;

// Restarts the game in place. It stops the music and covers the screen with the loader panel
// (ShowWindowSignal with the clearing step as the argument); the clearing starts when the panel's
// clouds have closed, or at once when the loader panel is already shown or cannot be shown. The
// clearing disposes the game services (in their list order), empties the request queue, clears
// the game manager and the map object factory, disposes the timers, releases the asset bundles
// and sprite atlases when the graphics quality was changed since the start (otherwise only
// detaches the bundle manager's handlers, so that they stay loaded for the next start), unloads
// the settings assets and loads the active scene again by name, which builds a new root and a
// new context. The scene is loaded at the end of the current frame (of the next one when the
// clearing runs between frames).
//
// The process's reload state (ApplicationReloadState) says a reload is running from the start
// until the scene load is requested. A reload requested while another is running is ignored. The
// command retains itself while it waits for the clouds.
class ReloadApplicationCommand final : public AGameCommand {
public:
    ~ReloadApplicationCommand() override;

    void Inject(ioc::Injector& in);
    void Execute() override;
    // The clearing; runs once.
    void OnReloadClearing();

    SignalDisposeGameServices* jSignalDisposeGameServices = nullptr;
    engine::Engine* jEngine = nullptr;
    ApplicationReloadState* jReloadState = nullptr;
    ScriptableObjectsManager* jScriptableObjects = nullptr;
    AtlasManager* jAtlases = nullptr;
    AssetBundleManager* jAssetBundles = nullptr;
    IServerSession* jServerCommunicator = nullptr;
    ISoundManager* jSoundManager = nullptr;
    IUIManager* jUIManager = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    IGameManager* jGameManager = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IGameSettings* jGameSettings = nullptr;

private:
    bool m_ownsReloading = false;
    bool m_retained = false;
    bool m_cleared = false;
};

}  // namespace fd
