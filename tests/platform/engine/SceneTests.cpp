/*
 * Drives the engine's scene manager and its object lookups and compares what happens with an event
 * log. Scene builders and recorded components write to that log, and TakeEvents hands it over and
 * empties it, so an expectation covers what ran since the previous call. The scene tests check
 * when a load takes effect and in which order old objects leave and new ones wake. The lookup
 * tests build small hierarchies that mix inactive objects with disabled components, then search
 * them by class, by interface and by name. The last test uses bare engines to pin down which one
 * the free lookup functions consult.
 */
#include "EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd::engine::test {
namespace scene_tests {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two scenes are registered before each test but none is loaded, so a test starts in the engine's
// own unnamed scene with an empty log. Each builder marks its run and makes one recorded root,
// which lets the log show teardown, building and waking as separate steps.
class SceneManagerTest : public ::testing::Test, protected Harness {
protected:
    // Registration order gives the build indices: Town gets 0 and Map gets 1. Tests load by these
    // numbers, so a scene added ahead of them would shift the expectations.
    void SetUp() override {
        ASSERT_EQ(engine.Scenes().RegisterScene("Town",
                                                [this](Scene& scene) {
                                                    ++townBuilds;
                                                    Mark("build Town");
                                                    Record(scene.CreateGameObject("hall"), "hall");
                                                }),
                  0);
        ASSERT_EQ(engine.Scenes().RegisterScene("Map",
                                                [this](Scene& scene) {
                                                    Mark("build Map");
                                                    Record(scene.CreateGameObject("map"), "map");
                                                }),
                  1);
    }

    // Counts runs of Town's builder, which tells a true rebuild from a load that reuses the
    // existing objects.
    int townBuilds = 0;
};

// The starting scene was never registered, so its build index is -1 and it is not part of the
// scene count, which covers Town and Map alone.
TEST_F(SceneManagerTest, EngineStartsWithAnEmptyUnnamedScene) {
    const Scene& scene = engine.Scenes().ActiveScene();
    EXPECT_EQ(scene.Name(), "");
    EXPECT_EQ(scene.BuildIndex(), -1);
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(engine.Scenes().SceneCount(), 2);
    EXPECT_EQ(engine.Scenes().BuildIndexOf("Map"), 1);
}

// No Tick runs here: outside a frame, building, Awake and OnEnable are finished when LoadScene
// returns. Start is absent from the log because it waits for a frame.
TEST_F(SceneManagerTest, LoadBetweenFramesIsImmediate) {
    ASSERT_TRUE(engine.Scenes().LoadScene("Town"));
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Town");
    EXPECT_EQ(engine.Scenes().ActiveScene().BuildIndex(), 0);
    EXPECT_THAT(TakeEvents(), ElementsAre("build Town", "hall.Awake", "hall.OnEnable"));

    // Loading by index follows the same path as loading by name. The old scene's objects are
    // disabled and destroyed before the new builder runs, so the two sets of objects do not
    // overlap.
    ASSERT_TRUE(engine.Scenes().LoadScene(1));
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Map");
    EXPECT_THAT(TakeEvents(),
                ElementsAre("hall.OnDisable", "hall.OnDestroy", "build Map", "map.Awake", "map.OnEnable"));
}

TEST_F(SceneManagerTest, LoadDuringAFrameHappensAtItsEnd) {
    engine.Scenes().LoadScene("Town");
    // This frame uses up hall's Start, so the log of the frame under test begins with Update.
    engine.Tick(0.1f);
    TakeEvents();
    engine.CallAtEndOfFrame([this] { Mark("end of frame"); });
    Recorder* hall = engine.FindObjectOfType<Recorder>();
    ASSERT_NE(hall, nullptr);
    // Requests made inside a frame are only noted. Town is asked for first and replaced by Map,
    // and the log later shows a single build, that of Map.
    hall->When(Callback::Update, [this](Recorder&) {
        engine.Scenes().LoadScene("Town");
        engine.Scenes().LoadScene("Map");  // the last request of a frame wins
        Mark(engine.Scenes().IsLoadPending() ? "pending" : "not pending");
    });
    // Shows that the old scene is still the active one while its objects are being destroyed; the
    // switch to Map comes after that.
    hall->When(Callback::OnDestroy,
               [this](Recorder&) { Mark("destroyed in " + engine.Scenes().ActiveScene().Name()); });
    // The pending load is carried out inside this same Tick, but after LateUpdate and after the
    // end-of-frame callbacks, so these still see the old scene.
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("hall.Update", "pending", "hall.LateUpdate", "end of frame", "hall.OnDisable",
                            "hall.OnDestroy", "destroyed in Town", "build Map", "map.Awake", "map.OnEnable"));
    EXPECT_FALSE(engine.Scenes().IsLoadPending());
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Map");
    // Map's object woke at the end of the previous frame, yet its Start waits for this one and
    // runs just before its first Update.
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("map.Start", "map.Update", "map.LateUpdate"));
}

