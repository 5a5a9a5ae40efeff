#include <stdexcept>

#include "data/JsonStringSerializerFixture.h"
#include "data/serialization/SerializationConverters.h"

#include <gtest/gtest.h>

namespace fd::json_string_serializer_tests {

using namespace json_string_serializer_fixture;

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

// A conversion whose worker job is dropped (its pool went before running it) holds the front of
// the queue until a tick takes it away; the ticks between deliver nothing and lose nothing, and the
// answer read after it still arrives at the next tick.
TEST_F(JsonStringSerializerTest, AnAnswerBehindADroppedJobArrivesAtTheNextTick) {
    std::vector<int> delivered;
    {
        tasks::WorkerPool manual(tasks::WorkerPool::ManualMode{});
        m_serializer.jWorkerPool = &manual;
        m_interface.DeserializeAsync<Answer>(R"({"id": 1})",
                                             [&](Answer answer) { delivered.push_back(answer.id); });
        m_serializer.DispatcherWorker();  // queued, not yet converted: nothing to deliver
        EXPECT_TRUE(delivered.empty());
    }
    m_serializer.jWorkerPool = &m_pool;
    EXPECT_EQ(m_serializer.PendingCompletions(), 0u) << "the dropped job leaves no completion";
    m_interface.DeserializeAnswer<Answer>(R"({"id": 2})",
                                          [&](Answer answer) { delivered.push_back(answer.id); });
    m_serializer.DispatcherWorker();
    EXPECT_EQ(delivered, (std::vector<int>{2}));
    m_serializer.DispatcherWorker();
    EXPECT_EQ(delivered, (std::vector<int>{2}));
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

// A model that only a converter of the context's units reads, and the thread that read it.
class IRegisteredModel {
public:
    virtual ~IRegisteredModel() = default;
    int value = 0;
    std::thread::id readOn;
};
class RegisteredModel final : public IRegisteredModel {};
class IDerivedRegisteredModel : public IRegisteredModel {};

class RegisteredModelConverter final : public JsonConverter {
public:
    std::string Name() const override { return "QuestDataConverter"; }
    bool CanConvert(std::type_index declared, const TypeRelations& relations) const override {
        return relations.IsAssignable(declared, typeid(IRegisteredModel));
    }
    std::shared_ptr<void> Read(const nlohmann::json& json, std::type_index,
                               ConversionContext&) const override {
        auto model = std::make_shared<RegisteredModel>();
        model->value = json.at("value").get<int>();
        model->readOn = std::this_thread::get_id();
        return std::static_pointer_cast<IRegisteredModel>(model);
    }
};

// The context's units register their converters while they bind; the first conversion seals the
// registry, so a worker reads it complete, and a registration after it throws instead of being
// missed by the conversions under way.
TEST_F(JsonStringSerializerTest, AWorkerReadsTheContextsRegistryWhichTakesNoLateRegistration) {
    ioc::Context context;
    SerializationConverters& converters = SerializationConverters::Of(context.GetInjectionBinder());
    ASSERT_TRUE(converters.RegisterConverter("QuestDataConverter",
                                             [] { return std::make_unique<RegisteredModelConverter>(); }));
    m_serializer.MakeModelsWith(context.GetInjectionBinder());
    EXPECT_EQ(&m_serializer.Converters(), &converters);
    EXPECT_FALSE(converters.Sealed());

    std::vector<std::shared_ptr<IRegisteredModel>> read;
    m_interface.DeserializeAsync<std::shared_ptr<IRegisteredModel>>(
        R"({"value": 5})",
        [&](std::shared_ptr<IRegisteredModel> model) { read.push_back(std::move(model)); });
    EXPECT_TRUE(converters.Sealed()) << "sealed on the main thread before the worker starts";
    TickUntil([&] { return read.size() == 1; });
    ASSERT_NE(read[0], nullptr);
    EXPECT_EQ(read[0]->value, 5);
    EXPECT_NE(read[0]->readOn, std::this_thread::get_id()) << "read on a worker";

    engine::ScopedLogCapture capture;
    EXPECT_THROW(converters.RegisterConverter("QuestConverter",
                                              [] { return std::make_unique<RegisteredModelConverter>(); }),
                 std::logic_error);
    EXPECT_THROW((converters.RegisterRelation<IDerivedRegisteredModel, IRegisteredModel>()),
                 std::logic_error);
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].type, engine::LogType::Error);
    EXPECT_NE(capture.Entries()[0].message.find("The converter QuestConverter was registered after the first "
                                                "conversion"),
              std::string::npos)
        << capture.Entries()[0].message;

    // The registry is as it was: the next conversion on a worker reads as the first did.
    m_interface.DeserializeAsync<std::shared_ptr<IRegisteredModel>>(
        R"({"value": 6})",
        [&](std::shared_ptr<IRegisteredModel> model) { read.push_back(std::move(model)); });
    TickUntil([&] { return read.size() == 2; });
    EXPECT_EQ(read[1]->value, 6);
    EXPECT_EQ(converters.Converters().size(), SerializationConverters::BuiltIn().Converters().size() + 1);
}

// Registries are the contexts': a serializer of a context that registered nothing does not know
// the other context's converter, nor does a conversion made without a game context.
TEST_F(JsonStringSerializerTest, AConverterIsKnownOnlyToTheContextThatRegisteredIt) {
    ioc::Context registering;
    SerializationConverters::Of(registering.GetInjectionBinder()).RegisterConverter("QuestDataConverter", [] {
        return std::make_unique<RegisteredModelConverter>();
    });
    ioc::Context other;
    m_serializer.MakeModelsWith(other.GetInjectionBinder());
    const Result<std::shared_ptr<IRegisteredModel>> inOther =
        m_interface.Deserialize<std::shared_ptr<IRegisteredModel>>(R"({"value": 5})");
    EXPECT_FALSE(inOther.Ok());
    EXPECT_FALSE(DeserializeObject<std::shared_ptr<IRegisteredModel>>(R"({"value": 5})").Ok());
    EXPECT_FALSE(SerializationConverters::Of(registering.GetInjectionBinder()).Sealed());
}

}  // namespace fd::json_string_serializer_tests
