/*
 * Checks what Instantiate makes of a tree of game objects: the copied values, the references
 * inside the copy, the callbacks the copy gets, and the cases where no copy is made. The fixture
 * keeps a template that belongs to no scene, so its own components stay silent and the events in
 * the log come from clones or from objects of the engine. Linker and Pruner act inside OnCloned,
 * which runs on the new components before their Awake. Most tests follow one path: build an
 * original, instantiate it, then compare the clone and the event log with the original. TakeEvents
 * empties the log, so each later check sees just what happened since the last call.
 */
#include <string>
#include <utility>

#include "EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd::engine::test {
namespace instantiate_tests {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds references of every kind into its tree and out of it.
class Linker : public CloneableComponent<Linker> {
public:
    ObjectRef<GameObject> child;
    // A plain pointer beside the handles: both kinds need remapping, and a raw pointer left alone
    // would keep pointing into the original's tree.
    GameObject* rawChild = nullptr;
    ObjectRef<Recorder> childRecorder;
    ObjectRef<GameObject> outside;
    int value = 0;
    int awakeCount = 0;
    // Set in OnCloned, so it tells which side got the callback: true on the clone, still false on
    // the template.
    bool remapped = false;

protected:
    // Runs on the clone while its fields still hold the values copied from the original. Each
    // reference is passed through the map, which turns a pointer to an original part into one to
    // its copy. Without this the clone's Linker would go on using the prefab's child.
    void OnCloned(const CloneMap& clones) override {
        child = clones.Remap(child);
        rawChild = clones.Remap(rawChild);
        childRecorder = clones.Remap(childRecorder);
        // The target is not part of the cloned tree, so the map hands back the same reference.
        // That lets a component remap all its references without knowing which ones lead outside.
        outside = clones.Remap(outside);
        remapped = true;
    }
    void Awake() override { ++awakeCount; }
};

// Derives from Component directly and not through CloneableComponent, so Instantiate has no way to
// copy it.
class NotCloneable : public Component {};

class InstantiateTest : public ::testing::Test, protected Harness {
protected:
    // prefab (tag, layer, transform, Linker) -> "child" (Recorder "c", inactive grandchild)
    void BuildPrefab() {
        prefab.SetTag("Building");
        prefab.SetLayer(5);
        prefab.GetTransform().SetLocalPosition({1, 2, 3});
        GameObject& child = prefab.CreateChild("child");
        Recorder& recorder = child.AddComponent<Recorder>(events, "c");
        // Inactive by its own flag while its parents are active, so a clone that lost the flag
        // would show it.
        child.CreateChild("grandchild").SetActive(false);
        Linker& linker = prefab.AddComponent<Linker>();
        linker.child = &child;
        linker.rawChild = &child;
        linker.childRecorder = &recorder;
        // Created in the engine's active scene, outside the prefab's tree, as the target that must
        // not be remapped.
        linker.outside = &engine.CreateGameObject("outside");
        linker.value = 42;
    }

