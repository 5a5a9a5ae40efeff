#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace fd {

namespace engine {
struct AnimatorController;
}

// The city camera's state machine, read from the settings asset "CameraStateMachine": its states
// with the behaviour each carries and that instance's fields, its transitions on the nine
// parameters, the state it starts in and the parameters' initial values. A behaviour of a type the
// camera does not have, or a transition to a state the file does not name, is logged on the Camera
// channel and left out.
struct CameraStateMachine {
    static constexpr std::string_view kAssetName = "CameraStateMachine";

    std::shared_ptr<const engine::AnimatorController> controller;
};

void from_json(const nlohmann::json& json, CameraStateMachine& machine);

// The controller described by `json` (see CameraStateMachine).
std::shared_ptr<engine::AnimatorController> ReadCameraStateMachine(const nlohmann::json& json);

}  // namespace fd
