/*
 * Checks how the retention count is derived from a stored list of start days. A test parameter
 * supplies the time zone, the stored list and the time; the test then compares both the returned
 * count and the list left in the preferences. Because the preferences are shared state, the
 * fixture clears them before and after a case.
 */
#include <cstdint>
#include <string>

#include "app/startup/CommandLoadPlayerProfile.h"
#include "data/prefs/GamePrefs.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace command_load_player_profile_tests {

// 2024-02-06 12:00 UTC: day 37 of 2024.
constexpr std::int64_t kFebSixthNoonUtc = 1707220800;
constexpr std::int64_t kDay = 24 * 3600;

struct RetentionCase {
    const char* name;
    const char* zone;
    // Entries have the form day-of-year, underscore, year, and end with "&", so "35_2024&36_2024&"
    // holds two days.
    const char* storedDays;  // null: no "days" yet
    std::int64_t now;
    int count;
    const char* daysAfter;
};

class RetentionTest : public ::testing::TestWithParam<RetentionCase> {
protected:
    void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }
    GamePrefs prefs;
};

TEST_P(RetentionTest, CountsTheEarlierDaysAndRecordsToday) {
    const RetentionCase& c = GetParam();
    // The zone must be set before the call, because the day is taken from local time.
    const ScopedTimeZone zone(c.zone);
    if (c.storedDays != nullptr) {
        prefs.SetString(CommandLoadPlayerProfile::kDaysKey, c.storedDays);
    }
    // The count leaves today out: with days 35 and 36 stored and today day 37, it is 2, and today
    // is still appended.
    EXPECT_EQ(CommandLoadPlayerProfile::GetPlayerRetention(prefs, c.now), c.count);
    EXPECT_EQ(prefs.GetString(CommandLoadPlayerProfile::kDaysKey), c.daysAfter);
}

// In a POSIX zone string the sign is reversed, so "<+07>-7" lies seven hours east of UTC. The
// NewYear time is noon UTC on 1 January 2025, which follows day 366 because 2024 is a leap year.
INSTANTIATE_TEST_SUITE_P(
    Days, RetentionTest,
    ::testing::Values(RetentionCase{"FirstStart", "UTC", nullptr, kFebSixthNoonUtc, 0, "37_2024&"},
                      RetentionCase{"SecondStartThatDay", "UTC", "37_2024&", kFebSixthNoonUtc + 3600, 0,
                                    "37_2024&"},
                      RetentionCase{"LaterDayWithTwoStored", "UTC", "35_2024&36_2024&", kFebSixthNoonUtc, 2,
                                    "35_2024&36_2024&37_2024&"},
                      RetentionCase{"SameDayAfterEarlierDays", "UTC", "35_2024&37_2024&", kFebSixthNoonUtc, 1,
                                    "35_2024&37_2024&"},
                      // 23:30 UTC is already the next day seven hours east.
                      RetentionCase{"LocalTimeDecidesTheDay", "<+07>-7", "37_2024&", kFebSixthNoonUtc + 41400,
                                    1, "37_2024&38_2024&"},
                      RetentionCase{"NewYear", "UTC", "366_2024&", 1735732800, 1, "366_2024&1_2025&"},
                      RetentionCase{"SameDayOfAnotherYearIsAnotherDay", "UTC", "37_2023&", kFebSixthNoonUtc,
                                    1, "37_2023&37_2024&"},
                      RetentionCase{"ADayLaterCountsOnce", "UTC", "37_2024&", kFebSixthNoonUtc + kDay, 1,
                                    "37_2024&38_2024&"}),
    [](const ::testing::TestParamInfo<RetentionCase>& param) { return std::string(param.param.name); });

}  // namespace command_load_player_profile_tests
}  // namespace fd::test