    // Constructed directly and not through the engine, so it is a template without a scene: adding
    // components to it calls no Awake. As a member of the fixture it is destroyed before the
    // Harness base with the event log.
    GameObject prefab{"prefab"};
};

TEST_F(InstantiateTest, DeepClonesAndRemapsReferencesIntoTheClone) {
    BuildPrefab();
    GameObject* clone = Instantiate(prefab);
    ASSERT_NE(clone, nullptr);

    EXPECT_EQ(clone->GetScene(), &engine.Scenes().ActiveScene());
    EXPECT_NE(clone, &prefab);
    EXPECT_EQ(clone->Name(), "prefab");
    EXPECT_EQ(clone->Tag(), "Building");
    EXPECT_EQ(clone->Layer(), 5);
    EXPECT_EQ(clone->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // The counts are asserted, not just expected, because the GetChild(0) calls below need a child
    // to be there.
    ASSERT_EQ(clone->ChildCount(), 1u);
    GameObject& clonedChild = clone->GetChild(0);
    ASSERT_EQ(clonedChild.ChildCount(), 1u);
    EXPECT_FALSE(clonedChild.GetChild(0).ActiveSelf());

    const Linker* linker = clone->GetComponent<Linker>();
    const Linker* original = prefab.GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(linker->remapped);
    EXPECT_EQ(linker->value, 42);
    EXPECT_EQ(linker->child.Get(), &clonedChild);
    EXPECT_EQ(linker->rawChild, &clonedChild);
    EXPECT_EQ(linker->childRecorder.Get(), clonedChild.GetComponent<Recorder>());
    EXPECT_EQ(linker->outside.Get(), original->outside.Get()) << "references out of the tree stay";

    // The template is untouched and never got callbacks.
    EXPECT_EQ(original->child.Get(), &prefab.GetChild(0));
    EXPECT_FALSE(original->remapped);
    EXPECT_EQ(original->awakeCount, 0);
    // The template's count of 0 was copied and the clone was then awoken once, inside Instantiate.
    EXPECT_EQ(linker->awakeCount, 1);
    // The recorder's label "c" was copied with it. Awake and OnEnable have run by the time
    // Instantiate returns; Start waits for the next frame.
    EXPECT_THAT(TakeEvents(), ElementsAre("c.Awake", "c.OnEnable"));
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(InstantiateTest, ClonesOfALiveObjectAreIndependent) {
    GameObject& live = engine.CreateGameObject("live");
    Recorder& recorder = Record(live, "r");
    recorder.SetEnabled(false);
    // Drops the Awake, OnEnable and OnDisable of the original, so the next check sees the clone's
    // callbacks alone.
    TakeEvents();
    GameObject* clone = engine.Instantiate(live);
    ASSERT_NE(clone, nullptr);
    Recorder* cloned = clone->GetComponent<Recorder>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->IsEnabled()) << "the enabled flag is copied";
    // A disabled component on an active object is awoken but not enabled, so no OnEnable follows.
    EXPECT_THAT(TakeEvents(), ElementsAre("r.Awake"));
    DestroyImmediate(&live);
    // The clone's component is still alive after its original was destroyed, so a handle to it is
    // not empty.
    EXPECT_TRUE(ObjectRef<Recorder>(cloned));
}

// Clones start with their original's name and tag, and a new name or tag of one of them is its
// own, also when the original changes or goes after the clone was made.
TEST_F(InstantiateTest, NamesAndTagsOfClonesAreTheirOwnOnceChanged) {
    GameObject& live = engine.CreateGameObject("a long name shared by every clone");
    live.SetTag("Building");
    GameObject* first = engine.Instantiate(live);
    GameObject* second = engine.Instantiate(live);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->SetName("first");
    first->SetTag("Road");
    // Renaming the original after the clones were made must reach neither of them: "first" has its
    // own name by now and "second" still has the copied one.
    live.SetName("renamed");
    EXPECT_EQ(first->Name(), "first");
    EXPECT_EQ(second->Name(), "a long name shared by every clone");
    EXPECT_TRUE(first->CompareTag("Road"));
    EXPECT_TRUE(second->CompareTag("Building"));
    EXPECT_EQ(live.Tag(), "Building");
    DestroyImmediate(&live);
    EXPECT_EQ(second->Name(), "a long name shared by every clone");
    // A new object starts with the default tag, whatever tags were set on others before.
    EXPECT_EQ(engine.CreateGameObject("plain").Tag(), "Untagged");
}

TEST_F(InstantiateTest, UnderAParentAndInactive) {
    BuildPrefab();
    // The clone copies this flag, so it stays inactive under an active parent and its callbacks
    // are held back until SetActive(true) below.
    prefab.SetActive(false);
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject* clone = Instantiate(prefab, &parent);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), &parent);
    EXPECT_FALSE(clone->ActiveInHierarchy());
    EXPECT_THAT(TakeEvents(), IsEmpty());
    clone->SetActive(true);
    EXPECT_THAT(TakeEvents(), ElementsAre("c.Awake", "c.OnEnable"));
}

TEST_F(InstantiateTest, CloneMadeDuringUpdateUpdatesFromTheNextFrame) {
    // A template of its own, without a scene, so its recorder logs nothing until a clone of it
    // exists.
    GameObject source("bullet");
    source.AddComponent<Recorder>(events, "bullet");
    Recorder& spawner = Record(engine.CreateGameObject("spawner"), "spawner");
    spawner.When(Callback::Update, [&source](Recorder& self) {
        // Clears the hook, so the second frame does not spawn another bullet.
        self.When(Callback::Update, nullptr);
        Instantiate(source);
    });
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update",
                            "bullet.Awake", "bullet.OnEnable", "spawner.LateUpdate"));
    engine.Tick(0.1f);
    // The bullet's Start comes before any Update of this frame. In the frame it was made in, it
    // got neither Start, Update nor LateUpdate.
    EXPECT_THAT(TakeEvents(), ElementsAre("bullet.Start", "spawner.Update", "bullet.Update",
                                          "spawner.LateUpdate", "bullet.LateUpdate"));
}

