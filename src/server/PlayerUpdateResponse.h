#pragma once

namespace fd {

enum class PlayerUpdateState : int { None = 0, InProgress = 1, Done = 2, Error = 3 };

// The answer of the migration apply request.
struct PlayerUpdateResponse {
    PlayerUpdateState State = PlayerUpdateState::None;  // "state"
};

}  // namespace fd
