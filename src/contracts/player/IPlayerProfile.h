#pragma once

#include <map>
#include <memory>
#include <string>

#include "contracts/player/PlayerRecords.h"
#include "vocabulary/Id.h"

namespace fd {

class IPlayerExperience;
class IPlayerResources;
class IUserCity;

// The player's record as the game server describes it (GET "/v1/user"): identity, the level and
// experience stored on the server, the balances the wallet starts with, the stock, workers,
// energy, the daily bonus streak, social accounts, ad counters and the city. Its JSON is read by
// the profile's own converter into the profile bound in the game context, so a server answer
// updates that one instance. After Init the wallet and the experience model hold the live
// balances, level and experience. Main thread only.
class IPlayerProfile {
public:
    IPlayerProfile() = default;
    IPlayerProfile(const IPlayerProfile&) = delete;
    IPlayerProfile& operator=(const IPlayerProfile&) = delete;
    virtual ~IPlayerProfile() = default;

    virtual std::map<AdTypePanel, AdStructData>& AdData() = 0;
    virtual IPlayerExperience& CurrentLevelData() = 0;
    virtual IPlayerResources& PlayerResources() = 0;
    // The player's user id as loaded with the profile.
    virtual fd::Id<IPlayerProfile> Id() const = 0;
    virtual void Id(fd::Id<IPlayerProfile> value) = 0;
    virtual int DailyBonusDay() const = 0;
    // Any value above 29 is stored as 0.
    virtual void DailyBonusDay(int value) = 0;
    // The player's level as the server stored it.
    virtual int CurrentLevel() const = 0;
    virtual void CurrentLevel(int value) = 0;
    virtual int CurrentExp() const = 0;
    virtual void CurrentExp(int value) = 0;
    virtual int MaxWorkers() const = 0;
    virtual void MaxWorkers(int value) = 0;
    virtual bool IsPremiumUser() const = 0;
    virtual void IsPremiumUser(bool value) = 0;
    virtual bool IsDailyBonusCollectedToday() const = 0;
    // The stored step of the opening tutorial (the server's step number).
    virtual int TutorialStep() const = 0;
    virtual void TutorialStep(int value) = 0;
    virtual const std::shared_ptr<IUserCity>& UserCity() const = 0;
    virtual void UserCity(std::shared_ptr<IUserCity> value) = 0;
    virtual std::map<std::string, std::string>& SocialAccounts() = 0;
    virtual double SecondsSinceRegistration() const = 0;
    virtual void SecondsSinceRegistration(double value) = 0;
    virtual const fd::Energy& Energy() const = 0;
    virtual void Energy(const fd::Energy& value) = 0;

    // Hands the balances and the stock to the wallet (no signal) and starts the daily bonus timing.
    virtual void Init() = 0;
    // The daily bonus was collected: the timing starts again.
    virtual void ResetDailyBonusTimer() = 0;
};

}  // namespace fd
