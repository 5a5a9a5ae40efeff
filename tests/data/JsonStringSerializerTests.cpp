#include <atomic>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DataTestSupport.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/serialization/TypeRelations.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/tasks/WorkerPool.h"
#include "support/MapObjectStubs.h"

#include <gtest/gtest.h>

namespace fd {
namespace json_string_serializer_tests {

struct Answer {
    int id = 0;
    std::string name;
};

void from_json(const nlohmann::json& json, Answer& answer) {
    ReadMember(json, "id", answer.id);
    ReadMember(json, "name", answer.name);
}

void to_json(nlohmann::json& json, const Answer& answer) {
    json = {{"id", answer.id}, {"name", answer.name}};
}

// Counts how many conversions run at once.
std::atomic<int> g_inFlight{0};
std::atomic<int> g_maxInFlight{0};

struct Probe {
    int value = 0;
};

void from_json(const nlohmann::json& json, Probe& probe) {
    const int now = ++g_inFlight;
    int seen = g_maxInFlight.load();
    while (now > seen && !g_maxInFlight.compare_exchange_weak(seen, now)) {
    }
    for (int i = 0; i < 1000; ++i) {
        probe.value += json.get<int>() % 7;  // some work while counted
    }
    --g_inFlight;
}

class SerializerMapBuilding final : public test::StubMapBuilding, public IJsonReadable {
public:
    void ReadJson(const nlohmann::json&) override {}
};

struct Buildings {
    std::vector<std::shared_ptr<IMapObject>> list;
};

void from_json(const nlohmann::json& json, Buildings& value) {
    ReadMember(json, "map_buildings", value.list);
}

class JsonStringSerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetProcessState();
        SerializationConverters::Reset();
        TypeRelations::Clear();
        m_serializer.jWorkerPool = &m_pool;
    }
    void TearDown() override {
        m_pool.WaitIdle();
        SerializationConverters::Reset();
    }

    // Waits for the workers, then ticks until `done` holds, at most `limit` ticks; returns the ticks.
    int TickUntil(const std::function<bool()>& done, int limit = 10) {
        EXPECT_TRUE(m_pool.WaitIdleFor(std::chrono::seconds(30))) << "workers did not finish";
        for (int tick = 1; tick <= limit; ++tick) {
            m_serializer.DispatcherWorker();
            if (done()) {
                return tick;
            }
        }
        ADD_FAILURE() << "condition not reached within " << limit << " ticks";
        return limit;
    }

    tasks::WorkerPool m_pool{2};
    JsonStringSerializer m_serializer;
    IStringSerializer& m_interface = m_serializer;
};

