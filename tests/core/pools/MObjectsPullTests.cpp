/*
 * Checks a pool that clones a prototype component, keeps returned clones idle and hands them out
 * again. InstanitePull sets the prototype and the number of clones made in advance, GetInstance
 * takes an idle clone or makes one, and PushInstance takes it back. A clone remembers its pool in
 * pullSource, which is how FreeObject finds the way back or, without a pool, destroys the object.
 * Clones live in the engine's scene and can die while the pool still lists them, so several tests
 * destroy objects or the pool itself midway and watch the result through ObjectRef.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/pools/GameObjectPullable.h"
#include "core/pools/MObjectsPull.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace m_objects_pull_tests {

// A pooled list item; counts its hooks.
class ItemView : public engine::CloneableComponent<ItemView, GameObjectPullable> {
public:
    // The count goes up first, then the base hook runs. The base call has to stay: the warnings
    // expected for a destroyed object come from there, as this class logs nothing itself.
    void OnPop() override {
        ++pops;
        GameObjectPullable::OnPop();
    }
    void OnPush() override {
        ++pushes;
        GameObjectPullable::OnPush();
    }
    // The prototype is not pushed or popped in these tests, so a clone starts from zero and its
    // counters show its own history.
    int pops = 0;
    int pushes = 0;
};

class MObjectsPullTest : public ::testing::Test {
protected:
    // The body runs after the members are initialised, so the nullptr default of m_prototype is
    // already in place and does not overwrite this pointer. It points into m_template, which owns
    // the component.
    MObjectsPullTest() : m_template("Item") { m_prototype = &m_template.AddComponent<ItemView>(); }

    // Declared first so that it is built first and destroyed last. Members go in reverse order, so
    // the pool goes before the template whose component it uses as prototype.
    engine::Engine m_engine;
    engine::GameObject m_template;
    ItemView* m_prototype = nullptr;
    MObjectsPull m_pool;
};

TEST_F(MObjectsPullTest, PreinstancesAreInactiveAndComeOutInReverseOrderThenANewCloneIsMade) {
    m_pool.InstanitePull(m_prototype, 3);
    EXPECT_TRUE(m_pool.IsInitialized());
    ASSERT_EQ(m_pool.IdleCount(), 3u);

    std::vector<IPullableObject*> out;
    for (int i = 0; i < 3; ++i) {
        out.push_back(m_pool.GetInstance());
    }
    EXPECT_EQ(m_pool.IdleCount(), 0u);
    // The three clones made in advance are all out, so this call has to make a new one instead of
    // failing.
    auto* fourth = dynamic_cast<ItemView*>(m_pool.GetInstance());
    ASSERT_NE(fourth, nullptr);
    for (IPullableObject* each : out) {
        EXPECT_NE(each, fourth);
    }
    // The fourth clone passed through OnPush before OnPop, and is active now.
    EXPECT_EQ(fourth->pushes, 1);
    EXPECT_EQ(fourth->pops, 1);
    EXPECT_TRUE(fourth->GetGameObject().ActiveSelf());
    EXPECT_TRUE(fourth->IsEnabled());
    // Set on a clone made on demand as well as on those made in advance; FreeObject depends on it.
    EXPECT_EQ(fourth->pullSource(), &m_pool);

    // Reverse order of creation: push them back in creation order and compare.
    MObjectsPull ordered;
    // A count of 0 still sets the prototype, so the two calls below have nothing idle to take and
    // clone straight away.
    ordered.InstanitePull(m_prototype, 0);
    auto* first = dynamic_cast<ItemView*>(ordered.GetInstance());
    auto* second = dynamic_cast<ItemView*>(ordered.GetInstance());
    ordered.PushInstance(first);
    ordered.PushInstance(second);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(first->IsEnabled());
    // Last in, first out: first was pushed before second, so second comes back first.
    EXPECT_EQ(ordered.GetInstance(), second);
    EXPECT_EQ(ordered.GetInstance(), first);
}

TEST_F(MObjectsPullTest, PushingAnIdleInstanceAgainRunsTheHookButKeepsOneEntry) {
    m_pool.InstanitePull(m_prototype, 1);
    auto* item = dynamic_cast<ItemView*>(m_pool.GetInstance());
    m_pool.PushInstance(item);
    // The hook runs on the repeated push too, but the pool must not list the item twice, or two
    // later callers would receive the same instance.
    m_pool.PushInstance(item);
    EXPECT_EQ(item->pushes, 3);  // pre-instance push, then two pushes
    EXPECT_EQ(m_pool.IdleCount(), 1u);
}

TEST_F(MObjectsPullTest, PeekReturnsThePrototypeEvenWithIdleInstances) {
    m_pool.InstanitePull(m_prototype, 2);
    // Peek gives the original and not the next idle clone, so its result must not be treated as an
    // instance taken from the pool.
    EXPECT_EQ(m_pool.Peek(), m_prototype);
}

TEST_F(MObjectsPullTest, ClearPullDestroysOnlyIdleInstances) {
    m_pool.InstanitePull(m_prototype, 2);
    auto* out = dynamic_cast<ItemView*>(m_pool.GetInstance());
    auto* idle = dynamic_cast<ItemView*>(m_pool.GetInstance());
    m_pool.PushInstance(idle);
    // ObjectRef turns false once its object is destroyed, which a raw pointer cannot show.
    engine::ObjectRef<ItemView> outRef(out);
    engine::ObjectRef<ItemView> idleRef(idle);
    m_pool.ClearPull();
    // The tick comes before the checks so that a destruction put off to the end of the frame has
    // taken place as well.
    m_engine.Tick(0.1f);
    EXPECT_TRUE(outRef);
    EXPECT_FALSE(idleRef);
    EXPECT_EQ(m_pool.IdleCount(), 0u);
    // Clearing removes the idle clones but keeps the prototype, so the pool still knows what to
    // clone.
    EXPECT_EQ(m_pool.Peek(), m_prototype);
}

TEST_F(MObjectsPullTest, ReinitialisingForgetsIdleInstancesWithoutDestroyingThem) {
    m_pool.InstanitePull(m_prototype, 1);
    auto* item = dynamic_cast<ItemView*>(m_pool.GetInstance());
    m_pool.PushInstance(item);
    engine::ObjectRef<ItemView> ref(item);
    // Setting up again empties the idle list without ending the clones. Call ClearPull beforehand
    // when they should go too.
    m_pool.InstanitePull(m_prototype, 0);
    m_engine.Tick(0.1f);
    EXPECT_EQ(m_pool.IdleCount(), 0u);
    EXPECT_TRUE(ref);
}

TEST_F(MObjectsPullTest, FreeObjectReturnsToThePoolOrDestroysWithoutOne) {
    m_pool.InstanitePull(m_prototype, 0);
    auto* pooled = dynamic_cast<ItemView*>(m_pool.GetInstance());
    // The clone pushes itself back through its pullSource, so the caller needs no reference to the
    // pool.
    pooled->FreeObject();
    EXPECT_EQ(m_pool.IdleCount(), 1u);

    engine::GameObject& loose = m_engine.CreateGameObject("Loose");
    // Added directly and not cloned by a pool, so it has no source and FreeObject destroys the
    // whole game object.
    auto& alone = loose.AddComponent<ItemView>();
    engine::ObjectRef<engine::GameObject> looseRef(&loose);
    alone.FreeObject();
    m_engine.Tick(0.1f);
    EXPECT_FALSE(looseRef);
}

// A pool that goes tells the clones it made that still live and still name it: freed later, one
// that was out is destroyed rather than pushed into the gone pool; a clone another pool has taken
// over keeps its new pool, and one destroyed meanwhile is not touched.
TEST_F(MObjectsPullTest, ClonesForgetAPoolThatGoes) {
    // Held by pointer so that the pool can end in the middle of the test while its clones live on.
    auto pool = std::make_unique<MObjectsPull>();
    pool->InstanitePull(m_prototype, 0);
    auto* out = dynamic_cast<ItemView*>(pool->GetInstance());
    auto* idle = dynamic_cast<ItemView*>(pool->GetInstance());
    auto* adopted = dynamic_cast<ItemView*>(pool->GetInstance());
    auto* destroyed = dynamic_cast<ItemView*>(pool->GetInstance());
    pool->PushInstance(idle);
    // Changes the source without pushing the clone anywhere. The dying pool must compare the
    // source with itself before clearing it, or it would cut the tie to m_pool.
    adopted->pullSource(&m_pool);
    // Gone at once, so the pool still has a record of a clone that no longer exists when it is
    // destroyed.
    engine::DestroyImmediate(&destroyed->GetGameObject());
    engine::ObjectRef<ItemView> outRef(out);
    engine::ObjectRef<ItemView> idleRef(idle);

    pool.reset();

    EXPECT_EQ(out->pullSource(), nullptr);
    EXPECT_EQ(idle->pullSource(), nullptr);
    EXPECT_EQ(adopted->pullSource(), &m_pool);
    EXPECT_TRUE(idleRef);  // idle clones stay in their scene
    // With the source cleared this takes the same path as an item that had no pool.
    out->FreeObject();
    m_engine.Tick(0.1f);
    EXPECT_FALSE(outRef);
}
TEST_F(MObjectsPullTest, MisuseIsLoggedNotACrash) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(m_pool.GetInstance(), nullptr);  // never initialised
    // The count of 2 has no effect without a prototype. The pool still counts as initialised, but
    // it stays empty and GetInstance returns null.
    m_pool.InstanitePull(nullptr, 2);
    EXPECT_TRUE(m_pool.IsInitialized());
    EXPECT_EQ(m_pool.IdleCount(), 0u);
    EXPECT_EQ(m_pool.GetInstance(), nullptr);
    const std::vector<std::string> messages = log.Messages();
    // One message for each misuse: taking before setup, setting up with null, and taking without a
    // prototype. Index 1 is therefore the warning about the prototype.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1],
              "You try to initialize pull with nullable prototype object. Check your prefab links");
    EXPECT_EQ(log.Entries()[1].type, engine::LogType::Warning);
}

TEST_F(MObjectsPullTest, InstanceDestroyedWhileIdleIsSkipped) {
    m_pool.InstanitePull(m_prototype, 2);
    auto* first = dynamic_cast<ItemView*>(m_pool.GetInstance());
    m_pool.PushInstance(first);
    // This clone was pushed last and would be the next one out. The pool has to notice that it is
    // dead, log once and go on to the other idle clone.
    engine::DestroyImmediate(&first->GetGameObject());
    engine::ScopedLogCapture log;
    IPullableObject* next = m_pool.GetInstance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(log.Entries().size(), 1u);
}

// Destroys the object of `target` during its Update and then runs the pool hooks on it, as a
// pool does when it is handed an item whose object died in the same frame.
class Destroyer : public engine::Component {
public:
    // Keeps the address without owning the item.
    explicit Destroyer(ItemView& target) : m_target(&target) {}
    std::vector<std::string> messages;

protected:
    void Update() override {
        engine::DestroyImmediate(&m_target->GetGameObject());
        // Opened after the destruction, so it holds the messages of the two hooks alone.
        engine::ScopedLogCapture log;
        m_target->OnPush();
        m_target->OnPop();
        // Copied into the member because the capture ends with this call, while the test reads the
        // messages after the tick.
        messages = log.Messages();
    }

private:
    ItemView* m_target;
};

TEST(GameObjectPullableTest, HooksOnADestroyedObjectWarnAndDoNothing) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Item");
    auto& item = object.AddComponent<ItemView>();
    // Called while the object is alive, to show that the item does find its owner before the hooks
    // run on a dead one.
    EXPECT_EQ(item.CacheGameObject(), &object);
    auto& destroyer = engine.CreateGameObject("Destroyer").AddComponent<Destroyer>(item);
    // A single tick runs Update once, which gives one warning for OnPush and one for OnPop. A
    // second tick would run it again on the item already destroyed.
    engine.Tick(0.1f);
    EXPECT_EQ(destroyer.messages, (std::vector<std::string>{
                                      "Can't get gameObject, seems to object has been destroyed just now",
                                      "Can't get gameObject, seems to object has been destroyed just now"}));
}

}  // namespace m_objects_pull_tests
}  // namespace fd
