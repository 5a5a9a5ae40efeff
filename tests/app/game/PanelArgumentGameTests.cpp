#include <any>
#include <string>
#include <typeindex>

#include "app/loader/LoaderPanelView.h"
#include "contracts/ui/framework/UISignals.h"
#include "core/logging/Logging.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace panel_argument_game_tests {

using fd::testing::WholeGame;

// The loader panel takes the reload's clearing step as its argument. Anything else was ignored
// without a word, so a caller handing the wrong thing left a reload that never cleared.
TEST(PanelArgumentGameTest, TheLoaderPanelOpenedWithAnArgumentOfAnotherTypeLogsAnError) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_FALSE(game.Logged("was opened with an argument of type")) << game.LogText();
    // The shipped build logs only some channels; the error is on the UI channel.
    Logging::ActiveChannels(Logging::ActiveChannels() | LoggingChannel::Ui);

    game.Get<ShowWindowSignal>()->Dispatch(typeid(LoaderPanelView), std::any(std::string("reload")));
    game.RunFrames(2);

    EXPECT_TRUE(game.Logged(
        "[UI] Panel fd::LoaderPanelView was opened with an argument of type std::__cxx11::basic_string"))
        << game.LogText();
    EXPECT_TRUE(game.Logged("where it reads std::function<void ()>")) << game.LogText();
}

}  // namespace panel_argument_game_tests
}  // namespace fd::test
