/*
 * Checks the memory event that MemoryObserver sends and the available memory that the engine's
 * application reports. The first test sets a fixed amount of memory and records the event in place
 * of sending it; the second leaves the amount unset, so that the host's own figure is read.
 */
#include <cstdint>
#include <string>

#include "debug/MemoryObserver.h"
#include "platform/engine/Engine.h"
#include "support/RecordingAnalyticsManager.h"

#include <gtest/gtest.h>

namespace fd {
namespace memory_observer_tests {

TEST(MemoryObserverTest, SendsTheStageThenTheAvailableMemoryWithTheDefaultParameters) {
    engine::Engine engine;
    engine.App().SetAvailableMemoryMiB(1536);
    test::RecordingAnalyticsManager analytics;
    MemoryObserver observer;
    observer.jAnalyticsManager = &analytics;
    // Both pointers are set by hand before the event is logged: one gives the memory figure, the
    // other takes the event.
    observer.jApplication = &engine.App();

    observer.LogMemoryEvent({{"stage", std::string("LoadAddressable start")}});

    ASSERT_EQ(analytics.events.size(), 1U);
    const CustomEventData& event = analytics.events[0];
    EXPECT_EQ(event.EventName, "memory");
    ASSERT_TRUE(event.Params.has_value());
    // The caller passed only the stage; the observer has to add available_memory itself, with the
    // 1536 set above.
    const analytics::ParameterMap expected{{"stage", std::string("LoadAddressable start")},
                                           {"available_memory", std::int32_t{1536}}};
    EXPECT_EQ(*event.Params, expected);
    EXPECT_TRUE(analytics.withDefaults[0]);
}

TEST(MemoryObserverTest, ReadsTheHostsMemoryWhenNoValueIsSet) {
    engine::Engine engine;
    // Any Linux host reports some available memory.
    EXPECT_GT(engine.App().AvailableMemoryMiB(), 0);
    EXPECT_EQ(engine::DeviceTypeName(engine.App().GetDeviceType()), "Desktop");
}

}  // namespace memory_observer_tests
}  // namespace fd
