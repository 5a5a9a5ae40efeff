#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "contracts/data/settings/IBuildSettings.h"
#include "vocabulary/Price.h"

namespace fd {

class IAwardAction;
class IQueltAnalytics;

enum class CurrencyIncomesActions : std::int32_t {
    None = 0,
    Auction = 1,
    Quest = 2,
    DailyBonus = 3,
    Store = 4,
    Harvester = 5,
    HarvesterSeek = 6,
    Entertainment = 7,
    Achievements = 8,
    LvlUp = 9,
};

enum class CurrencyConsumeActions : std::int32_t {
    None = 0,
    Auction = 1,
    Build = 2,
    UpgradeBuilding = 3,
    SkipBuilding = 4,
    UpgradeWarehouse = 5,
    SpeedUp = 6,
    PremiumStore = 7,
    Store = 8,
    SlotUnlock = 9,
    BuyProduct = 10,
    Education = 11,
    SkipEducation = 12,
    Split = 13,
    RefreshMarketplace = 14,
};

// The member's name; a value without a member as its decimal text.
std::string ToString(CurrencyIncomesActions action);
std::string ToString(CurrencyConsumeActions action);

// A movement of a currency that can report itself through the analytics facade.
class CurrencyInfo {
public:
    CurrencyInfo() = default;
    CurrencyInfo(const CurrencyInfo&) = default;
    CurrencyInfo& operator=(const CurrencyInfo&) = default;
    virtual ~CurrencyInfo() = default;

    // The record of an award: soft currency a SoftInfo, premium currency a HardInfo, gems a
    // GemsInfo, any other kind a DummyInfo. Titled with the income action's name by default.
    static std::shared_ptr<CurrencyInfo> GetInfoFromAwardType(const IAwardAction& awardAction,
                                                              CurrencyIncomesActions currencyIncomes);
    static std::shared_ptr<CurrencyInfo> GetInfoFromAwardType(const IAwardAction& awardAction,
                                                              CurrencyIncomesActions currencyIncomes,
                                                              std::string title);

    // Sends the record's event (full route) and a companion's first where the record has one.
    virtual void SendEvent(IQueltAnalytics& queltAnalytics, int userLevel,
                           AnalyticsType analyticsType) const = 0;

    std::string Title;
};

// Soft currency; a hard amount in the price goes out as a companion "hard..." event first.
// An income when the income action is not None, else a consumption.
class SoftInfo final : public CurrencyInfo {
public:
    SoftInfo(CurrencyIncomesActions action, fd::Price price, std::string title);
    SoftInfo(CurrencyConsumeActions action, fd::Price price, std::string title);
    SoftInfo(CurrencyIncomesActions action, fd::Price price);
    SoftInfo(CurrencyConsumeActions action, fd::Price price);

    bool IsIncome() const { return SoftIncomesActions != CurrencyIncomesActions::None; }
    void SendEvent(IQueltAnalytics& queltAnalytics, int userLevel,
                   AnalyticsType analyticsType) const override;

    fd::Price Price;
    CurrencyIncomesActions SoftIncomesActions = CurrencyIncomesActions::None;
    CurrencyConsumeActions SoftConsumeActions = CurrencyConsumeActions::None;
};

// Premium (hard) currency; a soft amount in the price goes out as a companion "soft..." event
// first.
class HardInfo final : public CurrencyInfo {
public:
    HardInfo(CurrencyIncomesActions action, fd::Price price, std::string title);
    HardInfo(CurrencyConsumeActions action, fd::Price price, std::string title);
    HardInfo(CurrencyIncomesActions action, fd::Price price);
    HardInfo(CurrencyConsumeActions action, fd::Price price);

    bool IsIncome() const { return HardIncomesActions != CurrencyIncomesActions::None; }
    void SendEvent(IQueltAnalytics& queltAnalytics, int userLevel,
                   AnalyticsType analyticsType) const override;

    fd::Price Price;
    CurrencyIncomesActions HardIncomesActions = CurrencyIncomesActions::None;
    CurrencyConsumeActions HardConsumesActions = CurrencyConsumeActions::None;
};

// Gems: always reported as an income.
class GemsInfo final : public CurrencyInfo {
public:
    GemsInfo(CurrencyIncomesActions action, int amount, std::string title);
    GemsInfo(CurrencyIncomesActions action, int amount);

    void SendEvent(IQueltAnalytics& queltAnalytics, int userLevel,
                   AnalyticsType analyticsType) const override;

    int Amount = 0;
    CurrencyIncomesActions GemsIncomesActions = CurrencyIncomesActions::None;
};

// Reports nothing.
class DummyInfo final : public CurrencyInfo {
public:
    void SendEvent(IQueltAnalytics&, int, AnalyticsType) const override {}
};

}  // namespace fd