TEST_F(JsonStringSerializerTest, TwoAnswersReachTheirCallbacksOnConsecutiveTicksOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> delivered;
    bool onMainThread = true;
    auto callback = [&](Answer answer) {
        delivered.push_back(answer.id);
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    };
    m_interface.DeserializeAsync<Answer>(R"({"id": 1})", callback);
    m_interface.DeserializeAsync<Answer>(R"({"id": 2})", callback);
    EXPECT_TRUE(delivered.empty()) << "never before a tick";
    ASSERT_TRUE(m_pool.WaitIdleFor(std::chrono::seconds(30)));
    EXPECT_EQ(m_serializer.PendingCompletions(), 2u);
    m_serializer.DispatcherWorker();
    ASSERT_EQ(delivered.size(), 1u);
    m_serializer.DispatcherWorker();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_TRUE(delivered == (std::vector<int>{1, 2}) || delivered == (std::vector<int>{2, 1}));
    EXPECT_TRUE(onMainThread);
    m_serializer.DispatcherWorker();
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(JsonStringSerializerTest, CompletionsKeepTheOrderInWhichConversionsFinished) {
    tasks::WorkerPool single(1);
    m_serializer.jWorkerPool = &single;
    std::vector<int> delivered;
    for (int id = 1; id <= 3; ++id) {
        m_interface.DeserializeAsync<Answer>("{\"id\": " + std::to_string(id) + "}",
                                             [&](Answer answer) { delivered.push_back(answer.id); });
    }
    ASSERT_TRUE(single.WaitIdleFor(std::chrono::seconds(30)));
    for (int tick = 0; tick < 3; ++tick) {
        m_serializer.DispatcherWorker();
    }
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
}

// Records the thread each conversion ran on.
struct Where {
    std::thread::id thread;
};

void from_json(const nlohmann::json&, Where& where) {
    where.thread = std::this_thread::get_id();
}

// A small answer is read at once on the calling thread, but delivered as any other: at a tick, and
// behind a larger answer started before it that is still waiting for its worker.
TEST_F(JsonStringSerializerTest, ASmallAnswerReadAtOnceWaitsForTheLargerOneStartedBeforeIt) {
    tasks::WorkerPool single(1);
    m_serializer.jWorkerPool = &single;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Keeps the only worker busy, so the large answer waits in the pool, not holding the lock.
    single.Run([released] { released.wait(); });

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> delivered;
    std::thread::id smallReadOn;
    std::thread::id largeReadOn;
    const std::string large = "[" + std::string(IStringSerializer::kInlineAnswerBytes, ' ') + "{\"id\": 1}]";
    m_interface.DeserializeAnswer<std::vector<Where>>(large, [&](std::vector<Where> value) {
        largeReadOn = value.at(0).thread;
        delivered.push_back("large");
    });
    m_interface.DeserializeAnswer<Where>("{}", [&](Where value) {
        smallReadOn = value.thread;
        delivered.push_back("small");
    });
    EXPECT_EQ(m_serializer.PendingCompletions(), 2u);
    for (int tick = 0; tick < 3; ++tick) {
        m_serializer.DispatcherWorker();
    }
    EXPECT_TRUE(delivered.empty()) << "the small answer overtook the large one";

    release.set_value();
    ASSERT_TRUE(single.WaitIdleFor(std::chrono::seconds(30)));
    m_serializer.DispatcherWorker();
    EXPECT_EQ(delivered, (std::vector<std::string>{"large"})) << "one completion per tick";
    m_serializer.DispatcherWorker();
    EXPECT_EQ(delivered, (std::vector<std::string>{"large", "small"}));
    EXPECT_EQ(smallReadOn, mainThread) << "the small answer was read at once";
    EXPECT_NE(largeReadOn, mainThread) << "the large answer was read on the worker";
}

// A conversion that holds the serializer's lock until the test releases it.
std::promise<void>* g_heldEntered = nullptr;
std::shared_future<void> g_heldRelease;

struct Held {};

void from_json(const nlohmann::json&, Held&) {
    g_heldEntered->set_value();
    g_heldRelease.wait();
}

// While another conversion runs, a small answer does not wait for it on the calling thread: it
// goes to a worker, and is delivered after the conversion started before it.
TEST_F(JsonStringSerializerTest, ASmallAnswerGoesToAWorkerWhileAnotherConversionRuns) {
    std::promise<void> entered;
    std::promise<void> release;
    g_heldEntered = &entered;
    g_heldRelease = release.get_future().share();
    std::vector<std::string> delivered;
    m_interface.DeserializeAsync<Held>("{}", [&](Held) { delivered.push_back("held"); });
    entered.get_future().wait();

    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id readOn = mainThread;
    m_interface.DeserializeAnswer<Where>("{}", [&](Where value) {
        readOn = value.thread;
        delivered.push_back("small");
    });
    release.set_value();
    TickUntil([&] { return delivered.size() == 2; });
    EXPECT_EQ(delivered, (std::vector<std::string>{"held", "small"}));
    EXPECT_NE(readOn, mainThread) << "the small answer waited for the lock on the calling thread";
    g_heldEntered = nullptr;
}

struct FailureCase {
    const char* name;
    const char* text;
    const char* reason;  // part of the reported reason
};

class JsonStringSerializerFailures : public JsonStringSerializerTest,
                                     public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override {
        JsonStringSerializerTest::SetUp();
        m_context = std::make_unique<ioc::Context>();
        m_context->GetInjectionBinder().Bind<IMapBuilding>().To<SerializerMapBuilding>();
        m_serializer.MakeModelsWith(m_context->GetInjectionBinder());
    }
    std::unique_ptr<ioc::Context> m_context;
};

