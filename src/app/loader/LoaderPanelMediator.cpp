/*
 * Drives the loader panel from signals: a start-up milestone gives SetProgressValue a target,
 * which replaces the running IncreaseProgress routine with a new one that continues from the
 * shared m_currentProgress. That routine also carries the ending: past its target it waits for
 * m_isGameLoaded, opens the clouds, hides the panel and dispatches the post-loading signal. Show
 * picks the start or reload course, OnShown connects the listeners, and OnHidden drops them and
 * stops both routines. Bundle loading takes over the hint text and pauses the hint rotation until
 * it finishes.
 */
#include "app/loader/LoaderPanelMediator.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "app/loader/SignalOnRequestError.h"
#include "app/startup/SignalPostLoadingAction.h"
#include "contracts/app/startup/AuthorizationStartedSignal.h"
#include "contracts/app/startup/AuthorizationSuccessSignal.h"
#include "contracts/app/startup/GameDataLoadedSignal.h"
#include "contracts/app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "core/localization/LocalizationUtils.h"
#include "core/sound/ISoundManager.h"
#include "data/resources/AssetBundleManager.h"
#include "data/settings/IGameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/localization/TranslationTable.h"
#include "platform/random/Random.h"
#include "ui/framework/PanelArgument.h"

namespace fd {

namespace {

constexpr float kShownTarget = 0.05f;
constexpr float kAuthorizationStartedTarget = 0.1f;
constexpr float kAuthorizationSuccessTarget = 0.15f;
constexpr float kGameDataLoadedTarget = 0.75f;
constexpr float kCityMapLoadedTarget = 0.95f;
// When the bar already stands past 0.1, this target leaves it where it is.
constexpr float kBundlesFinishedTarget = 0.1f;
constexpr float kLaunchedTarget = 1.0f;

constexpr const char* kWeakConnectionHint = "LoaderHint/LOADER_HINT_WEAK_CONNECTION";
constexpr const char* kDefaultHintPrefix = "LoaderHint/LOADER_HINT_DEFAULT_";
// These two are translated here before they reach the view, while the hint keys above are passed
// on as keys.
constexpr const char* kDownloadingLabel = "Localization/LOADER_LABEL_DL_ASSETS";
constexpr const char* kUnpackingLabel = "Localization/LOADER_LABEL_UNPACKING";

float FrameDelta(const engine::Engine* engine) {
    // This is deltaTime, not the unscaledDeltaTime that the cloud effects use.
    return engine != nullptr ? engine->Time().deltaTime : 0.0f;
}

std::string Counter(int loaded, int total) {
    return std::to_string(loaded) + "/" + std::to_string(total);
}

}  // namespace

LoaderPanelMediator::~LoaderPanelMediator() = default;

void LoaderPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jSoundManager)(jGameSettings)(jHidePreloaderAfterGameLaunchSignal)(jSignalPostLoadingAction);
    in(jSignalOnCityMapLoaded)(jSignalOnRequestError)(jGameDataLoadedSignal)(jAuthorizationStartedSignal);
    in(jAuthorizationSuccessSignal)(jBundleLoadedSignal)(jBundlesLoadingStartedSignal)(jBundlesLoadingFinishedSignal);
    in(jTranslationTable);
    in(jAssetBundles);
    in(jBuildSettings);
    // The tutorial is optional: without a binding the pointer stays null and
    // IsGeneralTutorialPending answers false.
    in.IfBound(jGeneralTutorial);
}

// Null while the view is not visible; callers then skip the drawing.
LoaderPanelView* LoaderPanelMediator::ShownView() const {
    return ViewVisible() ? View() : nullptr;
}

void LoaderPanelMediator::Show(const std::any& param) {
    UIMediator::Show(param);
    LoaderPanelView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    jSoundManager->SetChannelActive(false, SoundChannel::SoundFX);
    // Any argument at all counts as a reload, even one that holds no function to run.
    const bool isReload = param.has_value();
    if (const auto* action = PanelArgument<std::function<void()>>(param, typeid(LoaderPanelView));
        action != nullptr && *action) {
        // Subscribed before the clouds start: clouds without a duration close inside the start.
        m_cloudShowEnded = view->PreloaderCloudShowEnded().AddOnce([run = *action]() { run(); });
    }
    view->StartCurrentCloudAnimation(isReload);
    if (isReload) {
        ShowNextHint();
    } else {
        SetProgressValue(kShownTarget);
        jSoundManager->Play(SfxSoundTypes::LoadingScreen, SoundChannel::Music, true);
    }
}

