/*
 * Steps a loading model forward, back and forward again, and checks what a subscriber sees and
 * what gets logged.
 */
#include <vector>

#include "app/startup/GameLoadingModel.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace game_loading_model_tests {

TEST(GameLoadingModel, MovesForwardOnlyAndTellsItsListeners) {
    engine::ScopedLogCapture capture;
    GameLoadingModel model;
    std::vector<GameLoadingState> seen;
    auto subscription = model.LoadingState().AsObservable().Subscribe(
        [&seen](const GameLoadingState& state) { seen.push_back(state); });

    model.SetLoadingState(GameLoadingState::PostLoadingActions);
    // This backward step is refused: the value stays at PostLoadingActions and the subscriber
    // hears nothing.
    model.SetLoadingState(GameLoadingState::Startup);
    EXPECT_EQ(model.LoadingState().Value(), GameLoadingState::PostLoadingActions)
        << "a stage never goes back";
    model.SetLoadingState(GameLoadingState::GameReady);

    // Startup comes first because subscribing hands over the current value at once, before a stage
    // is set.
    EXPECT_EQ(seen,
              (std::vector<GameLoadingState>{GameLoadingState::Startup, GameLoadingState::PostLoadingActions,
                                             GameLoadingState::GameReady}));
    // The one entry comes from the refused step.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].type, engine::LogType::Error);
}

}  // namespace game_loading_model_tests
}  // namespace fd