TEST_F(SceneManagerTest, ReloadingTheActiveSceneRebuildsIt) {
    engine.Scenes().LoadScene("Town");
    // An ObjectRef turns false once its component is destroyed, so it can be tested after the
    // reload, when a raw pointer to the old hall could not be relied on.
    const ObjectRef<Recorder> first(engine.FindObjectOfType<Recorder>());
    ASSERT_TRUE(first);
    TakeEvents();

    // The name comes from the very scene this call replaces. Asking for the active scene is a full
    // teardown and rebuild, not a request that is skipped: the builder count goes from 1 to 2.
    ASSERT_TRUE(engine.Scenes().LoadScene(engine.Scenes().ActiveScene().Name()));
    EXPECT_EQ(townBuilds, 2);
    EXPECT_FALSE(first);
    const Recorder* second = engine.FindObjectOfType<Recorder>();
    ASSERT_NE(second, nullptr);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("hall.OnDisable", "hall.OnDestroy", "build Town", "hall.Awake", "hall.OnEnable"));
}

TEST_F(SceneManagerTest, ObjectsMadeOutsideABuilderBelongToTheActiveScene) {
    engine.Scenes().LoadScene("Town");
    // Made through the engine rather than through a builder's scene, the object becomes a root of
    // the active scene. With hall that makes two roots, and both leave when Map loads.
    GameObject& extra = engine.CreateGameObject("extra");
    Record(extra, "extra");
    EXPECT_EQ(extra.GetScene(), &engine.Scenes().ActiveScene());
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 2u);
    TakeEvents();
    engine.Scenes().LoadScene("Map");
    // Teardown goes over the roots twice: all are disabled first, then all are destroyed. An
    // OnDisable can therefore still reach the other roots before any of them has had its
    // OnDestroy.
    EXPECT_THAT(TakeEvents(), ElementsAre("hall.OnDisable", "extra.OnDisable", "hall.OnDestroy",
                                          "extra.OnDestroy", "build Map", "map.Awake", "map.OnEnable"));
}

