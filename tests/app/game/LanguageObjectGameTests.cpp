#include <memory>

#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace language_object_game_tests {

// A language object that wakes in the running game registers in its context's holder; the context
// a reload builds has a holder of its own, which does not keep the old scene's object.
TEST(LanguageObjectGameTest, TheLanguageObjectRegistersInItsContextsHolderOnly) {
    fd::testing::WholeGame game(fd::testing::WholeGame::Options{});
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const std::shared_ptr<LocalizationHolder> holder = game.Get<LocalizationHolder>();
    ASSERT_NE(holder, nullptr) << "the localization group binds the holder";
    EXPECT_EQ(game.Get<LocalizationHolder>(), holder) << "one holder per context";

    engine::GameObject& object = game.Engine().CreateGameObject("Localization");
    LocalizationMLS& mls = object.AddComponent<LocalizationMLS>();
    EXPECT_EQ(holder->Get(), &mls);

    ASSERT_TRUE(game.Reload());

    const std::shared_ptr<LocalizationHolder> next = game.Get<LocalizationHolder>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, holder);
    EXPECT_EQ(next->Get(), nullptr) << "the old scene's language object went with it";
    EXPECT_EQ(holder->Get(), nullptr);
}

}  // namespace language_object_game_tests
}  // namespace fd::test
