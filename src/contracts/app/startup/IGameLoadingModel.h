#pragma once

#include <cstdint>

#include "platform/rx/ReactiveProperty.h"

namespace fd {

enum class GameLoadingState : std::int32_t { Startup = 0, PostLoadingActions = 1, GameReady = 2 };

// Which stage of loading the game has reached, for the models below the start-up that wait for
// it. Main thread only.
class IGameLoadingModel {
public:
    IGameLoadingModel() = default;
    IGameLoadingModel(const IGameLoadingModel&) = delete;
    IGameLoadingModel& operator=(const IGameLoadingModel&) = delete;
    virtual ~IGameLoadingModel() = default;

    virtual const rx::ReactiveProperty<GameLoadingState>& LoadingState() const = 0;
};

}  // namespace fd
