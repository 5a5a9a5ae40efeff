/*
 * Leads a change of graphics quality through popups and a manifest fetch to a single ending.
 * Execute stores the wanted setting and branches: default quality goes straight to the
 * confirmation popup, high quality goes through FetchManifest to OnManifestBundle, which picks the
 * confirmation or the download popup. Failures on the way lead to the error popup. The popup
 * answers correct the stored setting where needed and then call End, which accepts one call and
 * ignores later ones.
 */
#include "ui/popups/ChangeGraphicQualityCommand.h"

#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/popups/DownloadPopupSettings.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "contracts/ui/popups/QualityPopupSettings.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundleWebRequestOperation.h"
#include "data/resources/AssetBundlesNames.h"
#include "data/resources/IResourcesAnalytics.h"
#include "data/settings/IGameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/popups/SettingsPanelView.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

void ChangeGraphicQualityCommand::Inject(ioc::Injector& in) {
    in(IsHighQuality)(jPopupManager)(jGameSettings)(jHideWindowSignal)(jSignalReloadApplication)(jEngine)(jAssetBundles);
    in(jQueltAnalytics);
}

void ChangeGraphicQualityCommand::Execute() {
    AGameCommand::Execute();
    // The binder keeps a retained command until it ends; popups and the fetch call back later and
    // check through a weak handle that it is still there.
    Retain();
    // Read before the next line overwrites it; Cancel in the confirmation popup puts this value
    // back.
    _isHighQualityBeforeChange = jGameSettings->IsHighQualityGraphic();
    jGameSettings->IsHighQualityGraphic(IsHighQuality);
    if (!IsHighQuality) {
        ShowQualityPopup(true);
        return;
    }
    // Without a host none of the fetch callbacks would come and the retained command would wait
    // on, so this case goes to the error popup as well.
    if (!StartOnHost(jEngine, "ChangeGraphicQuality", FetchManifest())) {
        ShowErrorPopup(kErrorTitle, "No engine to fetch the manifest with.");
    }
}

engine::Routine ChangeGraphicQualityCommand::FetchManifest() {
    // The shared pointer lives in this coroutine's frame, which keeps the operation alive while
    // its download is awaited.
    auto operation = std::make_shared<AssetBundleWebRequestOperation<bundles::BundlePtr>>(
        jAssetBundles->Paths(), AssetBundlesNames::ManifestAssetBundleName(jAssetBundles->Paths()),
        bundles::Hash128{},
        WhileRunning([this](const bundles::BundlePtr& bundle) { OnManifestBundle(bundle); }),
        WhileRunning([this](const std::string& message) { ShowErrorPopup(kErrorTitle, message); }));
    engine::Routine download = operation->Download(jAssetBundles->Downloader());
    co_await std::move(download);
}

void ChangeGraphicQualityCommand::OnManifestBundle(const bundles::BundlePtr& bundle) {
    const auto manifest = AssetBundleManager::ManifestOf(bundle);
    if (manifest == nullptr) {
        ShowErrorPopup(kErrorTitle, "The manifest bundle holds no manifest.");
        return;
    }
    // With all bundles in the cache there is nothing to download, so only the change itself needs
    // confirming.
    if (jAssetBundles->IsBundlesCached(*manifest)) {
        ShowQualityPopup(false);
        return;
    }
    jPopupManager->ShowForResult(std::make_shared<DownloadPopupSettings>(),
                                 WhileRunning([this](PopupResult result) {
                                     if (result == PopupResult::Ok) {
                                         jGameSettings->IsHighQualityGraphic(true);
                                         End(true);
                                         return;
                                     }
                                     // Hide counts as a refusal here, just like Cancel. The
                                     // setting falls back to default quality even if high quality
                                     // was set before, unlike Cancel in ShowQualityPopup, which
                                     // restores the earlier value.
                                     jGameSettings->IsHighQualityGraphic(false);
                                     jHideWindowSignal->Dispatch(std::type_index(typeid(SettingsPanelView)));
                                     End(false);
                                 }));
}

void ChangeGraphicQualityCommand::ShowQualityPopup(bool changeToLowQuality) {
    auto settings = std::make_shared<QualityPopupSettings>();
    settings->ChangeToLowQualityGraphic = changeToLowQuality;
    jPopupManager->ShowForResult(std::move(settings),
                                 WhileRunning([this, changeToLowQuality](PopupResult result) {
                                     switch (result) {
                                         case PopupResult::Ok:
                                             // The flag names the target, so it is negated:
                                             // confirming a change to low quality stores false,
                                             // confirming high quality stores true.
                                             jGameSettings->IsHighQualityGraphic(!changeToLowQuality);
                                             End(true);
                                             return;
                                         case PopupResult::Cancel:
                                             // For example, a player on high quality who asks for
                                             // default quality has false stored by Execute; Cancel
                                             // brings back true.
                                             jGameSettings->IsHighQualityGraphic(_isHighQualityBeforeChange);
                                             End(false);
                                             return;
                                         case PopupResult::Hide: End(false); return;
                                     }
                                 }));
}

void ChangeGraphicQualityCommand::ShowErrorPopup(const std::string& title, const std::string& message) {
    auto settings =
        std::make_shared<NetworkErrorPopupSettings>(title, message, nullptr, WhileRunning([this]() {
                                                        // The setting is corrected before the reload signal
                                                        // goes out, so its listeners read default quality.
                                                        // End comes last, as in the other callbacks here,
                                                        // because the command may be gone once it returns.
                                                        jGameSettings->IsHighQualityGraphic(false);
                                                        jSignalReloadApplication->Dispatch();
                                                        End(true);
                                                    }));
    jPopupManager->Show(std::move(settings), {});
    jQueltAnalytics->SendRequestError(kAnalyticsSource, message);
}

void ChangeGraphicQualityCommand::End(bool reload) {
    if (m_ended) {
        return;
    }
    // Raised before the calls below, so an End reached again from inside one of them returns
    // without a second Release or Fail.
    m_ended = true;
    StopHost();
    // Release/Fail lets the binder drop this command; keep it alive until they return.
    const std::shared_ptr<ioc::Command> self = KeepAlive();
    if (reload) {
        Release();
    } else {
        Fail();
    }
}

}  // namespace fd
