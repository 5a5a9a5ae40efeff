#include <cmath>
#include <cstdlib>
#include <string>

#include "citylife/bubbles/BubbleService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

// The player's bubbles stand around the origin, at its height, never more than the range off in x
// or z, each apart from the ones before it.
TEST(BubbleSpreadTest, ThePlayersBubblesStandApartAroundTheOrigin) {
    BubbleService service;
    service.SetOrigin({20.0f, 1.5f, 10.0f});
    constexpr int kBubbles = 12;
    for (int index = 0; index < kBubbles; ++index) {
        SCOPED_TRACE("bubble " + std::to_string(index));
        const Vector3F at = service.SpreadBubblePosition(index);
        EXPECT_LE(std::abs(at.X - 20.0f), BubbleService::kRandomPositionRange);
        EXPECT_LE(std::abs(at.Z - 10.0f), BubbleService::kRandomPositionRange);
        EXPECT_FLOAT_EQ(at.Y, 1.5f);
        // The first few, as many as a player usually holds, never cover each other.
        for (int before = 0; before < index && index < 6; ++before) {
            const Vector3F other = service.SpreadBubblePosition(before);
            EXPECT_GE(std::hypot(at.X - other.X, at.Z - other.Z), 1.5f) << "bubble " << before;
        }
    }
}

}  // namespace
}  // namespace fd::test
