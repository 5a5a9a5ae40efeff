/*
 * Pins down the arithmetic of CameraDuration, a number held either as a time or as a speed, by
 * comparing its factories, clamping, conversions and maximum with values worked out by hand.
 */
#include <optional>

#include "contracts/camera/CameraDuration.h"

#include <gtest/gtest.h>

namespace fd {
namespace camera_duration_tests {

TEST(CameraDurationTest, TimesFollowTheZoomChangeAndTheDistanceTimesTheModifier) {
    // The zoom change is 12 - 2 = 10, and 10 * 0.05 gives 0.5.
    EXPECT_EQ(CameraDuration::TimeByZoom(12.0f, 2.0f, 0.05f), CameraDuration::Time(0.5f));
    // The offsets 30 and 40 make a straight distance of 50, times 0.1.
    EXPECT_EQ(CameraDuration::TimeByDistance({0.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 40.0f}, 0.1f),
              CameraDuration::Time(5.0f));
    // The gap is taken without sign before the modifier: |3 - (-1)| * 2 = 8.
    EXPECT_FLOAT_EQ(CameraDuration::DistanceBetween(3.0f, -1.0f, 2.0f), 8.0f);
}

TEST(CameraDurationTest, ClampingAndConvertingTouchOnlyTheirMode) {
    struct Row {
        const char* name;
        CameraDuration start;
        CameraDuration clamped;
    };
    const Row rows[] = {
        {"a short time is lengthened", CameraDuration::Time(0.1f), CameraDuration::Time(0.5f)},
        {"a long time is shortened", CameraDuration::Time(5.0f), CameraDuration::Time(2.0f)},
        {"a time in range stays", CameraDuration::Time(1.5f), CameraDuration::Time(1.5f)},
        {"a speed is left alone", CameraDuration::Speed(9.0f), CameraDuration::Speed(9.0f)},
    };
    for (const Row& row : rows) {
        CameraDuration duration = row.start;
        EXPECT_EQ(duration.ClampToTime(0.5f, 2.0f), row.clamped) << row.name;
    }
    CameraDuration speed = CameraDuration::Speed(4.0f);
    // Distance over speed: 10 / 4 = 2.5. A value that is already a time ignores the distance.
    EXPECT_EQ(speed.ConvertToTime(10.0f), CameraDuration::Time(2.5f));
    CameraDuration time = CameraDuration::Time(1.0f);
    EXPECT_EQ(time.ConvertToTime(10.0f), CameraDuration::Time(1.0f));
}

TEST(CameraDurationTest, TheLongerValueWinsAndNoDurationFallsBackToTheDefaultSpeed) {
    // The bare numbers are compared across modes, so 3 beats 1 and the winner keeps its own mode.
    EXPECT_EQ(CameraDuration::MaxValue(CameraDuration::Time(1.0f), CameraDuration::Speed(3.0f)),
              CameraDuration::Speed(3.0f));
    EXPECT_EQ(CameraDuration::MaxValue(CameraDuration::Time(3.0f), CameraDuration::Time(3.0f)),
              CameraDuration::Time(3.0f));
    EXPECT_EQ(CameraDuration::From(std::nullopt), CameraDuration::Speed(-1.0f));
    EXPECT_EQ(CameraDuration::From(CameraDuration::Time(2.0f)), CameraDuration::Time(2.0f));
    EXPECT_EQ(CameraDuration(7), CameraDuration::Speed(7.0f));
    // The cast truncates toward zero, so -1.9 gives -1; rounding down would give -2.
    EXPECT_EQ(static_cast<int>(CameraDuration::Time(-1.9f)), -1);
}

}  // namespace camera_duration_tests
}  // namespace fd
