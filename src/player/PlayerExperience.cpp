/*
 * Turns experience gains into levels against the level table and announces a new level once the
 * server agrees. AddExperience works out the level and StartLevelUp opens a run; RequestProfile
 * and OnProfileAnswer then take turns until OnLevelConfirmed or GiveUpLevelUp settles it.
 * RaiseLevel has to come before EndLevelUpRoutine, which zeroes the target, and UserLevelUp comes
 * after both. LevelUp and AddExperienceCheat skip the server and go straight to the announcement.
 */
#include "player/PlayerExperience.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IProfileEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "player/MUserLevelsBalanceData.h"

namespace fd {

PlayerExperience::~PlayerExperience() = default;

void PlayerExperience::Inject(ioc::Injector& in) {
    in(jUserLevelsData)(jServerCommunicator)(jGamePrefs)(jUserLevelUpSignal)(jShowWindowSignal)(jWindowClosedSignal)(jFrameHooks)(jGameLoadingModel)(jSignalExperienceUpdate)(jCurrentTutorialStepFinishSignal)(jLevelUpPanelType)(jWindowOpenedSignal)
        .IfBound(jGeneralTutorial);
}

// Besides returning the level it writes m_currentExperience, even when the level stays, so a
// second call with the same amount counts the gain twice.
int PlayerExperience::GetNextLevel(int add) {
    return NextLevelFrom(m_levelUpRunning ? m_targetLevel : m_currentLevel, add);
}

// Each pass pays one level's requirement out of the total. In a table of five records where levels
// 1 and 2 require 100 and 150, level 1 with 80 experience and a gain of 50 makes 130, pays 100 and
// stops at level 2 with 30.
int PlayerExperience::NextLevelFrom(int level, int add) {
    const std::vector<UserLevel>& levels = jUserLevelsData->Levels();
    const int count = static_cast<int>(levels.size());
    // The level is an index into the table. On the last record, or with an empty table, the gain
    // is dropped and the stored experience stays as it is.
    if (level >= count - 1) {
        return level;
    }
    // Widened so that a large gain cannot overflow int before it is paid down or capped.
    long long total = static_cast<long long>(m_currentExperience) + add;
    while (true) {
        const int required = levels[static_cast<std::size_t>(std::max(level, 0))].Experience;
        // On the last record but one the climb ends whatever the total, and the minimum caps the
        // experience at that record's requirement. On lower levels the total is already below it.
        if (level >= count - 2 || total < required) {
            m_currentExperience = static_cast<int>(std::min<long long>(total, required));
            return level;
        }
        total -= required;
        m_currentExperience = 0;
        ++level;
    }
}

void PlayerExperience::AddExperience(int experienceToAdd, bool autoLevelUp, bool withoutAnimation) {
    FD_LOG(LoggingChannel::Mechanics,
           "[PlayerExperience] Add Experience: " + std::to_string(experienceToAdd) + ", " +
               (autoLevelUp ? "True" : "False") + ", " + (withoutAnimation ? "True" : "False"));
    if (experienceToAdd == 0) {
        return;
    }
    // Without autoLevelUp the gain is only banked. The table is not consulted, so the experience
    // may exceed the requirement until a later gain works the levels out.
    if (!autoLevelUp) {
        m_currentExperience += experienceToAdd;
        return;
    }
    const int from = m_levelUpRunning ? m_targetLevel : m_currentLevel;
    // Gains made during the wait have to be part of the amount that GiveUpLevelUp restores.
    if (m_levelUpRunning) {
        m_experienceBeforeLevelUp += experienceToAdd;
    }
    const int before = m_currentExperience;
    const int next = GetNextLevel(experienceToAdd);
    if (next > from) {
        if (!m_levelUpRunning) {
            // GetNextLevel has already paid the requirement out of m_currentExperience, so the sum
            // uses the value read before the call. With 80 of 100 and a gain of 50, 130 is kept
            // here while m_currentExperience is 30.
            m_experienceBeforeLevelUp = before + experienceToAdd;
        }
        StartLevelUp(next, withoutAnimation);
    }
}

void PlayerExperience::StartLevelUp(int target, bool withoutAnimation) {
    m_targetLevel = std::max(m_targetLevel, target);
    // One gain without animation drops the icon wait for the whole run; a later animated gain does
    // not bring it back.
    m_skipWaitForEndOfFlyingAnimation = m_skipWaitForEndOfFlyingAnimation || withoutAnimation;
    if (m_levelUpRunning) {
        // The running level-up now waits for the higher level.
        return;
    }
    m_targetLevel = target;
    m_levelUpRunning = true;
    ++m_levelUpRun;
    m_profileAnswers = 0;
    m_isCalculatingLevel = true;
    m_waitUntilLevelUpPopupOpened = true;
    m_iconArrivedFlag =
        jSignalExperienceUpdate->AddListener([this] { m_skipWaitForEndOfFlyingAnimation = true; });
    // Sent last, so that the answer finds this run's number, flags and icon listener in place.
    RequestProfile();
}

void PlayerExperience::RequestProfile() {
    const std::uint64_t run = m_levelUpRun;
    jServerCommunicator->LoadUserProfile(nullptr,
                                         [this, run](const std::shared_ptr<IPlayerProfile>& profile) {
                                             if (profile != nullptr) {
                                                 OnProfileAnswer(run, profile->CurrentLevel());
                                             }
                                         });
}

void PlayerExperience::OnProfileAnswer(std::uint64_t run, int serverLevel) {
    if (!m_levelUpRunning || run != m_levelUpRun) {
        return;
    }
    // The target is read when the answer arrives, so one raised in the meantime needs the higher
    // level from the server. Raising it does not restart the count of answers.
    if (serverLevel >= m_targetLevel) {
        OnLevelConfirmed();
        return;
    }
    ++m_profileAnswers;
    if (m_profileAnswers >= kMaxProfileRequests) {
        GiveUpLevelUp();
        return;
    }
    // The delays after answers 1 to 7 are 0.5, 1, 2, 4, 8, 8 and 8 seconds; the eighth answer
    // below the target gives up.
    double delay = kFirstPollDelay;
    for (int step = 1; step < m_profileAnswers && delay < kMaxPollDelay; ++step) {
        delay *= 2.0;
    }
    m_pollDelay.Set(rx::FrameScheduler(*jFrameHooks).Schedule(std::min(delay, kMaxPollDelay), [this, run] {
        if (m_levelUpRunning && run == m_levelUpRun) {
            RequestProfile();
        }
    }));
}

void PlayerExperience::GiveUpLevelUp() {
    FD_LOG_ERROR(LoggingChannel::Mechanics,
                 "[PlayerExperience] The server did not confirm level " + std::to_string(m_targetLevel) +
                     " after " + std::to_string(m_profileAnswers) + " profile requests; the level stays " +
                     std::to_string(m_currentLevel) + ".");
    // Undoes the requirements already paid. In the example of 80 plus 50 the player is back on the
    // old level with 130 of 100, enough for the next gain to start a new run.
    m_currentExperience = m_experienceBeforeLevelUp;
    m_skipWaitForEndOfFlyingAnimation = false;
    m_waitUntilLevelUpPopupOpened = false;
    m_iconArrivedFlag.Disconnect();
    EndLevelUpRoutine();
}

void PlayerExperience::EndLevelUpRoutine() {
    m_pollDelay.Set(rx::Disposable());
    m_levelUpRunning = false;
    m_isCalculatingLevel = false;
    m_targetLevel = 0;
}

void PlayerExperience::OnLevelConfirmed() {
    m_iconArrivedFlag.Disconnect();
    m_pollDelay.Set(rx::Disposable());
    const bool tutorialActive =
        jGeneralTutorial != nullptr && jGeneralTutorial->GetCurrentStepAction() != nullptr;
    if (tutorialActive) {
        // Building drags are possible again while the step runs, and UserLevelUp sets the flag
        // anew afterwards. The run itself stays open until then, so IsCalculatingLevel remains
        // true.
        m_waitUntilLevelUpPopupOpened = false;
        m_tutorialStepFinished = jCurrentTutorialStepFinishSignal->AddOnce([this](int) {
            RaiseLevel();
            EndLevelUpRoutine();
            UserLevelUp();
        });
        return;
    }
    // CurrentLevel reports the new level from here on, while the preferences and the signals
    // follow only in UserLevelUp, possibly after the icon wait.
    RaiseLevel();
    EndLevelUpRoutine();
    if (m_skipWaitForEndOfFlyingAnimation) {
        UserLevelUp();
        return;
    }
    m_iconArrivedAnnounce = jSignalExperienceUpdate->AddOnce([this] { UserLevelUp(); });
    // An icon that cannot land (none was sent, the HUD is not up, its flight was lost) must not
    // hold the level back: the announcement goes on without it after the bound.
    m_iconWaitBound.Set(
        rx::FrameScheduler(*jFrameHooks, rx::TimeKind::Unscaled).Schedule(kMaxExperienceIconWait, [this] {
            FD_LOG(LoggingChannel::Mechanics,
                   "[PlayerExperience] The experience icon did not land; the "
                   "level-up is announced without it.");
            UserLevelUp();
        }));
}

void PlayerExperience::RaiseLevel() {
    m_lastLevel = m_currentLevel;
    m_currentLevel = m_targetLevel;
}

void PlayerExperience::UserLevelUp() {
    jGamePrefs->PlayerLevel(m_currentLevel);
    m_skipWaitForEndOfFlyingAnimation = false;
    // The icon and the time bound both lead here. Dropping the two waits lets whichever comes
    // first cancel the other, so the level is not announced twice.
    m_iconArrivedAnnounce.Disconnect();
    m_iconWaitBound.Set(rx::Disposable());
    // Drags stay held back until the panel is on screen.
    m_waitUntilLevelUpPopupOpened = true;
    jUserLevelUpSignal->Dispatch();
    m_levelChanged.Dispatch(m_currentLevel);
    m_experienceChanged.Dispatch(m_currentExperience);
    if (jGameLoadingModel->LoadingState().Value() == GameLoadingState::PostLoadingActions) {
        // The panel grants the level's awards: it opens once the game is ready.
        m_gameReadyWait.Set(
            jGameLoadingModel->LoadingState().AsObservable().Subscribe([this](const GameLoadingState& state) {
                if (state == GameLoadingState::GameReady) {
                    m_gameReadyWait.Set(rx::Disposable());
                    OpenLevelUpPanel();
                }
            }));
        return;
    }
    OpenLevelUpPanel();
}

void PlayerExperience::OpenLevelUpPanel() {
    const std::type_index panel = jLevelUpPanelType->View;
    // Both window signals carry the type of the window concerned, so each listener stays connected
    // until the level-up panel itself is reported. A one-shot listener would be used up by another
    // window.
    m_panelOpened = jWindowOpenedSignal->AddListener([this, panel](std::type_index opened) {
        if (opened == panel) {
            m_panelOpened.Disconnect();
            m_waitUntilLevelUpPopupOpened = false;
        }
    });
    m_panelClosed = jWindowClosedSignal->AddListener([this, panel](std::type_index closed) {
        if (closed == panel) {
            m_panelClosed.Disconnect();
            m_levelUpAnimationFinished.Dispatch();
        }
    });
    // Dispatched after both listeners are connected, so that a panel opening during the call is
    // still noticed.
    jShowWindowSignal->Dispatch(panel, std::any{});
}

// Raises the level without touching the experience. The clamp reaches the table's last record, one
// further than experience alone can: with 50 records, level 48 plus 5 gives 49. The inner maximum
// keeps the upper bound at 1 for an empty table, since std::clamp needs ordered bounds.
void PlayerExperience::LevelUp(int levelCount) {
    const int count = static_cast<int>(jUserLevelsData->Levels().size());
    m_lastLevel = m_currentLevel;
    m_currentLevel = std::clamp(m_currentLevel + levelCount, 1, std::max(1, count - 1));
    UserLevelUp();
}

void PlayerExperience::AddExperienceCheat(int experienceToAdd) {
    const int next = GetNextLevel(experienceToAdd);
    if (next > m_currentLevel) {
        m_lastLevel = m_currentLevel;
        m_currentLevel = next;
        UserLevelUp();
    }
}

}  // namespace fd
