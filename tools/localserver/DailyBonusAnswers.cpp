/*
 * Collects one daily bonus day per accepted PUT, moving the profile's day counter forward by one.
 * Handle checks the path, the "day" parameter, the counter and the calendar in that order, and
 * works on a parsed copy of the profile. The copy is written back only at the end, so a refused
 * request changes nothing. Register must run first, as it sets the profile pointer and both
 * callbacks.
 */
#include "localserver/DailyBonusAnswers.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {
using Json = nlohmann::json;
constexpr std::string_view kDailyBonusPrefix = "/v1/quest/daily-bonus/";

// The first parameter's whole number of an award record ("params"), 0 without one.
long long DailyAwardValue(const Json& award) {
    // The first "value_1" decides, even when its text is no whole number and so gives 0. A "value"
    // of "500" gives 500.
    for (const Json& param : award.value("params", Json::array())) {
        if (param.value("attribute_name", std::string()) == "value_1") {
            const std::optional<int> value = IntegerOfText(param.value("value", std::string()));
            return value.value_or(0);
        }
    }
    return 0;
}
}  // namespace

void DailyBonusAnswers::Register(Routes& routes, std::string& profile, std::function<std::string()> calendar,
                                 std::function<std::int64_t()> now) {
    m_profile = &profile;
    m_calendar = std::move(calendar);
    m_now = std::move(now);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::optional<RouteAnswer> DailyBonusAnswers::Handle(const RouteRequest& request) {
    if (request.method != "PUT" || !request.path.starts_with(kDailyBonusPrefix)) {
        return std::nullopt;
    }
    const std::string text(request.path.substr(kDailyBonusPrefix.size()));
    const std::optional<int> day = IntegerOfText(text);
    if (!day) {
        return ErrorAnswer(400, "no daily bonus day " + text);
    }
    // Compared as text, so "03" in the path does not match a "day" of "3".
    if (Param(request.parameters, "day") != text) {
        return ErrorAnswer(409, "\"day\" must be the day of the path");
    }
    Json profile = Json::parse(*m_profile);
    // A profile without the counter starts at day 1. With 4 stored, only day 5 passes; sending 5
    // again is then refused, because 6 is next.
    const int next = profile.value("daily_bonus_day", 0) + 1;
    if (*day != next) {
        return ErrorAnswer(409, "daily bonus day " + text + " is not the next, " + std::to_string(next));
    }
    const Json calendar = Json::parse(m_calendar(), nullptr, false);
    // Points into `calendar`, which must stay alive until the awards are copied out. If a day is
    // listed twice, the first entry counts.
    const Json* entry = nullptr;
    if (!calendar.is_array()) {
        return ErrorAnswer(409, "the calendar has no day " + text);
    }
    for (const Json& candidate : calendar) {
        if (candidate.is_object() && candidate.value("day", 0) == *day) {
            entry = &candidate;
            break;
        }
    }
    if (entry == nullptr) {
        return ErrorAnswer(409, "the calendar has no day " + text);
    }
    const Json awards = entry->value("award-actions", Json::array());
    for (const Json& award : awards) {
        const int type = award.value("action_type", 0);
        // Other award types change no balance here but still appear in the answer, which lists all
        // of the day's awards.
        const char* member = type == 2 ? "quelt_coins" : type == 3 ? "premium_coins" : nullptr;
        if (member != nullptr) {
            profile[member] = profile.value(member, 0LL) + DailyAwardValue(award);
        }
    }
    profile["daily_bonus_day"] = *day;
    profile["daily_bonus_collected_at"] = m_now();
    *m_profile = profile.dump();
    return RouteAnswer{200, awards.dump()};
}

}  // namespace fd::localserver
