/*
 * Checks the time texts of UiUtilities and the way ScaleUIBuilding sizes and places a building
 * icon. The time tests are tables of seconds and expected text, one suite per style, with rows
 * close to the points where a style changes its form. The icon tests prepare a real object with an
 * image and a rectangle, call the function, and read the scale and position back. Negative,
 * not-a-number and infinite input, a missing image and a missing rectangle are covered too.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/utilities/UiUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace fd {
namespace ui_utilities_tests {

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;

struct IntCase {
    const char* name;
    int seconds;
    const char* text;
};

// Shared by the suites built on IntCase. The names end up in test names, so they hold letters and
// digits without spaces and must differ within a suite.
std::string RowName(const ::testing::TestParamInfo<IntCase>& row) {
    return row.param.name;
}

// This style shows the two largest units, or seconds alone below a minute, and drops the rest
// without rounding: 3599 gives 59m 59s and 3600 gives 01h 00m.
class ShortedTest : public ::testing::TestWithParam<IntCase> {};
TEST_P(ShortedTest, Formats) {
    EXPECT_EQ(UiUtilities::GetFormattedTimeFromSecondsShorted(GetParam().seconds), GetParam().text);
}
// Weeks start at eight days, not seven: 7 days give 7d 00h and 8 days give 1w 1d. IntMax is
// 2147483647 / 86400 = 24855 whole days, which is 3550 weeks and 5 days.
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
// From the largest unit reached down to seconds, parts that are zero are kept. Days are not padded
// and do not turn into weeks: 90061 = 86400 + 3600 + 60 + 1 gives 1d 01h 01m 01s.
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
// Minutes and seconds are always shown; hours and days join when they are reached. Days have no
// leading zero, so one day is 1:00:00:00.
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
// Here zero parts are left out, so 3605 gives 1h 5s with no minutes. Zero itself gives a bare 0
// without a letter, while a negative time gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ShortPartsTest,
    ::testing::Values(IntCase{"Negative", -1, ""}, IntCase{"Zero", 0, "0"}, IntCase{"OneSecond", 1, "1s"},
                      IntCase{"HourAndFive", 3605, "1h 5s"}, IntCase{"OneMinute", kMinute, "1m"},
                      IntCase{"OneDay", kDay, "1d"},
                      IntCase{"AllParts", kDay + 2 * kHour + 3 * kMinute + 4, "1d 2h 3m 4s"},
                      IntCase{"DayAndSeconds", kDay + 9, "1d 9s"}),
    RowName);

// One time with its text in three clock styles, so a row shows where they differ.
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
// The first style lets hours run past 24, the second adds hours from one hour on, and the third
// starts again after a day: 100 hours and 61 seconds give 100:01:01 twice, then 04:01, since 100 -
// 4 * 24 = 4. Infinity is held at 1e15 seconds, which is 277777777777 hours, 46 minutes and 40
// seconds; those hours leave 1 after whole days, hence 01:46.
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
    // NaN is equal to nothing, itself included, so this passes if Clamp really turns it into 0.
    EXPECT_EQ(UiUtilities::Clamp(std::nan("")), 0.0);
}

// A 200-pixel-wide icon that was placed and scaled before, so every value written is visible.
class ScaleUIBuildingTest : public ::testing::Test {
protected:
    ScaleUIBuildingTest() {
        m_rect.SetSize({200.0f, 120.0f});
        m_rect.SetAnchoredPosition({7.0f, 9.0f});
        m_object.GetTransform().SetLocalScale({5.0f, 5.0f, 5.0f});
    }

    // Must stay first: the two references below are bound to components added to this object, and
    // members are initialised in the order of declaration.
    engine::GameObject m_object{"Icon"};
    ui::Image& m_image = m_object.AddComponent<ui::Image>();
    ui::RectTransform& m_rect = m_object.AddComponent<ui::RectTransform>();
};

struct ScaleCase {
    const char* name;
    Vector2F footprint;
    // An empty value leaves the image without a sprite, so no pivot takes part in the position.
    std::optional<ui::Sprite> sprite;
    float scale;
    // For a footprint of 6 by 2 the scale is 6 / 3 = 2 and y is 200 * 0.25 * (1 - 2) = -50. A
    // pivot of -10 on a sprite 100 wide adds 2 * 2 * 10 * (200 / 100) = 80, which gives 30.
    float positionY;
};

class ScaleUIBuildingCaseTest : public ScaleUIBuildingTest,
                                public ::testing::WithParamInterface<ScaleCase> {};
TEST_P(ScaleUIBuildingCaseTest, ScalesAndPlacesTheIcon) {
    const ScaleCase& row = GetParam();
    m_image.SetSprite(row.sprite);
    UiUtilities::ScaleUIBuilding(row.footprint, &m_image);
    const engine::Vector3 scale = m_object.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, row.scale);
    EXPECT_FLOAT_EQ(scale.y, row.scale);
    EXPECT_FLOAT_EQ(scale.z, row.scale);
    // The constructor placed the icon at x = 7, so 0 shows that the old position is replaced
    // rather than shifted.
    EXPECT_FLOAT_EQ(m_rect.AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(m_rect.AnchoredPosition().y, row.positionY);
    // The building's size is expressed through the scale; the rectangle keeps its own size, whose
    // width enters the y formula.
    EXPECT_EQ(m_rect.Size(), engine::Vector2(200.0f, 120.0f));
}
// s = larger side / 3; y = 200 * 0.25 * (1 - s), plus s * s * -pivot.y * (200 / sprite width)
// for a pivot below zero.
INSTANTIATE_TEST_SUITE_P(
    Footprints, ScaleUIBuildingCaseTest,
    ::testing::Values(ScaleCase{"ThreeByThreeKeepsNaturalSize", {3.0f, 3.0f}, std::nullopt, 1.0f, 0.0f},
                      ScaleCase{"WideFootprintGrowsAndSinks", {6.0f, 2.0f}, std::nullopt, 2.0f, -50.0f},
                      ScaleCase{"DeepFootprintUsesTheLargerSide", {1.0f, 6.0f}, std::nullopt, 2.0f, -50.0f},
                      ScaleCase{"SmallFootprintShrinksAndRises", {1.5f, 1.0f}, std::nullopt, 0.5f, 25.0f},
                      ScaleCase{"PivotBelowZeroLifts",
                                {6.0f, 2.0f},
                                ui::Sprite{"farm", 100.0f, 80.0f, {50.0f, -10.0f}},
                                2.0f,
                                30.0f},
                      ScaleCase{"PivotAboveZeroAddsNothing",
                                {6.0f, 2.0f},
                                ui::Sprite{"farm", 100.0f, 80.0f, {50.0f, 10.0f}},
                                2.0f,
                                -50.0f},
                      ScaleCase{"SpriteWithoutWidthAddsNothing",
                                {6.0f, 2.0f},
                                ui::Sprite{"empty", 0.0f, 0.0f, {0.0f, -10.0f}},
                                2.0f,
                                -50.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScaleUIBuildingTest, WithoutImageOrRectangleNothingChanges) {
    // A null image has to be accepted without effect.
    UiUtilities::ScaleUIBuilding({6.0f, 6.0f}, nullptr);

    engine::GameObject plain("PlainIcon");
    ui::Image& image = plain.AddComponent<ui::Image>();
    // This object has an image but no rectangle. A footprint of 6 by 6 would otherwise double the
    // scale, so a scale of one shows that nothing was written.
    UiUtilities::ScaleUIBuilding({6.0f, 6.0f}, &image);
    EXPECT_EQ(plain.GetTransform().LocalScale(), engine::Vector3::One());

    // The fixture's icon was not passed to either call and must keep the values from its
    // constructor.
    EXPECT_EQ(m_object.GetTransform().LocalScale(), engine::Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(m_rect.AnchoredPosition(), engine::Vector2(7.0f, 9.0f));
}

}  // namespace ui_utilities_tests
}  // namespace fd
