/*
 * Checks which user id and which custom keys the startup chain hands to the crash reporter. SetUp
 * binds a loaded profile, server settings and doubles into a bare context and places the command
 * ahead of a ChainEndCommand in one sequence. Run dispatches the signal that starts this sequence,
 * after which a test reads what the recording reporter kept. One test skips the chain, injects a
 * command by hand and asks it for its keys directly.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FinishingStartUpDoubles.h"
#include "app/startup/AddDataToCrashlyticsCommand.h"
#include "contracts/player/IPlayerProfile.h"
#include "data/prefs/GamePrefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/Context.h"
#include "platform/vendor/StandInVendorServices.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerFakes.h"
#include "vocabulary/NetworkSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace add_data_to_crashlytics_command_tests {

// The fixed id and level give the expected texts "4711" and "12" in the tests below.
class LoadedProfile final : public FakePlayerProfile {
public:
    LoadedProfile() {
        id = 4711;
        level = 12;
    }
};

using KeyList = std::vector<std::pair<std::string, std::string>>;

class AddDataToCrashlyticsCommandTest : public ::testing::Test {
protected:
    // Player prefs are reached through static calls and so outlive a fixture; clearing them here
    // and in TearDown keeps one test's values out of the next.
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        ServerSettings server;
        server.Name = "eu-1";
        server.GameServerUrl = "https://eu1.game.example/";
        network.ServerSettings(server);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<vendor::ICrashReporter>().ToValue(reporter);
        binder.Bind<IPlayerProfile>().ToValue(profile);
        binder.Bind<NetworkSettings>().ToValue(network);
        binder.Bind<engine::Engine>().ToValue(engine);
        binder.Bind<IGamePrefs>().ToValue(prefs);
        ServerFacadeKeys::Bind(binder).ToValue(communicator);
        binder.Bind<ChainEnd>().ToValue(end);
        // ChainEndCommand stands second in the sequence, so end.reached shows that the command
        // before it let the chain go on.
        context.GetCommandBinder()
            .Bind<FinishingRunSignal>()
            .To<AddDataToCrashlyticsCommand>()
            .To<ChainEndCommand>()
            .InSequence()
            .Once();
    }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

    void Run() { context.GetInjectionBinder().GetInstance<FinishingRunSignal>()->Dispatch(); }

    engine::ScopedLogCapture quiet;
    engine::Engine engine;
    vendor::RecordingCrashReporter reporter;
    LoadedProfile profile;
    NetworkSettings network;
    GamePrefs prefs;
    ServerCommunicatorStub communicator;
    ChainEnd end;
    // Declared last and therefore destroyed first, while the fixture's values that were bound into
    // it still exist.
    ioc::Context context;
};

TEST_F(AddDataToCrashlyticsCommandTest, ThePlayersIdAndTheKeysInTheirOrder) {
    engine.App().SetDeviceType(engine::DeviceType::Handheld);
    Run();

    EXPECT_EQ(reporter.UserIds(), std::vector<std::string>{"4711"});
    // Comparing the whole list makes the order count as well, and an additional key would fail the
    // test.
    EXPECT_EQ(reporter.CustomKeys(), (KeyList{{"id", "4711"},
                                              {"level", "12"},
                                              {"server", "eu-1"},
                                              {"address", "https://eu1.game.example/"},
                                              {"device", "Handheld"}}));
    EXPECT_EQ(end.reached, 1) << "finishes inside Execute";
}

TEST_F(AddDataToCrashlyticsCommandTest, TheDeviceKeyIsTheDeviceTypesName) {
    const std::vector<std::pair<engine::DeviceType, std::string>> cases{
        {engine::DeviceType::Unknown, "Unknown"},
        {engine::DeviceType::Handheld, "Handheld"},
        {engine::DeviceType::Console, "Console"},
        {engine::DeviceType::Desktop, "Desktop"},
    };
    AddDataToCrashlyticsCommand command;
    // One injected command serves all four cases: it has to pick up the device type at each
    // CustomKeys call, not at injection.
    context.GetInjectionBinder().InjectInto(command);
    for (const auto& [type, name] : cases) {
        engine.App().SetDeviceType(type);
        EXPECT_EQ(command.CustomKeys().back(), (std::pair<std::string, std::string>{"device", name})) << name;
    }
}

TEST_F(AddDataToCrashlyticsCommandTest, NeitherTheDeviceIdNorTheAccessTokenReachTheReporter) {
    const std::string deviceId = "5f0c2d9e-device-credential";
    const std::string accessToken = "at-7d1e0b44c9";
    prefs.DeviceId(deviceId);
    communicator.token = accessToken;
    // Someone reported under the device id earlier in the run.
    reporter.SetUserId(deviceId);
    ServerSettings server;
    // Both secrets are planted in the settings that feed the server and address keys, so passing
    // these on unchanged would fail the searches below.
    server.Name = "eu-" + deviceId;
    server.GameServerUrl = "https://eu1.game.example/?device_id=" + deviceId + "&token=" + accessToken;
    network.ServerSettings(server);
    Run();

    ASSERT_FALSE(reporter.UserIds().empty());
    EXPECT_EQ(reporter.UserIds().back(), "4711") << "the player's id replaces the earlier user id";
    // The index 3 used further down relies on this size check; the address is the fourth of the
    // five keys.
    ASSERT_EQ(reporter.CustomKeys().size(), 5u);
    for (const auto& [key, value] : reporter.CustomKeys()) {
        EXPECT_EQ(value.find(deviceId), std::string::npos) << key << ": " << value;
        EXPECT_EQ(value.find(accessToken), std::string::npos) << key << ": " << value;
    }
    // rfind with position 0 tests the start of the text alone, so a result of 0 means that the
    // value begins with this address.
    EXPECT_EQ(reporter.CustomKeys()[3].second.rfind("https://eu1.game.example/", 0), 0u)
        << "the address itself stays readable: " << reporter.CustomKeys()[3].second;
}

}  // namespace add_data_to_crashlytics_command_tests
}  // namespace fd::test
