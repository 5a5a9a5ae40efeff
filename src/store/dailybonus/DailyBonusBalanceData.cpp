/*
 * Loads the daily bonus calendar from the server and collects single days of it. LoadData comes
 * first, as it stores both the endpoints that a collection calls and the days that are looked up
 * by number. What the player receives is the award list in the server's answer to the collection,
 * not the awards kept in the calendar. Both paths prepare each award on its own, so a bad one is
 * dropped and the rest go on.
 */
#include "store/dailybonus/DailyBonusBalanceData.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "analytics/CurrencyInfo.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IQuestEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/logging/Logging.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

namespace {

// The awards of one calendar day, each prepared; one that cannot be read or prepared is logged
// and left out.
std::vector<std::shared_ptr<IAwardAction>> ReadDayAwards(IStringSerializer& serializer,
                                                         const nlohmann::json& list, int day) {
    std::vector<std::shared_ptr<IAwardAction>> awards;
    for (const nlohmann::json& entry : list) {
        Result<std::shared_ptr<IAwardAction>> read =
            serializer.DeserializeParsed<std::shared_ptr<IAwardAction>>(entry);
        // A failed read and a successful read of a null award both end up as null, so one branch
        // handles the two.
        std::shared_ptr<IAwardAction> award = read.Ok() ? std::move(read).Value() : nullptr;
        if (award == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "The daily bonus day " + std::to_string(day) + " has an unreadable award: left out");
            continue;
        }
        // Preparation reports failure by throwing. Catching it inside the loop costs the day one
        // award instead of all of them.
        try {
            award->InitServerData();
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Debug, "The daily bonus day " + std::to_string(day) +
                                                    " has an award that cannot be prepared (" + error.what() +
                                                    "): left out");
            continue;
        }
        awards.push_back(std::move(award));
    }
    return awards;
}

}  // namespace

void DailyBonusBalanceData::Inject(ioc::Injector& in) {
    in(jPlayerProfile)(jStringSerializer)(jSignalOnActionWithCurrency)(jSignalOnDailyBonusCollected);
}

void DailyBonusBalanceData::LoadData(IServerCommunicator& serverCommunicator,
                                     ILocalDataManager& /*localDataManager*/, LoadedCallback callback) {
    // Not owned here: the endpoints must stay valid for as long as days can be collected.
    m_server = &serverCommunicator.Endpoints<IQuestEndpoints>();
    // The answer handler holds a bare this, so this object must still exist when the answer
    // arrives.
    m_server->LoadDailyBonusBalanceData([this, callback = std::move(callback)](QuestJson answer) {
        // Filled apart from m_days, so the previous calendar stays readable until the whole answer
        // has been read.
        Days days;
        const nlohmann::json* list = answer != nullptr && answer->is_object() ? &(*answer)["days"] : nullptr;
        if (list != nullptr && list->is_array()) {
            for (const nlohmann::json& entry : *list) {
                auto day = std::make_shared<DailyBonusData>();
                // An entry that is not an object, or has no "day", gets 0 and is dropped by the
                // check below. That check also guards the later reads, since value() throws on
                // anything but an object.
                day->Day = entry.is_object() ? entry.value("day", 0) : 0;
                if (day->Day < 1) {
                    FD_LOG_ERROR(LoggingChannel::Debug, "A daily bonus day without a day number: left out");
                    continue;
                }
                day->Title = entry.value("title", std::string());
                day->Description = entry.value("description", std::string());
                const auto awards = entry.find("award-actions");
                if (awards != entry.end() && awards->is_array()) {
                    day->AwardActionDatas = ReadDayAwards(*jStringSerializer, *awards, day->Day);
                }
                // Covers a missing list, an empty one and one whose awards were all left out. With
                // two awards and one unreadable, the day stays with the other; with both
                // unreadable, it goes.
                if (day->AwardActionDatas.empty()) {
                    FD_LOG_ERROR(LoggingChannel::Debug, "The daily bonus day " + std::to_string(day->Day) +
                                                            " has no awards: left out");
                    continue;
                }
                days.push_back(std::move(day));
            }
        }
        // Replaces the calendar even when nothing was read. After a null answer the list is empty
        // and the callback still runs, so the caller has to look at the days to tell.
        m_days = std::move(days);
        if (callback) {
            callback(*this);
        }
    });
}

