/*
 * Follows a conversion through JsonStringSerializer from the request to the callback.
 * DeserializeAsync has the text converted on a worker pool, the outcome waits in a queue, and
 * DispatcherWorker hands it out on the thread that calls it. The tests therefore wait for the pool
 * to fall idle and then call DispatcherWorker themselves, so the callbacks run at a known moment.
 * They cover input that fails, callbacks that are null or throw, the limit of one conversion at a
 * time, and the synchronous calls.
 */
#include "data/JsonStringSerializerFixture.h"

#include <gtest/gtest.h>

namespace fd::json_string_serializer_callback_tests {

using namespace json_string_serializer_fixture;

struct FailureCase {
    const char* name;
    const char* text;
    const char* reason;  // part of the reported reason
};

class JsonStringSerializerFailures : public JsonStringSerializerTest,
                                     public ::testing::WithParamInterface<FailureCase> {
protected:
    // The binding gives the serializer a concrete type for IMapBuilding. The context is a member
    // because conversions run after SetUp has returned and the serializer still works with its
    // binder then.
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
    // The first list is filled by the caller's own failure callback, the second by the
    // ConversionFailed signal. A single bad answer must reach both, once each.
    std::vector<DeserializationFailure> failures;
    std::vector<DeserializationFailure> central;
    const auto connection = m_serializer.ConversionFailed().AddListener(
        [&](const DeserializationFailure& failure) { central.push_back(failure); });
    engine::ScopedLogCapture capture;
    m_interface.DeserializeAsync<Buildings>(
        GetParam().text, [&](Buildings) { ++successes; },
        [&](const DeserializationFailure& failure) { failures.push_back(failure); }, "/v1/user/city");
    // The conversion runs on another thread, so the test keeps going until the failure callback
    // has been called.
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

// Every text carries the marker S3CR3T, so any quoting of the answer in the log would show. Each
// fails in its own way: the text does not parse, a building lacks the member that selects its
// type, or a member is not a list.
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
    // An idle pool means the conversion itself is over. The log line must still be missing at this
    // point: it is held back with the result until DispatcherWorker runs on this thread.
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
    // A null callback does not cancel the work: the outcome takes its place in the queue like any
    // other, so the count goes to 1 and falls to 0 after one call.
    EXPECT_EQ(m_serializer.PendingCompletions(), 1u);
    m_serializer.DispatcherWorker();
    EXPECT_EQ(m_serializer.PendingCompletions(), 0u);
}

TEST_F(JsonStringSerializerTest, ThrowingCallbackIsReportedOnceAndTheQueueGoesOn) {
    std::vector<std::string> reported;
    const auto connection = m_serializer.CompletionFailed().AddListener(
        [&](const std::string& text) { reported.push_back(text); });
    // A single worker keeps the two conversions in the order they were requested, so the throwing
    // callback comes first in the queue.
    tasks::WorkerPool single(1);
    m_serializer.jWorkerPool = &single;
    bool secondRan = false;
    m_interface.DeserializeAsync<Answer>(R"({"id": 1})", [](Answer) { throw std::runtime_error("boom"); });
    m_interface.DeserializeAsync<Answer>(R"({"id": 2})", [&](Answer) { secondRan = true; });
    ASSERT_TRUE(single.WaitIdleFor(std::chrono::seconds(30)));
    engine::ScopedLogCapture capture;
    m_serializer.DispatcherWorker();
    EXPECT_EQ(reported, (std::vector<std::string>{"boom"}));
    // The exception does not leave DispatcherWorker, but the second answer is not delivered in
    // that call. It stays queued, and the next call delivers it without reporting the first
    // failure again.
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
    // Four workers could convert four texts at once, so a highest count of 1 shows that the
    // serializer holds the conversions back, not the pool.
    tasks::WorkerPool wide(4);
    m_serializer.jWorkerPool = &wide;
    // The counters are globals, so they are set back before the first request is made.
    g_inFlight = 0;
    g_maxInFlight = 0;
    int delivered = 0;
    for (int i = 0; i < 16; ++i) {
        m_interface.DeserializeAsync<Probe>(std::to_string(i), [&](Probe) { ++delivered; });
    }
    // Called while queued conversions may still be running, so the synchronous path has to keep to
    // the same limit.
    const Result<Probe> sync = m_interface.Deserialize<Probe>("3");
    ASSERT_TRUE(wide.WaitIdleFor(std::chrono::seconds(30)));
    // Sixteen calls for sixteen answers are enough even if a call delivers no more than one.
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
    // The output is indented by four spaces a level, with each member on a line of its own.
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
    // Both ways in must report a wrong member in the same words, so it makes no difference to the
    // caller whether the JSON was parsed beforehand.
    EXPECT_EQ(fromParsed.Error().message, fromText.Error().message);
}

TEST_F(JsonStringSerializerTest, WithoutAWorkerPoolTheCallerHearsOfTheFailure) {
    m_serializer.jWorkerPool = nullptr;
    bool failed = false;
    engine::ScopedLogCapture capture;
    m_interface.DeserializeAsync<Answer>(
        "{}", [](Answer) { FAIL(); }, [&](const DeserializationFailure&) { failed = true; }, "/p");
    // Called before the check, so the failure may also arrive by way of the queue.
    m_serializer.DispatcherWorker();
    EXPECT_TRUE(failed);
}

}  // namespace fd::json_string_serializer_callback_tests