// A scene of many roots leaves in one sweep of its root list: each root is destroyed once, in the
// order of the roots, and one made by an OnDestroy goes in the next round.
TEST_F(SceneManagerTest, UnloadingManyRootsDestroysEachOnceInTheirOrder) {
    engine.Scenes().LoadScene("Town");
    constexpr int kRoots = 40;
    for (int i = 0; i < kRoots; ++i) {
        Recorder& root = Record(engine.CreateGameObject("r" + std::to_string(i)), "r" + std::to_string(i));
        // The extra object is created in the middle of the sweep, while r7 is being destroyed, so
        // the root list grows during its own teardown.
        if (i == 7) {
            root.When(Callback::OnDestroy,
                      [this](Recorder&) { Record(engine.CreateGameObject("late"), "late"); });
        }
    }
    TakeEvents();
    engine.Scenes().LoadScene("Map");
    EventLog destroyed;
    // Only the destroy events matter here; the disable events and those of the object made during
    // teardown would otherwise be mixed in between.
    for (const std::string& event : TakeEvents()) {
        if (event.ends_with(".OnDestroy")) {
            destroyed.push_back(event);
        }
    }
    // The expected list has 42 entries: hall, r0 to r39, then late. Although late is made when r7
    // goes, it comes after r39 because it waits for the next round.
    EventLog expected{"hall.OnDestroy"};
    for (int i = 0; i < kRoots; ++i) {
        expected.push_back("r" + std::to_string(i) + ".OnDestroy");
    }
    expected.push_back("late.OnDestroy");
    EXPECT_EQ(destroyed, expected);
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 1u) << "only the new scene's map";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SceneManagerTest, AwakeRunsAfterTheBuilderSoItSeesTheWholeScene) {
    const int index = engine.Scenes().RegisterScene("Linked", [this](Scene& scene) {
        Recorder& first = Record(scene.CreateGameObject("first"), "first");
        // The handler runs in first's Awake and counts the recorders it can find. It gets 2
        // although second is created later in the builder, since no Awake runs until the builder
        // has returned.
        first.When(Callback::Awake, [this](Recorder&) {
            const auto all = engine.FindObjectsOfType<Recorder>();
            Mark("sees " + std::to_string(all.size()));
        });
        Record(scene.CreateGameObject("second"), "second");
        Mark(scene.IsBuilding() ? "building" : "built");
    });
    ASSERT_EQ(index, 2);
    engine.Scenes().LoadScene(index);
    // Awake and OnEnable run as a pair for each object in turn. When first is enabled, second
    // exists but has not had its own Awake yet.
    EXPECT_THAT(TakeEvents(), ElementsAre("building", "first.Awake", "sees 2", "first.OnEnable",
                                          "second.Awake", "second.OnEnable"));
}

// Covers a name already taken, an empty name, a null builder, an unknown name and an index past
// the last scene. Each logs one error, hence 5, and none alters the scene count or the active
// scene.
TEST_F(SceneManagerTest, BadRegistrationsAndUnknownScenesAreRefused) {
    EXPECT_EQ(engine.Scenes().RegisterScene("Town", [](Scene&) {}), -1);
    EXPECT_EQ(engine.Scenes().RegisterScene("", [](Scene&) {}), -1);
    EXPECT_EQ(engine.Scenes().RegisterScene("Empty", nullptr), -1);
    EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(engine.Scenes().LoadScene(7));
    EXPECT_EQ(Errors().size(), 5u);
    EXPECT_EQ(engine.Scenes().SceneCount(), 2);
    EXPECT_EQ(engine.Scenes().ActiveScene().BuildIndex(), -1);
}

TEST_F(SceneManagerTest, ExceptionInABuilderIsLoggedAndTheSceneKeepsWhatWasBuilt) {
    const int index = engine.Scenes().RegisterScene("Broken", [this](Scene& scene) {
        Record(scene.CreateGameObject("made"), "made");
        // The exception does not reach the caller of LoadScene. Its message goes to the error log,
        // the half-built scene still becomes active, and the object made before the throw still
        // gets Awake and OnEnable.
        throw std::runtime_error("builder failed");
    });
    engine.Scenes().LoadScene(index);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Broken");
    EXPECT_THAT(TakeEvents(), ElementsAre("made.Awake", "made.OnEnable"));
    EXPECT_THAT(Errors(), ElementsAre("builder failed"));
}

// ---- FindObjectTest objects -------------------------------------------------------------------------

struct IProducer {
    virtual ~IProducer() = default;
};

class Producer : public CloneableComponent<Producer>, public IProducer {};
class Storage : public CloneableComponent<Storage> {};

