/*
 * Brings downloadable content up to date at start-up and holds the start-up chain until it is
 * there. The work runs as coroutines on the engine host that poll their operations once a frame.
 * Execute starts MainRoutine, which reads the catalogue and its updates and hands over to
 * TryDownload; the popup's resend enters at TryDownload directly. The m_downloading flag keeps two
 * passes from overlapping, and m_finished blocks a pass after success. A failed pass shows the
 * popup and leaves the command retained.
 */
#include "app/startup/LoadAddressablesCommand.h"

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "data/resources/AtlasManager.h"
#include "platform/addressables/IAddressables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

// A default stream writes up to six significant digits without trailing zeros, so 0.5 gives "0.5"
// where std::to_string would give "0.500000".
std::string FractionText(double fraction) {
    std::ostringstream text;
    text << fraction;
    return text.str();
}

std::vector<std::string> Labels(const IBuildSettings* settings) {
    if (settings == nullptr || settings->ResourceLocations() == nullptr) {
        return {};
    }
    return *settings->ResourceLocations();
}

}  // namespace

void LoadAddressablesCommand::Inject(ioc::Injector& in) {
    in(jBuildSettings)(jPopupManager)(jSignalReloadApplication)(jAssetBundlesLoadedSignal)(jAddressables)(jMemoryObserver)(jEngine)(jAtlasManager);
}

void LoadAddressablesCommand::Execute() {
    AGameCommand::Execute();
    // Balanced by the Release in OnDownloadFinished, which may come many frames later.
    Retain();
    ReportMemory("LoadAddressable start");
    RunOnHost(MainRoutine());
}

void LoadAddressablesCommand::RunOnHost(engine::Routine routine) {
    if (!StartOnHost(jEngine, "LoadAddressables", std::move(routine))) {
        engine::Log::Error("Adressables: no engine to run the content check on.");
        ShowErrorPopUp();
    }
}

engine::Routine LoadAddressablesCommand::MainRoutine() {
    m_downloading = true;
    const assets::AsyncOperation<addressables::Done> init = jAddressables->InitializeAsync();
    while (!init.IsDone()) {
        co_await engine::NextFrame{};
    }
    if (!init.Succeeded()) {
        // Without a catalogue nothing can be measured: a size of 0 would pass for "all there".
        m_downloading = false;
        ShowErrorPopUp();
        co_return;
    }
    engine::Routine check = CheckCatalogsRoutine();
    co_await std::move(check);
    // Cleared before the hand-over, because TryDownload returns at once while the flag is set.
    m_downloading = false;
    engine::Routine download = TryDownload();
    co_await std::move(download);
}

engine::Routine LoadAddressablesCommand::CheckCatalogsRoutine() {
    const assets::AsyncOperation<std::vector<std::string>> check =
        jAddressables->CheckForCatalogUpdatesAsync();
    while (!check.IsDone()) {
        co_await engine::NextFrame{};
    }
    // A failed check lists nothing and is passed over.
    if (check.Succeeded() && !check.Result().empty()) {
        const assets::AsyncOperation<std::vector<std::string>> update = jAddressables->UpdateCatalogsAsync();
        while (!update.IsDone()) {
            co_await engine::NextFrame{};
        }
        jAddressables->Release(update);
    }
    // Released outside the branch, so that a failed or empty check gives its handle back too.
    jAddressables->Release(check);
}

// One full pass: read the catalogue if needed, measure, download, finish. The failure exits clear
// m_downloading before showing the popup, since OnResend does nothing while it is set.
engine::Routine LoadAddressablesCommand::TryDownload() {
    if (m_downloading || m_finished) {
        co_return;
    }
    m_downloading = true;
    bool ready = jAddressables->IsInitialized();
    if (!ready) {
        // The start (or an earlier retry) could not read the catalogue: read it first.
        const assets::AsyncOperation<addressables::Done> init = jAddressables->InitializeAsync();
        while (!init.IsDone()) {
            co_await engine::NextFrame{};
        }
        ready = init.Succeeded();
    }
    // The result comes back through a reference. The variable lives in this coroutine's frame,
    // which stays alive during the co_await.
    bool measured = false;
    if (ready) {
        engine::Routine size = CheckDownloadSize(measured);
        co_await std::move(size);
    }
    if (!measured) {
        m_downloading = false;
        ShowErrorPopUp();
        co_return;
    }
    // Nothing is missing, so the finish steps run without a download. This also keeps zero out of
    // the division in DownloadBundles.
    if (_downloadSize < 1) {
        engine::Routine finish = OnDownloadFinished();
        co_await std::move(finish);
        co_return;
    }
    bool succeeded = false;
    engine::Routine download = DownloadBundles(succeeded);
    co_await std::move(download);
    if (!succeeded) {
        m_downloading = false;
        ShowErrorPopUp();
        co_return;
    }
    engine::Routine finish = OnDownloadFinished();
    co_await std::move(finish);
}

