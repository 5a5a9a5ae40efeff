#include <memory>
#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "core/types/AGameCommand.h"
#include "core/types/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/CommandBinder.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

class LoadGameBalanceCommand : public AGameCommand {
public:
    void Execute() override {
        AGameCommand::Execute();
        Retain();
        s_waiting = std::static_pointer_cast<LoadGameBalanceCommand>(KeepAlive());
    }
    static inline std::shared_ptr<LoadGameBalanceCommand> s_waiting;
};

class StartSignal : public signals::Signal<> {};

class CommandBaseTest : public testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        Logging::Initialize({});
    }
    void TearDown() override {
        LoadGameBalanceCommand::s_waiting.reset();
        engine::PlayerPrefs::DeleteAll();
    }
};

TEST_F(CommandBaseTest, RetainingCommandLogsExecuteRetainedAndReleasedOnTheCommandsChannel) {
    ioc::InjectionBinder injection;
    ioc::CommandBinder commands(injection);
    commands.Bind<StartSignal>().To<LoadGameBalanceCommand>().InSequence().Once();
    engine::ScopedLogCapture log;
    injection.GetInstance<StartSignal>()->Dispatch();
    ASSERT_NE(LoadGameBalanceCommand::s_waiting, nullptr);
    auto command = std::move(LoadGameBalanceCommand::s_waiting);
    command->Release();
    const std::string prefix = "<color=#000000><b>[Commands]</b></color> ";
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{prefix + "<b>LoadGameBalanceCommand</b> execute.",
                                                        prefix + "<b>LoadGameBalanceCommand</b> retained.",
                                                        prefix + "<b>LoadGameBalanceCommand</b> released."}));
    EXPECT_TRUE(command->IsFinished());
}

TEST_F(CommandBaseTest, NothingIsWrittenWhenTheCommandsChannelIsInactive) {
    Logging::ActiveChannels(LoggingChannel::Debug | LoggingChannel::Network);
    ioc::InjectionBinder injection;
    ioc::CommandBinder commands(injection);
    commands.Bind<StartSignal>().To<LoadGameBalanceCommand>();
    engine::ScopedLogCapture log;
    injection.GetInstance<StartSignal>()->Dispatch();
    LoadGameBalanceCommand::s_waiting->Release();
    EXPECT_TRUE(log.Entries().empty());
}

class CameraSingleton : public Singleton<CameraSingleton> {};

TEST(SingletonTest, FindsCachesAndSearchesAgainAfterDestruction) {
    engine::Engine engine;
    engine::ScopedLogCapture log;
    EXPECT_EQ(CameraSingleton::Instance(), nullptr);
    EXPECT_EQ(CameraSingleton::Instance(), nullptr);
    const std::string warning =
        "An instance of fd::(anonymous namespace)::CameraSingleton is needed in the scene, but there is "
        "none.";
    ASSERT_EQ(log.Entries().size(), 2u) << "the warning comes on every access that finds nothing";
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.Entries()[0].message, warning);

    engine::GameObject& first = engine.CreateGameObject("camera");
    CameraSingleton& instance = first.AddComponent<CameraSingleton>();
    EXPECT_EQ(CameraSingleton::Instance(), &instance);

    engine::DestroyImmediate(&first);
    engine::GameObject& second = engine.CreateGameObject("camera 2");
    CameraSingleton& replacement = second.AddComponent<CameraSingleton>();
    EXPECT_EQ(CameraSingleton::Instance(), &replacement) << "a destroyed instance is looked up again";
}

}  // namespace
}  // namespace fd