// The hierarchy separates two kinds of being off: hidden is an inactive object under the active
// farm, while mill is an active object whose Producer is disabled. Lookups skip the first unless
// asked to include it, and find the second either way.
class FindObjectTest : public ::testing::Test, protected Harness {
protected:
    void SetUp() override {
        GameObject& farm = engine.CreateGameObject("farm");
        farmProducer = &farm.AddComponent<Producer>();
        GameObject& hidden = farm.CreateChild("hidden");
        hidden.SetActive(false);
        hiddenProducer = &hidden.AddComponent<Producer>();
        hiddenStorage = &hidden.AddComponent<Storage>();
        GameObject& mill = engine.CreateGameObject("mill");
        millProducer = &mill.AddComponent<Producer>();
        millProducer->SetEnabled(false);
    }

    Producer* farmProducer = nullptr;
    Producer* hiddenProducer = nullptr;
    Storage* hiddenStorage = nullptr;
    Producer* millProducer = nullptr;
};

TEST_F(FindObjectTest, SkipsInactiveObjectsUnlessAsked) {
    // Results come in hierarchy order, not grouped by state: farm, then its child hidden, then the
    // next root, mill. That is why the single lookup returns farm's component.
    EXPECT_EQ(engine.FindObjectOfType<Producer>(), farmProducer);
    EXPECT_EQ(engine.FindObjectOfType<Storage>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Storage>(true), hiddenStorage);
    EXPECT_THAT(engine.FindObjectsOfType<Producer>(), ElementsAre(farmProducer, millProducer))
        << "disabled components on active objects are found";
    EXPECT_THAT(engine.FindObjectsOfType<Producer>(true),
                ElementsAre(farmProducer, hiddenProducer, millProducer));
}

TEST_F(FindObjectTest, FindsByInterfaceAndThroughTheCurrentEngine) {
    // The free functions below take no engine and search Engine::Current(), so the test first
    // makes sure that this is the fixture's own.
    ASSERT_EQ(Engine::Current(), &engine);
    EXPECT_EQ(FindObjectOfType<IProducer>(), farmProducer);
    EXPECT_EQ(FindObjectsOfType<IProducer>(true).size(), 3u);
    // With farm's component gone, hidden's is next in order but is skipped as inactive, so the
    // answer moves on to mill's, disabled as it is.
    DestroyImmediate(farmProducer);
    EXPECT_EQ(FindObjectOfType<IProducer>(), millProducer);
}

TEST_F(FindObjectTest, ComponentLookupsOnObjects) {
    // Farm is root 0 because SetUp creates it first, and hidden is its only child. Reordering
    // SetUp would break these indices.
    GameObject& farm = engine.Scenes().ActiveScene().GetRoot(0);
    GameObject& hidden = farm.GetChild(0);
    EXPECT_EQ(farm.GetComponent<Producer>(), farmProducer);
    EXPECT_EQ(farm.GetComponentInChildren<Storage>(), nullptr);
    EXPECT_EQ(farm.GetComponentInChildren<Storage>(true), hiddenStorage);
    EXPECT_THAT(farm.GetComponentsInChildren<Producer>(true), ElementsAre(farmProducer, hiddenProducer));
    EXPECT_EQ(hidden.GetComponentInParent<Producer>(), farmProducer)
        << "the inactive object itself is skipped";
    EXPECT_EQ(hidden.GetComponentInParent<Producer>(true), hiddenProducer);
    EXPECT_EQ(hiddenStorage->GetComponent<Producer>(), hiddenProducer);
    // Asking for the base class returns every component on the object. The two are Producer and
    // Storage; the transform is not counted as one.
    EXPECT_EQ(hidden.GetComponents<Component>().size(), 2u);
}

// Casts are remembered by class, not by object: classes that hold an interface at different places,
// or not at all, each get their own answer, and asking again (in any order) gives the same.
struct IStock {
    virtual ~IStock() = default;
    int units = 0;
};
struct IWatch {
    virtual ~IWatch() = default;
};
// Silo has IWatch ahead of IStock, so its IStock part lies at a different offset than Barn's, and
// Tower has none. An offset or a refusal remembered for one class would give a wrong pointer for
// another.
class Barn : public CloneableComponent<Barn>, public IStock {};
class Silo : public CloneableComponent<Silo>, public IWatch, public IStock {};
class Tower : public CloneableComponent<Tower>, public IWatch {};

