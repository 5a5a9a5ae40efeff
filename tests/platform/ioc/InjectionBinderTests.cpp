/*
 * Checks how InjectionBinder creates, shares, injects and destroys objects, and also which binder
 * a Context makes current and how long per-request objects live. The binder default-constructs the
 * test classes, so they report to counters through global pointers that a fixture or test sets
 * beforehand. A test binds keys, requests instances and then compares pointers, counts and the
 * order of destruction. Constructors that count use the pointer without a check, so it has to be
 * set before such an object is made, while Record() accepts null because objects may die later.
 */
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

#include <gtest/gtest.h>

namespace fd::ioc {
namespace injection_binder_tests {

// Counts constructions and destructions so tests can see when the container creates things.
struct Counters {
    int created = 0;
    int postConstructed = 0;
    // Names in the order of destruction, which the Dispose() tests compare as a whole.
    std::vector<std::string> destroyed;
};
Counters* g_counters = nullptr;

// Objects a test leaves in its binder die after the test's counters; they record nothing then.
void Record(const char* name) {
    if (g_counters != nullptr) {
        g_counters->destroyed.emplace_back(name);
    }
}

class IClock {
public:
    IClock() = default;
    IClock(const IClock&) = delete;
    IClock& operator=(const IClock&) = delete;
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};

class IFormatter {
public:
    IFormatter() = default;
    IFormatter(const IFormatter&) = delete;
    IFormatter& operator=(const IFormatter&) = delete;
    virtual ~IFormatter() = default;
    virtual std::string Format() const = 0;
};

class Clock final : public IClock {
public:
    Clock() { ++g_counters->created; }
    ~Clock() override { Record("Clock"); }
    // 42 here and 7 in ClockAndFormatter let a test tell from Now() which class a binding
    // produced.
    int Now() const override { return 42; }
};

// Implements two interfaces at once; the second base sits at a non-zero offset.
class ClockAndFormatter final : public IClock, public IFormatter {
public:
    ClockAndFormatter() { ++g_counters->created; }
    int Now() const override { return 7; }
    // Called through an IFormatter pointer, this gives "fmt" only if the pointer was adjusted to
    // the second base.
    std::string Format() const override { return "fmt"; }
};

class Service {
public:
    Service() { ++g_counters->created; }
    ~Service() { Record("Service"); }
    void Inject(Injector& in) { in(jClock); }
    void PostConstruct() {
        ++g_counters->postConstructed;
        // Stores what the injected clock says, or -1 if there is none yet, so 42 proves that
        // injection came before this step.
        seenAtPostConstruct = jClock != nullptr ? jClock->Now() : -1;
    }
    IClock* jClock = nullptr;
    int seenAtPostConstruct = 0;
};

class Settings {
public:
    // Asks for nothing and only counts the calls, so that 0 shows a bound value was left alone.
    void Inject(Injector&) { ++injected; }
    int injected = 0;
};

class ModelA;
class ModelB;

class ModelA {
public:
    // A plain pointer owns nothing, so A and B can point at each other without keeping each other
    // alive.
    void Inject(Injector& in) { in(jB); }
    ModelB* jB = nullptr;
};

class ModelB {
public:
    void Inject(Injector& in) { in(jA); }
    ModelA* jA = nullptr;
};

// Needs B, which needs it back, and then a clock that may be unbound.
class NeedsBThenClock;
class HeldBack {
public:
    void Inject(Injector& in) { in(jA); }
    ~HeldBack() { ++g_heldBackDestroyed; }
    NeedsBThenClock* jA = nullptr;
    // Static, because the test reads it after the instance is gone; the test sets it to 0 before
    // use.
    static inline int g_heldBackDestroyed = 0;
};
class NeedsBThenClock {
public:
    // The order matters: jB is resolved first, so HeldBack is completed and already points back
    // here when the request for the clock fails.
    void Inject(Injector& in) { in(jB)(jClock); }
    HeldBack* jB = nullptr;
    IClock* jClock = nullptr;
};

class LoopA;
class LoopB {
public:
    // Defined after LoopA, so that LoopA is a complete type where the shared pointer to it is
    // injected.
    void Inject(Injector& in);
    std::shared_ptr<LoopA> jA;
};
class LoopA {
public:
    void Inject(Injector& in) { in(jB); }
    std::shared_ptr<LoopB> jB;
};
void LoopB::Inject(Injector& in) {
    in(jA);
}

class HoldsPerRequest {
public:
    void Inject(Injector& in) { in(jService); }
    // Non-owning, so nothing would keep a Service made for this one request alive; the binder has
    // to refuse it when Service is bound per request.
    Service* jService = nullptr;
};

class Request {
public:
    void Inject(Injector& in) { in(jClock); }
    IClock* jClock = nullptr;
};

enum class Slot { Left, Right };

// Works with or without a clock and a formatter.
class Tolerant {
public:
    // The clock is looked up without a name and the formatter under "pretty"; an unbound one
    // leaves its member null instead of throwing.
    void Inject(Injector& in) { in.IfBound(jClock).IfBound(jFormatter, "pretty"); }
    IClock* jClock = nullptr;
    IFormatter* jFormatter = nullptr;
};

// A part with a virtual destructor behind a key at an offset, injected and set up.
class IPart {
public:
    IPart() = default;
    IPart(const IPart&) = delete;
    IPart& operator=(const IPart&) = delete;
    virtual ~IPart() = default;
    virtual int Seen() const = 0;
};

// IPart is the second base, so a pointer to it differs from the address of the Part, and creation
// and deletion both have to allow for that.
class Part final : public IFormatter, public IPart {
public:
    Part() { ++g_counters->created; }
    ~Part() override { Record("Part"); }
    void Inject(Injector& in) { in(jClock); }
    // Uses the clock without a check, so it relies on injection having run first.
    void PostConstruct() { seen = jClock->Now(); }
    int Seen() const override { return seen; }
    std::string Format() const override { return "part"; }
    IClock* jClock = nullptr;
    int seen = 0;
};

// Needs a formatter, which the test leaves unbound.
class BrokenPart final : public IPart {
public:
    ~BrokenPart() override { Record("BrokenPart"); }
    void Inject(Injector& in) { in(jFormatter); }
    int Seen() const override { return 0; }
    IFormatter* jFormatter = nullptr;
};

class InjectionBinderTest : public ::testing::Test {
protected:
    void SetUp() override { g_counters = &m_counters; }
    // Runs before the fixture's members are destroyed, so instances still held by m_binder find a
    // null pointer and record nothing.
    void TearDown() override { g_counters = nullptr; }

