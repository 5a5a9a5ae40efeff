/*
 * Runs asset loading as a tree of coroutines. Execute starts PreparingForLoading on an engine
 * host; it probes for a local manifest bundle, settles the policy and awaits the matching branch.
 * Both bundle branches meet in LoadFromManifest, which passes the listed names one by one to
 * LoadLocalBundle or DownloadBundle, while addressable content goes through LoadAddressables.
 * Results come back through callbacks that write to locals of the awaiting routine, so a routine
 * has to be awaited to its end before those locals go. The probe must come before Policy is relied
 * on, because it sets _assetBundlesIsExist.
 */
#include "app/startup/LoadAssetBundlesCommand.h"

#include <utility>
#include <vector>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/clock/ITimerManager.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundlePath.h"
#include "data/resources/AssetBundleWebRequestOperation.h"
#include "data/resources/AssetBundlesNames.h"
#include "data/settings/IGameSettings.h"
#include "platform/bundles/AssetBundleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

// Has to name the same policies as the cases that lead to LoadAddressables in PreparingForLoading:
// Execute retains the command for them, and LoadAddressables is where the matching Release stands.
bool IsAddressables(ResourcesPolicyType policy) {
    return policy == ResourcesPolicyType::LocalContent || policy == ResourcesPolicyType::RemoteContent;
}

}  // namespace

void LoadAssetBundlesCommand::Inject(ioc::Injector& in) {
    in(jPopupManager)(jGameSettings)(jBuildSettings)(jBundleLoadedSignal)(jSignalReloadApplication)(jBundlesLoadingStartedSignal)(jBundlesLoadingFinishedSignal)(jTimerManager)(jAnalytics)(jEngine)(jAssetBundles);
    in(jBundleSystem);
}

void LoadAssetBundlesCommand::Execute() {
    AGameCommand::Execute();
    // The addressable path holds the chain until its last key is in. Whether it is taken depends
    // on the build's policy alone, so the command retains itself now, before Execute returns:
    // a retain after that would come too late for the chain to wait.
    if (IsAddressables(jBuildSettings->ResourcesPolicy())) {
        Retain();
    }
    RunOnHost(PreparingForLoading());
}

// Until the probe in PreparingForLoading has run, _assetBundlesIsExist is false, so a
// LocalAssetBundles build is answered with RemoteAssetBundles. After a successful probe the same
// build gets LocalAssetBundles.
ResourcesPolicyType LoadAssetBundlesCommand::Policy() const {
    const ResourcesPolicyType built = jBuildSettings->ResourcesPolicy();
    if (built == ResourcesPolicyType::RemoteAssetBundles ||
        (built == ResourcesPolicyType::LocalAssetBundles && !_assetBundlesIsExist)) {
        return ResourcesPolicyType::RemoteAssetBundles;
    }
    return built;
}

std::string LoadAssetBundlesCommand::ManifestAssetBundleName() const {
    return AssetBundlesNames::ManifestAssetBundleName(jAssetBundles->Paths());
}

void LoadAssetBundlesCommand::StartBundlesLoading(int count) {
    jBundlesLoadingStartedSignal->Dispatch(count);
}

// Reached when a path has run through, including LocalResources, which loads nothing. A manifest
// that cannot be loaded or read ends its path without coming here.
void LoadAssetBundlesCommand::FinishBundlesLoading() {
    jBundlesLoadingFinishedSignal->Dispatch(true);
    jGameSettings->GraphicWasChanged(false);
}

void LoadAssetBundlesCommand::ShowNetworkErrorMessage(const std::string& message) {
    jAnalytics->SendRequestError(kAnalyticsSource, nullptr, message);
    // The popup may outlive the command; the signal belongs to the context, as the popup does.
    SignalReloadApplication* reload = jSignalReloadApplication;
    jPopupManager->Show(std::make_shared<NetworkErrorPopupSettings>(kErrorTitle, message, nullptr,
                                                                    [reload]() { reload->Dispatch(); }),
                        {});
}

// Called once for the main routine and once more per missing bundle, so several routines can be on
// hosts at the same time.
void LoadAssetBundlesCommand::RunOnHost(engine::Routine routine) {
    if (!StartOnHost(jEngine, "LoadAssetBundles", std::move(routine), HostedRoutine::HoldsCommand)) {
        engine::Log::Error("[AssetBundles] No engine to load the asset bundles on.");
    }
}