void LoaderPanelMediator::OnShown() {
    UIMediator::OnShown();
    // Connecting starts from an empty group, so being shown twice does not double the handlers.
    m_listeners.DisconnectAll();
    m_listeners +=
        jAuthorizationStartedSignal->AddListener([this]() { SetProgressValue(kAuthorizationStartedTarget); });
    m_listeners += jAuthorizationSuccessSignal->AddListener(
        [this](const std::string&) { SetProgressValue(kAuthorizationSuccessTarget); });
    m_listeners += jGameDataLoadedSignal->AddListener([this]() { SetProgressValue(kGameDataLoadedTarget); });
    m_listeners += jSignalOnCityMapLoaded->AddListener(
        [this](Id<IPlayerProfile>, const std::shared_ptr<IUserCity>&, const std::shared_ptr<ICityMap>&) {
            SetProgressValue(kCityMapLoadedTarget);
        });
    m_listeners += jSignalOnRequestError->AddListener(
        [this](const std::shared_ptr<IErrorData>& error) { OnRequestError(error); });
    m_listeners +=
        jBundlesLoadingStartedSignal->AddListener([this](int count) { OnBundlesLoadingStarted(count); });
    m_listeners +=
        jBundleLoadedSignal->AddListener([this](int count, const std::string&) { OnBundleLoaded(count); });
    m_listeners += jBundlesLoadingFinishedSignal->AddListener([this](bool) { OnBundlesLoadingFinished(); });
    // The launch is handled once: after it m_isGameLoaded stays true and later showings no longer
    // listen for it.
    if (!m_isGameLoaded) {
        m_gameLoaded = jHidePreloaderAfterGameLaunchSignal->AddListener([this]() { OnGameLoaded(); });
    }
}

void LoaderPanelMediator::OnHidden() {
    UIMediator::OnHidden();
    m_currentProgress = 0.0f;
    StopHints();
    StopProgress();
    // Every listener goes, not only those of the loading steps: a milestone signal that came
    // after the hide would otherwise run the bar again and start the post-loading actions twice.
    m_listeners.DisconnectAll();
    m_gameLoaded = signals::ScopedConnection();
    m_downloadProgress = signals::ScopedConnection();
    // A reload function whose clouds have not closed yet is dropped here and will not run.
    m_cloudShowEnded = signals::ScopedConnection();
    jSoundManager->Stop(SfxSoundTypes::LoadingScreen, SoundChannel::Music);
}

void LoaderPanelMediator::SetProgressValue(float target) {
    StopProgress();
    // Targets above 1 are cut, since the clamped bar could never reach them and the routine would
    // not leave its loop: 0.98 plus a bundle step of 0.04 becomes 1.
    m_progressRoutine = StartRoutine(IncreaseProgress(std::min(target, kLaunchedTarget)));
}

void LoaderPanelMediator::StopProgress() {
    if (m_progressRoutine) {
        StopRoutine(m_progressRoutine);
    }
    m_progressRoutine = engine::RoutineHandle();
}

void LoaderPanelMediator::StopHints() {
    if (m_timerRoutine) {
        StopRoutine(m_timerRoutine);
    }
    m_timerRoutine = engine::RoutineHandle();
}

engine::Routine LoaderPanelMediator::IncreaseProgress(float target) {
    // A target at or below the current value skips the loop, which keeps the bar from moving back.
    // A frame of 0.02 s adds 0.003.
    while (m_currentProgress < target) {
        m_currentProgress =
            std::clamp(m_currentProgress + FrameDelta(GetEngine()) * kProgressPerSecond, 0.0f, 1.0f);
        if (LoaderPanelView* view = ShownView()) {
            view->UpdateProgressbar(m_currentProgress);
        }
        co_await engine::NextFrame{};
    }
    // Before the launch, a milestone's routine waits here until another target replaces it or the
    // game launches; after the launch it passes straight through to the hiding.
    while (!m_isGameLoaded) {
        co_await engine::NextFrame{};
    }
    if (LoaderPanelView* view = ShownView()) {
        view->PlayReverseCloudAnimation();
    }
    if (!IsGeneralTutorialPending()) {
        engine::WaitForSeconds wait(kHideDelaySeconds);
        co_await wait;
    }
    // Hiding stops this routine at its next suspension; it has none left.
    SignalPostLoadingAction* postLoading = jSignalPostLoadingAction;
    // The signal pointer sits in a local, so the dispatch reads no member of this mediator after
    // the hide.
    Hide();
    postLoading->Dispatch();
}

