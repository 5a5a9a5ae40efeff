#include <cmath>
#include <limits>
#include <string>

#include "core/utilities/UiUtilities.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;

struct IntCase {
    const char* name;
    int seconds;
    const char* text;
};

std::string RowName(const ::testing::TestParamInfo<IntCase>& row) {
    return row.param.name;
}

class ShortedTest : public ::testing::TestWithParam<IntCase> {};
TEST_P(ShortedTest, Formats) {
    EXPECT_EQ(UiUtilities::GetFormattedTimeFromSecondsShorted(GetParam().seconds), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ShortedTest,
    ::testing::Values(IntCase{"Negative", -5, "00s"}, IntCase{"Zero", 0, "00s"},
                      IntCase{"FiftyNine", 59, "59s"}, IntCase{"OneMinute", kMinute, "01m 00s"},
                      IntCase{"SixtyOne", 61, "01m 01s"}, IntCase{"JustUnderAnHour", kHour - 1, "59m 59s"},
                      IntCase{"OneHour", kHour, "01h 00m"}, IntCase{"JustUnderADay", kDay - 1, "23h 59m"},
                      IntCase{"OneDay", kDay, "1d 00h"}, IntCase{"SevenDays", 7 * kDay, "7d 00h"},
                      IntCase{"SevenDaysAndHours", 7 * kDay + 23 * kHour + 59 * kMinute, "7d 23h"},
                      IntCase{"EightDays", 8 * kDay, "1w 1d"}, IntCase{"FourteenDays", 14 * kDay, "2w 0d"},
                      IntCase{"IntMax", std::numeric_limits<int>::max(), "3550w 5d"}),
    RowName);

class LongTest : public ::testing::TestWithParam<IntCase> {};
TEST_P(LongTest, Formats) {
    EXPECT_EQ(UiUtilities::GetFormattedTimeFromSeconds(GetParam().seconds), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Boundaries, LongTest,
                         ::testing::Values(IntCase{"Negative", -1, "00s"}, IntCase{"Nine", 9, "09s"},
                                           IntCase{"OneMinute", kMinute, "01m 00s"},
                                           IntCase{"TwoMinutesFive", 125, "02m 05s"},
                                           IntCase{"OneHour", kHour, "01h 00m 00s"},
                                           IntCase{"DayAndOneOfEach", 90061, "1d 01h 01m 01s"},
                                           IntCase{"TenDays", 10 * kDay, "10d 00h 00m 00s"}),
                         RowName);

class LetterlessTest : public ::testing::TestWithParam<IntCase> {};
TEST_P(LetterlessTest, Formats) {
    EXPECT_EQ(UiUtilities::GetFormattedTimeFromSecondsLetterless(GetParam().seconds), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(
    Boundaries, LetterlessTest,
    ::testing::Values(IntCase{"Negative", -30, "00:00"}, IntCase{"Five", 5, "00:05"},
                      IntCase{"OneMinute", kMinute, "01:00"}, IntCase{"JustUnderAnHour", kHour - 1, "59:59"},
                      IntCase{"OneOfEach", 3661, "01:01:01"}, IntCase{"JustUnderADay", kDay - 1, "23:59:59"},
                      IntCase{"OneDay", kDay, "1:00:00:00"}, IntCase{"DayAndOneOfEach", 90061, "1:01:01:01"}),
    RowName);

class ShortPartsTest : public ::testing::TestWithParam<IntCase> {};
TEST_P(ShortPartsTest, Formats) {
    EXPECT_EQ(UiUtilities::GetFormattedTimeFromSecondsShort(GetParam().seconds), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ShortPartsTest,
    ::testing::Values(IntCase{"Negative", -1, ""}, IntCase{"Zero", 0, "0"}, IntCase{"OneSecond", 1, "1s"},
                      IntCase{"HourAndFive", 3605, "1h 5s"}, IntCase{"OneMinute", kMinute, "1m"},
                      IntCase{"OneDay", kDay, "1d"},
                      IntCase{"AllParts", kDay + 2 * kHour + 3 * kMinute + 4, "1d 2h 3m 4s"},
                      IntCase{"DayAndSeconds", kDay + 9, "1d 9s"}),
    RowName);

struct DoubleCase {
    const char* name;
    double seconds;
    const char* hms;
    const char* ms;
    const char* hm;
};

class ClockStylesTest : public ::testing::TestWithParam<DoubleCase> {};
TEST_P(ClockStylesTest, Formats) {
    EXPECT_EQ(UiUtilities::GetFormattedTimeFromSeconds_H_M_S(GetParam().seconds), GetParam().hms);
    EXPECT_EQ(UiUtilities::GetFormattedTimeFromSeconds_M_S(GetParam().seconds), GetParam().ms);
    EXPECT_EQ(UiUtilities::GetFormattedTimeFromSeconds_H_M(GetParam().seconds), GetParam().hm);
}
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ClockStylesTest,
    ::testing::Values(DoubleCase{"Negative", -10.0, "00:00:00", "00:00", "00:00"},
                      DoubleCase{"NotANumber", std::nan(""), "00:00:00", "00:00", "00:00"},
                      DoubleCase{"Fraction", 59.4, "00:00:59", "00:59", "00:00"},
                      DoubleCase{"JustUnderAnHour", 59 * 60 + 59, "00:59:59", "59:59", "00:59"},
                      DoubleCase{"OneHour", 3600, "01:00:00", "01:00:00", "01:00"},
                      DoubleCase{"DayAndFiveMinutes", kDay + 300, "24:05:00", "24:05:00", "00:05"},
                      DoubleCase{"TwentyFiveHours", 25 * kHour, "25:00:00", "25:00:00", "01:00"},
                      DoubleCase{"HundredHours", 100 * kHour + 61, "100:01:01", "100:01:01", "04:01"},
                      DoubleCase{"Infinite", std::numeric_limits<double>::infinity(), "277777777777:46:40",
                                 "277777777777:46:40", "01:46"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(UiUtilitiesTest, TimeSignsAndClamp) {
    const auto& signs = UiUtilities::TimeSigns();
    EXPECT_EQ(signs[0], "w");
    EXPECT_EQ(signs[1], "d");
    EXPECT_EQ(signs[2], "h");
    EXPECT_EQ(signs[3], "m");
    EXPECT_EQ(signs[4], "s");
    EXPECT_EQ(UiUtilities::Clamp(-3.5), 0.0);
    EXPECT_EQ(UiUtilities::Clamp(0.0), 0.0);
    EXPECT_EQ(UiUtilities::Clamp(2.5), 2.5);
    EXPECT_EQ(UiUtilities::Clamp(std::nan("")), 0.0);
}

}  // namespace
}  // namespace fd
