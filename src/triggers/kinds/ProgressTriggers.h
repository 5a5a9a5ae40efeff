#pragma once

#include "triggers/ConditionTrigger.h"

namespace fd {

class ICityPopulation;
class IPlayerProfile;
class SignalPopulationUpdate;

// The kinds on the player's level and the city's population whose parameter their owners read
// (the clouds label what they wait for with it). The other kinds on energy, generators, seeds,
// boosters and deposits live in ProgressTriggers.cpp alone.

// Holds while the player's level is at least "value_1"; judged at activation and each time the
// level-up panel closes (not when the level changes).
class UserLevelUpConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in);

    // The level waited for ("value_1"; 0 when missing).
    int TriggerUserLevel() const { return m_triggerUserLevel; }

    bool IsCompleted() override;

protected:
    void InitServerData() override;
    void OnActivate() override;
    void IsCompleteOnActivate() override;

private:
    IPlayerProfile* jPlayerProfile = nullptr;
    int m_triggerUserLevel = 0;
};

// Holds while the city has at least "value_1" people (or the population checks are switched off);
// judged at activation and at each population update.
class ReachPopulationConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in);

    // The population waited for ("value_1"; 0 when missing).
    int TriggerReachPopulation() const { return m_triggerReachPopulation; }

protected:
    void InitServerData() override;
    void OnActivate() override;
    void IsCompleteOnActivate() override;

private:
    ICityPopulation* jCityPopulation = nullptr;
    SignalPopulationUpdate* jSignalPopulationUpdate = nullptr;
    int m_triggerReachPopulation = 0;
};

}  // namespace fd
