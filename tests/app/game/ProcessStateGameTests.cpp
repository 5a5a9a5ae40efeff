#include <memory>
#include <string_view>

#include "app/loader/ApplicationReloadState.h"
#include "app/root/ProcessState.h"
#include "support/WholeGame.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace process_state_game_tests {

constexpr std::string_view kReloadLine = "[Reload] Loading the scene";

// The game's process state is one object for the whole run: the context after a reload serves
// the same one, with the reload over.
TEST(ProcessStateGameTest, TheContextAfterAReloadServesTheSameProcessState) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<ProcessState> process = game.Get<ProcessState>();
    const std::shared_ptr<ApplicationReloadState> before = game.Get<ApplicationReloadState>();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before.get(), &process->Reload());
    EXPECT_FALSE(before->IsReloading());

    const std::shared_ptr<SignalReloadApplication> reload = game.Get<SignalReloadApplication>();
    reload->Dispatch();
    ASSERT_TRUE(game.RunUntil([&] { return game.LogCount(kReloadLine) >= 1; }));
    ASSERT_TRUE(game.RunUntil([&] {
        return game.Get<ApplicationReloadState>() != nullptr && game.Get<SignalReloadApplication>() != reload;
    })) << "the scene was not loaded again";

    EXPECT_EQ(game.Get<ProcessState>().get(), process.get()) << "the new context has a state of its own";
    EXPECT_EQ(game.Get<ApplicationReloadState>().get(), before.get());
    EXPECT_FALSE(before->IsReloading()) << "the flag outlived the reload";
    ASSERT_TRUE(game.RunUntil([&] { return game.StartUpEnds() >= 2; })) << "the game did not start again";
    EXPECT_EQ(game.LogCount(kReloadLine), 1u);
}

}  // namespace process_state_game_tests
}  // namespace fd::test
