#pragma once

#include <memory>
#include <string>

#include "contracts/analytics/AnalyticsRecords.h"
#include "contracts/analytics/social/AuthorizeResult.h"
#include "platform/signals/Signal.h"

namespace fd {

class CurrencyInfo;
class DailyBonusData;
class IMapBuilding;

// The analytics signals. Each is bound in the game context so that it can be injected; none runs
// a command. Main thread only.

// A currency movement (awards, merges, shop payments, skips, slot unlocks).
class SignalOnActionWithCurrency : public signals::Signal<std::shared_ptr<CurrencyInfo>> {};
class SignalOnFirstPay : public signals::Signal<int, std::string> {};
class SignalOnUIAction : public signals::Signal<UiIteractionInfo> {};
// Coins collected as taxes at the city hall.
class SignalOnTaxesCollection : public signals::Signal<int> {};
class SignalOnSkipProduction : public signals::Signal<SkipProductionInfo> {};
class SignalOnSkipBuilding : public signals::Signal<SkipBuildingInfo> {};
class SignalOnAchievementCompleted : public signals::Signal<AchievementInfo> {};
class SignalOnInviteSentAction : public signals::Signal<InviteInfo> {};
// After a social-network authorisation has been handled.
class SignalOnSocialConnectAction : public signals::Signal<AuthorizeResult> {};
class SignalOnBuyMissingProductsAction : public signals::Signal<MissingProductsInfo> {};
class SignalOnRequestSendAction : public signals::Signal<RequestSendInfo> {};
class SignalOnRequestReceivedAction : public signals::Signal<RequestReceivedInfo> {};
class SignalOnUnlockSectorAction : public signals::Signal<std::string> {};
// A building repaired or unlocked by repair.
class SignalOnRepairBuildingAction : public signals::Signal<std::shared_ptr<IMapBuilding>> {};
class SignalOnDailyBonusCollected : public signals::Signal<std::shared_ptr<DailyBonusData>> {};
// The new city name.
class SignalOnCityNameChanged : public signals::Signal<std::string> {};
// The new language.
class SignalOnSettingsLanguageChanged : public signals::Signal<std::string> {};

}  // namespace fd
