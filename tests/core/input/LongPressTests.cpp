/*
 * Drives long-press triggers by hand, mixing pointer calls with engine ticks that stand for
 * passing time. Listeners add a word to one list shared by the fixture, and the tests compare that
 * whole list, so a missing, repeated or misplaced event fails them. Listeners have to be attached
 * before the pointer calls, because the list holds only what was raised while they were connected.
 */
#include <string>
#include <vector>

#include "core/input/LongPressTriggerBase.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace long_press_tests {

class LongPressTest : public ::testing::Test {
protected:
    template <typename T>
    T& Make() {
        T& trigger = engine.CreateGameObject("Pressable").AddComponent<T>();
        connections.push_back(trigger.onLongPress.AddListener([this] { events.push_back("long"); }));
        return trigger;
    }
    void Listen(signals::Signal<>& signal, const char* name) {
        // The pointer is captured, not the text, so the name must outlive the connection; the
        // tests pass string literals.
        connections.push_back(signal.AddListener([this, name] { events.push_back(name); }));
    }

    // Members are destroyed in reverse order, so the connections go first, while the list they
    // write to and the engine still exist.
    engine::Engine engine;
    std::vector<std::string> events;
    std::vector<signals::ScopedConnection> connections;
};

TEST_F(LongPressTest, FiresOnceAfterMoreThanTheThreshold) {
    auto& trigger = Make<LongPressEventTriggerForGameObjects>();
    Listen(trigger.onLongPressEnd, "end");
    // Time before the press must not count: 0.5 + 1.0 would already be past the one-second
    // threshold.
    engine.Tick(0.5f);
    trigger.OnPointerDown();
    engine.Tick(1.0f);  // exactly one second: not yet
    EXPECT_TRUE(events.empty());
    engine.Tick(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"long"}));
    engine.Tick(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"long"}));
    trigger.OnPointerExit();
    EXPECT_EQ(events, (std::vector<std::string>{"long", "end"}));
}

struct GuiRow {
    const char* name;
    float held;
    std::vector<std::string> expected;
};

class LongPressGuiTest : public LongPressTest, public ::testing::WithParamInterface<GuiRow> {};

TEST_P(LongPressGuiTest, ReleaseEndsTheLongPressOrIsAShortTap) {
    auto& trigger = Make<LongPressEventTriggerForGui>();
    Listen(trigger.onLongPressEnd, "end");
    Listen(trigger.onShortTap, "short");
    trigger.OnPointerDown();
    engine.Tick(GetParam().held);
    // Adds to the hold, giving 1.51 and 0.51 seconds for the two rows, one on each side of the
    // threshold.
    engine.Tick(0.01f);
    trigger.OnPointerUp();
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, LongPressGuiTest,
                         ::testing::Values(GuiRow{"Long", 1.5f, {"long", "end"}},
                                           GuiRow{"Short", 0.5f, {"short"}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LongPressTest, UiTriggerRaisesItsEventsOnlyWhileInteractable) {
    auto& trigger = Make<LongPressEventTrigger>();
    Listen(trigger.onPointerDown, "down");
    Listen(trigger.onPointerUp, "up");
    Listen(trigger.onPointerClick, "click");
    trigger.OnPointerDown();
    engine.Tick(2.0f);
    trigger.OnPointerUp();
    trigger.OnPointerClick();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "long", "up", "click"}));

    events.clear();
    trigger.SetInteractable(false);
    trigger.OnPointerDown();
    engine.Tick(2.0f);
    trigger.OnPointerUp();
    trigger.OnPointerClick();
    EXPECT_TRUE(events.empty());

    // Leaving the element stops the press without an event.
    trigger.SetInteractable(true);
    // The list is still empty here, so the press adds "down", and the two seconds after the exit
    // must add no "long".
    trigger.OnPointerDown();
    trigger.OnPointerExit();
    engine.Tick(2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
}

}  // namespace long_press_tests
}  // namespace fd::test
