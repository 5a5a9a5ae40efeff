#pragma once

#include <cstdint>

#include "core/types/AGameCommand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace fd::addressables {
class IAddressables;
}
namespace fd::ioc {
class Injector;
}

namespace fd {

class AtlasManager;
class BundlesLoadingFinishedSignal;
class IBuildSettings;
class IMemoryObserver;
class IPopupManager;
class SignalReloadApplication;

// Start-up step that brings the downloadable content up to date before anything loads from it:
// initialises the content system, takes the newer catalogues the content server lists, measures
// what the build's content labels (IBuildSettings::ResourceLocations) still miss on the device,
// downloads it, loads the sprite atlases and then lets the sequence go on, dispatching the
// content-ready signal with true. Memory events mark the start ("LoadAddressable start") and the
// end ("LoadAddressable finish").
//
// A download counts only when every label's download is done and the bytes downloaded equal the
// size measured before it. Otherwise (and when the content system cannot be initialised or
// measured) the network error popup "Asset Bundles Loading Error" offers the reload; the command
// stays retained, so the sequence waits until a retry (OnResend: measure, then download again)
// succeeds or the game reloads. Progress goes to the engine log only.
//
// Routines run on a scene object of the current engine, destroyed with the command. Main thread
// only.
class LoadAddressablesCommand final : public AGameCommand {
public:
    static constexpr const char* kErrorTitle = "Asset Bundles Loading Error";

    void Inject(ioc::Injector& in);
    void Execute() override;

    // The retry action of the error popup: measures the size again and downloads again. Ignored
    // while a download runs and once the command has finished.
    void OnResend();
    // The reload action of the error popup.
    void OnReloadApplication();

    // The size measured before the latest download, in bytes.
    std::int64_t DownloadSize() const { return _downloadSize; }

    IBuildSettings* jBuildSettings = nullptr;
    IPopupManager* jPopupManager = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    BundlesLoadingFinishedSignal* jAssetBundlesLoadedSignal = nullptr;
    addressables::IAddressables* jAddressables = nullptr;
    IMemoryObserver* jMemoryObserver = nullptr;
    AtlasManager* jAtlasManager = nullptr;
    // Hosts the content check's routine.
    engine::Engine* jEngine = nullptr;

private:
    engine::Routine MainRoutine();
    engine::Routine CheckCatalogsRoutine();
    engine::Routine TryDownload();
    // False when the size could not be measured.
    engine::Routine CheckDownloadSize(bool& measured);
    // False when the download failed.
    engine::Routine DownloadBundles(bool& succeeded);
    engine::Routine OnDownloadFinished();
    void ShowErrorPopUp();
    void ReportMemory(const char* stage);
    void RunOnHost(engine::Routine routine);

    std::int64_t _downloadSize = 0;
    bool m_downloading = false;
    bool m_finished = false;
};

}  // namespace fd
