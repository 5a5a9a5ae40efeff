#pragma once

#include <memory>

#include "contracts/city/map/IHappinessData.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

class ICityMapEndpoints;
class ICityStatusEffectService;
class IUserCity;
class SignalOnUpdatedHappiness;
class SignalUpdateDataHappiness;
class UpdatePopulationSatisfactionSignal;
class UserLevelUpSignal;

// The city's happiness (see IHappinessData), the context's single instance. The value lives in
// the context's city record (the one the profile fills). It asks the server again when the player
// levels up, when buildings report a change (SignalUpdateDataHappiness) and when the city's
// status effects change.
//
// It does without what the game does not bind yet: without the status effect service that hook is
// left out.
class HappinessData final : public IHappinessData, public std::enable_shared_from_this<HappinessData> {
public:
    void Inject(ioc::Injector& in);
    void PostConstruct();

    int TotalHappinessPercent() const override;
    void TotalHappinessPercent(int value);
    void UpdateData(int happinessPercent) override { TotalHappinessPercent(happinessPercent); }
    int PreviousHappinessPercent() const override { return m_previousHappinessPercent; }
    void PreviousHappinessPercent(int value) override { m_previousHappinessPercent = value; }
    void UpdateHappiness() override;

    IUserCity* jUserCity = nullptr;
    UpdatePopulationSatisfactionSignal* jUpdatePopulationSatisfactionSignal = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    SignalOnUpdatedHappiness* jSignalOnUpdatedHappiness = nullptr;
    SignalUpdateDataHappiness* jSignalUpdateDataHappiness = nullptr;
    // Optional (see above).
    ICityMapEndpoints* jCityMapEndpoints = nullptr;
    ICityStatusEffectService* jCityStatusEffectService = nullptr;

private:
    int m_previousHappinessPercent = 0;
    // Late answers and the status effects' listener reach this object only while it lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    signals::ConnectionGroup m_connections;
};

}  // namespace fd
