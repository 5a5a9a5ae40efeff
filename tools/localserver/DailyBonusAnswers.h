#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The daily bonus collection: PUT "/v1/quest/daily-bonus/<day>" ("day" the same number) collects
// the day after the profile's "daily_bonus_day": it answers that day's "award-actions" of
// "daily-bonus.json", credits their coins (2) and gems (3) to the profile and sets
// "daily_bonus_day" and "daily_bonus_collected_at" (the server's time). Another day, a day the
// calendar lacks or a "day" that is not the path's is refused with 409 (400 for no number). Not
// thread-safe (the server calls it under its lock).
class DailyBonusAnswers {
public:
    // `profile` is the "/v1/user" answer; `calendar` gives the "/v1/game/daily-bonus" text.
    void Register(Routes& routes, std::string& profile, std::function<std::string()> calendar,
                  std::function<std::int64_t()> now);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

private:
    std::string* m_profile = nullptr;
    std::function<std::string()> m_calendar;
    std::function<std::int64_t()> m_now;
};

}  // namespace fd::localserver
