/*
 * Pins down the order in which components get their callbacks, and what destroying objects does to
 * handles, names and logs. A table of scripts is run first, each on a fresh harness whose complete
 * log must match the row. The fixture tests after it change the scene from inside callbacks, by
 * hooks set with When, and compare the log between frames. Awake and OnEnable run at once when an
 * active object gets a component, while Start, Update and LateUpdate need a Tick. Objects queued
 * with Destroy go at the end of that Tick, and DestroyImmediate does not wait for it.
 */
#include <memory>
#include <ostream>

#include "EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd::engine::test {
namespace lifecycle_tests {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- Callback sequences ---------------------------------------------------------------------

struct LifecycleCase {
    // Doubles as the test's name in the suite, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(Harness&)> script;
    // The complete log of the script, with the texts given to Mark in between. Marks show which
    // callbacks ran inside a call and which waited for a later one.
    EventLog expected;
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages, instead of
// the bytes of the struct.
void PrintTo(const LifecycleCase& row, std::ostream* out) {
    *out << row.name;
}

class ComponentLifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(ComponentLifecycleTest, CallsCallbacksInOrder) {
    // Made here and not in the fixture, so each row starts with its own engine and an empty log.
    Harness harness;
    GetParam().script(harness);
    EXPECT_EQ(harness.events, GetParam().expected);
    // A script that logs an error fails even if its callbacks are in the right order.
    EXPECT_THAT(harness.Errors(), IsEmpty());
}

// One row for each rule of the lifecycle. An event reads as the recorder's label, a dot and the
// callback; an entry without a dot comes from Mark.
const LifecycleCase kLifecycleCases[] = {
    {"AddedToActiveObject",
     [](Harness& h) {
         h.Record(h.engine.CreateGameObject("go"), "a");
         // Awake and OnEnable stand before this mark in the expected log, so they ran inside the
         // call that added the component.
         h.Mark("tick");
         h.engine.Tick(0.1f);
         h.Mark("tick");
         h.engine.Tick(0.1f);
     },
     {"a.Awake", "a.OnEnable", "tick", "a.Start", "a.Update", "a.LateUpdate", "tick", "a.Update",
      "a.LateUpdate"}},
    {"TwoComponentsRunInAddOrder",
     [](Harness& h) {
         GameObject& go = h.engine.CreateGameObject("go");
         h.Record(go, "a");
         h.Record(go, "b");
         // The frame goes phase by phase: both Starts, then both Updates, then both LateUpdates.
         // Within a phase the order is the one of adding.
         h.engine.Tick(0.1f);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.LateUpdate", "b.LateUpdate"}},
    {"AddedToInactiveObjectWaitsForActivation",
     [](Harness& h) {
         GameObject& go = h.engine.CreateGameObject("go");
         go.SetActive(false);
         h.Record(go, "a");
         // A frame on an inactive object leaves no trace: the expected log begins with the mark
         // that follows.
         h.engine.Tick(0.1f);
         h.Mark("activate");
         go.SetActive(true);
         h.engine.Tick(0.1f);
     },
     {"activate", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"DisabledBeforeActivationOnlyAwakes",
     [](Harness& h) {
         GameObject& go = h.engine.CreateGameObject("go");
         go.SetActive(false);
         Recorder& a = h.Record(go, "a");
         // Turned off before it ever awoke, so this logs nothing. Activating the object then calls
         // Awake alone, and OnEnable and Start wait for the component to be enabled.
         a.SetEnabled(false);
         go.SetActive(true);
         h.engine.Tick(0.1f);
         h.Mark("enable");
         a.SetEnabled(true);
         h.engine.Tick(0.1f);
     },
     {"a.Awake", "enable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"DisableAndEnableDoNotRepeatAwakeOrStart",
     [](Harness& h) {
         Recorder& a = h.Record(h.engine.CreateGameObject("go"), "a");
         h.engine.Tick(0.1f);
         a.SetEnabled(false);
         // While disabled the component gets nothing from the frame. After it is enabled again,
         // OnEnable and the frame callbacks return, but Awake and Start do not.
         h.engine.Tick(0.1f);
         a.SetEnabled(true);
         h.engine.Tick(0.1f);
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnEnable", "a.Update",
      "a.LateUpdate"}},
    {"DisabledBeforeFirstFrameStartsWhenEnabled",
     [](Harness& h) {
         Recorder& a = h.Record(h.engine.CreateGameObject("go"), "a");
         // OnDisable comes at once, before any frame has run. Start is still owed and comes in the
         // first frame that finds the component enabled.
         a.SetEnabled(false);
         h.engine.Tick(0.1f);
         a.SetEnabled(true);
         h.engine.Tick(0.1f);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"ParentActivityReachesChildren",
     [](Harness& h) {
         GameObject& parent = h.engine.CreateGameObject("parent");
         h.Record(parent, "p");
         h.Record(parent.CreateChild("child"), "c");
         h.Mark("off");
         // The children keep their own active flag but lose their activity with the parent.
         // Turning off and turning on both go from the parent down.
         parent.SetActive(false);
         h.Mark("on");
         parent.SetActive(true);
     },
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "off", "p.OnDisable", "c.OnDisable", "on",
      "p.OnEnable", "c.OnEnable"}},
    {"InactiveChildStaysOffWhenParentActivates",
     [](Harness& h) {
         GameObject& parent = h.engine.CreateGameObject("parent");
         parent.SetActive(false);
         h.Record(parent, "p");
         GameObject& child = parent.CreateChild("child");
         // The child's own flag is off as well, so activating the parent is not enough: its
         // recorder does not even awake until the child is activated itself.
         child.SetActive(false);
         h.Record(child, "c");
         parent.SetActive(true);
         h.Mark("child on");
         child.SetActive(true);
     },
     {"p.Awake", "p.OnEnable", "child on", "c.Awake", "c.OnEnable"}},
    {"DestroyWaitsForTheEndOfTheFrame",
     [](Harness& h) {
         GameObject& go = h.engine.CreateGameObject("go");
         h.Record(go, "a");
         // This just queues the object. It still gets a full frame, Start included, and then
         // OnDisable and OnDestroy at the end of that frame, before the second mark.
         Destroy(&go);
         h.Mark("tick");
         h.engine.Tick(0.1f);
         h.Mark("tick");
         h.engine.Tick(0.1f);
     },
     {"a.Awake", "a.OnEnable", "tick", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy",
      "tick"}},
    {"DestroyDisablesWholeSubtreeBeforeDestroying",
     [](Harness& h) {
         GameObject& parent = h.engine.CreateGameObject("parent");
         h.Record(parent, "p");
         h.Record(parent.CreateChild("child"), "c");
         h.Mark("destroy");
         // Two passes over the tree: every OnDisable runs before the first OnDestroy, so in
         // OnDestroy the whole subtree is already disabled.
         DestroyImmediate(&parent);
     },
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "destroy", "p.OnDisable", "c.OnDisable",
      "p.OnDestroy", "c.OnDestroy"}},
    {"DisabledComponentIsDestroyedWithoutOnDisable",
     [](Harness& h) {
         Recorder& a = h.Record(h.engine.CreateGameObject("go"), "a");
         a.SetEnabled(false);
         h.Mark("destroy");
         // OnDisable was delivered by SetEnabled above and is not repeated on destruction.
         DestroyImmediate(&a);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "destroy", "a.OnDestroy"}},
    {"NeverAwokenComponentGetsNoOnDestroy",
     [](Harness& h) {
         GameObject& go = h.engine.CreateGameObject("go");
         go.SetActive(false);
         h.Record(go, "a");
         // OnDestroy is the counterpart of Awake: a component that never awoke gets neither, so
         // the log stays empty.
         DestroyImmediate(&go);
         h.engine.Tick(0.1f);
     },
     {}},
    {"DestroyingTheComponentOnlyKeepsItsObject",
     [](Harness& h) {
         GameObject& go = h.engine.CreateGameObject("go");
         Recorder& a = h.Record(go, "a");
         h.Record(go, "b");
         // Queues the component and not its object, so "b" on the same object goes on updating in
         // the second frame.
         Destroy(&a);
         h.engine.Tick(0.1f);
         h.engine.Tick(0.1f);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
      "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.Update", "b.LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, ComponentLifecycleTest, ::testing::ValuesIn(kLifecycleCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& row) { return row.param.name; });

TEST(AddComponentTest, FactoryMadeComponentsStartTheirLifecycle) {
    Harness h;
    GameObject& go = h.engine.CreateGameObject("go");
    std::unique_ptr<Component> made = std::make_unique<Recorder>(h.events, "made");
    // Read before the pointer is moved into AddComponent, to check that the object takes over this
    // very instance.
    const Component* expected = made.get();
    EXPECT_EQ(go.AddComponent(std::move(made)), expected);
    EXPECT_THAT(h.TakeEvents(), ElementsAre("made.Awake", "made.OnEnable"));

    // A null component is refused with one error and a null result, and the object keeps the one
    // component it had.
    EXPECT_EQ(go.AddComponent(std::unique_ptr<Component>()), nullptr);
    EXPECT_EQ(h.Errors().size(), 1u);
    EXPECT_EQ(go.GetComponents<Component>().size(), 1u);
}

// ---- Changes made from inside callbacks ------------------------------------------------------

class ComponentCallbackTest : public ::testing::Test, protected Harness {};

TEST_F(ComponentCallbackTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& go = engine.CreateGameObject("go");
    Recorder& a = Record(go, "a");
    a.When(Callback::Update, [this](Recorder& self) {
        // Clears the hook first, so the second frame does not add another "b".
        self.When(Callback::Update, nullptr);
        Record(self.GetGameObject(), "b");
    });
    engine.Tick(0.1f);
    // "b" awakes in the middle of a's Update but sits out the rest of this frame, LateUpdate
    // included. Its Start opens the next one.
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake",
                                          "b.OnEnable", "a.LateUpdate"));
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(ComponentCallbackTest, ObjectCreatedInAwakeIsLiveAtOnce) {
    GameObject& go = engine.CreateGameObject("go");
    // Inactive while the hook is set: on an active object Awake would have run inside Record,
    // before When could be called.
    go.SetActive(false);
    Recorder& a = Record(go, "a");
    a.When(Callback::Awake, [this](Recorder&) { Record(engine.CreateGameObject("spawned"), "s"); });
    go.SetActive(true);
    // The callbacks of the spawned object are nested between a's Awake and a's OnEnable, so its
    // recorder was live before the hook returned.
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Awake", "s.Awake", "s.OnEnable", "a.OnEnable"));
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 2u);
}

TEST_F(ComponentCallbackTest, DestroyingALaterComponentDuringUpdateSkipsItsUpdate) {
    Recorder& a = Record(engine.CreateGameObject("first"), "a");
    GameObject& second = engine.CreateGameObject("second");
    Record(second, "b");
    Record(engine.CreateGameObject("third"), "c");
    // Uses up the Start callbacks, so the frame under test holds updates alone.
    engine.Tick(0.1f);
    TakeEvents();

    // Taken before the destruction: afterwards the handle can still be asked, while the plain
    // reference must not be used.
    const ObjectRef<GameObject> secondRef(&second);
    a.When(Callback::Update, [&second](Recorder&) { DestroyImmediate(&second); });
    engine.Tick(0.1f);
    // "b" was due after "a" and loses its Update. "c" behind it still gets one, so removing an
    // object in the middle of the pass skips no other.
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Update", "b.OnDisable", "b.OnDestroy", "c.Update",
                                          "a.LateUpdate", "c.LateUpdate"));
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 2u);
}

TEST_F(ComponentCallbackTest, ObjectDestroyingItselfDuringUpdateIsSafe) {
    GameObject& go = engine.CreateGameObject("self");
    Recorder& a = Record(go, "a");
    Record(go, "b");
    a.When(Callback::Update, [](Recorder& self) {
        // The hook goes on running in a component that was just destroyed. Neither the Update of
        // "b" nor any LateUpdate follows in this frame.
        DestroyImmediate(&self.GetGameObject());
        // Still readable until the end of the frame: the memory is released then.
        self.Record(self.IsDestroyed() ? "gone" : "alive");
    });
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                          "b.Start", "a.Update", "a.OnDisable", "b.OnDisable", "a.OnDestroy",
                                          "b.OnDestroy", "a.gone"));
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 0u);
}

