/*
 * Checks that a type has one identity across translation units and that the injection binder finds
 * bindings by it, whether the request is typed or uses std::type_index. Bindings are keyed by type
 * plus an optional name, which may be text or an enumeration value. The later tests cover what Get
 * refuses, how naming a binding affects the unnamed one, and lookups from worker threads while the
 * main thread keeps adding bindings.
 */
#include <atomic>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "TypeIdOtherUnit.h"
#include "platform/ioc/BindingError.h"
#include "platform/ioc/BindingName.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeId.h"

#include <gtest/gtest.h>

namespace fd::ioc {
namespace type_id_tests {

using typeidtest::Shared;
using typeidtest::Side;

// Has the same enumerators and values as Side, so only the enumeration's type can keep their names
// apart.
enum class OtherSide { Left, Right };

TEST(TypeId, OneIdentityPerTypeInEveryFile) {
    EXPECT_EQ(TypeIdOf<Shared>(), typeidtest::SharedIdFromOtherUnit());
    EXPECT_EQ(TypeIdOf<Side>(), typeidtest::SideIdFromOtherUnit());
    EXPECT_EQ(TypeIdOf<const Shared>(), TypeIdOf<Shared>()) << "qualifiers are ignored, as by typeid";
    EXPECT_NE(TypeIdOf<Shared>(), TypeIdOf<Side>());
    EXPECT_NE(TypeIdOf<Shared*>(), TypeIdOf<Shared>());
    EXPECT_NE(TypeIdOf<Shared>()->index, TypeIdOf<Side>()->index);
    EXPECT_EQ(TypeIdOf<Shared>()->info, typeid(Shared));
}

TEST(TypeId, EnumerationNamesMatchOnTypeAndValue) {
    EXPECT_EQ(BindingName(Side::Left), BindingName(Side::Left));
    EXPECT_EQ(BindingName(Side::Left).Hash(), BindingName(Side::Left).Hash());
    EXPECT_FALSE(BindingName(Side::Left) == BindingName(Side::Right));
    EXPECT_FALSE(BindingName(Side::Left) == BindingName(OtherSide::Left)) << "same value, other enumeration";
    // Side::Left has the value 0, which must not be confused with the default, unnamed
    // BindingName.
    EXPECT_FALSE(BindingName(Side::Left) == BindingName());
    EXPECT_NE(BindingName(Side::Right).ToString().find("Side(1)"), std::string::npos)
        << BindingName(Side::Right).ToString();
}

class IGreeter {
public:
    IGreeter() = default;
    IGreeter(const IGreeter&) = delete;
    IGreeter& operator=(const IGreeter&) = delete;
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Greeter final : public IGreeter {
public:
    std::string Greet() const override { return "hello"; }
};

class Loud final : public IGreeter {
public:
    std::string Greet() const override { return "HELLO"; }
};

// Requests that name the type by std::type_index (the instance-provider interface, tests) reach the
// same bindings as the typed ones.
TEST(TypeIdLookup, TypeIndexRequestsReachTypedBindings) {
    InjectionBinder binder;
    binder.Bind<IGreeter>().To<Greeter>().ToSingleton();
    binder.Bind<IGreeter>().To<Loud>().ToSingleton().ToName(Side::Left);
    EXPECT_TRUE(binder.HasBinding(typeid(IGreeter)));
    EXPECT_TRUE(binder.IsContainerOwned(typeid(IGreeter), Side::Left));
    EXPECT_FALSE(binder.HasBinding(typeid(Shared)));
    // static_pointer_cast checks nothing at run time, so the result is right only if the returned
    // pointer addresses the IGreeter part of the object. Comparing it with the typed Get verifies
    // that.
    const auto fromIndex = std::static_pointer_cast<IGreeter>(binder.GetInstance(typeid(IGreeter), {}));
    EXPECT_EQ(fromIndex.get(), &binder.Get<IGreeter>());
    EXPECT_EQ(static_cast<IInstanceProvider&>(binder).GetInstance<IGreeter>(Side::Left)->Greet(), "HELLO");
    // Caught by hand instead of with EXPECT_THROW because the message is checked too: it has to
    // name the missing type in full.
    try {
        (void)binder.GetInstance(typeid(Shared), {});
        FAIL() << "an unbound type is refused";
    } catch (const BindingError& error) {
        EXPECT_NE(std::string(error.what()).find("no binding for type 'fd::ioc::typeidtest::Shared'"),
                  std::string::npos)
            << error.what();
    }
    binder.Unbind(typeid(IGreeter));
    EXPECT_FALSE(binder.HasBinding<IGreeter>());
    EXPECT_TRUE(binder.HasBinding<IGreeter>(Side::Left)) << "only the unnamed binding went";
}

TEST(TypeIdLookup, GetServesWhatTheContainerKeepsAndRefusesPerRequestBindings) {
    InjectionBinder binder;
    Greeter value;
    binder.Bind<IGreeter>().ToValue(static_cast<IGreeter&>(value));
    // Bound without ToSingleton, so each request makes a new object. Get returns a plain reference
    // and nothing would keep such an object alive, hence the refusal below.
    binder.Bind<Loud>().To<Loud>();
    EXPECT_EQ(&binder.Get<IGreeter>(), &value);
    try {
        (void)binder.Get<Loud>();
        FAIL() << "a per-request object has no owner to keep it";
    } catch (const BindingError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot be injected into a non-owning pointer"),
                  std::string::npos)
            << error.what();
    }
    // Greeter is the class of the bound value but not its key: only IGreeter was bound, so asking
    // for the concrete type fails.
    EXPECT_THROW((void)binder.Get<Greeter>(), BindingError);
}

// A named binding made after an unnamed one of the same key leaves the unnamed one in place (the
// builder registers as soon as it has a target and moves the binding when it is given a name).
TEST(TypeIdLookup, NamingABindingKeepsTheUnnamedOneOfItsKey) {
    struct Row {
        const char* name;
        void (*bindNamed)(InjectionBinder&);
    };
    // Each row ends by naming a Loud binding, reached through a different chain of builder calls.
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Row.
    const Row rows[] = {
        {"target then name", [](InjectionBinder& b) { b.Bind<IGreeter>().To<Loud>().ToName("loud"); }},
        {"single instance then name",
         [](InjectionBinder& b) { b.Bind<IGreeter>().To<Loud>().ToSingleton().ToName("loud"); }},
        {"enumeration name",
         [](InjectionBinder& b) { b.Bind<IGreeter>().To<Loud>().ToSingleton().ToName(Side::Left); }},
    };
    for (const Row& row : rows) {
        InjectionBinder binder;
        binder.Bind<IGreeter>().To<Greeter>().ToSingleton();
        row.bindNamed(binder);
        ASSERT_TRUE(binder.HasBinding<IGreeter>()) << row.name;
        // "hello" comes from the unnamed Greeter. If naming had displaced it, this would read
        // "HELLO" or find no binding.
        EXPECT_EQ(binder.Get<IGreeter>().Greet(), "hello") << row.name;
    }
    InjectionBinder binder;
    binder.Bind<IGreeter>().To<Greeter>().ToSingleton();
    binder.Bind<IGreeter>().To<Loud>().ToSingleton();
    EXPECT_EQ(binder.Get<IGreeter>().Greet(), "HELLO") << "an unnamed binding still replaces the unnamed one";
}

// Each N is a separate type and so a separate key, which gives the table many entries to grow by.
template <int N>
class Numbered {
public:
    int value = N;
};

// Offset is given by the caller and N is deduced from the sequence, so BindNumbered<150> with 0 to
// 149 binds Numbered<150> to Numbered<299>. The first fold adds the unnamed bindings and the
// second adds the same types again under a name, making two bindings per type.
template <int Offset, int... N>
void BindNumbered(InjectionBinder& binder, std::integer_sequence<int, N...> /*unused*/) {
    (binder.Bind<Numbered<Offset + N>>().ToSingleton(), ...);
    (binder.Bind<Numbered<Offset + N>>().ToSingleton().ToName("named"), ...);
}

class NeedsGreeter {
public:
    void Inject(Injector& in) { in(jGreeter).IfBound(jShared); }
    IGreeter* jGreeter = nullptr;
    Shared* jShared = nullptr;
};

// Workers resolve while the main thread grows the table (new slot blocks, a rehashed map of named
// keys); a run under the sanitizers or ThreadSanitizer sees any unguarded access.
TEST(TypeIdLookup, WorkersResolveWhileTheTableGrows) {
    InjectionBinder binder;
    binder.Bind<IGreeter>().To<Greeter>().ToSingleton();
    binder.Bind<NeedsGreeter>().To<NeedsGreeter>();
    // Resolved before any worker starts, so the single instance already exists and the workers
    // have a fixed address to compare with.
    IGreeter* const expected = &binder.Get<IGreeter>();
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) {
        // The workers capture locals by reference, so they must be joined before the test returns.
        // They count mismatches in an atomic, and the main thread checks the total after the join.
        workers.emplace_back([&] {
            while (!stop.load()) {
                const auto made = binder.GetInstance<NeedsGreeter>();
                if (made->jGreeter != expected || made->jShared != nullptr ||
                    &binder.Get<IGreeter>() != expected) {
                    wrong.fetch_add(1);
                }
            }
        });
    }
    BindNumbered<0>(binder, std::make_integer_sequence<int, 150>{});
    BindNumbered<150>(binder, std::make_integer_sequence<int, 150>{});
    // EXPECT instead of ASSERT matters here: an early return would destroy threads that are still
    // joinable, which terminates the program.
    EXPECT_EQ(binder.Get<Numbered<299>>().value, 299);
    EXPECT_EQ(binder.GetInstance<Numbered<7>>("named")->value, 7);
    stop.store(true);
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace type_id_tests
}  // namespace fd::ioc
