#include <filesystem>

#include "app/root/ScriptedInput.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::testing {
namespace scripted_agreement_game_tests {

// The script the README's run command takes to get a fresh device through the agreement, fed to
// the game frame by frame as the executable feeds it.
TEST(ScriptedAgreementGameTest, TheShippedScriptTakesAFreshDevicePastTheAgreement) {
    const ScriptedInputScript script =
        LoadScriptedInput(std::filesystem::path(FD_SCRIPTS_DIR) / "input" / "accept-agreement.txt");
    ASSERT_TRUE(script.error.empty()) << script.error;

    WholeGame::Options options;
    options.agreementAccepted = false;
    options.dataCollectionAccepted = false;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted());
    game.Start();
    ScriptedInput input(script.entries, game.Engine(), game.Platform().Events(), game.Platform().Pointer());
    std::int64_t frames = 0;
    EXPECT_TRUE(game.RunUntil([&] {
        input.OnFrame(++frames);
        return input.Done() && game.StartUpEnds() > 0;
    }));

    EXPECT_EQ(game.LogCount("Scripted input: pressed"), script.entries.size());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserAgreementFlagKey"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CollectingDataFlagKey"), 1);
    EXPECT_TRUE(game.Received("/v1/auth/login"));
    EXPECT_FALSE(game.Logged("Can't play sound clip")) << "the popup's sounds are shipped";
}

}  // namespace scripted_agreement_game_tests
}  // namespace fd::testing
