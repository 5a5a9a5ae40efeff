#include "app/loader/ReloadApplicationCommand.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/loader/ApplicationReloadState.h"
#include "app/loader/LoaderPanelView.h"
#include "app/startup/SignalDisposeGameServices.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/server/IServerSession.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AtlasManager.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "data/settings/IGameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

ReloadApplicationCommand::~ReloadApplicationCommand() {
    // A reload abandoned with its context (the covering never ended) does not leave the flag set.
    if (m_ownsReloading) {
        jReloadState->SetReloading(false);
    }
}

void ReloadApplicationCommand::Inject(ioc::Injector& in) {
    in(jSignalDisposeGameServices)(jEngine)(jReloadState)(jScriptableObjects)(jAtlases)(jAssetBundles);
    in(jServerCommunicator)(jSoundManager)(jUIManager)(jShowWindowSignal)(jGameManager)(jMapObjectsGenerator);
    in(jTimerManager)(jGameSettings);
}

void ReloadApplicationCommand::Execute() {
    AGameCommand::Execute();
    if (jReloadState->IsReloading()) {
        FD_LOG_WARNING(LoggingChannel::Core,
                       "[Reload] A reload is already running; this request is ignored.");
        return;
    }
    jReloadState->SetReloading(true);
    m_ownsReloading = true;
    jSoundManager->StopPlaylist();
    const std::type_index loader = typeid(LoaderPanelView);
    if (jUIManager->IsViewVisible(loader)) {
        OnReloadClearing();
        return;
    }
    Retain();
    m_retained = true;
    // Held across the dispatch: clouds that close at once clear and release inside it.
    const std::shared_ptr<ioc::Command> keep = KeepAlive();
    const std::weak_ptr<ioc::Command> self = keep;
    const std::function<void()> clear = [self]() {
        if (const std::shared_ptr<ioc::Command> command = self.lock()) {
            static_cast<ReloadApplicationCommand&>(*command).OnReloadClearing();
        }
    };
    jShowWindowSignal->Dispatch(loader, std::any(clear));
    if (!m_cleared && !jUIManager->IsViewVisible(loader)) {
        // The loader panel could not be shown (no mediator or no template): nothing will call the
        // clearing back, so it runs now rather than leaving the game half reloaded.
        FD_LOG_WARNING(LoggingChannel::Core, "[Reload] The loader panel did not show; clearing at once.");
        OnReloadClearing();
    }
}

void ReloadApplicationCommand::OnReloadClearing() {
    if (m_cleared) {
        return;
    }
    m_cleared = true;
    // Kept alive to the end: the release below lets the binder drop this command.
    const std::shared_ptr<ioc::Command> keep = KeepAlive();
    jSignalDisposeGameServices->Dispatch();
    jServerCommunicator->StopAndClearServerQueue();
    jGameManager->ClearAll();
    jMapObjectsGenerator->Clear();
    jTimerManager->Dispose();
    if (jGameSettings->GraphicWasChanged()) {
        jAssetBundles->Reset();
        jAtlases->Reset();
    } else {
        jAssetBundles->Unsubscribe();
        jAtlases->Unsubscribe();
    }
    jScriptableObjects->UnloadAll();
    // Engine assets are shared and go with their last holder, and there is no collector to run:
    // the scene load below drops the scene's holds.
    const std::string scene = jEngine->Scenes().ActiveScene().Name();
    FD_LOG(LoggingChannel::Core, "[Reload] Loading the scene \"" + scene + "\" again.");
    if (jEngine->IsInFrame()) {
        // Carried out at the end of this frame.
        jEngine->Scenes().LoadScene(scene);
    } else {
        // Between frames a load would happen at once, destroying this context while its command
        // still runs: wait for the end of the next frame instead.
        engine::Engine* target = jEngine;
        jEngine->CallAtEndOfFrame([target, scene] { target->Scenes().LoadScene(scene); });
    }
    jReloadState->SetReloading(false);
    m_ownsReloading = false;
    if (m_retained) {
        m_retained = false;
        Release();
    }
}

}  // namespace fd
