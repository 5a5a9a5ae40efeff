/*
 * Turns award parameters into changes of the player's game. InitServerData copies the parameters
 * into fields, and Execute later resolves its target service, applies the amount and, for the
 * currency kinds, reports the gain and dispatches an update signal where there is one. Execute
 * works from those fields, so the parameters must have been read before it runs. A missing target
 * service means nothing is granted, whereas missing analytics or a missing signal skips only that
 * step.
 */
#include "quests/awards/AwardKinds.h"

#include <functional>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "core/logging/Logging.h"
#include "player/BoosterData.h"
#include "player/IEnergyService.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IPlayerResources.h"
#include "quests/ChainRewardsState.h"
#include "quests/IWeeklyQuestsData.h"

namespace fd {
namespace {

// Reports a currency gain when the game has analytics.
void ReportIncrease(IQueltAnalytics* analytics, CurencyType type, int amount, AwardSourcePlace source) {
    if (analytics != nullptr) {
        analytics->OnPlayerCurrenciesIncrease(type, amount, source);
    }
}

// An unbound signal is not an error: the grant has already been made and only the notification is
// dropped. S is deduced from the pointer, so callers name the signal once, in Service.
template <typename S>
void DispatchIfBound(S* signal) {
    if (signal != nullptr) {
        signal->Dispatch();
    }
}

}  // namespace

// The strict read throws before the assignment, so a bad "value_1" leaves m_count as it was.
void LevelUpAward::InitServerData() {
    m_count = StrictParameter("value_1");
}

void LevelUpAward::Execute(AwardSourcePlace /*source*/) {
    auto* experience = Service<IPlayerExperience>();
    if (experience == nullptr) {
        LogMissing("LevelUpAward", "IPlayerExperience");
        return;
    }
    experience->LevelUp(m_count);
}

std::string LevelUpAward::GetAwardDescriptionText(IAwardActionDescription& description) {
    return FormatDescription(description, m_count);
}

void SoftCurrencyAward::InitServerData() {
    m_count = StrictParameter("value_1");
}

void SoftCurrencyAward::Execute(AwardSourcePlace source) {
    auto* wallet = Service<IPlayerResources>();
    if (wallet == nullptr) {
        LogMissing("SoftCurrencyAward", "IPlayerResources");
        return;
    }
    // The count is read once so that the wallet and analytics receive the same number. The wallet
    // changes before the signal goes out, so listeners that read the balance find the new one.
    const int amount = AwardCount();
    wallet->AddSoftCurrency(amount);
    ReportIncrease(Service<IQueltAnalytics>(), CurencyType::Coins, amount, source);
    DispatchIfBound(Service<SignalSoftCurrencyUpdate>());
}

std::string SoftCurrencyAward::GetAwardDescriptionText(IAwardActionDescription& description) {
    return FormatDescription(description, m_count);
}

void PremiumCurrencyAwardActionAction::Execute(AwardSourcePlace source) {
    auto* wallet = Service<IPlayerResources>();
    if (wallet == nullptr) {
        LogMissing("PremiumCurrencyAwardActionAction", "IPlayerResources");
        return;
    }
    const int amount = AwardCount();
    wallet->AddHardCurrency(amount);
    ReportIncrease(Service<IQueltAnalytics>(), CurencyType::Bucks, amount, source);
    DispatchIfBound(Service<SignalHardCurrencyUpdate>());
}

// The base version runs first because the product text is built from CurrencyCount; a count of 5
// gives "5". The text is stored, so it follows a later change of the parameters only when this
// runs again.
void GoldBarAwardAction::InitServerData() {
    CurrencyCountAward::InitServerData();
    m_product = std::make_pair(AwardType(), std::to_string(CurrencyCount()));
}

void GoldBarAwardAction::Execute(AwardSourcePlace source) {
    auto* wallet = Service<IPlayerResources>();
    if (wallet == nullptr) {
        LogMissing("GoldBarAwardAction", "IPlayerResources");
        return;
    }
    wallet->AddGoldCurrency(CurrencyCount());
    // Gold bars are reported under CurencyType::Key, which matches ToRewardType, where GoldBars
    // becomes WorthType::Key.
    ReportIncrease(Service<IQueltAnalytics>(), CurencyType::Key, CurrencyCount(), source);
    DispatchIfBound(Service<SignalGoldCurrencyUpdate>());
}

void BricksAwardAction::Execute(AwardSourcePlace source) {
    auto* wallet = Service<IPlayerResources>();
    if (wallet == nullptr) {
        LogMissing("BricksAwardAction", "IPlayerResources");
        return;
    }
    wallet->AddBrickCurrency(CurrencyCount());
    ReportIncrease(Service<IQueltAnalytics>(), CurencyType::Bricks, CurrencyCount(), source);
    DispatchIfBound(Service<SignalBrickCurrencyUpdate>());
}

void EnergyCurrencyAwardAction::Execute(AwardSourcePlace source) {
    auto* wallet = Service<IPlayerResources>();
    if (wallet == nullptr) {
        LogMissing("EnergyCurrencyAwardAction", "IPlayerResources");
        return;
    }
    const int amount = AwardCount();
    // The callback is a lambda that does nothing rather than an empty std::function, so it can be
    // called without a check.
    wallet->AddEnergyCurrency(
        amount, [] {}, true);
    ReportIncrease(Service<IQueltAnalytics>(), CurencyType::Energy, amount, source);
    DispatchIfBound(Service<SignalEnergyCurrencyUpdate>());
}

void WorkersCurrencyAwardAction::Execute(AwardSourcePlace source) {
    auto* wallet = Service<IPlayerResources>();
    if (wallet == nullptr) {
        LogMissing("WorkersCurrencyAwardAction", "IPlayerResources");
        return;
    }
    // This raises the maximum number of workers, and the grant ends with the analytics report; no
    // update signal is dispatched from here.
    wallet->IncreaseMaxWorkers(CurrencyCount());
    ReportIncrease(Service<IQueltAnalytics>(), CurencyType::Workers, CurrencyCount(), source);
}

void ExperienceAward::Execute(AwardSourcePlace source) {
    auto* experience = Service<IPlayerExperience>();
    if (experience == nullptr) {
        return;  // no level data: nothing to add to
    }
    experience->AddExperience(m_experience, true, false);
    // Experience has its own analytics call, which takes the source before the amount, the reverse
    // of the order in ReportIncrease.
    if (auto* analytics = Service<IQueltAnalytics>()) {
        analytics->OnExperienceUpdate(source, m_experience);
    }
}

std::string ExperienceAward::GetAwardDescriptionText(IAwardActionDescription& description) {
    return FormatDescription(description, m_experience);
}

// The product is required but the amount is optional: "12" with no "value_2" gives product 12 and
// amount 0. An unreadable "value_1" throws before either field changes.
void GiveProductAward::InitServerData() {
    m_product = Id<fd::Product>(StrictParameter("value_1"));
    m_amount = LenientParameter("value_2").value_or(0);
}

// Reads the parameters again first, so it can answer before anyone has called InitServerData. The
// strict read of "value_1" can therefore throw from here too.
std::optional<std::pair<AwardActionTypes, std::string>> GiveProductAward::GetAwardProduct() {
    InitServerData();
    return std::make_pair(AwardType(), m_product ? m_product->ToString() : std::string("Item_name"));
}

void GiveProductAward::Execute(AwardSourcePlace /*source*/) {
    // Without a product there is nothing to add, so this returns before the service lookup and
    // logs nothing.
    if (!m_product) {
        return;
    }
    auto* wallet = Service<IPlayerResources>();
    if (wallet == nullptr) {
        LogMissing("GiveProductAward", "IPlayerResources");
        return;
    }
    wallet->AddProduct(*m_product, AwardCount(), true);
}

std::string GiveProductAward::GetAwardDescriptionText(IAwardActionDescription& description) {
    if (!m_product) {
        return "Random product";
    }
    // The format receives the product id as argument 0 and the amount as argument 1.
    return FormatDescription(description, m_product->ToString(), m_amount);
}

void QueltGemsAward::Execute(AwardSourcePlace /*source*/) {
    // A zero or negative count ends here, before the lookup, so it neither reaches the listeners
    // nor logs a missing signal.
    if (m_count <= 0) {
        return;
    }
    auto* dropped = Service<SignalOnQueltGemsDropped>();
    if (dropped == nullptr) {
        LogMissing("QueltGemsAward", "SignalOnQueltGemsDropped");
        return;
    }
    // The dispatch is the whole grant: no wallet is touched here, and crediting the gems is left
    // to the signal's listeners.
    dropped->Dispatch(m_count);
}

std::string QueltGemsAward::GetAwardDescriptionText(IAwardActionDescription& description) {
    return FormatDescription(description, m_count);
}

// The id is stored before "value_2" is read, so a bad amount throws with the new id already in
// place. The art id is kept as text and is empty when "value_3" is missing.
void BoosterAwardAction::InitServerData() {
    m_id = StrictParameter("value_1");
    m_amount = StrictParameter("value_2");
    m_artId = Parameter("value_3");
}

void BoosterAwardAction::Execute(AwardSourcePlace /*source*/) {
    auto* boosters = Service<IGeneratorBoosterService>();
    if (boosters == nullptr) {
        LogMissing("BoosterAwardAction", "IGeneratorBoosterService");
        return;
    }
    // The amount is added in place to the object the service returned, so running the award twice
    // adds it twice. An id without a booster grants nothing and is not logged.
    if (const std::shared_ptr<BoosterData> booster = boosters->GetBoosterData(m_id)) {
        booster->Amount += m_amount;
    }
}

std::string BoosterAwardAction::GetAwardDescriptionText(IAwardActionDescription& description) {
    return FormatDescription(description, m_amount);
}

// Nothing here throws on a bad parameter. Without a readable building id it returns early and
// leaves all fields as they were; "12" with an unreadable "value_2" gives building 12 and level 0.
void UnlockBuildingLevelAwardAction::InitServerData() {
    const std::optional<int> buildingId = LenientParameter("value_1");
    if (!buildingId) {
        return;
    }
    m_buildingId = *buildingId;
    auto* catalogue = Service<IMapObjectsData>();
    // With no catalogue the map object becomes null, which the product and description texts below
    // answer with placeholder wording.
    m_mapObject = catalogue != nullptr ? catalogue->GetByBuildingId(m_buildingId) : nullptr;
    m_level = LenientParameter("value_2").value_or(0);
}

// Repeats the catalogue lookup on each call, so a building that could not be found earlier is
// picked up once the catalogue has it.
std::optional<std::pair<AwardActionTypes, std::string>> UnlockBuildingLevelAwardAction::GetAwardProduct() {
    InitServerData();
    return std::make_pair(AwardType(), m_mapObject ? std::to_string(m_mapObject->Id().Id) : "Building_name");
}

std::string UnlockBuildingLevelAwardAction::GetAwardDescriptionText(IAwardActionDescription& description) {
    // A map object whose id is 0 is treated like no object at all, so the number 0 never appears
    // in the description.
    if (!m_mapObject || m_mapObject->Id().Id == 0) {
        return "Random building";
    }
    return FormatDescription(description, std::to_string(m_mapObject->Id().Id), 1);
}

void WeeklyPointsAwardAction::Execute(AwardSourcePlace /*source*/) {
    auto* weekly = Service<IWeeklyQuestsData>();
    if (weekly == nullptr) {
        LogMissing("WeeklyPointsAwardAction", "IWeeklyQuestsData");
        return;
    }
    // The points go to the chain rewards state held by the weekly data; no analytics report or
    // signal follows from here.
    weekly->ChainRewardsState().AddPoints(m_points);
}

std::string WeeklyPointsAwardAction::GetAwardDescriptionText(IAwardActionDescription& description) {
    return FormatDescription(description, m_points);
}

void EnergyBonusCapacityAwardAction::Execute(AwardSourcePlace /*source*/) {
    auto* energy = Service<IEnergyService>();
    if (energy == nullptr) {
        LogMissing("EnergyBonusCapacityAwardAction", "IEnergyService");
        return;
    }
    // The setter takes the new total, not an increase, so the current bonus is read first: 20 with
    // an award of 5 becomes 25. It is set before the signal so that listeners can read the new
    // capacity.
    energy->BonusCapacity(energy->BonusCapacity() + AwardCount());
    DispatchIfBound(Service<SignalEnergyCapacityUpdate>());
}

std::string EnergyBonusCapacityAwardAction::GetAwardDescriptionText(IAwardActionDescription& description) {
    return FormatDescription(description, m_capacity);
}

void UnlockNewBuildingsAward::Execute(AwardSourcePlace /*source*/) {
    FD_LOG_ERROR(LoggingChannel::Debug, "Not implemented");
}

std::string UnlockNewBuildingsAward::GetAwardDescriptionText(IAwardActionDescription& description) {
    return FormatDescription(description, m_buildingId);
}

// Types without a case, such as LevelUp, give WorthType::None, so callers must be ready for it. A
// new award type also falls there without notice until it gets its own case, because the default
// hides it from compiler warnings about unhandled values.
WorthType AwardActionExtension::ToRewardType(AwardActionTypes type) {
    switch (type) {
        case AwardActionTypes::SoftCurrency: return WorthType::Soft;
        case AwardActionTypes::PremiumCurrency: return WorthType::Hard;
        case AwardActionTypes::Experience: return WorthType::Experience;
        case AwardActionTypes::Resources: return WorthType::Products;
        case AwardActionTypes::GoldBars: return WorthType::Key;
        case AwardActionTypes::Buildings: return WorthType::Building;
        case AwardActionTypes::Bricks: return WorthType::Bricks;
        case AwardActionTypes::UnlcokBuildingLevel: return WorthType::UnlcokBuildingLevel;
        case AwardActionTypes::Workers: return WorthType::Workers;
        default: return WorthType::None;
    }
}

}  // namespace fd