engine::Routine LoadAssetBundlesCommand::PreparingForLoading() {
    const std::string manifestName = ManifestAssetBundleName();
    const std::string localPath = jAssetBundles->Paths().GetLocalAssetBundlePath(manifestName);
    // With no bundle system or an empty path the flag keeps its false value, which turns shipped
    // bundles into remote ones below.
    if (jBundleSystem != nullptr && !localPath.empty()) {
        const assets::AsyncOperation<bundles::BundlePtr> request =
            jBundleSystem->LoadFromFileAsync(localPath);
        // Polls once a frame, so the engine keeps running while the file is read.
        while (!request.IsDone()) {
            co_await engine::NextFrame{};
        }
        // The probe only settles whether the bundle opens. The manifest used for loading is
        // fetched again in the branches below.
        _assetBundlesIsExist = request.Succeeded() && request.Result() != nullptr;
    }
    // The manager is set up before any branch loads through it. Remote loading starts switched
    // off, and the RemoteAssetBundles case turns it on ahead of its first download.
    jAssetBundles->RemoteAssets(false);
    jAssetBundles->ResourcePolicyType(Policy());

    switch (Policy()) {
        case ResourcesPolicyType::LocalContent:
        case ResourcesPolicyType::RemoteContent: {
            engine::Routine load = LoadAddressables();
            co_await std::move(load);
            break;
        }
        case ResourcesPolicyType::LocalAssetBundles: {
            // The callbacks write to these two by reference; both live in this routine's frame,
            // which stays suspended until the load has ended.
            bundles::BundlePtr manifestBundle;
            bool missing = false;
            engine::Routine load = LoadLocalBundle(
                manifestName,
                [&manifestBundle](const bundles::BundlePtr& bundle) { manifestBundle = bundle; },
                [&missing](const std::string&) { missing = true; });
            co_await std::move(load);
            if (missing) {
                ShowNetworkErrorMessage("Bundle [" + manifestName +
                                        "] could not be loaded from the application.");
                break;
            }
            engine::Routine bundles = LoadFromManifest(manifestBundle);
            co_await std::move(bundles);
            break;
        }
        case ResourcesPolicyType::RemoteAssetBundles: {
            jAssetBundles->RemoteAssets(true);
            bundles::BundlePtr manifestBundle;
            // The hashes are read out of the manifest, so none is at hand for the manifest bundle
            // itself and a default one is passed.
            engine::Routine download = DownloadBundle(
                manifestName, bundles::Hash128{},
                [&manifestBundle](const bundles::BundlePtr& bundle) { manifestBundle = bundle; });
            co_await std::move(download);
            if (manifestBundle == nullptr) {
                // The download reported its failure (and the popup is up).
                break;
            }
            engine::Routine bundles = LoadFromManifest(manifestBundle);
            co_await std::move(bundles);
            break;
        }
        case ResourcesPolicyType::LocalResources: FinishBundlesLoading(); break;
    }
}