    Counters m_counters;
    InjectionBinder m_binder;
};

TEST_F(InjectionBinderTest, SingleInstanceIsCreatedAtFirstRequestAndShared) {
    // The created count goes from 0 after binding to 1 at the first request, and stays 1 at the
    // second.
    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    EXPECT_EQ(m_counters.created, 0) << "nothing is created while binding";
    const auto first = m_binder.GetInstance<IClock>();
    EXPECT_EQ(m_counters.created, 1);
    const auto second = m_binder.GetInstance<IClock>();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(m_counters.created, 1);
}

TEST_F(InjectionBinderTest, PerRequestGivesANewInjectedObjectEachTime) {
    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    // No ToSingleton(), so each GetInstance() makes a new Service, while both share the one Clock.
    m_binder.Bind<Service>().To<Service>();
    const auto a = m_binder.GetInstance<Service>();
    const auto b = m_binder.GetInstance<Service>();
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->seenAtPostConstruct, 42) << "members are injected before the post-construct step";
    EXPECT_EQ(b->jClock, a->jClock);
    EXPECT_EQ(m_counters.postConstructed, 2);
}

TEST_F(InjectionBinderTest, IfBoundFillsWhatIsBoundAndLeavesTheRestNull) {
    m_binder.Bind<Tolerant>().To<Tolerant>();
    const auto without = m_binder.GetInstance<Tolerant>();
    EXPECT_EQ(without->jClock, nullptr);
    EXPECT_EQ(without->jFormatter, nullptr);

    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    m_binder.Bind<IFormatter>().To<ClockAndFormatter>().ToSingleton();  // not under "pretty"
    // A new request is needed: the binding is per request, and the object made earlier keeps its
    // null members.
    const auto with = m_binder.GetInstance<Tolerant>();
    ASSERT_NE(with->jClock, nullptr);
    EXPECT_EQ(with->jClock->Now(), 42);
    EXPECT_EQ(with->jFormatter, nullptr) << "only the named binding serves a named request";
}

TEST_F(InjectionBinderTest, ValueIsReturnedUnchangedAndNeverInjected) {
    auto settings = std::make_shared<Settings>();
    // Given as a shared pointer here and by reference further down; both forms must hand back the
    // very same object.
    m_binder.Bind<Settings>().ToValue(settings);
    EXPECT_EQ(m_binder.GetInstance<Settings>().get(), settings.get());
    EXPECT_EQ(m_binder.GetInstance<Settings>().get(), settings.get());
    EXPECT_EQ(settings->injected, 0);

    Settings local;
    // The name makes this a separate binding beside the unnamed one, and it can be given before
    // the value.
    m_binder.Bind<Settings>().ToName("local").ToValue(local);
    EXPECT_EQ(m_binder.GetInstance<Settings>("local").get(), &local);
    EXPECT_EQ(local.injected, 0);
}

TEST_F(InjectionBinderTest, NamedBindingServesOnlyItsName) {
    // Two bindings of one key live side by side because their names differ, and a name may be text
    // or an enum value.
    m_binder.Bind<IClock>().To<Clock>().ToSingleton().ToName("server");
    m_binder.Bind<IClock>().To<ClockAndFormatter>().ToSingleton().ToName(Slot::Left);
    EXPECT_EQ(m_binder.GetInstance<IClock>("server")->Now(), 42);
    EXPECT_EQ(m_binder.GetInstance<IClock>(Slot::Left)->Now(), 7);
    EXPECT_THROW(m_binder.GetInstance<IClock>(), BindingError) << "an unnamed request gets no named binding";
    EXPECT_THROW(m_binder.GetInstance<IClock>(Slot::Right), BindingError);
    // Text names are compared with case: "Server" does not find "server".
    EXPECT_THROW(m_binder.GetInstance<IClock>("Server"), BindingError);
}

TEST_F(InjectionBinderTest, ClassBoundToItselfAndOneBindingForSeveralKeys) {
    m_binder.Bind<Clock>().ToSingleton();
    // Bind<Clock>() without To() makes Clock its own implementation.
    EXPECT_EQ(m_binder.GetInstance<Clock>().get(), m_binder.GetInstance<Clock>().get());

    m_binder.Bind<IClock, IFormatter>().To<ClockAndFormatter>().ToSingleton();
    const auto clock = m_binder.GetInstance<IClock>();
    const auto formatter = m_binder.GetInstance<IFormatter>();
    // The two keys give pointers to different bases, so both are cast back to the full class
    // before comparing.
    EXPECT_EQ(dynamic_cast<ClockAndFormatter*>(clock.get()),
              dynamic_cast<ClockAndFormatter*>(formatter.get()))
        << "both keys reach the same single instance";
    EXPECT_EQ(formatter->Format(), "fmt") << "the pointer is adjusted to the second base";
}

TEST_F(InjectionBinderTest, KeyWithNothingAfterItIsNotRegistered) {
    (void)m_binder.Bind<Clock>();  // only a cast lets a builder be dropped
    // A key on its own says neither what to create nor how to keep it, so nothing is entered in
    // the table.
    EXPECT_FALSE(m_binder.HasBinding<Clock>());
}

TEST_F(InjectionBinderTest, SingletonsThatNeedEachOtherResolve) {
    m_binder.Bind<ModelA>().ToSingleton();
    m_binder.Bind<ModelB>().ToSingleton();
    // Making A injects it, which makes B, whose injection asks for A again. B must receive the A
    // that is still being injected rather than start a second one.
    const auto a = m_binder.GetInstance<ModelA>();
    ASSERT_NE(a->jB, nullptr);
    EXPECT_EQ(a->jB->jA, a.get());
}

// A single instance whose injection fails takes with it those completed meanwhile: one of them may
// hold it, and would otherwise point at a destroyed object.
TEST_F(InjectionBinderTest, AFailedSingletonTakesWhatWasCompletedDuringItsInjection) {
    m_binder.Bind<NeedsBThenClock>().ToSingleton();
    m_binder.Bind<HeldBack>().ToSingleton();
    HeldBack::g_heldBackDestroyed = 0;
    // HeldBack is completed while NeedsBThenClock is being injected, then the unbound IClock
    // throws. Both instances must go, since HeldBack already holds a pointer to the failed one.
    EXPECT_THROW(m_binder.GetInstance<NeedsBThenClock>(), BindingError);
    EXPECT_EQ(HeldBack::g_heldBackDestroyed, 1) << "the instance that held the failed one is gone";

    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    // Starts from the other end of the cycle this time; with the clock bound, both can be
    // completed.
    const auto b = m_binder.GetInstance<HeldBack>();
    ASSERT_NE(b->jA, nullptr);
    EXPECT_EQ(b->jA->jB, b.get()) << "both are made again, each holding the other";
    EXPECT_EQ(b->jA, m_binder.GetInstance<NeedsBThenClock>().get());
}

TEST_F(InjectionBinderTest, ProgrammingErrorsNameTheType) {
    try {
        m_binder.GetInstance<IClock>();
        FAIL() << "an unbound type must be refused";
    } catch (const BindingError& error) {
        // The message has to contain the full name with its namespaces, which is what leads a
        // reader to the type at fault.
        EXPECT_NE(std::string(error.what()).find("fd::ioc::injection_binder_tests::IClock"),
                  std::string::npos)
            << error.what();
    }

    m_binder.Bind<Service>().To<Service>();
    m_binder.Bind<HoldsPerRequest>().To<HoldsPerRequest>();
    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    EXPECT_THROW(m_binder.GetInstance<HoldsPerRequest>(), BindingError)
        << "a per-request object cannot sit in a non-owning pointer";

    m_binder.Bind<LoopA>().To<LoopA>();
    m_binder.Bind<LoopB>().To<LoopB>();
    // LoopA needs a new LoopB, which needs a new LoopA, and so on; without a stop this would
    // recurse until the stack ran out.
    EXPECT_THROW(m_binder.GetInstance<LoopA>(), BindingError) << "a per-request cycle is reported";
    // The levels of the refused creations are given back: a creation after them is not refused.
    m_binder.Bind<Request>().To<Request>();
    EXPECT_NE(m_binder.GetInstance<Request>(), nullptr);
}

TEST_F(InjectionBinderTest, InjectIntoAnExistingObject) {
    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    Service service;
    // Service itself is not bound: the caller owns the object, and the binder only injects it and
    // runs its post-construct step.
    m_binder.InjectInto(service);
    EXPECT_EQ(service.seenAtPostConstruct, 42);
}

TEST_F(InjectionBinderTest, DisposeTearsDownTheLastCompletedFirst) {
    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    m_binder.Bind<Service>().ToSingleton();
    m_binder.GetInstance<Service>();  // creates Service, whose injection completes Clock first
    m_binder.Dispose();
    EXPECT_EQ(m_counters.destroyed, (std::vector<std::string>{"Service", "Clock"}))
        << "a service is torn down before what it was injected with";
    // Dispose() removes the bindings as well as the instances.
    EXPECT_FALSE(m_binder.HasBinding<Service>());
}

// Reads the clock it was given while it is torn down, as a model that unregisters itself does.
class ReadsClockAtEnd {
public:
    void Inject(Injector& in) { in(jClock); }
    // Calls the clock during destruction, so the clock has to outlive this object; the recorded
    // name shows whether it still answered 42.
    ~ReadsClockAtEnd() { Record(jClock->Now() == 42 ? "ReadsClockAtEnd" : "ReadsClockAtEnd: wrong clock"); }
    IClock* jClock = nullptr;
};

TEST_F(InjectionBinderTest, DisposeKeepsBoundValuesUntilTheSingleInstancesAreGone) {
    // The temporary pointer is handed over and the test keeps no copy, so "Clock" is recorded when
    // the binder lets go of the value.
    m_binder.Bind<IClock>().ToValue(std::make_shared<Clock>());
    m_binder.Bind<ReadsClockAtEnd>().ToSingleton();
    m_binder.GetInstance<ReadsClockAtEnd>();
    m_binder.Dispose();
    EXPECT_EQ(m_counters.destroyed, (std::vector<std::string>{"ReadsClockAtEnd", "Clock"}))
        << "a single instance may still use a value it was given while it is torn down";
}

TEST_F(InjectionBinderTest, ResolutionFromWorkerThreadsCreatesOneSingleton) {
    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    m_binder.Bind<Request>().To<Request>();
    // One slot for each thread, atomic because the threads store into them; the array outlives the
    // threads, which are joined below.
    std::atomic<IClock*> seen[4] = {};
    std::vector<std::thread> threads;
    for (auto& slot : seen) {
        threads.emplace_back([this, &slot] {
            for (int i = 0; i < 50; ++i) {
                // The Request dies at the end of this statement, but the stored pointer stays
                // valid because the clock is a single instance held by the binder.
                slot.store(m_binder.GetInstance<Request>()->jClock);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (auto& slot : seen) {
        // Equal slots mean that whichever thread came first, the others were given its clock.
        EXPECT_EQ(slot.load(), seen[0].load());
    }
    // Read after the joins, so no thread can still be creating anything.
    EXPECT_EQ(m_counters.created, 1);
}

TEST_F(InjectionBinderTest, WhileRefusedAThreadUsesSingleInstancesButNeverMakesOne) {
    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    m_binder.Bind<Service>().ToSingleton();
    m_binder.Bind<Request>().To<Request>();
    Settings settings;
    m_binder.Bind<Settings>().ToValue(settings);
    {
        // The refusal lasts as long as this object and holds for the thread that made it.
        const InjectionBinder::SingletonCreationRefused refused;
        EXPECT_THROW(m_binder.GetInstance<IClock>(), BindingError);
        // Request is per request and could be made, but injecting it needs a single instance that
        // does not exist yet, so the whole request fails.
        EXPECT_THROW(m_binder.GetInstance<Request>(), BindingError) << "its clock would be made";
        EXPECT_EQ(m_binder.GetInstance<Settings>().get(), &settings) << "values are served";
    }
    EXPECT_EQ(m_counters.created, 0) << "nothing was made while refused";
    // Made after the refusal has ended, so that the worker below finds the clock ready.
    const std::shared_ptr<IClock> clock = m_binder.GetInstance<IClock>();
    std::thread worker([&] {
        const InjectionBinder::SingletonCreationRefused refused;
        EXPECT_EQ(m_binder.GetInstance<Request>()->jClock, clock.get()) << "the made one is served";
        // Service has not been requested before, so serving it would mean making a single instance
        // on the refusing thread.
        EXPECT_THROW(m_binder.GetInstance<Service>(), BindingError);
    });
    worker.join();
    EXPECT_NE(m_binder.GetInstance<Service>(), nullptr) << "the refusal belonged to the worker";
    // One Clock and one Service: neither the refused attempts nor the Request made by the worker
    // adds to the count.
    EXPECT_EQ(m_counters.created, 2);
}

// An owned instance of a per-request binding is made, injected and set up for its caller alone and
// deleted through its key (at an offset in its class); a binding that keeps its object answers
// null, an unbound key is an error, and an instance whose injection fails is destroyed.
TEST_F(InjectionBinderTest, AnOwnedInstanceIsMadeForItsCallerAlone) {
    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    m_binder.Bind<IPart>().To<Part>();
    // The result is a unique pointer to the key type, so deletion goes through the virtual
    // destructor of IPart.
    std::unique_ptr<IPart> first = m_binder.MakeOwned<IPart>();
    const std::unique_ptr<IPart> second = m_binder.MakeOwned<IPart>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Seen(), 42) << "injected before its set-up";
    first.reset();
    // One entry only, as the second part is still owned by its own pointer.
    EXPECT_EQ(m_counters.destroyed, (std::vector<std::string>{"Part"}));

    // Named bindings stand beside the unnamed per-request one, so one binder covers the different
    // answers of MakeOwned().
    m_binder.Bind<IPart>().To<Part>().ToSingleton().ToName("single");
    // Null rather than an error: the binding exists, but its object belongs to the binder and
    // cannot be given away.
    EXPECT_EQ(m_binder.MakeOwned<IPart>("single"), nullptr);
    m_binder.Bind<IPart>().ToValue(std::make_shared<Part>()).ToName("value");
    EXPECT_EQ(m_binder.MakeOwned<IPart>("value"), nullptr);
    EXPECT_THROW((void)m_binder.MakeOwned<IPart>("unbound"), BindingError);

    m_binder.Bind<IPart>().To<BrokenPart>().ToName("broken");
    // Drops the "Part" entry recorded above, so the next comparison sees only what the failed
    // creation destroyed.
    m_counters.destroyed.clear();
    EXPECT_THROW((void)m_binder.MakeOwned<IPart>("broken"), BindingError);
    EXPECT_EQ(m_counters.destroyed, (std::vector<std::string>{"BrokenPart"}));
}

// A lookup kept across requests answers as a fresh request would: it follows its key bound,
// rebound and unbound, and the bindings of whichever binder it is used with.
TEST_F(InjectionBinderTest, AKeptLookupFollowsTheBindingsOfItsBinder) {
    // Made without a binder: it carries only the key and the name, and is resolved by the binder
    // it is later passed to.
    BindingLookup lookup = InjectionBinder::LookUp<IPart>("part");
    EXPECT_FALSE(m_binder.HasBinding(lookup));
    // The failed search must not stick, since the same lookup has to succeed once the key is bound
    // below.
    EXPECT_THROW((void)m_binder.MakeOwned<IPart>(lookup), BindingError);

    m_binder.Bind<IClock>().To<Clock>().ToSingleton();
    m_binder.Bind<IPart>().To<Part>().ToName("part");
    EXPECT_TRUE(m_binder.HasBinding(lookup));
    const std::unique_ptr<IPart> made = m_binder.MakeOwned<IPart>(lookup);
    ASSERT_NE(dynamic_cast<const Part*>(made.get()), nullptr);
    EXPECT_EQ(made->Seen(), 42);
    // Still per request: the lookup keeps the binding it found, not the object made from it.
    EXPECT_NE(m_binder.MakeOwned<IPart>(lookup), nullptr) << "again, from the kept entry";

    // Binding the same key and name again replaces the entry, so a lookup still using the old one
    // would wrongly make another Part.
    m_binder.Bind<IPart>().To<Part>().ToSingleton().ToName("part");
    EXPECT_EQ(m_binder.MakeOwned<IPart>(lookup), nullptr) << "rebound to a single instance";
    m_binder.Unbind<IPart>("part");
    EXPECT_FALSE(m_binder.HasBinding(lookup));
    EXPECT_THROW((void)m_binder.MakeOwned<IPart>(lookup), BindingError);

    InjectionBinder other;
    other.Bind<IClock>().To<Clock>().ToSingleton();
    // The same key and name in a second binder, while m_binder no longer has them, so an answer
    // taken from the wrong binder would show.
    other.Bind<IPart>().To<Part>().ToName("part");
    EXPECT_TRUE(other.HasBinding(lookup));
    EXPECT_NE(other.MakeOwned<IPart>(lookup), nullptr);
    EXPECT_FALSE(m_binder.HasBinding(lookup)) << "back to the first binder";
    // IClock is bound in this binder, yet the call fails because the lookup was made for IPart;
    // the requested type has to match the lookup's key.
    EXPECT_THROW((void)other.MakeOwned<IClock>(lookup), BindingError) << "a lookup of another key";
    // A default-made lookup has no key: asking whether it is bound gives false, and creating from
    // it throws.
    BindingLookup empty;
    EXPECT_FALSE(other.HasBinding(empty));
    EXPECT_THROW((void)other.MakeOwned<IPart>(empty), BindingError);
}

// A binder made where a destroyed one stood, with as many changes to its table, is another
// binder: a lookup kept from the first looks again instead of reading the first one's entry.
TEST_F(InjectionBinderTest, AKeptLookupLooksAgainInABinderMadeInTheStorageOfADestroyedOne) {
    BindingLookup lookup = InjectionBinder::LookUp<IPart>("part");
    // The optional keeps its value inside itself, so emplacing again after reset() builds the
    // second binder at the same address.
    std::optional<InjectionBinder> binder;
    binder.emplace();
    binder->Bind<IClock>().To<Clock>().ToSingleton();
    binder->Bind<IPart>().To<Part>().ToName("part");
    ASSERT_TRUE(binder->HasBinding(lookup));
    // Kept for its address only; the object it points to is destroyed on the next line.
    const InjectionBinder* first = &*binder;
    binder.reset();

    binder.emplace();
    // Checks the premise of the test: with a different address, the lookup could tell the binders
    // apart by that alone.
    ASSERT_EQ(&*binder, first);
    binder->Bind<IClock>().To<Clock>().ToSingleton();
    // Again two bindings, as in the first binder, but under "other". Neither the address nor the
    // number of changes differs, so the lookup must recognise a new binder by something else and
    // find "part" unbound.
    binder->Bind<IPart>().To<Part>().ToName("other");
    EXPECT_FALSE(binder->HasBinding(lookup));
    EXPECT_THROW((void)binder->MakeOwned<IPart>(lookup), BindingError);
}

TEST(ContextTest, CurrentBinderFollowsTheMostRecentLiveContext) {
    // Relies on no other Context being alive when the test starts.
    EXPECT_EQ(Context::CurrentInjectionBinder(), nullptr);
    {
        Context first;
        first.Start();
        EXPECT_EQ(Context::CurrentInjectionBinder(), &first.GetInjectionBinder());
        // Pointer equality shows that the context is bound as a value and not created a second
        // time.
        EXPECT_EQ(first.GetInjectionBinder().GetInstance<Context>().get(), &first)
            << "the context binds itself";
    }
    // The only context has been destroyed at the end of the block, so there is no current binder
    // left.
    EXPECT_EQ(Context::CurrentInjectionBinder(), nullptr);
}

}  // namespace injection_binder_tests
}  // namespace fd::ioc

namespace fd::ioc {
namespace in_place_tests {

struct Lifetimes {
    int made = 0;
    int destroyed = 0;
};
// Set by the test before the first Tracked is made and cleared at its end, when both have been
// destroyed, because the constructor and destructor use it without a check.
Lifetimes* g_lifetimes = nullptr;

// Sized and aligned unlike the control block before it.
struct Tracked {
    Tracked() { ++g_lifetimes->made; }
    ~Tracked() { ++g_lifetimes->destroyed; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    // 100 bytes is not a multiple of the strictest standard alignment, so the size is rounded up;
    // where that alignment is 16, a Tracked takes 112 bytes.
    alignas(std::max_align_t) char bytes[100] = {};
};

struct Refused {
    Refused() { throw std::runtime_error("refused"); }
};

// A per-request object is made in one allocation with its control block: it is destroyed once,
// when its last owner goes, while a weak reference may outlive it; a constructor that throws
// leaves nothing behind (the tests also run clean under valgrind).
TEST(InPlaceCreationTest, AnObjectLivesUntilItsLastOwnerAndIsDestroyedOnce) {
    Lifetimes lifetimes;
    g_lifetimes = &lifetimes;
    InjectionBinder binder;
    binder.Bind<Tracked>().To<Tracked>();
    std::weak_ptr<Tracked> watch;
    {
        std::shared_ptr<Tracked> first = binder.GetInstance<Tracked>();
        const std::shared_ptr<Tracked> other = binder.GetInstance<Tracked>();
        EXPECT_NE(first, other);
        // An object placed directly behind a control block without padding could miss this
        // alignment.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first.get()) % alignof(std::max_align_t), 0U);
        // Writes the last element of the array, so storage that was too small would be touched at
        // its end.
        first->bytes[99] = 'x';
        watch = first;
        const std::shared_ptr<Tracked> copy = first;
        // Gives up one of two owners; copy still holds the object, so the destroyed count has to
        // stay 0.
        first.reset();
        EXPECT_EQ(lifetimes.destroyed, 0) << "a copy still owns it";
        EXPECT_EQ(copy->bytes[99], 'x');
    }
    EXPECT_EQ(lifetimes.made, 2);
    // Both objects went at the end of the block, although the weak reference still watches the
    // first one.
    EXPECT_EQ(lifetimes.destroyed, 2);
    EXPECT_TRUE(watch.expired());
    // Gives up the last weak reference after the object is gone, the point at which the shared
    // allocation itself can be freed.
    watch.reset();

    binder.Bind<Refused>().To<Refused>();
    // The constructor's own exception reaches the caller unchanged and is not turned into a
    // BindingError.
    EXPECT_THROW((void)binder.GetInstance<Refused>(), std::runtime_error);
    g_lifetimes = nullptr;
}

}  // namespace in_place_tests
}  // namespace fd::ioc
