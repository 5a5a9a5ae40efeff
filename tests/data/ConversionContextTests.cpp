/*
 * Checks what a conversion may create and where its log lines go. Models come from a factory over
 * the injection binder, and the context's flag decides whether a single instance may be made or
 * only fetched. Lines are either logged at once or held by the context until its owner takes and
 * replays them.
 */
#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ModelFactory.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"

#include <gtest/gtest.h>

namespace fd::conversion_context_tests {

class IModel {
public:
    virtual ~IModel() = default;
};
class Model final : public IModel {};
class Shared final {};

// Looks for a part of a message, so whatever the logger puts around the text does not matter.
bool Contains(const std::vector<std::string>& messages, const std::string& text) {
    for (const std::string& message : messages) {
        if (message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class ConversionContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetProcessState();
        // The two bindings differ in lifetime: IModel gives a new object for each request, Shared
        // one object for all of them.
        binder.Bind<IModel>().To<Model>();
        binder.Bind<Shared>().ToSingleton();
    }

    // Belongs to the fixture and so outlives the factories, which are locals of the tests and
    // refer to it.
    ioc::InjectionBinder binder;
};

// A worker's context serves new models and existing single instances, and never makes a single
// instance, also on the thread that made the factory; a main-thread context makes it.
TEST_F(ConversionContextTest, OnlyAMainThreadContextMakesASingleInstance) {
    ModelFactory factory(binder);
    // True marks the context as a worker's, although the test runs on a single thread: the flag
    // decides, not the thread.
    ConversionContext worker(&factory, true);
    EXPECT_NE(worker.Make<IModel>(), nullptr);
    // Must come before the main context's request below, since no single instance exists yet and
    // the worker has nothing to fetch.
    EXPECT_ANY_THROW(worker.Make<Shared>());

    ConversionContext main(&factory, false);
    const std::shared_ptr<Shared> made = main.Make<Shared>();
    ASSERT_NE(made, nullptr);
    // The same request that threw above now succeeds, with the very object that the main context
    // made.
    EXPECT_EQ(worker.Make<Shared>(), made);

    // The worker still points to the factory, but after this call it gets nothing more from it:
    // Make throws even for IModel, which worked before, and HasBinding answers false instead of
    // throwing.
    factory.Invalidate();
    EXPECT_THROW(worker.Make<IModel>(), JsonSerializationError);
    EXPECT_FALSE(worker.HasBinding(typeid(IModel)));
}

// Without a factory Make answers with null, while GetInstance throws, so only callers of Make have
// to check for null.
TEST_F(ConversionContextTest, WithoutAFactoryNothingIsMade) {
    ConversionContext plain;
    EXPECT_EQ(plain.Make<IModel>(), nullptr);
    EXPECT_FALSE(plain.HasBinding(typeid(IModel)));
    EXPECT_THROW(plain.GetInstance<IModel>(), JsonSerializationError);
}

// Each conversion keeps its own lines: a collecting context holds them for its owner, whatever
// other conversion logs on the same thread meanwhile.
TEST_F(ConversionContextTest, CollectedLinesWaitForTheOwnerWhileOthersAreLoggedAtOnce) {
    const engine::ScopedLogCapture capture;
    ConversionContext collecting(nullptr, true, ConversionContext::Lines::Collect);
    ConversionContext other(nullptr, true, ConversionContext::Lines::Collect);
    ConversionContext atOnce;
    collecting.Log(ConversionLog::Level::Error, LoggingChannel::Core, "kept for the owner");
    other.Log(ConversionLog::Level::Warning, LoggingChannel::Core, "another conversion's");
    atOnce.Log(ConversionLog::Level::Error, LoggingChannel::Core, "logged at once");
    EXPECT_TRUE(Contains(capture.Messages(), "logged at once"));
    EXPECT_FALSE(Contains(capture.Messages(), "kept for the owner"));

    const std::vector<ConversionLog::Line> lines = collecting.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "kept for the owner");
    // Taking the lines also empties the context, so a second replay can't log them twice.
    EXPECT_TRUE(collecting.TakeLines().empty());
    // Only now do the lines reach the log. Those of the other context stay with it until its own
    // owner takes them.
    ConversionLog::Replay(lines);
    EXPECT_TRUE(Contains(capture.Messages(), "kept for the owner"));
    EXPECT_FALSE(Contains(capture.Messages(), "another conversion's"));
    EXPECT_EQ(other.TakeLines().size(), 1u);
}

}  // namespace fd::conversion_context_tests
