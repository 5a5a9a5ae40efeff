#pragma once

#include <cstdint>

#include "contracts/quests/conditions/ICondition.h"

namespace fd {

// The interfaces of the condition kinds of social play, the tutorial, dates and days played.

// Reached at a moment of the server clock.
class IDateTimeCondition : public virtual ICondition {
public:
    // The moment, in Unix seconds of the server clock.
    virtual std::int64_t Time() const = 0;
    // Seconds from the clock's time to Time while it is ahead; 0 after it.
    virtual std::int64_t TimeLeft() const = 0;
    virtual void SetTime(std::int64_t unixTimestamp) = 0;
};

// Reached when the player has played on a number of days (the server counts them).
class IPlayNDaysCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
    virtual int CurrentNumber() const = 0;
    virtual void CurrentNumber(int value) = 0;
};

// A kind of researches that this game does not build: never reached.
class IResearchCondition : public virtual ICondition {};

// Reached when a step of the general tutorial (TriggerTutorialId) is completed.
class ICompleteTutorialCondition : public virtual ICondition {
public:
    virtual int TriggerTutorialId() const = 0;
    virtual void TriggerTutorialId(int value) = 0;
};

// Reached when the player is signed in to a social network.
class ILoginSocialNetworkCondition : public virtual ICondition {};

// Reached when the player renamed the city a number of times (or renamed it before).
class ICityRenamedCondition : public virtual ICondition {
public:
    virtual int RenamesNeed() const = 0;
    virtual void RenamesNeed(int value) = 0;
};

// Reached when the player has a number of friends.
class IAmountFriendsCondition : public virtual ICondition {
public:
    virtual int AmountFriends() const = 0;
    virtual void AmountFriends(int value) = 0;
};

// Reached when the player invited a number of friends.
class IInviteFriendsCondition : public virtual ICondition {
public:
    virtual int InvitesCount() const = 0;
    virtual void InvitesCount(int value) = 0;
};

}  // namespace fd
