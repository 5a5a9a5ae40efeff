#pragma once

#include "contracts/app/startup/IGameLoadingModel.h"
#include "platform/rx/ReactiveProperty.h"

namespace fd {

// Which stage of loading the game has reached; one per context, starting at Startup. The
// post-loading chain moves it on, to PostLoadingActions and then GameReady; it never goes back
// (a reload builds a new model). Main thread only.
class GameLoadingModel final : public IGameLoadingModel {
public:
    const rx::ReactiveProperty<GameLoadingState>& LoadingState() const override { return m_loadingState; }
    // Moves to `state`; a move back to an earlier stage is refused with a logged error.
    void SetLoadingState(GameLoadingState state);

private:
    rx::ReactiveProperty<GameLoadingState> m_loadingState{GameLoadingState::Startup};
};

}  // namespace fd
