#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class IUserLevelsData;

// The player's live level and experience, and the level-up that waits for the server to confirm a
// new level before it announces it. Levels are indices into the level table; the player sees
// CurrentLevel() + 1. Main thread only.
class IPlayerExperience {
public:
    IPlayerExperience() = default;
    IPlayerExperience(const IPlayerExperience&) = delete;
    IPlayerExperience& operator=(const IPlayerExperience&) = delete;
    virtual ~IPlayerExperience() = default;

    virtual IUserLevelsData* ObjectUserLevelsesBalanceData() = 0;
    virtual int LastLevel() const = 0;
    virtual void LastLevel(int value) = 0;
    virtual int CurrentLevel() const = 0;
    virtual void CurrentLevel(int value) = 0;
    virtual int CurrentExperience() const = 0;
    virtual void CurrentExperience(int value) = 0;
    // Set from the start of a level-up until its announcement: building drags and long taps wait.
    virtual bool WaitUntilLevelUpPopupOpened() const = 0;
    // Set while a level-up waits for the server.
    virtual bool IsCalculatingLevel() const = 0;

    // The new level.
    virtual signals::Signal<int>& LevelChanged() = 0;
    // The experience after a level change.
    virtual signals::Signal<int>& ExperienceChanged() = 0;
    // The level-up panel was closed.
    virtual signals::Signal<>& LevelUpAnimationFinished() = 0;

    virtual void Init() = 0;
    virtual void AddExperience(int experienceToAdd, bool autoLevelUp, bool withoutAnimation) = 0;
    // The level-up award: raises the level at once, with no server wait.
    virtual void LevelUp(int levelCount) = 0;
    virtual void AddExperienceCheat(int experienceToAdd) = 0;
    virtual void SetCheatCalculatingLevel(bool value) = 0;
};

}  // namespace fd
