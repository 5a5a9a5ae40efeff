#include <string>

#include "ui/panels/bubbles/BubblePanelView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

// The countdown reads hours, minutes and seconds, two digits each at least, whole units only.
TEST(BubblePanelTimeCounterTest, TheCountdownReadsHoursMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {3725.0f, "01:02:05"}, {1.0f, "00:00:01"},       {0.0f, "00:00:00"},  {59.9f, "00:00:59"},
        {3599.5f, "00:59:59"}, {360000.0f, "100:00:00"}, {-3.0f, "00:00:00"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(BubblePanelView::FormatTimeCounter(entry.seconds), entry.shown) << entry.seconds;
    }
}

}  // namespace
}  // namespace fd::test
