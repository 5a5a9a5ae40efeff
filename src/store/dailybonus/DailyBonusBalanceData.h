#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/store/IDailyBonusBalanceData.h"

namespace fd {

namespace ioc {
class Injector;
}  // namespace ioc

class IPlayerProfile;
class IQuestEndpoints;
class IStringSerializer;
class SignalOnActionWithCurrency;
class SignalOnDailyBonusCollected;

// The daily bonus calendar and its collection (see IDailyBonusBalanceData). A day of the calendar
// without awards, or an award that cannot be prepared, is logged naming it and left out; a day
// whose number is not above 0 is logged and left out. Main thread only.
class DailyBonusBalanceData final : public IDailyBonusBalanceData {
public:
    void Inject(ioc::Injector& in);

    const std::string& DataHash() const override { return m_hash; }
    void DataHash(std::string value) override { m_hash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

    const Days& DailyBonusDatas() const override { return m_days; }
    void DailyBonusDatas(Days value) override { m_days = std::move(value); }
    void CollectDailyBonus(const std::shared_ptr<DailyBonusData>& data, std::function<void()> onSuccess,
                           std::function<void()> onFailed) override;
    void CollectDailyBonus(int day, std::function<void()> onSuccess, std::function<void()> onFailed) override;
    std::shared_ptr<DailyBonusData> GetDailyBonusDataByDay(int day) const override;

    IPlayerProfile* jPlayerProfile = nullptr;
    IStringSerializer* jStringSerializer = nullptr;
    SignalOnActionWithCurrency* jSignalOnActionWithCurrency = nullptr;
    SignalOnDailyBonusCollected* jSignalOnDailyBonusCollected = nullptr;

private:
    IQuestEndpoints* m_server = nullptr;
    std::string m_hash;
    Days m_days;
};

}  // namespace fd
