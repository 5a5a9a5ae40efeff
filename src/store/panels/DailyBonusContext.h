#pragma once

#include <memory>

#include "contracts/store/IDailyBonusBalanceData.h"

namespace fd {

namespace ioc {
class Injector;
}  // namespace ioc

class IPlayerProfile;

// The daily bonus panel's view of the profile and the calendar. Days are found by their Day
// number, never by their place in the calendar, so a short or unsorted calendar still names the
// right day (or none). Main thread only.
class DailyBonusContext {
public:
    void Inject(ioc::Injector& in);

    bool IsDailyBonusCollectedToday() const;
    // Not collected today (the opening tutorial always counts as completed here).
    bool ShouldPanelBeShown() const;
    const IDailyBonusBalanceData::Days& GetDailyBonusData() const;
    int GetCurrentBonusDay() const;
    // Whether the calendar has the day after the last one collected.
    bool NextDayAvailable() const;
    // The day the panel marks as today: the next one, or the one after when today's is collected.
    int CurrentCollectedDay() const;
    // The calendar entry of the day being collected (DailyBonusDay + 1), or null.
    std::shared_ptr<DailyBonusData> DayToCollect() const;

    IPlayerProfile* jPlayerProfile = nullptr;
    IDailyBonusBalanceData* jDailyBonusBalanceData = nullptr;
};

}  // namespace fd
