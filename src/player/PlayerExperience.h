#pragma once

#include <cstdint>
#include <typeindex>

#include "contracts/player/IPlayerExperience.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class CurrentTutorialStepFinishSignal;
class IGameLoadingModel;
class IGamePrefs;
class IGeneralTutorial;
class IProfileEndpoints;
class ShowWindowSignal;
class SignalExperienceUpdate;
class UserLevelUpSignal;
class WindowClosedSignal;
class WindowOpenedSignal;

// The view type of the level-up panel, which the announcement opens with ShowWindowSignal. The UI
// binds it as a value with the panel; until then the announcement opens no panel.
struct LevelUpPanelType {
    std::type_index View;
};

// The player's live level and experience (see IPlayerExperience).
//
// A level-up waits for the server to confirm the level: it asks for the profile ("/v1/user"), and
// while the answer's level is below the target it asks again after a delay that starts at
// kFirstPollDelay seconds of game time and doubles up to kMaxPollDelay. After kMaxProfileRequests
// answers below the target it gives up: the level stays, the experience gained is kept towards
// the current level (so the next gain tries again), both flags clear, and an error is logged.
// Once confirmed, the announcement waits for the experience icon to reach the HUD
// (SignalExperienceUpdate) unless the gain came without animation or the icon arrived already,
// and at most kMaxExperienceIconWait seconds of unscaled frame time (the icon's flight takes about
// one): an icon that cannot land does not hold the level back. While a general tutorial step is
// active it waits for that step to finish instead.
//
// The announcement stores the level in the preferences, dispatches UserLevelUpSignal, raises
// LevelChanged and ExperienceChanged and opens the level-up panel; during the post-loading
// actions the panel waits until the game is ready (the panel is where the level's awards are
// granted). LevelUpAnimationFinished is raised when that panel closes. WaitUntilLevelUpPopupOpened
// (which holds back building drags and long taps) is set from the start of a level-up until the
// panel has opened: through the game being ready and a wait in the panel queue. Without the
// window-opened signal or a bound panel it clears at the announcement.
//
// A gain while a level-up waits for the server counts from the level it waits for, and may raise
// that target. Main thread only.
class PlayerExperience final : public IPlayerExperience {
public:
    static constexpr int kMaxProfileRequests = 8;
    static constexpr double kFirstPollDelay = 0.5;
    static constexpr double kMaxPollDelay = 8.0;
    static constexpr double kMaxExperienceIconWait = 3.0;

    ~PlayerExperience() override;

    void Inject(ioc::Injector& in);

    IUserLevelsData* ObjectUserLevelsesBalanceData() override { return jUserLevelsData; }
    int LastLevel() const override { return m_lastLevel; }
    void LastLevel(int value) override { m_lastLevel = value; }
    int CurrentLevel() const override { return m_currentLevel; }
    void CurrentLevel(int value) override { m_currentLevel = value; }
    int CurrentExperience() const override { return m_currentExperience; }
    void CurrentExperience(int value) override { m_currentExperience = value; }
    bool WaitUntilLevelUpPopupOpened() const override { return m_waitUntilLevelUpPopupOpened; }
    bool IsCalculatingLevel() const override { return m_isCalculatingLevel; }

    signals::Signal<int>& LevelChanged() override { return m_levelChanged; }
    signals::Signal<int>& ExperienceChanged() override { return m_experienceChanged; }
    signals::Signal<>& LevelUpAnimationFinished() override { return m_levelUpAnimationFinished; }

    void Init() override {}
    void AddExperience(int experienceToAdd, bool autoLevelUp, bool withoutAnimation) override;
    void LevelUp(int levelCount) override;
    void AddExperienceCheat(int experienceToAdd) override;
    void SetCheatCalculatingLevel(bool value) override { m_isCalculatingLevel = value; }

    // The level `add` more experience reaches from the level a running level-up waits for (the
    // current level otherwise), updating CurrentExperience. Experience alone never goes beyond the
    // table's last record but one.
    int GetNextLevel(int add);

    IUserLevelsData* jUserLevelsData = nullptr;
    IProfileEndpoints* jServerCommunicator = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    WindowClosedSignal* jWindowClosedSignal = nullptr;
    // The clock of the waits between profile requests and of the bound on the wait for the
    // experience icon.
    engine::IFrameHooks* jFrameHooks = nullptr;
    IGameLoadingModel* jGameLoadingModel = nullptr;
    // The HUD's signal that the experience icon has landed.
    SignalExperienceUpdate* jSignalExperienceUpdate = nullptr;
    // Optional: without the general tutorial no step is waited for.
    IGeneralTutorial* jGeneralTutorial = nullptr;
    CurrentTutorialStepFinishSignal* jCurrentTutorialStepFinishSignal = nullptr;
    LevelUpPanelType* jLevelUpPanelType = nullptr;
    // Drags are allowed again when the level-up panel has opened.
    WindowOpenedSignal* jWindowOpenedSignal = nullptr;

private:
    int NextLevelFrom(int level, int add);
    void StartLevelUp(int target, bool withoutAnimation);
    void RequestProfile();
    void OnProfileAnswer(std::uint64_t run, int serverLevel);
    void OnLevelConfirmed();
    void EndLevelUpRoutine();
    void GiveUpLevelUp();
    void RaiseLevel();
    // The announcement.
    void UserLevelUp();
    void OpenLevelUpPanel();

    int m_lastLevel = 0;
    int m_currentLevel = 0;
    int m_currentExperience = 0;
    bool m_waitUntilLevelUpPopupOpened = false;
    bool m_isCalculatingLevel = false;
    bool m_skipWaitForEndOfFlyingAnimation = false;

    // The running level-up: its number (answers of an earlier one are ignored), target, the
    // experience towards the current level it started from, and the profile answers so far.
    std::uint64_t m_levelUpRun = 0;
    bool m_levelUpRunning = false;
    int m_targetLevel = 0;
    int m_experienceBeforeLevelUp = 0;
    int m_profileAnswers = 0;

    signals::Signal<int> m_levelChanged;
    signals::Signal<int> m_experienceChanged;
    signals::Signal<> m_levelUpAnimationFinished;
    signals::ScopedConnection m_iconArrivedFlag;      // sets the no-wait flag while the server is asked
    signals::ScopedConnection m_iconArrivedAnnounce;  // runs the announcement when the icon arrives
    signals::ScopedConnection m_tutorialStepFinished;
    signals::ScopedConnection m_panelClosed;
    signals::ScopedConnection m_panelOpened;
    rx::SerialDisposable m_pollDelay;
    rx::SerialDisposable m_iconWaitBound;  // ends the wait for an icon that does not land
    rx::SerialDisposable m_gameReadyWait;
};

}  // namespace fd
