/*
 * Runs conversions against injection contexts that end early, are replaced or have not yet made a
 * single instance, and checks what reaches the callbacks and what was constructed. MakeModelsWith
 * ties a serializer to one context's binder, and the global counters show whether a constructor
 * ran, so a test resets the ones it reads before converting. Asynchronous results arrive only in a
 * DispatcherWorker tick on the test thread, called directly or through TickUntil. The tests
 * therefore let the pool go idle first and judge delivery afterwards.
 */
#include "data/JsonStringSerializerFixture.h"

#include <gtest/gtest.h>

namespace fd::json_string_serializer_contexts_tests {

using namespace json_string_serializer_fixture;

TEST(JsonStringSerializerLifetime, DestroyedWhileAWorkerConvertsDropsTheLateResult) {
    // The pool sits outside the inner scope, so its job may still be queued or running when the
    // serializer is destroyed at the closing brace.
    tasks::WorkerPool pool(1);
    bool delivered = false;
    {
        JsonStringSerializer serializer;
        serializer.jWorkerPool = &pool;
        static_cast<IStringSerializer&>(serializer).DeserializeAsync<Answer>(R"({"id": 1})", [&](Answer) {
            delivered = true;
        });
    }
    ASSERT_TRUE(pool.WaitIdleFor(std::chrono::seconds(30)));
    EXPECT_FALSE(delivered);
}

// A map object that counts how many of it were made (per test) and uses a context service.
std::atomic<int> g_countedMade{0};
// Atomic like the counter above, because a constructor may run on a pool thread while the test
// thread reads the count.
std::atomic<int> g_servicesMade{0};

class SerializerModelService {
public:
    SerializerModelService() { ++g_servicesMade; }
};

class CountedBuilding final : public test::StubMapBuilding, public IJsonReadable {
public:
    CountedBuilding() { ++g_countedMade; }
    // Making this building requires a SerializerModelService, and that dependency is what leads a
    // conversion to the context's single instance.
    void Inject(ioc::Injector& in) { in(jService); }
    void ReadJson(const nlohmann::json&, ConversionContext&) override {}
    SerializerModelService* jService = nullptr;
};

// Buildings whose reading waits until the test opens the gate, so that the test can end a
// context while the worker is inside the conversion.
std::shared_future<void> g_gate;

// A type of its own, so that only conversions asking for it stop at the gate; plain Buildings are
// read without waiting.
struct GatedBuildings {
    Buildings buildings;
};

void Read(const nlohmann::json& json, GatedBuildings& value, ConversionContext& context) {
    // The wait comes before the list is read, so no building is made until the gate is open.
    g_gate.wait();
    Read(json, value.buildings, context);
}

// Opens the gate at the latest when the test leaves, so that a failed assertion does not leave a
// worker waiting.
class Gate {
public:
    // Each Gate replaces the global future with a fresh one; otherwise a gate opened in one row
    // would still be open in the next.
    Gate() { g_gate = m_open.get_future().share(); }
    ~Gate() { Open(); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    void Open() {
        // A second set_value on a promise throws, and the destructor calls Open again after a test
        // has already done so.
        if (!m_opened) {
            m_opened = true;
            m_open.set_value();
        }
    }

private:
    std::promise<void> m_open;
    bool m_opened = false;
};

struct OutlivingCase {
    const char* name;
    bool serializerKept;  // someone holds the serializer past its context's end
};

class JsonStringSerializerContexts : public ::testing::TestWithParam<OutlivingCase> {};

TEST_P(JsonStringSerializerContexts, AConversionThatOutlivesItsContextFailsAndMakesNothingInTheNext) {
    g_countedMade = 0;
    tasks::WorkerPool pool(1);
    Gate gate;  // after the pool: opened before its worker is joined
    // Held by pointer, as is the serializer, so that the test can end each at a chosen moment
    // instead of at scope exit.
    auto first = std::make_unique<ioc::Context>();
    // The first context binds a different building class than the next one, so a nonzero
    // g_countedMade can only come from the next context.
    first->GetInjectionBinder().Bind<IMapBuilding>().To<SerializerMapBuilding>();
    auto serializer = std::make_unique<JsonStringSerializer>();
    serializer->jWorkerPool = &pool;
    serializer->MakeModelsWith(first->GetInjectionBinder());
    int delivered = 0;
    std::vector<std::string> failures;
    static_cast<IStringSerializer&>(*serializer)
        .DeserializeAsync<GatedBuildings>(
            R"({"map_buildings": [{"building_logic_type": 13}]})", [&](GatedBuildings) { ++delivered; },
            [&](const DeserializationFailure& failure) { failures.push_back(failure.reason); });
    // The reload: the first context ends, the next one starts.
    if (!GetParam().serializerKept) {
        serializer.reset();
    }
    first.reset();
    ioc::Context next;
    next.GetInjectionBinder().Bind<SerializerModelService>().ToSingleton();
    next.GetInjectionBinder().Bind<IMapBuilding>().To<CountedBuilding>();
    // Opened only once the next context is fully bound. Opened earlier, the conversion could
    // finish before there was a wrong context to make models in.
    gate.Open();
    ASSERT_TRUE(pool.WaitIdleFor(std::chrono::seconds(30)));
    if (serializer) {
        // One conversion was started, so one tick is enough. The failure callback runs inside this
        // call on the test thread, so the vector needs no lock.
        serializer->DispatcherWorker();
        ASSERT_EQ(failures.size(), 1u) << "the kept serializer reports the failure";
        EXPECT_NE(failures[0].find("has ended"), std::string::npos) << failures[0];
    } else {
        EXPECT_TRUE(failures.empty()) << "nothing of the ended context is called";
    }
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(g_countedMade.load(), 0) << "the worker made a model in the next context";
}

INSTANTIATE_TEST_SUITE_P(Reload, JsonStringSerializerContexts,
                         ::testing::Values(OutlivingCase{"SerializerEndsWithItsContext", false},
                                           OutlivingCase{"SerializerKeptPastItsContext", true}),
                         [](const ::testing::TestParamInfo<OutlivingCase>& row) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores, and it must be unique within
                             // the suite.
                             return std::string(row.param.name);
                         });

struct SingletonCase {
    const char* name;
    bool serviceMadeBefore;  // the main thread asked for the service before the conversion
    // True converts through DeserializeAsync, false through the blocking Deserialize on the test
    // thread.
    bool onWorker;
    bool converted;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class JsonStringSerializerSingletons : public JsonStringSerializerTest,
                                       public ::testing::WithParamInterface<SingletonCase> {};

// The rows differ in who may make the service. With {false, true, false} the worker finds no
// instance, so the conversion fails and g_servicesMade stays 0. With {false, false, true} the same
// text converts, because the main thread may make the instance on demand.
TEST_P(JsonStringSerializerSingletons, AWorkerUsesTheContextsSingleInstancesButNeverMakesOne) {
    const SingletonCase& row = GetParam();
    g_countedMade = 0;
    g_servicesMade = 0;
    ioc::Context context;
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<SerializerModelService>().ToSingleton();
    binder.Bind<IMapBuilding>().To<CountedBuilding>();
    m_serializer.MakeModelsWith(binder);
    SerializerModelService* service = nullptr;
    if (row.serviceMadeBefore) {
        // Asking for the instance here creates it on the main thread, so the worker later finds it
        // ready.
        service = binder.GetInstance<SerializerModelService>().get();
    }
    constexpr const char* kText = R"({"map_buildings": [{"building_logic_type": 13}]})";
    std::optional<Buildings> read;
    std::string failure;
    if (row.onWorker) {
        m_interface.DeserializeAsync<Buildings>(
            kText, [&](Buildings value) { read = std::move(value); },
            [&](const DeserializationFailure& why) { failure = why.reason; });
        // Stops on either outcome, so an unexpected failure is reported by the assertion below
        // with its reason rather than by running out of ticks.
        TickUntil([&] { return read.has_value() || !failure.empty(); });
    } else {
        Result<Buildings> result = m_interface.Deserialize<Buildings>(kText);
        if (result.Ok()) {
            read = std::move(result).Value();
        } else {
            failure = result.Error().message;
        }
    }
    ASSERT_EQ(read.has_value(), row.converted) << failure;
    if (row.converted) {
        ASSERT_EQ(read->list.size(), 1u);
        const auto* building = dynamic_cast<const CountedBuilding*>(read->list[0].get());
        ASSERT_NE(building, nullptr);
        EXPECT_NE(building->jService, nullptr);
        // Only the row that asked for the service beforehand has a pointer to compare; the main
        // thread row can check only that some service was injected.
        if (service != nullptr) {
            EXPECT_EQ(building->jService, service);
        }
    } else {
        EXPECT_NE(failure.find("does not exist yet"), std::string::npos) << failure;
        EXPECT_EQ(g_servicesMade.load(), 0) << "the worker made a single instance";
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, JsonStringSerializerSingletons,
                         ::testing::Values(SingletonCase{"WorkerWithTheServiceMade", true, true, true},
                                           SingletonCase{"WorkerBeforeTheServiceIsMade", false, true, false},
                                           SingletonCase{"MainThreadMakesTheService", false, false, true}),
                         [](const ::testing::TestParamInfo<SingletonCase>& row) {
                             return std::string(row.param.name);
                         });

// Read at once on the main thread, an answer is served as on a worker: it makes no single
// instance, so where it was read does not change what it makes.
TEST_F(JsonStringSerializerTest, AnAnswerReadAtOnceMakesNoSingleInstance) {
    g_servicesMade = 0;
    ioc::Context context;
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<SerializerModelService>().ToSingleton();
    binder.Bind<IMapBuilding>().To<CountedBuilding>();
    m_serializer.MakeModelsWith(binder);
    std::string failure;
    bool delivered = false;
    m_interface.DeserializeAnswer<Buildings>(
        R"({"map_buildings": [{"building_logic_type": 13}]})", [&](Buildings) { delivered = true; },
        [&](const DeserializationFailure& why) { failure = why.reason; });
    // Checked before the first tick, because the reading has already taken place inside
    // DeserializeAnswer; only its outcome waits for a tick.
    EXPECT_EQ(g_servicesMade.load(), 0);
    TickUntil([&] { return delivered || !failure.empty(); });
    EXPECT_FALSE(delivered);
    EXPECT_NE(failure.find("does not exist yet"), std::string::npos) << failure;
}

}  // namespace fd::json_string_serializer_contexts_tests