void DailyBonusBalanceData::CollectDailyBonus(const std::shared_ptr<DailyBonusData>& data,
                                              std::function<void()> onSuccess,
                                              std::function<void()> onFailed) {
    // Refused at once, with onFailed called before this method returns; otherwise the outcome
    // comes with the server's answer.
    if (data == nullptr || m_server == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "The daily bonus cannot be collected before its calendar is loaded");
        if (onFailed) {
            onFailed();
        }
        return;
    }
    // Only the day number is sent. The handler shares ownership of data, so the day survives even
    // if a new load replaces the calendar in the meantime.
    m_server->CollectDailyBonus(data->Day, [this, data, onSuccess = std::move(onSuccess),
                                            onFailed = std::move(onFailed)](AwardActionList awards) {
        // No list at all is a failure. An empty list is a success that grants nothing: the signal,
        // the timer reset and onSuccess still follow.
        if (!awards) {
            FD_LOG_ERROR(LoggingChannel::Debug, "The daily bonus day " + std::to_string(data->Day) +
                                                    " was answered with no award list: nothing collected");
            if (onFailed) {
                onFailed();
            }
            return;
        }
        const std::string title = "Day: " + std::to_string(data->Day);
        for (const std::shared_ptr<IAwardAction>& award : *awards) {
            if (award == nullptr) {
                continue;
            }
            // An award must be prepared before it is executed. One that throws is neither executed
            // nor reported to analytics, and the collection still ends as a success.
            try {
                award->InitServerData();
            } catch (const std::exception& error) {
                FD_LOG_ERROR(LoggingChannel::Debug, "A daily bonus award of day " +
                                                        std::to_string(data->Day) + " cannot be prepared (" +
                                                        error.what() + "): left out");
                continue;
            }
            award->Execute(AwardSourcePlace::DailyBonus);
            // Sent once for each executed award, under the same title: for day 3 that is "Day: 3".
            jSignalOnActionWithCurrency->Dispatch(
                CurrencyInfo::GetInfoFromAwardType(*award, CurrencyIncomesActions::DailyBonus, title));
        }
        // Raised after the last award was executed, so listeners find the awards already granted.
        // The timer is reset after them and before onSuccess, so only onSuccess runs with the
        // timer already reset.
        jSignalOnDailyBonusCollected->Dispatch(data);
        jPlayerProfile->ResetDailyBonusTimer();
        if (onSuccess) {
            onSuccess();
        }
    });
}

void DailyBonusBalanceData::CollectDailyBonus(int day, std::function<void()> onSuccess,
                                              std::function<void()> onFailed) {
    // Day 0 stands for the first day, so 0 and 1 both collect day 1; other numbers are looked up
    // as they are.
    const int number = day == 0 ? 1 : day;
    const std::shared_ptr<DailyBonusData> data = GetDailyBonusDataByDay(number);
    if (data == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "The daily bonus calendar has no day " + std::to_string(number) + ": nothing collected");
        if (onFailed) {
            onFailed();
        }
        return;
    }
    // From here the other overload takes over, callbacks included, so exactly one of the two
    // methods reports the outcome.
    CollectDailyBonus(data, std::move(onSuccess), std::move(onFailed));
}

// Searches by the day's own number, not by its position, since days may have been left out. If a
// number occurs twice, the first entry wins. Entries are used without a null check, so a list set
// through DailyBonusDatas must not contain null.
std::shared_ptr<DailyBonusData> DailyBonusBalanceData::GetDailyBonusDataByDay(int day) const {
    for (const std::shared_ptr<DailyBonusData>& entry : m_days) {
        if (entry->Day == day) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace fd