TEST_F(FindObjectTest, InterfaceLookupsAnswerForEachClassAndObject) {
    GameObject& yard = engine.CreateGameObject("yard");
    std::vector<Component*> parts;
    // Children come in groups of three, so indices 0, 3 and 6 are barns, 1, 4 and 7 silos, and 2,
    // 5 and 8 towers. The lookups after the loops rely on this layout.
    for (int i = 0; i < 3; ++i) {
        parts.push_back(&yard.CreateChild("barn").AddComponent<Barn>());
        parts.push_back(&yard.CreateChild("silo").AddComponent<Silo>());
        parts.push_back(&yard.CreateChild("tower").AddComponent<Tower>());
    }
    // The second round repeats the questions once answers have been remembered. dynamic_cast
    // serves as the reference in both rounds, for null results as well as for adjusted pointers.
    for (int round = 0; round < 2; ++round) {
        for (Component* part : parts) {
            EXPECT_EQ(part->As<IStock>(), dynamic_cast<IStock*>(part)) << part->Name();
            EXPECT_EQ(part->As<IWatch>(), dynamic_cast<IWatch*>(part)) << part->Name();
            EXPECT_EQ(part->As<Silo>(), dynamic_cast<Silo*>(part)) << part->Name();
        }
    }
    Silo* silo = yard.GetChild(1).GetComponent<Silo>();
    ASSERT_NE(silo, nullptr);
    // Child 4 is the second silo. The static_cast yields the address of that object's own IStock
    // part, which must differ from the one in child 1.
    EXPECT_EQ(yard.GetChild(4).GetComponent<IStock>(),
              static_cast<IStock*>(yard.GetChild(4).GetComponent<Silo>()))
        << "another object of the class gets its own part, not the first one's";
    EXPECT_NE(yard.GetChild(4).GetComponent<IStock>(), silo->GetComponent<IStock>());
    EXPECT_EQ(yard.GetChild(2).GetComponent<IStock>(), nullptr);
}

// A child by name is a direct child; a name below is looked for depth first, so the first match
// in a child's subtree comes before a later child of that name; inactive objects count.
TEST_F(FindObjectTest, ObjectsBelowAreFoundByName) {
    GameObject& root = engine.CreateGameObject("panel");
    GameObject& first = root.CreateChild("first");
    GameObject& deep = first.CreateChild("label");
    GameObject& shared = root.CreateChild("label");
    GameObject& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    EXPECT_EQ(root.FindChild("label"), &shared) << "the child, not the grandchild";
    EXPECT_EQ(root.FindChild("hidden"), &hidden);
    EXPECT_EQ(root.FindChild("missing"), nullptr);
    EXPECT_EQ(root.FindInChildren("label"), &deep) << "depth first";
    EXPECT_EQ(root.FindInChildren("first"), &first);
    EXPECT_EQ(first.FindInChildren("first"), nullptr) << "the object itself is not below itself";
    EXPECT_EQ(root.FindInChildren("missing"), nullptr);
}

// Uses no Harness, because that holds a live engine and the first expectation needs there to be
// none.
TEST(EngineCurrentTest, IsTheNewestLiveEngine) {
    EXPECT_EQ(Engine::Current(), nullptr);
    {
        Engine first;
        EXPECT_EQ(Engine::Current(), &first);
        {
            Engine second;
            EXPECT_EQ(Engine::Current(), &second);
        }
        // When the newest engine ends, the current one becomes null; it does not go back to first,
        // which is still alive. The free lookup then returns null instead of searching first.
        EXPECT_EQ(Engine::Current(), nullptr);
        EXPECT_EQ(FindObjectOfType<Producer>(), nullptr);
    }
    EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace scene_tests
}  // namespace fd::engine::test
