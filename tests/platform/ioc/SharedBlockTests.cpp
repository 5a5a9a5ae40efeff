/*
 * Checks a handle member through which objects injected by the same binder read one common block
 * of services. Injecting an owner fills its handle, and the block has its own Inject and
 * PostConstruct, which run when it is built and not again for the next owner. The tests follow a
 * block's address through binding changes, across two binders, past the binder's lifetime and
 * after a failed injection.
 */
#include <memory>
#include <string>

#include "platform/ioc/BindingError.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/Shared.h"

#include <gtest/gtest.h>

namespace fd::ioc {
namespace shared_block_tests {

class IClock {
public:
    // With copying deleted, a clock can only be passed on by reference or pointer, so comparing
    // addresses is enough to tell which clock was injected.
    IClock() = default;
    IClock(const IClock&) = delete;
    IClock& operator=(const IClock&) = delete;
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};

class Clock final : public IClock {
public:
    explicit Clock(int now = 1) : m_now(now) {}
    int Now() const override { return m_now; }

private:
    int m_now;
};

struct Tutorial {
    int step = 3;
};

struct Counter {
    int made = 0;
};

// A component made once per view: its services live in one block per context.
class Component {
public:
    struct Services {
        // The clock is required, so injection throws without it, while the tutorial goes through
        // IfBound and stays null when nothing is bound.
        void Inject(Injector& in) { in(jClock).IfBound(jTutorial); }
        // Counts setups of this one block: two components made from the same binder must still
        // leave it at 1.
        void PostConstruct() { ++made; }
        IClock* jClock = nullptr;
        Tutorial* jTutorial = nullptr;
        int made = 0;
    };
    void Inject(Injector& in) { in(jServices)(jCounter); }
    Shared<Services> jServices;
    Counter* jCounter = nullptr;  // beside the block, as usual
};

struct Holder {
    struct Services {
        void Inject(Injector& in) { in(jTutorial); }
        // An owning pointer, unlike the raw ones in Component::Services. Even so, a per-request
        // binding is refused here, because several holders would end up sharing an object meant
        // for one request.
        std::shared_ptr<Tutorial> jTutorial;
    };
    void Inject(Injector& in) { in(jServices); }
    Shared<Services> jServices;
};

class SharedBlockTest : public ::testing::Test {
protected:
    SharedBlockTest() {
        m_binder.Bind<IClock>().ToValue(m_clock);
        m_binder.Bind<Counter>().ToValue(m_counter);
        m_binder.Bind<Component>().To<Component>();
    }

