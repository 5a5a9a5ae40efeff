/*
 * Checks how a list of start-up steps becomes a command sequence that StartInitApplicationSignal
 * sets off. Small test commands write to one shared ChainRecord when they are created and when
 * they finish, so the order of its events shows whether a step was made too early. WaitingCommand
 * holds the chain until the test releases it, and a step with a null function stands for one that
 * is not built. The last test looks at the numbering of the real step list.
 */
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/StartInitApplicationSignal.h"
#include "app/startup/StartUpSequence.h"
#include "core/logging/Logging.h"
#include "core/types/AGameCommand.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"

#include <gtest/gtest.h>

namespace fd {
namespace start_up_chain_tests {

// What the test commands report: "<Name> created" when they are made and injected, "<Name> done"
// when they finish.
struct ChainRecord {
    std::vector<std::string> events;
    // Plain pointers that own nothing, each added by WaitingCommand while it runs.
    std::vector<ioc::Command*> waiting;  // retained commands, released by the test
};

// Self is the derived command, passed in so that this base can read its kName without a virtual
// call.
template <typename Self>
class RecordingCommand : public AGameCommand {
public:
    void Inject(ioc::Injector& in) {
        // The record has to be injected first, as the next line already writes through it.
        in(jRecord);
        jRecord->events.push_back(std::string(Self::kName) + " created");
    }
    ChainRecord* jRecord = nullptr;
};

class QuickCommand final : public RecordingCommand<QuickCommand> {
public:
    static constexpr const char* kName = "QuickCommand";
    void Execute() override {
        AGameCommand::Execute();
        jRecord->events.push_back("QuickCommand done");
    }
};

class WaitingCommand final : public RecordingCommand<WaitingCommand> {
public:
    static constexpr const char* kName = "WaitingCommand";
    void Execute() override {
        AGameCommand::Execute();
        // Retain keeps the command open after Execute returns, so the sequence stays at this step
        // until Release is called.
        Retain();
        jRecord->waiting.push_back(this);
    }
    void Release() override {
        // Recorded before the base call, because that call lets the chain go on: the other way
        // round, "LastCommand created" would come ahead of "WaitingCommand done".
        jRecord->events.push_back("WaitingCommand done");
        AGameCommand::Release();
    }
};

class LastCommand final : public RecordingCommand<LastCommand> {
public:
    static constexpr const char* kName = "LastCommand";
    void Execute() override {
        AGameCommand::Execute();
        jRecord->events.push_back("LastCommand done");
    }
};

// Each &Add<C> gives a step a plain function pointer that binds its command type.
template <typename C>
void Add(StartUpStep::Binding& binding) {
    binding.To<C>();
}

// Only the Commands channel and the plain lines of the chain, in order.
std::vector<std::string> ChainLines(const engine::ScopedLogCapture& capture) {
    std::vector<std::string> lines;
    for (const std::string& message : capture.Messages()) {
        if (message.find("[Commands]") != std::string::npos) {
            // Cuts off the channel's prefix: "</color> " is 9 characters long, so the text starts
            // 9 past the place where it is found. A [Commands] line must contain that tag.
            lines.push_back(message.substr(message.find("</color> ") + 9));
        } else if (message.rfind("Start-up stops", 0) == 0) {
            lines.push_back(message);
        }
    }
    return lines;
}

class StartUpChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::Commands);
        context.GetInjectionBinder().Bind<ChainRecord>().ToValue(record);
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Declared before the context, so the record outlives the bindings that refer to it.
    ChainRecord record;
    ioc::Context context;
    engine::ScopedLogCapture capture;
};

TEST_F(StartUpChainTest, RunsStepsInOrderEachCreatedAfterThePreviousFinished) {
    const StartUpStep steps[] = {
        {1, "QuickCommand", &Add<QuickCommand>},
        {2, "WaitingCommand", &Add<WaitingCommand>},
        {3, "LastCommand", &Add<LastCommand>},
    };
    // The result is 0 when every step could be bound, and otherwise the number of the first step
    // that could not, as the 2 in the next test shows.
    EXPECT_EQ(BindStartUpSequence(context.GetCommandBinder(), context.GetInjectionBinder(), steps), 0);

    context.GetInjectionBinder().GetInstance<StartInitApplicationSignal>()->Dispatch();
    EXPECT_EQ(record.events, (std::vector<std::string>{"QuickCommand created", "QuickCommand done",
                                                       "WaitingCommand created"}))
        << "the third step must not exist while the second is waiting";
    ASSERT_EQ(record.waiting.size(), 1u);

    // The rest of the chain runs inside this call, so the last three events are there when it
    // returns.
    record.waiting.front()->Release();
    EXPECT_EQ(record.events,
              (std::vector<std::string>{"QuickCommand created", "QuickCommand done", "WaitingCommand created",
                                        "WaitingCommand done", "LastCommand created", "LastCommand done"}));
    std::vector<std::string> executed;
    for (const std::string& line : ChainLines(capture)) {
        if (line.ends_with("execute.") || line.ends_with("retained.")) {
            executed.push_back(line);
        }
    }
    EXPECT_EQ(executed,
              (std::vector<std::string>{"<b>QuickCommand</b> execute.", "<b>WaitingCommand</b> execute.",
                                        "<b>WaitingCommand</b> retained.", "<b>LastCommand</b> execute."}));

    // Once: the finished chain does not run again.
    record.events.clear();
    context.GetInjectionBinder().GetInstance<StartInitApplicationSignal>()->Dispatch();
    EXPECT_TRUE(record.events.empty());
}

// Step 3 has a function but comes after the gap, so it is not even created. Step 4 is missing too,
// yet the one line logged names step 2.
TEST_F(StartUpChainTest, StopsWithAPlainLineAtTheFirstUnbuiltStep) {
    const StartUpStep steps[] = {
        {1, "QuickCommand", &Add<QuickCommand>},
        {2, "MissingCommand", nullptr},
        {3, "LastCommand", &Add<LastCommand>},
        {4, "OtherMissingCommand", nullptr},
    };
    EXPECT_EQ(BindStartUpSequence(context.GetCommandBinder(), context.GetInjectionBinder(), steps), 2);

    context.GetInjectionBinder().GetInstance<StartInitApplicationSignal>()->Dispatch();
    EXPECT_EQ(record.events, (std::vector<std::string>{"QuickCommand created", "QuickCommand done"}));
    EXPECT_EQ(ChainLines(capture),
              (std::vector<std::string>{"<b>QuickCommand</b> execute.",
                                        "Start-up stops before step 2 (MissingCommand): not built yet."}));
}

TEST(StartUpSequence, ListsTheNineteenStepsInOrder) {
    const std::span<const StartUpStep> steps = StartUpSteps();
    ASSERT_EQ(steps.size(), 19u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Numbers start at 1 while the index starts at 0, so index 18 must hold step 19. A gap, a
        // repeat or a swap in the list fails here.
        EXPECT_EQ(steps[i].number, static_cast<int>(i) + 1);
    }
}

}  // namespace start_up_chain_tests
}  // namespace fd