TEST_F(ComponentCallbackTest, DeactivationFromOnEnableStopsTheActivationPass) {
    GameObject& go = engine.CreateGameObject("go");
    go.SetActive(false);
    Recorder& a = Record(go, "a");
    Record(go, "b");
    // Turning the object off here cuts the activation short: "a" gets its OnDisable at once, and
    // "b", which was next, is not even awoken.
    a.When(Callback::OnEnable, [](Recorder& self) { self.GetGameObject().SetActive(false); });
    go.SetActive(true);
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(ComponentCallbackTest, ComponentDestroyedInItsOwnAwakeIsGoneBeforeAddComponentReturns) {
    GameObject& go = engine.CreateGameObject("go");
    go.SetActive(false);
    Recorder& a = Record(go, "a");
    // Runs inside SetActive below, because the object is inactive when the component is added.
    // From then on the reference "a" is stale, so the checks ask the object instead.
    a.When(Callback::Awake, [](Recorder& self) { DestroyImmediate(&self); });
    go.SetActive(true);
    // It had awoken, so OnDestroy is due; it was never enabled, so there is neither OnEnable nor
    // OnDisable.
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Awake", "a.OnDestroy"));
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(ComponentCallbackTest, ObjectsDestroyedInOnDestroyGoInTheSameStep) {
    GameObject& first = engine.CreateGameObject("first");
    GameObject& second = engine.CreateGameObject("second");
    Recorder& a = Record(first, "a");
    Record(second, "b");
    // Queues the second object while the end of the frame is already working off the first. It
    // goes in that same step and does not wait for another frame.
    a.When(Callback::OnDestroy, [&second](Recorder&) { Destroy(&second); });
    engine.Tick(0.1f);
    TakeEvents();
    Destroy(&first);
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                          "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"));
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 0u);
}