TEST_P(JsonStringSerializerFailures, ReachTheFailurePathNeverTheSuccessCallback) {
    int successes = 0;
    std::vector<DeserializationFailure> failures;
    std::vector<DeserializationFailure> central;
    const auto connection = m_serializer.ConversionFailed().AddListener(
        [&](const DeserializationFailure& failure) { central.push_back(failure); });
    engine::ScopedLogCapture capture;
    m_interface.DeserializeAsync<Buildings>(
        GetParam().text, [&](Buildings) { ++successes; },
        [&](const DeserializationFailure& failure) { failures.push_back(failure); }, "/v1/user/city");
    TickUntil([&] { return !failures.empty(); });
    EXPECT_EQ(successes, 0);
    ASSERT_EQ(failures.size(), 1u);
    ASSERT_EQ(central.size(), 1u);
    EXPECT_EQ(failures[0].path, "/v1/user/city");
    EXPECT_NE(failures[0].reason.find(GetParam().reason), std::string::npos) << failures[0].reason;
    bool logged = false;
    for (const engine::LogEntry& entry : capture.Entries()) {
        if (entry.type == engine::LogType::Error &&
            entry.message.find("JsonStringSerializer.DeserializationWorker : /v1/user/city. Error: ") !=
                std::string::npos) {
            logged = true;
        }
        EXPECT_EQ(entry.message.find("S3CR3T"), std::string::npos)
            << "the answer is never logged: " << entry.message;
    }
    EXPECT_TRUE(logged);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, JsonStringSerializerFailures,
    ::testing::Values(FailureCase{"NotJson", R"({"access_token": "S3CR3T", )", "not valid JSON"},
                      FailureCase{"MissingDiscriminator", R"({"map_buildings": [{"token": "S3CR3T"}]})",
                                  "MapObjectType is absent in"},
                      FailureCase{"WrongShape", R"({"map_buildings": 7, "token": "S3CR3T"})",
                                  "type must be array"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

TEST_F(JsonStringSerializerTest, DefaultLogLinesOfAConversionAreWrittenOnTheMainThread) {
    ioc::Context context;
    context.GetInjectionBinder().Bind<IMapBuilding>().To<SerializerMapBuilding>();
    m_serializer.MakeModelsWith(context.GetInjectionBinder());
    engine::ScopedLogCapture capture;
    bool delivered = false;
    m_interface.DeserializeAsync<Buildings>(R"({"map_buildings": [{"building_logic_type": 13}]})",
                                            [&](Buildings value) { delivered = value.list.size() == 1; });
    ASSERT_TRUE(m_pool.WaitIdleFor(std::chrono::seconds(30)));
    EXPECT_TRUE(capture.Entries().empty()) << "nothing is logged from the worker";
    m_serializer.DispatcherWorker();
    EXPECT_TRUE(delivered);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_NE(capture.Entries()[0].message.find("Car parsed to a default building."), std::string::npos);
}

TEST_F(JsonStringSerializerTest, NullCallbackIsConvertedAndDropped) {
    m_interface.DeserializeAsync<Answer>(R"({"id": 1})", nullptr);
    ASSERT_TRUE(m_pool.WaitIdleFor(std::chrono::seconds(30)));
    EXPECT_EQ(m_serializer.PendingCompletions(), 1u);
    m_serializer.DispatcherWorker();
    EXPECT_EQ(m_serializer.PendingCompletions(), 0u);
}

TEST_F(JsonStringSerializerTest, ThrowingCallbackIsReportedOnceAndTheQueueGoesOn) {
    std::vector<std::string> reported;
    const auto connection = m_serializer.CompletionFailed().AddListener(
        [&](const std::string& text) { reported.push_back(text); });
    tasks::WorkerPool single(1);
    m_serializer.jWorkerPool = &single;
    bool secondRan = false;
    m_interface.DeserializeAsync<Answer>(R"({"id": 1})", [](Answer) { throw std::runtime_error("boom"); });
    m_interface.DeserializeAsync<Answer>(R"({"id": 2})", [&](Answer) { secondRan = true; });
    ASSERT_TRUE(single.WaitIdleFor(std::chrono::seconds(30)));
    engine::ScopedLogCapture capture;
    m_serializer.DispatcherWorker();
    EXPECT_EQ(reported, (std::vector<std::string>{"boom"}));
    EXPECT_FALSE(secondRan);
    bool logged = false;
    for (const std::string& message : capture.Messages()) {
        logged = logged || message.find("JsonStringSerializer Exception:\nboom") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    m_serializer.DispatcherWorker();
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(JsonStringSerializerTest, OnlyOneConversionRunsAtATime) {
    tasks::WorkerPool wide(4);
    m_serializer.jWorkerPool = &wide;
    g_inFlight = 0;
    g_maxInFlight = 0;
    int delivered = 0;
    for (int i = 0; i < 16; ++i) {
        m_interface.DeserializeAsync<Probe>(std::to_string(i), [&](Probe) { ++delivered; });
    }
    const Result<Probe> sync = m_interface.Deserialize<Probe>("3");
    ASSERT_TRUE(wide.WaitIdleFor(std::chrono::seconds(30)));
    for (int tick = 0; tick < 16; ++tick) {
        m_serializer.DispatcherWorker();
    }
    EXPECT_TRUE(sync.Ok());
    EXPECT_EQ(delivered, 16);
    EXPECT_EQ(g_maxInFlight.load(), 1);
}

TEST_F(JsonStringSerializerTest, SynchronousOperationsReturnValuesOrErrors) {
    const Result<Answer> answer = m_interface.Deserialize<Answer>(R"({"id": 5, "name": "x"})");
    ASSERT_TRUE(answer.Ok());
    EXPECT_EQ(answer.Value().id, 5);
    EXPECT_FALSE(m_interface.Deserialize<Answer>("[").Ok());
    const Result<std::string> text = m_interface.Serialize(std::vector<Answer>{{1, "a"}});
    ASSERT_TRUE(text.Ok());
    EXPECT_EQ(text.Value(), "[\n    {\n        \"id\": 1,\n        \"name\": \"a\"\n    }\n]");
}

TEST_F(JsonStringSerializerTest, ParsedJsonConvertsAsItsTextDoes) {
    const Result<Answer> answer =
        m_interface.DeserializeParsed<Answer>(nlohmann::json{{"id", 5}, {"name", "x"}});
    ASSERT_TRUE(answer.Ok());
    EXPECT_EQ(answer.Value().id, 5);
    EXPECT_EQ(answer.Value().name, "x");

    const char* const badShape = R"({"id": "five", "name": "x"})";
    const Result<Answer> fromText = m_interface.Deserialize<Answer>(badShape);
    const Result<Answer> fromParsed = m_interface.DeserializeParsed<Answer>(nlohmann::json::parse(badShape));
    ASSERT_FALSE(fromText.Ok());
    ASSERT_FALSE(fromParsed.Ok());
    EXPECT_EQ(fromParsed.Error().message, fromText.Error().message);
}

TEST_F(JsonStringSerializerTest, WithoutAWorkerPoolTheCallerHearsOfTheFailure) {
    m_serializer.jWorkerPool = nullptr;
    bool failed = false;
    engine::ScopedLogCapture capture;
    m_interface.DeserializeAsync<Answer>(
        "{}", [](Answer) { FAIL(); }, [&](const DeserializationFailure&) { failed = true; }, "/p");
    m_serializer.DispatcherWorker();
    EXPECT_TRUE(failed);
}

TEST(JsonStringSerializerLifetime, DestroyedWhileAWorkerConvertsDropsTheLateResult) {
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
std::atomic<int> g_servicesMade{0};

class SerializerModelService {
public:
    SerializerModelService() { ++g_servicesMade; }
};

class CountedBuilding final : public test::StubMapBuilding, public IJsonReadable {
public:
    CountedBuilding() { ++g_countedMade; }
    void Inject(ioc::Injector& in) { in(jService); }
    void ReadJson(const nlohmann::json&) override {}
    SerializerModelService* jService = nullptr;
};

// Buildings whose reading waits until the test opens the gate, so that the test can end a
// context while the worker is inside the conversion.
std::shared_future<void> g_gate;

struct GatedBuildings {
    Buildings buildings;
};

void from_json(const nlohmann::json& json, GatedBuildings& value) {
    g_gate.wait();
    from_json(json, value.buildings);
}

// Opens the gate at the latest when the test leaves, so that a failed assertion does not leave a
// worker waiting.
class Gate {
public:
    Gate() { g_gate = m_open.get_future().share(); }
    ~Gate() { Open(); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    void Open() {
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
    auto first = std::make_unique<ioc::Context>();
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
    gate.Open();
    ASSERT_TRUE(pool.WaitIdleFor(std::chrono::seconds(30)));
    if (serializer) {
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
                             return std::string(row.param.name);
                         });

struct SingletonCase {
    const char* name;
    bool serviceMadeBefore;  // the main thread asked for the service before the conversion
    bool onWorker;
    bool converted;
};

class JsonStringSerializerSingletons : public JsonStringSerializerTest,
                                       public ::testing::WithParamInterface<SingletonCase> {};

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
        service = binder.GetInstance<SerializerModelService>().get();
    }
    constexpr const char* kText = R"({"map_buildings": [{"building_logic_type": 13}]})";
    std::optional<Buildings> read;
    std::string failure;
    if (row.onWorker) {
        m_interface.DeserializeAsync<Buildings>(
            kText, [&](Buildings value) { read = std::move(value); },
            [&](const DeserializationFailure& why) { failure = why.reason; });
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
    EXPECT_EQ(g_servicesMade.load(), 0);
    TickUntil([&] { return delivered || !failure.empty(); });
    EXPECT_FALSE(delivered);
    EXPECT_NE(failure.find("does not exist yet"), std::string::npos) << failure;
}

}  // namespace json_string_serializer_tests
}  // namespace fd