TEST_F(InstantiateTest, ComponentsWithoutCloneAreLeftOutWithAnError) {
    prefab.AddComponent<NotCloneable>();
    prefab.AddComponent<Recorder>(events, "kept");
    GameObject* clone = Instantiate(prefab);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetComponent<NotCloneable>(), nullptr);
    EXPECT_NE(clone->GetComponent<Recorder>(), nullptr);
    // One component is left out, so there is one error; the rest of the object is still cloned.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("cannot be cloned"), std::string::npos) << Errors()[0];
}

TEST_F(InstantiateTest, RefusedForDestroyedOriginalsAndDyingParents) {
    GameObject& parent = engine.CreateGameObject("parent");
    Recorder& recorder = Record(parent, "p");
    // The hook runs in the middle of the parent's destruction, so the parent handed to Instantiate
    // is already on its way out and the result is null.
    recorder.When(Callback::OnDestroy, [this](Recorder& self) {
        Mark(Instantiate(prefab, &self.GetGameObject()) == nullptr ? "refused" : "made");
    });
    DestroyImmediate(&parent);
    // The log also holds the parent's own callbacks, so this looks for the mark among them.
    EXPECT_THAT(events, ::testing::Contains("refused"));
    EXPECT_EQ(Errors().size(), 1u);
}

// On its clone, destroys a part of that clone (a child object and a component of the root) at
// once, and records every OnCloned it gets.
class Pruner : public CloneableComponent<Pruner> {
public:
    Pruner(EventLog& events, std::string label) : m_events(&events), m_label(std::move(label)) {}
    // Copied to the clone like the other fields; the test sets it on one component, so a single
    // clone prunes.
    bool prunes = false;

protected:
    void OnCloned(const CloneMap& /*clones*/) override {
        m_events->push_back(m_label + ".OnCloned");
        if (prunes) {
            GameObject& root = GetGameObject();
            // Immediate destruction matters here: the parts go while the other parts of the clone
            // still wait for their OnCloned.
            DestroyImmediate(root.FindChild("doomed"));
            for (Pruner* other : root.GetComponents<Pruner>()) {
                // Leaves out the component whose OnCloned is running.
                if (other != this) {
                    DestroyImmediate(other);
                }
            }
        }
    }

private:
    EventLog* m_events;
    std::string m_label;
};

// What an earlier OnCloned destroys of the clone gets no OnCloned of its own, in a scene and in a
// template alike; the rest of the clone does.
TEST_F(InstantiateTest, PartsThatAnEarlierOnClonedDestroysGetNone) {
    // Added first, so its clone gets OnCloned before the others. It removes "sibling" and "doomed"
    // in that call, and "kept" is the one left to hear.
    prefab.AddComponent<Pruner>(events, "root").prunes = true;
    prefab.AddComponent<Pruner>(events, "sibling");
    prefab.CreateChild("doomed").AddComponent<Pruner>(events, "doomed");
    prefab.CreateChild("kept").AddComponent<Pruner>(events, "kept");

    GameObject* clone = Instantiate(prefab);
    ASSERT_NE(clone, nullptr);
    EXPECT_THAT(TakeEvents(), ElementsAre("root.OnCloned", "kept.OnCloned"));
    EXPECT_EQ(clone->FindChild("doomed"), nullptr);
    // The pruning component itself remains. The one on the child "kept" does not count, as
    // GetComponents looks at the root object alone.
    EXPECT_EQ(clone->GetComponents<Pruner>().size(), 1u);

    // Also a template, so this clone lands outside any scene and must follow the same rule.
    GameObject holder("holder");
    GameObject* inTemplate = Instantiate(prefab, &holder);
    ASSERT_NE(inTemplate, nullptr);
    EXPECT_THAT(TakeEvents(), ElementsAre("root.OnCloned", "kept.OnCloned"));
    EXPECT_EQ(inTemplate->FindChild("doomed"), nullptr);
}

// Uses no fixture, so there is no engine and no active scene that could take a clone without a
// parent: that call gives null and one log entry. With a parent the clone joins the parent's tree
// and, like it, has no scene.
TEST(InstantiateWithoutEngineTest, NeedsAParent) {
    ScopedLogCapture logs;
    GameObject prefab("prefab");
    GameObject holder("holder");
    EXPECT_EQ(Instantiate(prefab), nullptr);
    EXPECT_EQ(logs.Entries().size(), 1u);
    GameObject* clone = Instantiate(prefab, &holder);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), &holder);
    EXPECT_EQ(clone->GetScene(), nullptr);
}

}  // namespace instantiate_tests
}  // namespace fd::engine::test
