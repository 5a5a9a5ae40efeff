/*
 * Answers each question afresh from the injected profile and calendar and keeps no state of its
 * own, so both pointers must be set before the first call.
 */
#include "store/panels/DailyBonusContext.h"

#include "contracts/player/IPlayerProfile.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void DailyBonusContext::Inject(ioc::Injector& in) {
    in(jPlayerProfile)(jDailyBonusBalanceData);
}

bool DailyBonusContext::IsDailyBonusCollectedToday() const {
    return jPlayerProfile->IsDailyBonusCollectedToday();
}

bool DailyBonusContext::ShouldPanelBeShown() const {
    return !IsDailyBonusCollectedToday();
}

const IDailyBonusBalanceData::Days& DailyBonusContext::GetDailyBonusData() const {
    return jDailyBonusBalanceData->DailyBonusDatas();
}

int DailyBonusContext::GetCurrentBonusDay() const {
    return jPlayerProfile->DailyBonusDay();
}

bool DailyBonusContext::NextDayAvailable() const {
    return DayToCollect() != nullptr;
}

// With DailyBonusDay at 4 this gives 5 while today's bonus is open and 6 once it is collected,
// whereas DayToCollect looks up 5 in both cases.
int DailyBonusContext::CurrentCollectedDay() const {
    return GetCurrentBonusDay() + (IsDailyBonusCollectedToday() ? 2 : 1);
}

std::shared_ptr<DailyBonusData> DailyBonusContext::DayToCollect() const {
    return jDailyBonusBalanceData->GetDailyBonusDataByDay(GetCurrentBonusDay() + 1);
}

}  // namespace fd
