#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/loader/LoaderPanelView.h"
#include "app/startup/StartUpSequence.h"
#include "data/prefs/GamePrefs.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiQueries.h"
#include "platform/vendor/StandInVendorServices.h"
#include "server/DeviceClientEnvironment.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

// The game as the executable runs it, against the local game server (see support/WholeGame.h).
class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError(); }

    // The chain's lines: what each command logs on the Commands channel and the stop line.
    std::vector<std::string> ChainLines() const {
        std::vector<std::string> lines;
        constexpr std::string_view kChannel = "[Commands] ";
        for (const std::string& line : game.LogLines()) {
            if (line.starts_with(kChannel) && line.ends_with("execute.")) {
                lines.push_back(line.substr(kChannel.size()));
            } else if (line.starts_with("Start-up stops")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    fd::testing::WholeGame game;
};

TEST_F(GameStartTest, TheChainRunsAgainstTheLocalServerInOrderUpToItsFirstGap) {
    // The player accepted the agreement and data collection on an earlier start (the fixture's
    // default).
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const std::span<const StartUpStep> steps = StartUpSteps();
    const auto gap =
        std::find_if(steps.begin(), steps.end(), [](const StartUpStep& step) { return !step.add; });
    ASSERT_NE(gap, steps.end());
    std::vector<std::string> expected;
    for (auto step = steps.begin(); step != gap; ++step) {
        expected.push_back(std::string(step->command) + " execute.");
    }
    expected.push_back("Start-up stops before step " + std::to_string(gap->number) + " (" +
                       std::string(gap->command) + "): " + std::string(gap->missing) + ".");
    EXPECT_EQ(ChainLines(), expected) << game.LogText();

    // The web links come from the configured server once it is settled; the first login stored the
    // device id the server issued; the live event was asked for.
    EXPECT_TRUE(game.Received("/v1/auth/web-urls"));
    EXPECT_TRUE(game.Received("/v1/auth/login"));
    EXPECT_TRUE(game.Received("/v1/event"));
    EXPECT_EQ(GamePrefs().DeviceId(), "local-device-1");

    // The loader covers the screen; its bar has moved toward the login's milestone (15 percent) and
    // goes no further without the later milestones.
    const auto* loader = game.Find<LoaderPanelView>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->Visible());
    engine::GameObject* percent = ui::FindDescendant(loader->GetGameObject(), LoaderPanelView::kPercent);
    ASSERT_NE(percent, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return ui::ShownText(*percent) == "15%"; })) << ui::ShownText(*percent);
    game.RunFrames(120);
    EXPECT_EQ(ui::ShownText(*percent), "15%");
}

TEST_F(GameStartTest, TheFirstSceneReportsItsStartAndWaitsForFirebaseBeforeTheGameScene) {
    game.Start();
    game.Platform().AnalyticsConsent().SetInstanceId("instance-7");
    EXPECT_EQ(game.Engine().Scenes().ActiveScene().Name(), "Initial");

    ASSERT_TRUE(game.RunUntil([&] { return game.Engine().Scenes().ActiveScene().Name() == "Game"; }));
    EXPECT_EQ(game.Platform().Environment().FirebaseAnalyticId(), "instance-7")
        << "the server learns the analytics id from the first request on";
    const auto& events = game.Platform().FirebaseAnalytics().Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "loading");
    ASSERT_FALSE(events.front().parameters.empty());
    EXPECT_EQ(events.front().parameters.front().value,
              analytics::FirebaseParameter::ValueType(std::string("start_application")));
}

TEST(GameStartOnAFreshDevice, TheAgreementHoldsTheChain) {
    fd::testing::WholeGame::Options options;
    options.agreementAccepted = false;
    options.dataCollectionAccepted = false;
    fd::testing::WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted());

    ASSERT_TRUE(game.StartUntil([&] { return game.Logged("ShowAgreementPopupCommand retained."); }));
    game.RunFrames(120);

    EXPECT_TRUE(game.Logged("ShowAgreementPopupCommand execute."));
    EXPECT_FALSE(game.Logged("DataCollectionCommand execute.")) << game.LogText();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserAgreementFlagKey", 0), 0);
}

}  // namespace
}  // namespace fd::test
