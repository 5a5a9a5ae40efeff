#include <string>
#include <vector>

#include "EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd::engine::test {
namespace update_list_tests {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component with per-frame work of one kind only; its other callbacks are the base's.
class OnlyLate : public CloneableComponent<OnlyLate> {
public:
    OnlyLate(EventLog& events, std::string label) : m_events(&events), m_label(std::move(label)) {}

protected:
    void Start() override { m_events->push_back(m_label + ".Start"); }
    void LateUpdate() override { m_events->push_back(m_label + ".LateUpdate"); }

private:
    EventLog* m_events;
    std::string m_label;
};

class OnlyUpdate : public CloneableComponent<OnlyUpdate> {
public:
    OnlyUpdate(EventLog& events, std::string label) : m_events(&events), m_label(std::move(label)) {}

protected:
    void Update() override { m_events->push_back(m_label + ".Update"); }

private:
    EventLog* m_events;
    std::string m_label;
};

// A component of a class without Update or LateUpdate leaves the frame's lists after its first
// frame; the others keep their enabling order in each phase, through disabling, re-enabling and
// clones, and components enabled later still join at the end.
TEST(UpdateListTest, ComponentsWithoutPerFrameWorkLeaveTheFramesListsAndTheOthersKeepTheirOrder) {
    Harness h;
    GameObject& object = h.engine.CreateGameObject("go");
    h.Record(object, "a");
    OnlyLate& late = object.AddComponent<OnlyLate>(h.events, "late");
    OnlyUpdate& update = object.AddComponent<OnlyUpdate>(h.events, "update");
    h.Record(object, "b");
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                      "late.Start", "b.Start", "a.Update", "update.Update", "b.Update",
                                      "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"));

    h.events.clear();
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("a.Update", "update.Update", "b.Update", "a.LateUpdate",
                                      "late.LateUpdate", "b.LateUpdate"));

    // Off and on again: each goes to the end of the lists it belongs to, and only those.
    h.events.clear();
    late.SetEnabled(false);
    update.SetEnabled(false);
    late.SetEnabled(true);
    update.SetEnabled(true);
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("a.Update", "b.Update", "update.Update", "a.LateUpdate", "b.LateUpdate",
                                      "late.LateUpdate"));

    // A clone learns for itself which callbacks its class has.
    h.events.clear();
    GameObject* copy = Instantiate(object);
    ASSERT_NE(copy, nullptr);
    h.engine.Tick(0.1f);
    h.events.clear();
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("a.Update", "b.Update", "update.Update", "a.Update", "update.Update",
                                      "b.Update", "a.LateUpdate", "b.LateUpdate", "late.LateUpdate",
                                      "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"));
    ASSERT_NE(copy->GetComponent<OnlyLate>(), nullptr);

    // Destroyed with its object, a component that had left the lists leaves no hole behind.
    h.events.clear();
    Destroy(copy);
    h.engine.Tick(0.1f);
    h.events.clear();
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("a.Update", "b.Update", "update.Update", "a.LateUpdate", "b.LateUpdate",
                                      "late.LateUpdate"));
    EXPECT_THAT(h.Errors(), IsEmpty());
}

// A component that switches its own frame calls: off, it is not called however many frames pass;
// switched on again (also from another component's callback) it is called from the next frame,
// at the end of the list; off while disabled, enabling it does not bring its calls back.
class Switching : public CloneableComponent<Switching> {
public:
    Switching(EventLog& events, std::string label) : m_events(&events), m_label(std::move(label)) {}

    void Calls(bool on) {
        SetUpdateCalls(on);
        SetLateUpdateCalls(on);
    }
    bool offAfterUpdate = false;

protected:
    void Update() override {
        m_events->push_back(m_label + ".Update");
        if (offAfterUpdate) {
            SetUpdateCalls(false);
        }
    }
    void LateUpdate() override { m_events->push_back(m_label + ".LateUpdate"); }

private:
    EventLog* m_events;
    std::string m_label;
};

TEST(UpdateListTest, AComponentSwitchesItsFrameCallsOffAndOnAgain) {
    Harness h;
    GameObject& object = h.engine.CreateGameObject("go");
    Switching& first = object.AddComponent<Switching>(h.events, "first");
    object.AddComponent<OnlyUpdate>(h.events, "other");
    first.Calls(false);
    h.engine.Tick(0.1f);
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("other.Update", "other.Update"));

    h.events.clear();
    first.Calls(true);
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("other.Update", "first.Update", "first.LateUpdate"));

    // Off from its own Update: that frame's LateUpdate still runs, the next frame has neither Update.
    h.events.clear();
    first.offAfterUpdate = true;
    h.engine.Tick(0.1f);
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("other.Update", "first.Update", "first.LateUpdate", "other.Update",
                                      "first.LateUpdate"));

    // Switched off while disabled, it stays off when enabled again; the same call twice is one.
    h.events.clear();
    first.offAfterUpdate = false;
    first.SetEnabled(false);
    first.Calls(false);
    first.Calls(false);
    first.SetEnabled(true);
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("other.Update"));
    h.events.clear();
    first.Calls(true);
    first.Calls(true);
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("other.Update", "first.Update", "first.LateUpdate"));
    EXPECT_THAT(h.Errors(), IsEmpty());
}

// A class with no callbacks of its own.
class Idle : public CloneableComponent<Idle> {};

// A frame that makes thousands of components (a grown city's views) fills the lists, and the lists
// give their room back once those have left; the components that stay keep their places, and
// those enabled, disabled or destroyed afterwards are handled as before.
TEST(UpdateListTest, ListsEmptiedAfterALargeFrameKeepTheComponentsThatStay) {
    Harness h;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 2500; ++i) {
        objects.push_back(&h.engine.CreateGameObject("go" + std::to_string(i)));
        objects.back()->AddComponent<Idle>();
    }
    OnlyUpdate& first = objects[10]->AddComponent<OnlyUpdate>(h.events, "first");
    objects[1200]->AddComponent<OnlyLate>(h.events, "late");
    OnlyUpdate& last = objects[2490]->AddComponent<OnlyUpdate>(h.events, "last");
    h.engine.Tick(0.1f);
    h.events.clear();
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("first.Update", "last.Update", "late.LateUpdate"));

    h.events.clear();
    first.SetEnabled(false);
    objects[20]->AddComponent<OnlyUpdate>(h.events, "new");
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("last.Update", "new.Update", "late.LateUpdate"));

    h.events.clear();
    first.SetEnabled(true);
    DestroyImmediate(&last);
    DestroyImmediate(objects[1200]);
    h.engine.Tick(0.1f);
    h.engine.Tick(0.1f);
    EXPECT_THAT(h.events, ElementsAre("new.Update", "first.Update", "new.Update", "first.Update"));
    EXPECT_THAT(h.Errors(), IsEmpty());
}

}  // namespace update_list_tests
}  // namespace fd::engine::test