// A coroutine stores a reference parameter as a reference, so the caller must hold the bundle
// until this routine ends. Both callers do so by awaiting it with the bundle in a local.
engine::Routine LoadAssetBundlesCommand::LoadFromManifest(const bundles::BundlePtr& manifestBundle) {
    const auto manifest = AssetBundleManager::ManifestOf(manifestBundle);
    if (manifest == nullptr) {
        ShowNetworkErrorMessage("The manifest bundle holds no manifest.");
        co_return;
    }
    const std::vector<std::string> names = manifest->GetAllAssetBundles();
    const bool remote = Policy() == ResourcesPolicyType::RemoteAssetBundles;
    // An empty manifest still announces a count of 0, skips the loop and goes on to the finished
    // signal.
    StartBundlesLoading(static_cast<int>(names.size()));

    std::size_t counter = 0;
    while (counter < names.size()) {
        const std::string name = names[counter];
        const bundles::Hash128 hash = manifest->GetAssetBundleHash(name);
        const std::string remotePath = jAssetBundles->Paths().GetRemoteAssetBundlePath(name);
        // Taken anew on each pass, so after failed downloads the time sent to analytics covers the
        // successful attempt alone, not the earlier ones or the waits between them.
        const std::int64_t startTime = jTimerManager->CurrentTime();
        // Decides whether the loop goes on to the next name. Both local callbacks set it, so a
        // bundle missing locally does not stop the loop; a download sets it through its completion
        // callback.
        bool advance = false;
        if (remote) {
            engine::Routine download =
                DownloadBundle(name, hash, [&advance](const bundles::BundlePtr&) { advance = true; });
            co_await std::move(download);
        } else {
            engine::Routine load = LoadLocalBundle(
                name, [&advance](const bundles::BundlePtr&) { advance = true; },
                [this, &advance, hash](const std::string& bundleName) {
                    _missingBundles[bundleName] = hash;
                    advance = true;
                });
            co_await std::move(load);
        }
        if (!advance) {
            // A failed download (its popup is up): the same bundle again, from the next frame on, so
            // that a download that fails at once cannot hold the frame.
            co_await engine::NextFrame{};
            continue;
        }
        // Raised before the reports, so they count from 1: with three bundles the signal carries
        // 1, 2 and 3, the last matching the count announced at the start.
        ++counter;
        jBundleLoadedSignal->Dispatch(static_cast<int>(counter), name);
        jAnalytics->OnBundleLoaded(static_cast<int>(counter), name, jTimerManager->CurrentTime() - startTime,
                                   remotePath);
    }

    co_await engine::WaitForEndOfFrame{};
    // The manifest bundle goes after the loop, since the manifest is asked for a hash on every
    // pass.
    jAssetBundles->Unload(ManifestAssetBundleName(), false);
    FinishBundlesLoading();
    // Filled by the local branch alone. The downloads are started without waiting for one another,
    // and DownloadBundle takes name and hash by value and leaves the map alone, so walking it here
    // stays valid.
    for (const auto& [name, hash] : _missingBundles) {
        RunOnHost(DownloadBundle(name, hash, {}));
    }
}

engine::Routine LoadAssetBundlesCommand::LoadAddressables() {
    const std::vector<std::string> keys = AssetBundlesNames::GetAllNames();
    StartBundlesLoading(static_cast<int>(keys.size()));
    int counter = 0;
    for (const std::string& key : keys) {
        // The counter moves in the callback, not in the loop. The next key follows once the
        // routine ends, whether or not the callback ran, and there is no second try here.
        engine::Routine load = jAssetBundles->LoadBundle(key, [this, &counter, key]() {
            ++counter;
            jBundleLoadedSignal->Dispatch(counter, key);
        });
        co_await std::move(load);
    }
    co_await engine::WaitForEndOfFrame{};
    // Pairs with the Retain in Execute and comes before the finished signal. Members are still
    // used afterwards, which works because the hosted routine holds the command.
    Release();
    FinishBundlesLoading();
}

// Splits the manager's single callback, where a null bundle means failure, into two actions,
// either of which may be empty. The parameters are taken by value so that they live in the
// coroutine's frame.
engine::Routine LoadAssetBundlesCommand::LoadLocalBundle(std::string bundleName, BundleAction onSuccess,
                                                         ErrorAction onError) {
    // The name is copied into the callback, not moved: the same call also passes it as an
    // argument, and the order in which arguments are evaluated is not fixed.
    engine::Routine load = jAssetBundles->LoadLocalAssetBundle(
        bundleName, [bundleName, onSuccess = std::move(onSuccess),
                     onError = std::move(onError)](const bundles::BundlePtr& bundle) {
            if (bundle != nullptr) {
                if (onSuccess) {
                    onSuccess(bundle);
                }
            } else if (onError) {
                onError(bundleName);
            }
        });
    co_await std::move(load);
}

// An empty onComplete is passed for the missing bundles, where nobody waits for the result.
engine::Routine LoadAssetBundlesCommand::DownloadBundle(std::string bundleName, bundles::Hash128 hash,
                                                        BundleAction onComplete) {
    using Operation = AssetBundleWebRequestOperation<bundles::BundlePtr>;
    // The operation lives in this frame and has to outlast the download it runs, hence the await
    // below. Its error callback uses the command through a plain `this`, which the hosted routine
    // keeps alive.
    Operation operation(jAssetBundles->Paths(), std::move(bundleName), hash, std::move(onComplete),
                        [this](const std::string& message) { ShowNetworkErrorMessage(message); });
    engine::Routine download = operation.Download(jAssetBundles->Downloader());
    co_await std::move(download);
}

}  // namespace fd
