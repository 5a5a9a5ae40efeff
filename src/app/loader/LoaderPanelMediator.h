#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "app/loader/LoaderPanelView.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"

namespace fd {

namespace localization {
class TranslationTable;
}

class AssetBundleManager;
class AuthorizationStartedSignal;
class AuthorizationSuccessSignal;
class BundleLoadedSignal;
class BundlesLoadingFinishedSignal;
class BundlesLoadingStartedSignal;
class GameDataLoadedSignal;
class HidePreloaderAfterGameLaunchSignal;
class IBuildSettings;
class IErrorData;
class IGameSettings;
class IGeneralTutorial;
class ISoundManager;
class SignalOnCityMapLoaded;
class SignalOnRequestError;
class SignalPostLoadingAction;

// The loader panel's logic.
//
// Shown without an argument (at start) it plays the loading music, moves the bar toward 0.05 and
// then toward the target of each start-up milestone, at 0.15 per second of frame time and never
// backwards; a request error freezes the bar until the next milestone. Once the game has
// launched the bar runs to 1, the clouds open and, one second later (at once while a general
// tutorial is pending), the panel hides and SignalPostLoadingAction is dispatched.
//
// Shown with a std::function<void()> (a reload), the clouds close over the screen and the
// function runs once when they have closed; the bar and the music are left alone.
//
// While the panel is shown, loading hints rotate every 8 seconds (a weak-connection hint while
// bundles load) and the bundle-loading panel counts the bundles. When the panel hides, every
// listener, the hint rotation, the bar's run and the loading music stop and the bar goes back to 0.
// The build settings and the general tutorial are taken when bound. Main thread only.
class LoaderPanelMediator final : public UIMediator<LoaderPanelView> {
public:
    static constexpr float kProgressPerSecond = 0.15f;
    static constexpr float kBundleProgressStep = 0.04f;
    static constexpr int kHintCount = 19;
    static constexpr float kHintPeriodSeconds = 8.0f;
    static constexpr float kHideDelaySeconds = 1.0f;

    ~LoaderPanelMediator() override;

    void Inject(ioc::Injector& in) override;

    ISoundManager* jSoundManager = nullptr;
    IGameSettings* jGameSettings = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;  // when bound
    HidePreloaderAfterGameLaunchSignal* jHidePreloaderAfterGameLaunchSignal = nullptr;
    SignalPostLoadingAction* jSignalPostLoadingAction = nullptr;
    SignalOnCityMapLoaded* jSignalOnCityMapLoaded = nullptr;
    SignalOnRequestError* jSignalOnRequestError = nullptr;
    GameDataLoadedSignal* jGameDataLoadedSignal = nullptr;
    AuthorizationStartedSignal* jAuthorizationStartedSignal = nullptr;
    AuthorizationSuccessSignal* jAuthorizationSuccessSignal = nullptr;
    BundleLoadedSignal* jBundleLoadedSignal = nullptr;
    BundlesLoadingStartedSignal* jBundlesLoadingStartedSignal = nullptr;
    BundlesLoadingFinishedSignal* jBundlesLoadingFinishedSignal = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    AssetBundleManager* jAssetBundles = nullptr;

    // Replaces the bar's run with one toward `target` (at most 1).
    void SetProgressValue(float target);
    // The bar stands still until the next target.
    void OnRequestError(const std::shared_ptr<IErrorData>& error);
    void OnGameLoaded();
    // Shows a hint now and a new one every 8 seconds, replacing an earlier rotation.
    void ShowNextHint();
    // Shows a random one of the default hints.
    void SetHint();

    static float ConvertMegaBytes(std::uint64_t bytes);

    float CurrentProgress() const { return m_currentProgress; }
    bool IsGameLoaded() const { return m_isGameLoaded; }
    int BundlesForLoading() const { return m_bundlesForLoading; }
    int LoadedBundles() const { return m_loadedBundles; }

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    engine::Routine IncreaseProgress(float target);
    engine::Routine RotateHints();
    LoaderPanelView* ShownView() const;
    bool IsGeneralTutorialPending() const;
    void StopProgress();
    void StopHints();
    void OnBundlesLoadingStarted(int count);
    void OnLoadingProgress(std::uint64_t downloaded, std::uint64_t total);
    void OnBundleLoaded(int count);
    void OnBundlesLoadingFinished();

    float m_currentProgress = 0.0f;
    int m_bundlesForLoading = 0;
    int m_loadedBundles = 0;
    bool m_isGameLoaded = false;
    engine::RoutineHandle m_timerRoutine;
    engine::RoutineHandle m_progressRoutine;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_gameLoaded;
    signals::ScopedConnection m_downloadProgress;
    signals::ScopedConnection m_cloudShowEnded;
};

}  // namespace fd
