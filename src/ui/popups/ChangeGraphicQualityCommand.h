#pragma once

#include <memory>
#include <string>

#include "contracts/ui/popups/IPopupManager.h"
#include "core/types/AGameCommand.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace fd::ioc {
class Injector;
}

namespace fd {

class AssetBundleManager;
class HideWindowSignal;
class IGameSettings;
class IResourcesAnalytics;
class SignalReloadApplication;

// Runs a change of the graphics quality (GraphicQualityChangedSignal, followed in sequence by the
// reload command). The new quality is stored at once, so every later bundle path uses its folder.
// - Default quality: the quality confirmation popup; Ok ends successfully (the game reloads),
//   Cancel restores the previous setting and Hide changes nothing, both ending without a reload.
// - High quality: the high-quality manifest bundle is fetched from the store (no hash, so never
//   from the cache); when all its bundles are cached the confirmation popup follows, otherwise the
//   download popup: Ok stores high quality and reloads; Cancel or Hide store default quality,
//   close the settings panel and end without a reload. The manifest stays in the bundle table.
// A failed fetch shows the network error popup "Asset Bundles Downloading", whose reload stores
// default quality, sends SignalReloadApplication and ends successfully.
//
// Ending successfully releases the command (the reload follows); ending without a reload fails it,
// which stops the sequence. Main thread only; needs a running engine for the manifest fetch.
class ChangeGraphicQualityCommand final : public AGameCommand {
public:
    static constexpr const char* kErrorTitle = "Asset Bundles Downloading";
    static constexpr const char* kAnalyticsSource = "Change Graphic Quality";

    void Inject(ioc::Injector& in);
    void Execute() override;

    // The signal's argument: true for high quality.
    bool IsHighQuality = false;
    IPopupManager* jPopupManager = nullptr;
    AssetBundleManager* jAssetBundles = nullptr;
    IGameSettings* jGameSettings = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    // Hosts the manifest fetch.
    engine::Engine* jEngine = nullptr;
    IResourcesAnalytics* jQueltAnalytics = nullptr;

private:
    engine::Routine FetchManifest();
    void OnManifestBundle(const bundles::BundlePtr& bundle);
    void ShowQualityPopup(bool changeToLowQuality);
    void ShowErrorPopup(const std::string& title, const std::string& message);
    // Ends the command: with a reload (Release) or without (Fail). Nothing after the first call.
    void End(bool reload);

    bool _isHighQualityBeforeChange = false;
    bool m_ended = false;
};

}  // namespace fd
