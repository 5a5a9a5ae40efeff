/*
 * Keeps the player's record: fills it from the server's JSON, passes the balances on to the wallet
 * and times the daily bonus. ReadJson only stores values, so the wallet sees them after Init or
 * UpdateUser, and a changed bonus time takes effect when the timing is next started. Init does
 * both jobs, while UpdateUser leaves the timer alone. The timer's callbacks write back into this
 * object, which is why it is cancelled before each restart and on destruction.
 */
#include "player/PlayerProfile.h"

#include <exception>
#include <optional>
#include <utility>

#include "contracts/city/map/IUserCity.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/player/IPlayerExperience.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

namespace {

// Longest record text quoted in the log of a left-out entry.
constexpr std::size_t kMaxQuotedRecord = 120;

void ReadWorker(const nlohmann::json& json, WorkerData& value) {
    ReadMember(json, "created_at", value.CreatedAt);
    ReadMember(json, "duration", value.Duration);
    ReadMember(json, "type", value.Type);
}

// The caller passes a fresh record, so a member missing from the JSON ends up at its default and
// not at the previous energy value.
void ReadEnergy(const nlohmann::json& json, Energy& value) {
    ReadMember(json, "value", value.CurrentEnergy);
    ReadMember(json, "last_updated_at", value.LastUpdatedTime);
    ReadMember(json, "additional_capacity", value.BonusCapacity);
}

void ReadAd(const nlohmann::json& json, AdStructData& value) {
    ReadMember(json, "count", value.AvailableAdsCount);
    ReadMember(json, "time", value.AdsGenerationTime);
}

void LeftOut(const std::string& what, ConversionContext& context) {
    context.Log(ConversionLog::Level::Error, LoggingChannel::Core,
                "[PlayerProfile] Left out of the profile: " + what);
}

// Record text passes through the secret mask before it reaches the log.
std::string Quoted(const nlohmann::json& json) {
    return SecretMask::MaskedDump(json, kMaxQuotedRecord);
}

// An integer key of a JSON object ("12"); none when the text is no 32-bit integer.
std::optional<int> IntegerKey(const std::string& key) {
    // The id type is borrowed for its integer parsing only; the keys read this way are product
    // numbers and ad places, not profile ids.
    const Result<Id<PlayerProfile>> parsed = Id<PlayerProfile>::Parse(key);
    if (!parsed.Ok()) {
        return std::nullopt;
    }
    return parsed.Value().Value();
}

}  // namespace

PlayerProfile::~PlayerProfile() {
    // The timer is shared and its callbacks capture this, so it must not go on ticking after the
    // profile is gone.
    CancelDailyBonusTimer();
}

void PlayerProfile::Inject(ioc::Injector& in) {
    in(jPlayerExperience)(jTimerManager)(jPlayerResources)(jGameConfigData)(jUserCity);
}

// Has to run after injection and before ReadJson: until m_userCity is set, the "city" part of an
// answer is skipped.
void PlayerProfile::PostConstruct() {
    m_warehouseProducts.clear();
    m_socialAccounts.clear();
    m_userCity = jUserCity;
}

void PlayerProfile::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    ReadMember(json, "id", m_id);
    ReadMember(json, "level", m_currentLevel);
    ReadMember(json, "experience", m_currentExp);
    ReadMember(json, "quelt_coins", m_queltCoins);
    ReadMember(json, "premium_coins", m_premiumCoins);
    ReadMember(json, "gold", m_gold);
    ReadMember(json, "quelt_gems", m_queltGems);
    ReadMember(json, "bricks", m_bricks);
    ReadMember(json, "workers", m_maxWorkers);
    if (const auto workers = json.find("workers_data"); workers != json.end() && !workers->is_null()) {
        std::vector<WorkerData> read;
        // get_ref throws when the value is not an array. The records are collected in a local list
        // first, so a throw leaves the old workers in place, although the members read above have
        // already changed. Entries that are not objects are dropped without a log line.
        for (const nlohmann::json& record : workers->get_ref<const nlohmann::json::array_t&>()) {
            if (record.is_object()) {
                ReadWorker(record, read.emplace_back());
            }
        }
        m_dataWorkers = std::move(read);
    }
    ReadMember(json, "max_trade_slots", m_availableTradeSlots);
    if (const auto stock = json.find("user_products"); stock != json.end() && !stock->is_null()) {
        if (!stock->is_object()) {
            throw JsonSerializationError("\"user_products\" is not an object");
        }
        IPlayerResources::ProductMap read;
        for (const auto& [key, amount] : stock->items()) {
            const std::optional<int> productId = IntegerKey(key);
            const std::optional<int> count =
                amount.is_number_integer() ? serialization::IntegerAs<int>(amount) : std::nullopt;
            // An entry "12": 5 becomes the pair (12, 5), while "abc": 5 or "12": 5.5 is logged and
            // skipped without losing the rest of the stock.
            if (!productId || !count) {
                LeftOut("the stock entry \"" + key + "\": " + Quoted(amount), context);
                continue;
            }
            read.emplace_back(*productId, *count);
        }
        m_warehouseProducts = std::move(read);
    }
    ReadMember(json, "tutorial_step", m_tutorialStep);
    if (const auto city = json.find("city"); city != json.end() && city->is_object()) {
        // The cast gives null both for a missing city and for one that cannot read JSON, and the
        // part is then skipped. Otherwise the shared city object is filled in place.
        if (auto* readable = dynamic_cast<IJsonReadable*>(m_userCity.get())) {
            readable->ReadJson(*city, context);
        }
    }
    ReadMember(json, "seconds_since_registration", m_secondsSinceRegistration);
    // A value that is neither null nor an object empties the accounts, unlike "watch_video" and
    // "energy" below, where such a value keeps the old data.
    if (const auto accounts = json.find("social_networks"); accounts != json.end() && !accounts->is_null()) {
        std::map<std::string, std::string> read;
        if (accounts->is_object()) {
            for (const auto& [network, account] : accounts->items()) {
                if (account.is_string()) {
                    read[network] = account.get<std::string>();
                }
            }
        }
        m_socialAccounts = std::move(read);
    }
    if (const auto ads = json.find("watch_video"); ads != json.end() && ads->is_object()) {
        std::map<AdTypePanel, AdStructData> read;
        for (const auto& [key, record] : ads->items()) {
            const std::optional<int> place = IntegerKey(key);
            if (!place || !record.is_object()) {
                LeftOut("the ad counter \"" + key + "\": " + Quoted(record), context);
                continue;
            }
            ReadAd(record, read[static_cast<AdTypePanel>(*place)]);
        }
        m_adData = std::move(read);
    }
    ReadMember(json, "daily_bonus_collected_at", m_dailyBonusCollectedAt);
    if (const auto energy = json.find("energy"); energy != json.end() && energy->is_object()) {
        fd::Energy read;
        ReadEnergy(*energy, read);
        m_energy = read;
    }
    if (const auto day = json.find("daily_bonus_day"); day != json.end() && !day->is_null()) {
        // Goes through the setter for its wrap-around: 29 is kept, 30 becomes 0.
        DailyBonusDay(ReadInteger<int>(*day));
    }
    ReadMember(json, "is_premium", m_isPremiumUser);
}