TEST_F(ComponentCallbackTest, AddComponentDuringOnDestroyGetsNoCallbacks) {
    GameObject& go = engine.CreateGameObject("go");
    Recorder& a = Record(go, "a");
    a.When(Callback::OnDestroy, [this](Recorder& self) {
        // The object is being destroyed, so what is added to it now never awakes, and therefore
        // gets no OnDestroy either. The same holds for the new child.
        Record(self.GetGameObject(), "late");
        Record(self.GetGameObject().CreateChild("late child"), "lateChild");
    });
    DestroyImmediate(&go);
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

// ---- DestroyTest and handles -----------------------------------------------------------------

class DestroyTest : public ::testing::Test, protected Harness {};

TEST_F(DestroyTest, QueuedTwiceOrThenDestroyedImmediatelyRunsOnce) {
    GameObject& go = engine.CreateGameObject("go");
    Record(go, "a");
    TakeEvents();
    Destroy(&go);
    Destroy(&go);
    // Destroys the object at once although it is queued twice; the frame below then finds nothing
    // left to do for those requests.
    DestroyImmediate(&go);
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(DestroyTest, HandlesReadEmptyOnceTheObjectIsDestroyed) {
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = parent.CreateChild("child");
    Recorder& recorder = Record(child, "c");
    const ObjectRef<GameObject> parentRef(&parent);
    const ObjectRef<GameObject> childRef(&child);
    const ObjectRef<Recorder> recorderRef(&recorder);
    // A handle to a derived type converts to one of its base and follows the same object.
    const ObjectRef<Component> asComponent = recorderRef;

    Destroy(&parent);
    EXPECT_EQ(parentRef.Get(), &parent) << "queued objects live until the end of the frame";
    EXPECT_TRUE(recorderRef);
    // Destroying the parent takes the child and its recorder along, so the handles to all three
    // empty together.
    engine.Tick(0.1f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_EQ(asComponent.Get(), nullptr);
    EXPECT_TRUE(recorderRef == nullptr);
}

TEST_F(DestroyTest, HandlesStayReadableDuringOnDestroy) {
    GameObject& go = engine.CreateGameObject("go");
    go.AddComponent<Recorder>(events, "a").When(Callback::OnDestroy, [this](Recorder& self) {
        // Makes a new handle while OnDestroy is running. It must still be readable, so that the
        // callback can work with its own component.
        Mark(ObjectRef<Recorder>(&self) ? "readable in OnDestroy" : "empty in OnDestroy");
    });
    DestroyImmediate(&go);
    EXPECT_THAT(events, ::testing::Contains("readable in OnDestroy"));
}

TEST_F(DestroyTest, HandlesOutliveTheEngine) {
    // Declared outside the inner scope, so it is read after the engine and the object are gone. It
    // must then give null and not a stale pointer.
    ObjectRef<GameObject> handle;
    {
        Engine local;
        handle = &local.CreateGameObject("temporary");
        EXPECT_TRUE(handle);
    }
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
}

// Has no tie to Component, to show that a handle can also be held through an interface.
struct IMarker {
    virtual ~IMarker() = default;
    virtual int Mark() const = 0;
};

class Marker : public CloneableComponent<Marker>, public IMarker {
public:
    // The default lets AddComponent<Marker>() be called without arguments.
    explicit Marker(int mark = 0) : m_mark(mark) {}
    int Mark() const override { return m_mark; }

private:
    int m_mark;
};

TEST_F(DestroyTest, InterfaceHandlesFollowTheirObject) {
    Marker& marker = engine.CreateGameObject("go").AddComponent<Marker>(7);
    // The handle has the type of the interface but follows the life of the component behind it:
    // destroying the component empties it.
    const ObjectRef<IMarker> handle(&marker);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->Mark(), 7);
    DestroyImmediate(&marker);
    EXPECT_FALSE(handle);
}

TEST_F(DestroyTest, InstanceIdsAreUnique) {
    GameObject& a = engine.CreateGameObject("a");
    GameObject& b = engine.CreateGameObject("b");
    Marker& m = a.AddComponent<Marker>();
    EXPECT_NE(a.InstanceId(), b.InstanceId());
    // Objects and components draw on the same ids, so the two kinds must differ from each other
    // too.
    EXPECT_NE(a.InstanceId(), m.InstanceId());
    EXPECT_EQ(m.Name(), "a") << "a component is named after its object";
}

// A component's name is its object's; one on its own (a clone not yet attached) keeps the name it
// is given, and its copies start with it.
TEST_F(DestroyTest, ComponentsAreNamedAfterTheirObjectOrKeepTheirOwnNameAlone) {
    GameObject& a = engine.CreateGameObject("a");
    Marker& m = a.AddComponent<Marker>();
    // The component has no name of its own while attached, so this renames the object.
    m.SetName("renamed");
    EXPECT_EQ(a.Name(), "renamed");

    // The clone has no object to be named after. It starts with an empty name, not with the
    // "renamed" of its original.
    const std::unique_ptr<Component> alone = m.Clone();
    EXPECT_EQ(alone->Name(), "");
    alone->SetName("alone");
    EXPECT_EQ(alone->Name(), "alone");
    EXPECT_EQ(a.Name(), "renamed");
    const std::unique_ptr<Component> copy = alone->Clone();
    EXPECT_EQ(copy->Name(), "alone");
    // An empty name is a valid one here and replaces "alone"; the copy made before keeps what it
    // started with.
    alone->SetName("");
    EXPECT_EQ(alone->Name(), "");
    EXPECT_EQ(copy->Name(), "alone");
}

TEST_F(DestroyTest, EngineTeardownDestroysTheSceneWithCallbacks) {
    // Must outlive the engine below, whose destructor still writes OnDisable and OnDestroy to it.
    // No frame ran, so there is no Start.
    EventLog teardown;
    {
        Engine local;
        local.CreateGameObject("go").AddComponent<Recorder>(teardown, "a");
    }
    EXPECT_THAT(teardown, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(DestroyTest, TemplatePartsGoAtOnceAndTheRootIsRefused) {
    GameObject prefab("prefab");
    GameObject& part = prefab.CreateChild("part");
    Marker& marker = prefab.AddComponent<Marker>();
    const ObjectRef<GameObject> partRef(&part);
    // In a template even the queued form acts at once: the handle is empty on the next line
    // without any Tick.
    Destroy(&part);
    EXPECT_FALSE(partRef);
    EXPECT_EQ(prefab.ChildCount(), 0u);
    DestroyImmediate(&marker);
    EXPECT_EQ(prefab.GetComponent<Marker>(), nullptr);

    // The root is a local variable of this test and not owned by a scene, so the request is
    // refused with an error and the object stays.
    Destroy(&prefab);
    EXPECT_FALSE(prefab.IsDestroyed());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("template root"), std::string::npos) << Errors()[0];
}

// ---- Errors in callbacks ---------------------------------------------------------------------

class Thrower : public Component {
protected:
    // Fails in each frame, before any other component of the object has had its Update.
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(DestroyTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    GameObject& go = engine.CreateGameObject("go");
    const Thrower& thrower = go.AddComponent<Thrower>();
    // Added after the thrower, so its Update comes later in the same pass and shows that the
    // exception did not end the frame.
    Record(go, "after");
    TakeEvents();
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("after.Start", "after.Update", "after.LateUpdate"));
    // Reads the captured entries themselves, since the type and the context are checked as well:
    // the entry must point to the component that threw.
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].type, LogType::Exception);
    EXPECT_EQ(logs.Entries()[0].message, "update failed");
    EXPECT_EQ(logs.Entries()[0].context, &thrower);
}

}  // namespace lifecycle_tests
}  // namespace fd::engine::test
