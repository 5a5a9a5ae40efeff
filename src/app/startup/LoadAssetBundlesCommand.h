#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "contracts/data/settings/IBuildSettings.h"
#include "core/types/AGameCommand.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/Hash128.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace fd::bundles {
class AssetBundleSystem;
}
namespace fd::ioc {
class Injector;
}

namespace fd {

class AssetBundleManager;
class BundleLoadedSignal;
class BundlesLoadingFinishedSignal;
class BundlesLoadingStartedSignal;
class IGameSettings;
class IPopupManager;
class IQueltAnalytics;
class ITimerManager;
class SignalReloadApplication;

// Loads the game's assets by the build's resource policy and reports it through the bundle
// signals the loader panel shows (the bundle count, each bundle loaded, the end):
// - local resources: only the finished signal;
// - shipped asset bundles (when the application's bundle folder holds the manifest bundle) or
//   remote ones (otherwise, or when the build says so): every bundle the manifest lists, one after
//   the other, loaded from the bundle folder or downloaded at its manifest hash; a shipped bundle
//   that fails to load locally still counts and is downloaded after the finished signal;
// - addressable content: the content of every bundle key, one after the other.
// Each bundle loaded is also reported to analytics ("AssetBundleDownload"). A failed download
// reports "request_error" (source "AssetBundle Error") and shows the network error popup, whose
// reload action reloads the game; the bundle is then tried again until it loads or the game reloads.
// The finished signal also clears the game settings' GraphicWasChanged.
//
// Only the addressable path holds a chain (retained in Execute, released at the end); the other
// paths end the command at once and go on in routines that keep it alive. The routines run on a
// scene object of the current engine that goes when the last of them ends. The bundle system is
// optional: without it the application's bundle folder counts as empty. Main thread only.
class LoadAssetBundlesCommand final : public AGameCommand {
public:
    static constexpr const char* kErrorTitle = "Asset Bundles Loading Error";
    static constexpr const char* kAnalyticsSource = "AssetBundle Error";

    void Inject(ioc::Injector& in);
    void Execute() override;

    // The policy in force: remote bundles when the build asks for them, or for shipped bundles
    // while the application holds no manifest bundle; the build's policy otherwise.
    ResourcesPolicyType Policy() const;
    std::string ManifestAssetBundleName() const;

    void StartBundlesLoading(int count);
    void FinishBundlesLoading();
    void ShowNetworkErrorMessage(const std::string& message);

    // True when the application's bundle folder held a readable manifest bundle.
    bool AssetBundlesIsExist() const { return _assetBundlesIsExist; }
    // The shipped bundles that failed to load locally, with their manifest hashes.
    const std::map<std::string, bundles::Hash128>& MissingBundles() const { return _missingBundles; }

    IPopupManager* jPopupManager = nullptr;
    IGameSettings* jGameSettings = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    BundleLoadedSignal* jBundleLoadedSignal = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    BundlesLoadingStartedSignal* jBundlesLoadingStartedSignal = nullptr;
    BundlesLoadingFinishedSignal* jBundlesLoadingFinishedSignal = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IQueltAnalytics* jAnalytics = nullptr;
    AssetBundleManager* jAssetBundles = nullptr;
    // Optional.
    bundles::AssetBundleSystem* jBundleSystem = nullptr;
    // Hosts the loading routines.
    engine::Engine* jEngine = nullptr;

private:
    using BundleAction = std::function<void(const bundles::BundlePtr& bundle)>;
    using ErrorAction = std::function<void(const std::string& bundleName)>;

    engine::Routine PreparingForLoading();
    engine::Routine LoadFromManifest(const bundles::BundlePtr& manifestBundle);
    engine::Routine LoadAddressables();
    engine::Routine LoadLocalBundle(std::string bundleName, BundleAction onSuccess, ErrorAction onError);
    engine::Routine DownloadBundle(std::string bundleName, bundles::Hash128 hash, BundleAction onComplete);
    // Runs `routine` on the host while keeping this command alive; the host goes with the last one.
    void RunOnHost(engine::Routine routine);

    bool _assetBundlesIsExist = false;
    std::map<std::string, bundles::Hash128> _missingBundles;
};

}  // namespace fd