bool LoaderPanelMediator::IsGeneralTutorialPending() const {
    // The setting wins over steps still pending, so the panel then keeps its one-second delay.
    if (jBuildSettings != nullptr && jBuildSettings->DisableGeneralTutorial()) {
        return false;
    }
    if (jGeneralTutorial == nullptr) {
        return false;
    }
    const auto* steps = jGeneralTutorial->CurStepsData();
    return steps != nullptr && !steps->empty();
}

void LoaderPanelMediator::OnRequestError(const std::shared_ptr<IErrorData>& /*error*/) {
    // Stops the routine but keeps m_currentProgress, so the next target continues from the same
    // place.
    StopProgress();
}

void LoaderPanelMediator::OnGameLoaded() {
    SetProgressValue(kLaunchedTarget);
    m_gameLoaded = signals::ScopedConnection();
    jSoundManager->Stop(SfxSoundTypes::LoadingScreen, SoundChannel::Music);
    // Show switched the effects channel off; at launch it takes the state the game settings give.
    jSoundManager->SetChannelActive(jGameSettings->IsEffectsEnabled(), SoundChannel::SoundFX);
    m_isGameLoaded = true;
}

void LoaderPanelMediator::ShowNextHint() {
    StopHints();
    m_timerRoutine = StartRoutine(RotateHints());
}

engine::Routine LoaderPanelMediator::RotateHints() {
    while (true) {
        SetHint();
        engine::WaitForSeconds wait(kHintPeriodSeconds);
        co_await wait;
    }
}

void LoaderPanelMediator::SetHint() {
    if (LoaderPanelView* view = ShownView()) {
        // The drawn number completes the hint key: 7 gives LoaderHint/LOADER_HINT_DEFAULT_7.
        const int hint = random::Random::Range(1, kHintCount + 1);
        view->SetHintsText(kDefaultHintPrefix + std::to_string(hint));
    }
}

float LoaderPanelMediator::ConvertMegaBytes(std::uint64_t bytes) {
    return static_cast<float>(bytes) / 1024.0f / 1024.0f;
}

void LoaderPanelMediator::OnBundlesLoadingStarted(int count) {
    // A rotation left running would replace the weak-connection hint within 8 seconds.
    StopHints();
    m_bundlesForLoading = count;
    m_loadedBundles = 0;
    if (LoaderPanelView* view = ShownView()) {
        view->SetHintsText(kWeakConnectionHint);
        view->SetLoadingAssetsText(LocalizationUtils::LocalizeL2(
            *jTranslationTable, jAssetBundles->RemoteAssets() ? kDownloadingLabel : kUnpackingLabel));
        view->SetActiveLoadingAssets(true);
        view->SetLoadedAssetsText(Counter(0, count));
    }
    m_downloadProgress = jAssetBundles->OnLoadingProgressUpdate().AddListener(
        [this](std::uint64_t downloaded, std::uint64_t total) { OnLoadingProgress(downloaded, total); });
}

void LoaderPanelMediator::OnLoadingProgress(std::uint64_t downloaded, std::uint64_t total) {
    LoaderPanelView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    // With two of five bundles loaded, 1572864 of 10485760 bytes read "2/5 (1.50/10.00 MB)". The
    // largest 64-bit counts need 41 characters, so the buffer is long enough.
    char megaBytes[64];
    std::snprintf(megaBytes, sizeof megaBytes, " (%.2f/%.2f MB)",
                  static_cast<double>(ConvertMegaBytes(downloaded)),
                  static_cast<double>(ConvertMegaBytes(total)));
    view->SetLoadedAssetsText(Counter(m_loadedBundles, m_bundlesForLoading) + megaBytes);
}

void LoaderPanelMediator::OnBundleLoaded(int count) {
    // The count is stored as the new total, not added to the old one.
    m_loadedBundles = count;
    if (LoaderPanelView* view = ShownView()) {
        view->SetLoadedAssetsText(Counter(m_loadedBundles, m_bundlesForLoading));
    }
    // The step counts from where the bar stands, not from the last target: a bundle arriving at
    // 0.07 on the way to 0.09 sets 0.11.
    SetProgressValue(m_currentProgress + kBundleProgressStep);
}

void LoaderPanelMediator::OnBundlesLoadingFinished() {
    m_downloadProgress = signals::ScopedConnection();
    SetProgressValue(kBundlesFinishedTarget);
    if (LoaderPanelView* view = ShownView()) {
        view->SetActiveLoadingAssets(false);
    }
    ShowNextHint();
}

}  // namespace fd