    // The value 42 differs from the default of 1, so a reading of 42 can only come from this
    // clock. The binder is declared after the clock and the counter, and so is destroyed before
    // the objects it refers to.
    Clock m_clock{42};
    Counter m_counter;
    InjectionBinder m_binder;
};

TEST_F(SharedBlockTest, EveryObjectOfAContextSharesOneInjectedBlock) {
    const auto first = m_binder.GetInstance<Component>();
    const auto second = m_binder.GetInstance<Component>();
    ASSERT_TRUE(first->jServices.IsInjected());
    EXPECT_EQ(first->jServices.Get(), second->jServices.Get());
    EXPECT_EQ(first->jServices->jClock, &m_clock);
    EXPECT_EQ(first->jServices->jTutorial, nullptr) << "an optional member stays null when unbound";
    EXPECT_EQ(first->jServices->made, 1) << "the block is injected and set up once";
    EXPECT_EQ(first->jCounter, &m_counter);
    // With 8-byte pointers and a 4-byte int, Services takes 24 bytes after padding, so the limit
    // is 32. Component adds one 8-byte pointer to its handle, which leaves the handle less than 24
    // bytes. Storing the members inline would break the limit.
    EXPECT_LT(sizeof(Component), sizeof(Component::Services) + sizeof(void*))
        << "an object holds a handle to the block, not its members";

    // Binds the same clock and counter as the fixture, so the two blocks would hold equal pointers
    // and only their addresses can show that they are separate.
    InjectionBinder other;
    other.Bind<IClock>().ToValue(m_clock);
    other.Bind<Counter>().ToValue(m_counter);
    Component elsewhere;
    other.InjectInto(elsewhere);
    EXPECT_NE(elsewhere.jServices.Get(), first->jServices.Get()) << "each context has its own block";
}

// Whatever changes the bindings, an object injected after it sees what its own injection resolves.
TEST_F(SharedBlockTest, ABindingChangeGivesLaterObjectsANewBlockAndKeepsTheOldOnes) {
    const auto before = m_binder.GetInstance<Component>();
    Tutorial tutorial;
    Clock later{7};
    struct Change {
        const char* what;
        void (*apply)(InjectionBinder&, Tutorial&, Clock&);
        IClock* expectedClock;  // null: the original clock
        bool expectTutorial;
    };
    // The rows run in order on one binder and their effects add up: the second still expects the
    // tutorial bound by the first, and the third still expects the clock from the second.
    // Reordering them means changing the expectations.
    const Change changes[] = {
        {"an optional service bound",
         [](InjectionBinder& b, Tutorial& t, Clock&) { b.Bind<Tutorial>().ToValue(t); }, nullptr, true},
        {"a required service rebound",
         [](InjectionBinder& b, Tutorial&, Clock& c) { b.Bind<IClock>().ToValue(c); }, &later, true},
        {"an optional service unbound", [](InjectionBinder& b, Tutorial&, Clock&) { b.Unbind<Tutorial>(); },
         &later, false},
    };
    const Component::Services* previous = before->jServices.Get();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(m_binder, tutorial, later);
        const auto after = m_binder.GetInstance<Component>();
        EXPECT_NE(after->jServices.Get(), previous);
        EXPECT_EQ(after->jServices->jClock,
                  change.expectedClock != nullptr ? change.expectedClock : &m_clock);
        EXPECT_EQ(after->jServices->jTutorial, change.expectTutorial ? &tutorial : nullptr);
        EXPECT_EQ(m_binder.GetInstance<Component>()->jServices.Get(), after->jServices.Get())
            << "the new block is shared in its turn";
        previous = after->jServices.Get();
    }
    // This first component has stayed alive through all three changes, so its block must still
    // show the original clock and no tutorial.
    EXPECT_EQ(before->jServices->jClock, &m_clock) << "an object keeps the block it was injected with";
    EXPECT_EQ(before->jServices->jTutorial, nullptr);
}

TEST_F(SharedBlockTest, ABlockOutlivesItsContextWhileAHolderKeepsIt) {
    // Declared outside the scope so that its handle is the one thing keeping the block once the
    // binder is gone. The clock belongs to the fixture, so the pointer inside the block is still
    // valid.
    Component component;
    {
        InjectionBinder shortLived;
        shortLived.Bind<IClock>().ToValue(m_clock);
        shortLived.Bind<Counter>().ToValue(m_counter);
        shortLived.InjectInto(component);
    }
    EXPECT_EQ(component.jServices->jClock, &m_clock);
}

TEST_F(SharedBlockTest, AnObjectMadeWithoutAContextReadsAnEmptyBlock) {
    // Never injected, yet the arrow operator must still lead to a readable block with null
    // members, so callers can test a service without first testing the handle.
    const Component component;
    EXPECT_FALSE(component.jServices.IsInjected());
    EXPECT_EQ(component.jServices->jClock, nullptr);
    EXPECT_EQ(component.jServices->jTutorial, nullptr);

    Component byHand;
    auto services = std::make_shared<Component::Services>();
    services->jClock = &m_clock;
    byHand.jServices.Set(services);
    EXPECT_EQ(byHand.jServices->jClock->Now(), 42);
}

TEST_F(SharedBlockTest, AMissingRequiredServiceFailsAndNoBlockIsKept) {
    InjectionBinder empty;
    Component component;
    EXPECT_THROW(empty.InjectInto(component), BindingError);
    Clock clock;
    empty.Bind<IClock>().ToValue(clock);
    empty.Bind<Counter>().ToValue(m_counter);
    // The same component is injected again after the failure. Getting the new clock shows that the
    // failed attempt left nothing behind that a later one would reuse.
    empty.InjectInto(component);
    EXPECT_EQ(component.jServices->jClock, &clock);
}

TEST_F(SharedBlockTest, APerRequestObjectIsRefusedInABlockAndASingleInstanceIsHeld) {
    m_binder.Bind<Tutorial>().To<Tutorial>();
    Holder holder;
    EXPECT_THROW(m_binder.InjectInto(holder), BindingError);

    // Replaces the unnamed per-request binding with a single instance, which the holder and a
    // direct request must then both return.
    m_binder.Bind<Tutorial>().To<Tutorial>().ToSingleton();
    m_binder.InjectInto(holder);
    ASSERT_NE(holder.jServices->jTutorial, nullptr);
    EXPECT_EQ(holder.jServices->jTutorial.get(), m_binder.GetInstance<Tutorial>().get());
}

}  // namespace shared_block_tests
}  // namespace fd::ioc
