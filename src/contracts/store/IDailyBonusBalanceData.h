#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/data/IGameBalanceData.h"

namespace fd {

class IAwardAction;

// One day of the daily bonus calendar ("day" counted from 1, "title", "description" and the
// awards it shows, "award-actions"; the panel shows the first).
class DailyBonusData {
public:
    int Day = 0;
    std::string Title;
    std::string Description;
    std::vector<std::shared_ptr<IAwardAction>> AwardActionDatas;
};

// The daily bonus calendar (GET "/v1/game/daily-bonus"; no start-up step loads it) and the
// collection of one day (PUT "/v1/quest/daily-bonus/<day>"): the server's awards are granted and
// reported, SignalOnDailyBonusCollected is dispatched once and the profile's bonus marked
// collected. An answer that is no award list is logged and runs `onFailed` in place of all that.
// Main thread only.
class IDailyBonusBalanceData : public IGameBalanceData {
public:
    using Days = std::vector<std::shared_ptr<DailyBonusData>>;

    virtual const Days& DailyBonusDatas() const = 0;
    virtual void DailyBonusDatas(Days value) = 0;
    virtual void CollectDailyBonus(const std::shared_ptr<DailyBonusData>& data,
                                   std::function<void()> onSuccess, std::function<void()> onFailed = {}) = 0;
    // The calendar entry of that day number (0 counts as 1); a day the calendar lacks is logged
    // and collects nothing (`onFailed` runs).
    virtual void CollectDailyBonus(int day, std::function<void()> onSuccess,
                                   std::function<void()> onFailed = {}) = 0;
    // The first entry whose Day is `day`, or null.
    virtual std::shared_ptr<DailyBonusData> GetDailyBonusDataByDay(int day) const = 0;
};

}  // namespace fd