// The measured flag lets the caller tell a failed query from a true size of 0.
engine::Routine LoadAddressablesCommand::CheckDownloadSize(bool& measured) {
    _downloadSize = 0;
    const assets::AsyncOperation<std::int64_t> size =
        jAddressables->GetDownloadSizeAsync(Labels(jBuildSettings));
    while (!size.IsDone()) {
        co_await engine::NextFrame{};
    }
    engine::Log::Info("Adressables: Download size is " + std::to_string(size.Result()));
    _downloadSize = size.Result();
    measured = size.Succeeded();
    jAddressables->Release(size);
}

engine::Routine LoadAddressablesCommand::DownloadBundles(bool& succeeded) {
    // The labels' content is downloaded as one union: label after label, each fetching only what
    // is still missing, so content shared by two labels is fetched (and counted) once.
    std::int64_t downloaded = 0;
    bool done = true;
    for (const std::string& label : Labels(jBuildSettings)) {
        const assets::AsyncOperation<std::int64_t> missing = jAddressables->GetDownloadSizeAsync(label);
        while (!missing.IsDone()) {
            co_await engine::NextFrame{};
        }
        // A failed query counts as 0 and skips the label. If its content is still missing after
        // the loop, the total falls short of _downloadSize and the final comparison reports
        // failure.
        const std::int64_t labelSize = missing.Succeeded() ? missing.Result() : 0;
        jAddressables->Release(missing);
        if (labelSize < 1) {
            continue;
        }
        const assets::AsyncOperation<addressables::Done> download =
            jAddressables->DownloadDependenciesAsync(label, false);
        while (!download.IsDone()) {
            const double part = static_cast<double>(download.GetDownloadStatus().downloadedBytes);
            // With _downloadSize 300, 200 bytes fetched for earlier labels and 50 of the current
            // one, (200 + 50) / 300 is logged as 0.833333.
            engine::Log::Info(
                "Adressables: Downloading " +
                FractionText((static_cast<double>(downloaded) + part) / static_cast<double>(_downloadSize)));
            co_await engine::NextFrame{};
        }
        // Status and success are read before Release gives the operation up.
        const assets::DownloadStatus status = download.GetDownloadStatus();
        const bool labelDone = download.Succeeded() && status.isDone;
        downloaded += status.downloadedBytes;
        jAddressables->Release(download);
        if (!labelDone) {
            done = false;
            break;
        }
    }
    // Finished labels alone are not enough: with 300 bytes expected and 200 counted, the pass
    // still fails, and a resend measures afresh what remains.
    succeeded = done && downloaded == _downloadSize;
}

engine::Routine LoadAddressablesCommand::OnDownloadFinished() {
    engine::Routine atlases = jAtlasManager->LoadAtlases();
    co_await std::move(atlases);
    ReportMemory("LoadAddressable finish");
    m_finished = true;
    m_downloading = false;
    // Release lets the sequence drop this command and start the next one; keep it until the
    // content-ready signal is out.
    const std::shared_ptr<ioc::Command> self = KeepAlive();
    // Read into a local before Release, so that the dispatch afterwards does not go through a
    // member.
    BundlesLoadingFinishedSignal* loaded = jAssetBundlesLoadedSignal;
    Release();
    loaded->Dispatch(true);
}

void LoadAddressablesCommand::ShowErrorPopUp() {
    auto settings = std::make_shared<NetworkErrorPopupSettings>(
        kErrorTitle, "", WhileExists([this] { OnResend(); }), WhileExists([this] { OnReloadApplication(); }));
    jPopupManager->Show(std::move(settings), {});
}

// Checked here as well as in TryDownload, so a repeated press does not start a routine that would
// end at once.
void LoadAddressablesCommand::OnResend() {
    if (m_downloading || m_finished) {
        return;
    }
    RunOnHost(TryDownload());
}

void LoadAddressablesCommand::OnReloadApplication() {
    jSignalReloadApplication->Dispatch();
}

void LoadAddressablesCommand::ReportMemory(const char* stage) {
    jMemoryObserver->LogMemoryEvent(analytics::ParameterMap{{"stage", std::string(stage)}});
}

}  // namespace fd
