/*
 * Checks a pool of shared instances together with the two providers that feed it, one built on a
 * factory function and one that clones a scene object. Pop takes the instance returned last, or
 * asks the provider when none is idle, and calls Retain; Push calls Release and, for an instance
 * in use, Restore before it becomes idle. The first tests use a plain class that writes these
 * calls to a journal, so their exact order can be compared. The later ones use engine components,
 * which can be destroyed behind the pool's back.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/pools/InstanceProvider.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "core/pools/VantorPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/BindingError.h"

#include <gtest/gtest.h>

namespace fd {
namespace vantor_pool_tests {

// Records every pool call it receives, in order, into a shared journal.
class Tracked : public IPoolable {
public:
    // The journal is borrowed, so it must outlive the object.
    Tracked(int id, std::vector<std::string>* journal) : m_id(id), m_journal(journal) {}
    void Restore() override { Note("Restore"); }
    void Retain() override {
        m_retained = true;
        Note("Retain");
    }
    void Release() override {
        m_retained = false;
        Note("Release");
    }
    bool IsRetained() const override { return m_retained; }
    int Id() const { return m_id; }

private:
    // Joins call and id, so Retain on the first instance is recorded as "Retain1".
    void Note(const char* call) { m_journal->push_back(call + std::to_string(m_id)); }

    int m_id;
    std::vector<std::string>* m_journal;
    bool m_retained = false;
};

class VantorPoolTest : public ::testing::Test {
protected:
    // The counter goes up before the instance is made, so ids start at 1 and follow the order of
    // creation. The lambda holds this, which ties the provider to the life of the fixture; the
    // pools are locals of the tests and go earlier.
    std::shared_ptr<InstanceProvider<Tracked>> Provider() {
        return std::make_shared<InstanceProvider<Tracked>>([this] {
            ++m_created;
            return std::make_shared<Tracked>(m_created, &m_journal);
        });
    }

    std::vector<std::string> m_journal;
    int m_created = 0;
};

TEST_F(VantorPoolTest, PopOnEmptyPoolCreatesExactlyOneInstanceAndRetainsIt) {
    VantorPool<Tracked> pool(Provider());
    std::shared_ptr<Tracked> first = pool.Pop();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_created, 1);
    EXPECT_TRUE(first->IsRetained());
    // A new instance gets Retain alone. Restore belongs to the return of a used one.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"Retain1"}));
    EXPECT_EQ(pool.InstanceCount(), 1u);
    EXPECT_EQ(pool.InUseCount(), 1u);
}

TEST_F(VantorPoolTest, PushedObjectIsReusedWithoutCallingTheProvider) {
    VantorPool<Tracked> pool(Provider());
    std::shared_ptr<Tracked> first = pool.Pop();
    // Push takes a raw pointer although Pop returned a shared one, so the pool has to find its own
    // record of the instance by address.
    pool.Push(first.get());
    std::shared_ptr<Tracked> again = pool.Pop();
    EXPECT_EQ(again, first);
    EXPECT_EQ(m_created, 1);
    // Release and Restore both happen during Push, in that order. The second Pop adds just the
    // Retain, so an idle instance is already reset while it waits.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"Retain1", "Release1", "Restore1", "Retain1"}));
}

TEST_F(VantorPoolTest, GrowsByOneAndReusesTheLastReturnedObjectFirst) {
    VantorPool<Tracked> pool(Provider());
    std::shared_ptr<Tracked> a = pool.Pop();
    std::shared_ptr<Tracked> b = pool.Pop();
    std::shared_ptr<Tracked> c = pool.Pop();
    EXPECT_EQ(m_created, 3);
    pool.Push(a.get());
    pool.Push(c.get());
    // a was returned before c, so c comes out first and a second. The provider is not asked as
    // long as something is idle, and the count stays at 3.
    EXPECT_EQ(pool.Pop(), c);
    EXPECT_EQ(pool.Pop(), a);
    EXPECT_EQ(m_created, 3);
    EXPECT_NE(pool.Pop(), b);  // b is still in use: a fourth instance is made
    EXPECT_EQ(m_created, 4);
    EXPECT_EQ(pool.InstanceCount(), 4u);
}

TEST_F(VantorPoolTest, PushOfAnObjectNotInUseOnlyReleasesIt) {
    VantorPool<Tracked> pool(Provider());
    std::shared_ptr<Tracked> first = pool.Pop();
    pool.Push(first.get());
    // Drops the calls of the setup, so the journal shows what the two pushes below cause.
    m_journal.clear();
    pool.Push(first.get());  // already idle
    // Made outside the pool and living on the stack. The pool releases it but must not keep its
    // address, and so the instance count stays at 1.
    Tracked stranger(99, &m_journal);
    pool.Push(&stranger);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"Release1", "Release99"}));
    EXPECT_EQ(pool.AvailableCount(), 1u);
    EXPECT_EQ(pool.InstanceCount(), 1u);
}

TEST_F(VantorPoolTest, DisposeReleasesIdleThenInUseInstancesAndDropsTheProvider) {
    VantorPool<Tracked> pool(Provider());
    // a will be idle and b in use when the pool is disposed, which covers both groups and their
    // order.
    std::shared_ptr<Tracked> a = pool.Pop();
    std::shared_ptr<Tracked> b = pool.Pop();
    pool.Push(a.get());
    m_journal.clear();
    pool.Dispose();
    // Idle instances come first. a receives Release a second time here, since its first one, from
    // Push, was cleared from the journal; Release must therefore bear being repeated.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"Release1", "Release2"}));
    EXPECT_EQ(pool.InstanceCount(), 0u);
    EXPECT_EQ(pool.InstanceProvider(), nullptr);
}

TEST_F(VantorPoolTest, PopWithoutProviderOrWithAnEmptyOneLogsAndReturnsNothing) {
    engine::ScopedLogCapture log;
    VantorPool<Tracked> noProvider;
    EXPECT_EQ(noProvider.Pop(), nullptr);
    // The factory is there but yields an empty pointer. Pop must neither retain it nor count it as
    // an instance.
    VantorPool<Tracked> emptyProvider(std::make_shared<InstanceProvider<Tracked>>([] { return nullptr; }));
    EXPECT_EQ(emptyProvider.Pop(), nullptr);
    EXPECT_EQ(emptyProvider.InstanceCount(), 0u);
    // One entry for each failed Pop.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
}

TEST(InstanceProviderTest, ServesItsOwnTypeAndRefusesOthersThroughTheUntypedForm) {
    std::vector<std::string> journal;
    InstanceProvider<Tracked> provider([&journal] { return std::make_shared<Tracked>(7, &journal); });
    EXPECT_EQ(provider.GetInstance<Tracked>()->Id(), 7);
    // The typed form also serves a base class of the instance.
    EXPECT_NE(provider.GetInstance<IPoolable>(), nullptr);
    // The untyped form compares the requested type at run time, so a wrong request compiles and
    // shows up as a BindingError, as with int below.
    EXPECT_NE(provider.GetInstance(typeid(Tracked), {}), nullptr);
    EXPECT_THROW(provider.GetInstance(typeid(int), {}), ioc::BindingError);
}

// A pooled scene component.
class PooledSource : public engine::CloneableComponent<PooledSource>, public IPoolable {
public:
    void Restore() override { ++restores; }
    void Retain() override { retained = true; }
    void Release() override { retained = false; }
    bool IsRetained() const override { return retained; }
    // Counts completed returns: a push of an instance that is not in use leaves it unchanged.
    int restores = 0;
    bool retained = false;
    // Tells the two components of the same type on the template apart, and is carried over to the
    // clone.
    std::string label;
};

class OtherComponent : public engine::CloneableComponent<OtherComponent> {};

class PrefabPoolTest : public ::testing::Test {
protected:
    // Two components of one type behind an unrelated one, so a provider that simply took the first
    // match would be caught.
    PrefabPoolTest() : m_template("Template") {
        m_template.AddComponent<OtherComponent>();
        m_template.AddComponent<PooledSource>().label = "first";
        m_template.AddComponent<PooledSource>().label = "second";
    }

    engine::Engine m_engine;
    engine::GameObject m_template;
};

TEST_F(PrefabPoolTest, ProviderClonesTheWholeObjectAndReturnsTheMatchingComponent) {
    // Index 1 is the component labelled second, in the order in which they were added.
    auto* second = m_template.GetComponents<PooledSource>()[1];
    PrefabInstanceProvider provider(*second);
    std::shared_ptr<PooledSource> clone = provider.GetInstance<PooledSource>();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), second);
    // The provider has to return the counterpart of the component it was given, and not the first
    // PooledSource on the clone.
    EXPECT_EQ(clone->label, "second");
    // Both pooled components and the unrelated one are present, so the whole game object was
    // copied and not one component.
    EXPECT_EQ(clone->GetGameObject().GetComponents<PooledSource>().size(), 2u);
    EXPECT_NE(clone->GetGameObject().GetComponent<OtherComponent>(), nullptr);
    EXPECT_EQ(clone->GetGameObject().GetScene(), &m_engine.Scenes().ActiveScene());
    // The clone does have an OtherComponent, but the provider returns the counterpart of its
    // PooledSource, and the cast of that to OtherComponent fails.
    EXPECT_THROW(provider.GetInstance<OtherComponent>(), std::bad_cast);
    // The untyped form refuses even the exact class of the component, while the base type
    // engine::Component is accepted in the check after it.
    EXPECT_THROW(provider.GetInstance(typeid(PooledSource), {}), ioc::BindingError);
    EXPECT_NE(provider.GetInstance(typeid(engine::Component), {}), nullptr);
}

TEST_F(PrefabPoolTest, PoolOfClonesDestroysItsComponentsOnDispose) {
    auto provider = std::make_shared<PrefabInstanceProvider>(*m_template.GetComponent<PooledSource>());
    VantorPool<PooledSource> pool(provider);
    std::shared_ptr<PooledSource> a = pool.Pop();
    std::shared_ptr<PooledSource> b = pool.Pop();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->retained);
    // a goes back and b stays out, so Dispose meets one idle and one used clone.
    pool.Push(a.get());
    EXPECT_EQ(a->restores, 1);
    engine::ObjectRef<PooledSource> refA(a.get());
    engine::ObjectRef<PooledSource> refB(b.get());
    // a and b still hold shared pointers here, yet the components are destroyed: for scene
    // components, a shared pointer does not keep the engine object alive after Dispose.
    pool.Dispose();
    m_engine.Tick(0.1f);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
}

TEST_F(PrefabPoolTest, ComponentDestroyedOutsideThePoolIsNotHandedOutAgain) {
    auto provider = std::make_shared<PrefabInstanceProvider>(*m_template.GetComponent<PooledSource>());
    VantorPool<PooledSource> pool(provider);
    std::shared_ptr<PooledSource> a = pool.Pop();
    pool.Push(a.get());
    // Destroyed while idle, so the pool still lists it as the next one to hand out.
    engine::DestroyImmediate(&a->GetGameObject());
    engine::ScopedLogCapture log;
    std::shared_ptr<PooledSource> next = pool.Pop();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsDestroyed());
    // Still 1: the dead instance was dropped from the count and its replacement added.
    EXPECT_EQ(pool.InstanceCount(), 1u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
}

// Many instances out at once, returned in another order and some destroyed while in use: every
// live one comes back exactly once, a destroyed one is never handed out, and the pool forgets it.
TEST_F(PrefabPoolTest, InstancesReturnedInAnyOrderWhileOthersAreDestroyedInUseComeBackOnce) {
    auto provider = std::make_shared<PrefabInstanceProvider>(*m_template.GetComponent<PooledSource>());
    VantorPool<PooledSource> pool(provider);
    std::vector<std::shared_ptr<PooledSource>> out;
    // No instance is returned in between, so 40 different clones are out at the same time.
    for (int i = 0; i < 40; ++i) {
        out.push_back(pool.Pop());
        ASSERT_NE(out.back(), nullptr);
    }
    std::vector<PooledSource*> live;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Hits 1, 5, 9 and so on up to 37, which is 10 of the 40. The other 30 go into live, still
        // in the order they were handed out.
        if (i % 4 == 1) {
            engine::DestroyImmediate(&out[i]->GetGameObject());
        } else {
            live.push_back(out[i].get());
        }
    }
    // Back to front, then the rest of the odd places first: neither order is the order handed out.
    for (std::size_t i = live.size(); i-- > 0;) {
        // Returns positions 28, 26 down to 0; the second loop then returns 1, 3 up to 29. The pool
        // has to find an instance anywhere among those in use, with dead ones still between them.
        if (i % 2 == 0) {
            pool.Push(live[i]);
        }
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 2 == 1) {
            pool.Push(live[i]);
        }
    }
    for (PooledSource* source : live) {
        EXPECT_EQ(source->restores, 1);
    }
    // This one is idle by now. Without the check for use it would be listed twice and could be
    // handed out to two callers.
    pool.Push(live.front());  // not in use any more: released only
    EXPECT_EQ(live.front()->restores, 1);
    EXPECT_EQ(pool.AvailableCount(), live.size());

    engine::ScopedLogCapture log;
    std::vector<PooledSource*> again;
    // Enough pops for the instances out to double: the pool then looks for destroyed ones.
    constexpr std::size_t kPops = 100;
    // The first 30 pops use up the idle instances and the other 70 need new clones. Nothing is
    // returned, so the number in use keeps growing.
    for (std::size_t i = 0; i < kPops; ++i) {
        std::shared_ptr<PooledSource> next = pool.Pop();
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(next->IsDestroyed());
        // A raw pointer is enough, as the pool keeps the instances in use alive after next goes
        // out of scope.
        again.push_back(next.get());
    }
    for (PooledSource* source : live) {
        // 0 would mean a returned instance was lost, 2 that it was listed as idle twice.
        EXPECT_EQ(std::count(again.begin(), again.end(), source), 1)
            << "a returned instance not handed out once";
    }
    // With the 10 destroyed ones still counted this would be 110, so it shows that the pool has
    // removed them along the way.
    EXPECT_EQ(pool.InUseCount(), kPops) << "the destroyed ones are still counted";
    ASSERT_FALSE(log.Entries().empty());
    // Instances that die while in use are reported as a warning, the same severity as for one that
    // dies while idle.
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
}

}  // namespace vantor_pool_tests
}  // namespace fd
