/*
 * Turns currency movements into analytics events with a common set of four parameters. A record is
 * made directly or from an award, keeps its price, action and title, and on SendEvent picks the
 * event name from the currency and the direction. Soft and hard records each send the other's
 * amount first when their price holds one, by building a temporary record of the other kind. The
 * events end in one helper, which passes them to the analytics facade.
 */
#include "analytics/CurrencyInfo.h"

#include <utility>

#include "analytics/CustomEventData.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/quests/awards/IAwardAction.h"

namespace fd {

namespace {

// Leaves the hard amount at Price's default. SendEvent relies on that default not being above
// zero, or the companions would keep creating each other.
fd::Price SoftOnly(int amount) {
    fd::Price price;
    price.SoftPrice = amount;
    return price;
}

fd::Price HardOnly(int amount) {
    fd::Price price;
    price.HardPrice = amount;
    return price;
}

// The one place that fixes the parameter names, so soft, hard and gem events stay comparable. The
// name and action type are taken by value and moved into the record; the title is copied because
// it belongs to the CurrencyInfo.
void SendCurrencyEvent(IQueltAnalytics& queltAnalytics, AnalyticsType analyticsType, std::string name,
                       int amount, int userLevel, std::string actionType, const std::string& title) {
    CustomEventData data(std::move(name));
    // Params starts absent, so the map has to be created before Set can be called through it. Its
    // presence also lets the default parameters be added to the event.
    data.Params.emplace();
    data.Params->Set("currencyAmount", analytics::Value(std::int32_t{amount}));
    data.Params->Set("userLevel", analytics::Value(std::int32_t{userLevel}));
    data.Params->Set("actionType", analytics::Value(std::move(actionType)));
    data.Params->Set("actionTitle", analytics::Value(title));
    queltAnalytics.SendEvent(data, analyticsType);
}

}  // namespace

// The texts are sent as "actionType" and serve as default titles, so changing one changes the
// reported data. The switch has no default case; a value outside the enum falls through to the
// number, for example 42 gives "42".
std::string ToString(CurrencyIncomesActions action) {
    switch (action) {
        case CurrencyIncomesActions::None: return "None";
        case CurrencyIncomesActions::Auction: return "Auction";
        case CurrencyIncomesActions::Quest: return "Quest";
        case CurrencyIncomesActions::DailyBonus: return "DailyBonus";
        case CurrencyIncomesActions::Store: return "Store";
        case CurrencyIncomesActions::Harvester: return "Harvester";
        case CurrencyIncomesActions::HarvesterSeek: return "HarvesterSeek";
        case CurrencyIncomesActions::Entertainment: return "Entertainment";
        case CurrencyIncomesActions::Achievements: return "Achievements";
        case CurrencyIncomesActions::LvlUp: return "LvlUp";
    }
    return std::to_string(static_cast<std::int32_t>(action));
}

std::string ToString(CurrencyConsumeActions action) {
    switch (action) {
        case CurrencyConsumeActions::None: return "None";
        case CurrencyConsumeActions::Auction: return "Auction";
        case CurrencyConsumeActions::Build: return "Build";
        case CurrencyConsumeActions::UpgradeBuilding: return "UpgradeBuilding";
        case CurrencyConsumeActions::SkipBuilding: return "SkipBuilding";
        case CurrencyConsumeActions::UpgradeWarehouse: return "UpgradeWarehouse";
        case CurrencyConsumeActions::SpeedUp: return "SpeedUp";
        case CurrencyConsumeActions::PremiumStore: return "PremiumStore";
        case CurrencyConsumeActions::Store: return "Store";
        case CurrencyConsumeActions::SlotUnlock: return "SlotUnlock";
        case CurrencyConsumeActions::BuyProduct: return "BuyProduct";
        case CurrencyConsumeActions::Education: return "Education";
        case CurrencyConsumeActions::SkipEducation: return "SkipEducation";
        case CurrencyConsumeActions::Split: return "Split";
        case CurrencyConsumeActions::RefreshMarketplace: return "RefreshMarketplace";
    }
    return std::to_string(static_cast<std::int32_t>(action));
}

std::shared_ptr<CurrencyInfo> CurrencyInfo::GetInfoFromAwardType(const IAwardAction& awardAction,
                                                                 CurrencyIncomesActions currencyIncomes) {
    return GetInfoFromAwardType(awardAction, currencyIncomes, ToString(currencyIncomes));
}

// The result is never null: an award that is no currency gives a DummyInfo, so callers can call
// SendEvent without testing the kind. A SoftCurrency award of 50 becomes a SoftInfo with SoftPrice
// 50 and no hard amount, which sends a single event.
std::shared_ptr<CurrencyInfo> CurrencyInfo::GetInfoFromAwardType(const IAwardAction& awardAction,
                                                                 CurrencyIncomesActions currencyIncomes,
                                                                 std::string title) {
    switch (awardAction.AwardType()) {
        case AwardActionTypes::SoftCurrency:
            return std::make_shared<SoftInfo>(currencyIncomes, SoftOnly(awardAction.AwardCount()),
                                              std::move(title));
        case AwardActionTypes::PremiumCurrency:
            return std::make_shared<HardInfo>(currencyIncomes, HardOnly(awardAction.AwardCount()),
                                              std::move(title));
        case AwardActionTypes::QueltGems:
            return std::make_shared<GemsInfo>(currencyIncomes, awardAction.AwardCount(), std::move(title));
        default: break;
    }
    return std::make_shared<DummyInfo>();
}

// Sets the income action only; the consumption action keeps its None default. Since IsIncome tests
// for None, passing CurrencyIncomesActions::None here makes the record report itself as a
// consumption.
SoftInfo::SoftInfo(CurrencyIncomesActions action, fd::Price price, std::string title)
    : Price(std::move(price)), SoftIncomesActions(action) {
    // Title is a member of the base class, so it cannot be set in this constructor's initializer
    // list.
    Title = std::move(title);
}
SoftInfo::SoftInfo(CurrencyConsumeActions action, fd::Price price, std::string title)
    : Price(std::move(price)), SoftConsumeActions(action) {
    Title = std::move(title);
}
SoftInfo::SoftInfo(CurrencyIncomesActions action, fd::Price price)
    : SoftInfo(action, std::move(price), ToString(action)) {}
SoftInfo::SoftInfo(CurrencyConsumeActions action, fd::Price price)
    : SoftInfo(action, std::move(price), ToString(action)) {}

// A quest income of 100 soft and 5 hard sends "hardIncomes" with 5, then "softIncomes" with 100,
// both with the same action, title and level. The companion carries the hard amount alone, so it
// finds no soft amount and sends no companion of its own. The soft event goes out even when its
// amount is 0.
void SoftInfo::SendEvent(IQueltAnalytics& queltAnalytics, int userLevel, AnalyticsType analyticsType) const {
    if (Price.HardPrice > 0) {
        const HardInfo companion = IsIncome()
                                       ? HardInfo(SoftIncomesActions, HardOnly(Price.HardPrice), Title)
                                       : HardInfo(SoftConsumeActions, HardOnly(Price.HardPrice), Title);
        companion.SendEvent(queltAnalytics, userLevel, analyticsType);
    }
    SendCurrencyEvent(queltAnalytics, analyticsType, IsIncome() ? "softIncomes" : "softConsumes",
                      Price.SoftPrice, userLevel,
                      IsIncome() ? ToString(SoftIncomesActions) : ToString(SoftConsumeActions), Title);
}

HardInfo::HardInfo(CurrencyIncomesActions action, fd::Price price, std::string title)
    : Price(std::move(price)), HardIncomesActions(action) {
    Title = std::move(title);
}
HardInfo::HardInfo(CurrencyConsumeActions action, fd::Price price, std::string title)
    : Price(std::move(price)), HardConsumesActions(action) {
    Title = std::move(title);
}
HardInfo::HardInfo(CurrencyIncomesActions action, fd::Price price)
    : HardInfo(action, std::move(price), ToString(action)) {}
HardInfo::HardInfo(CurrencyConsumeActions action, fd::Price price)
    : HardInfo(action, std::move(price), ToString(action)) {}

// Mirror of SoftInfo::SendEvent: a consumption of 5 hard and 100 soft sends "softConsumes" with
// 100, then "hardConsumes" with 5. SoftOnly keeps the companion from calling back into a further
// HardInfo.
void HardInfo::SendEvent(IQueltAnalytics& queltAnalytics, int userLevel, AnalyticsType analyticsType) const {
    if (Price.SoftPrice > 0) {
        const SoftInfo companion = IsIncome()
                                       ? SoftInfo(HardIncomesActions, SoftOnly(Price.SoftPrice), Title)
                                       : SoftInfo(HardConsumesActions, SoftOnly(Price.SoftPrice), Title);
        companion.SendEvent(queltAnalytics, userLevel, analyticsType);
    }
    SendCurrencyEvent(queltAnalytics, analyticsType, IsIncome() ? "hardIncomes" : "hardConsumes",
                      Price.HardPrice, userLevel,
                      IsIncome() ? ToString(HardIncomesActions) : ToString(HardConsumesActions), Title);
}

// Gems are a plain count rather than a Price, so there is no second amount and no companion event.
GemsInfo::GemsInfo(CurrencyIncomesActions action, int amount, std::string title)
    : Amount(amount), GemsIncomesActions(action) {
    Title = std::move(title);
}
GemsInfo::GemsInfo(CurrencyIncomesActions action, int amount) : GemsInfo(action, amount, ToString(action)) {}

// The event name is fixed, so an action of None is still sent as "gemsIncomes", with "None" as its
// action type.
void GemsInfo::SendEvent(IQueltAnalytics& queltAnalytics, int userLevel, AnalyticsType analyticsType) const {
    SendCurrencyEvent(queltAnalytics, analyticsType, "gemsIncomes", Amount, userLevel,
                      ToString(GemsIncomesActions), Title);
}

}  // namespace fd
