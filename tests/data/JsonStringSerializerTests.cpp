#include "data/JsonStringSerializerFixture.h"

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

}  // namespace fd::json_string_serializer_tests