void PlayerProfile::Init() {
    HandBalancesToWallet();
    // A streak of 0 clears the collection time, so the bonus counts as not collected and the timer
    // runs for the full interval. This has to precede StartDailyBonusTiming, which reads the
    // value.
    if (m_dailyBonusDay == 0) {
        m_dailyBonusCollectedAt = 0;
    }
    StartDailyBonusTiming();
}

void PlayerProfile::UpdateUser() {
    HandBalancesToWallet();
}

void PlayerProfile::HandBalancesToWallet() {
    // The arguments are positional and the first five are all int, so the compiler would not
    // notice a swap. Gems come before gold here, the reverse of the order in ReadJson.
    jPlayerResources->InitPlayerResources(m_queltCoins, m_premiumCoins, m_queltGems, m_gold, m_bricks,
                                          m_energy.CurrentEnergy, m_maxWorkers, m_warehouseProducts,
                                          m_dataWorkers);
}

bool PlayerProfile::IsDailyBonusCollectedToday() const {
    return m_dailyBonusTime <= static_cast<float>(kDefaultDailyBonusInterval) && m_dailyBonusCollectedAt != 0;
}

int PlayerProfile::DailyBonusInterval() const {
    return jGameConfigData->DailyBonusInterval();
}

void PlayerProfile::CancelDailyBonusTimer() {
    // The member is emptied before the timer is cancelled, so a call that comes back here during
    // the cancellation finds nothing left to cancel.
    if (std::shared_ptr<ITimer> timer = std::move(m_dailyBonusTimer)) {
        if (!timer->IsFinished()) {
            timer->CancelTimer(false);
        }
    }
}

void PlayerProfile::StartDailyBonusTiming() {
    CancelDailyBonusTimer();
    // The collection time acts as the seconds already elapsed in the interval. With an interval of
    // 86400 and a value of 3600 the timer lasts 82800 seconds, and 60 seconds in, the tick sets
    // m_dailyBonusTime to 3660.
    m_startDailyBonusTime = static_cast<float>(DailyBonusInterval() - m_dailyBonusCollectedAt);
    // Copied for the tick callback, so that a new collection time read while the timer runs does
    // not shift the running count.
    const int collectedAt = m_dailyBonusCollectedAt;
    m_dailyBonusTimer = jTimerManager->StartServerTimerForDuration(
        m_startDailyBonusTime, [this] { OnDailyBonusIntervalEnd(); },
        [this, collectedAt](float secondsPassed) {
            m_dailyBonusTime = static_cast<float>(collectedAt) + secondsPassed;
        });
}

void PlayerProfile::OnDailyBonusIntervalEnd() {
    // The finishing timer stays alive for the length of its own callback.
    const std::shared_ptr<ITimer> finished = std::move(m_dailyBonusTimer);
    // With the member already emptied above, the restart below does not try to cancel the timer
    // whose callback is running.
    m_dailyBonusDay = 0;
    ResetDailyBonusTimer();
}

void PlayerProfile::ResetDailyBonusTimer() {
    // A value of 1 passes the non-zero test in IsDailyBonusCollectedToday and shortens the timer
    // by one second: an interval of 86400 gives 86399.
    m_dailyBonusCollectedAt = 1;
    StartDailyBonusTiming();
}

}  // namespace fd
