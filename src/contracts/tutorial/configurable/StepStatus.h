#pragma once

#include <cstdint>

namespace fd {

enum class ConfigurableType : std::int32_t;

// The server's record of one general tutorial step, as it answers a step completion: "id",
// "player_id", "hint_type" (the step's kind) and "status" (whether it is completed).
struct StepStatus {
    int Id = 0;
    int PlayerId = 0;
    ConfigurableType StepType{};
    bool IsCompleted = false;
};

}  // namespace fd
