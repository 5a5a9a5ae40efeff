/*
 * Turns a JSON description into an animator controller for the camera. ReadCameraStateMachine
 * reads the parameters, then the states, then the transitions, and the states must come before the
 * transitions because these are checked against them. Behaviours are not created while reading:
 * each state stores factories, built from the Makers table, that make a behaviour and fill its
 * fields when called. Bad input does not stop the reading; the smallest part that cannot be used
 * is logged or skipped and the rest is kept.
 */
#include "camera/states/CameraStateMachine.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "camera/states/CameraBuildingStates.h"
#include "camera/states/CameraFreeStates.h"
#include "camera/states/CameraMovementTestState.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"

namespace fd {

namespace {

using Json = nlohmann::json;

// Overwrites `value` only when the key is there and converts, so the caller's default survives
// otherwise. A missing key is silent, a wrong type is logged: "interval": "fast" leaves the
// interval at 0. Numbers are converted rather than refused, so 2.7 read into an int gives 2.
template <typename T>
void Read(const Json& fields, const char* key, T& value) {
    if (const auto found = fields.find(key); found != fields.end()) {
        try {
            value = found->get<T>();
        } catch (const Json::exception&) {
            Logging::LogWarning(LoggingChannel::Camera, std::string("[CameraStateMachine] The field ") + key +
                                                            " is not of its type.");
        }
    }
}

// Chosen over the template for vectors. The two coordinates are read separately, so an object with
// only "y" changes y and keeps the default x.
void Read(const Json& fields, const char* key, engine::Vector2& value) {
    if (const auto found = fields.find(key); found != fields.end() && found->is_object()) {
        Read(*found, "x", value.x);
        Read(*found, "y", value.y);
    }
}

void ReadBase(const Json& fields, CameraBaseState& state) {
    Read(fields, "moveCameraToObject", state.moveCameraToObject);
    Read(fields, "moveCameraSpeed", state.moveCameraSpeed);
    Read(fields, "zoomCamera", state.zoomCamera);
    Read(fields, "calculateZoomFromObject", state.calculateZoomFromObject);
    Read(fields, "zoomValue", state.zoomValue);
    Read(fields, "zoomObjectSizeMultiplier", state.zoomObjectSizeMultiplier);
    Read(fields, "zoomCameraSpeed", state.zoomCameraSpeed);
}

// Takes the state by its base type, which lets CameraMoveBuildingNearState share these fields with
// CameraMoveBuildingState.
void ReadMove(const Json& fields, CameraMoveBuildingState& state) {
    Read(fields, "_speedKeepDistance", state._speedKeepDistance);
    Read(fields, "_objectPositionSmoothness", state._objectPositionSmoothness);
    Read(fields, "MinMaxValue", state.MinMaxValue);
}

using Maker = std::function<std::unique_ptr<engine::StateMachineBehaviour>(const Json&)>;

template <typename T, typename Fill>
Maker Make(Fill fill) {
    return [fill](const Json& fields) -> std::unique_ptr<engine::StateMachineBehaviour> {
        auto state = std::make_unique<T>();
        // Decided at compile time, so a behaviour that does not derive from CameraBaseState can be
        // listed too. The shared fields are read before `fill`, which therefore has the last word
        // on a field that both set.
        if constexpr (std::is_base_of_v<CameraBaseState, T>) {
            ReadBase(fields, *state);
        }
        fill(fields, *state);
        return state;
    };
}

// Maps the type name in the description to the factory for that behaviour. The table is built on
// the first call and kept; a new behaviour needs an entry here, or its name is reported as
// unknown. Names must match exactly, including case.
const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> kMakers = {
        {"CameraPlayerState", Make<CameraPlayerState>([](const Json& f, CameraPlayerState& s) {
             Read(f, "_touchBackgroundTime", s._touchBackgroundTime);
             Read(f, "_touchBackgroundThreshold", s._touchBackgroundThreshold);
         })},
        {"CameraTouchBackgroundState",
         Make<CameraTouchBackgroundState>([](const Json& f, CameraTouchBackgroundState& s) {
             Read(f, "_touchBackgroundThreshold", s._touchBackgroundThreshold);
             Read(f, "_zoomOffset", s._zoomOffset);
         })},
        {"CameraPanningState", Make<CameraPanningState>([](const Json&, CameraPanningState&) {})},
        {"CameraWaitForLoadFinished",
         Make<CameraWaitForLoadFinished>([](const Json&, CameraWaitForLoadFinished&) {})},
        {"CameraFocusOnTownHall", Make<CameraFocusOnTownHall>([](const Json& f, CameraFocusOnTownHall& s) {
             std::vector<int> kinds;
             Read(f, "_mapObjectIntTypes", kinds);
             for (const int kind : kinds) {
                 s._mapObjectIntTypes.push_back(static_cast<MapObjectintTypes>(kind));
             }
         })},
        {"CameraSystemState", Make<CameraSystemState>([](const Json&, CameraSystemState&) {})},
        {"CameraMovementTestState",
         Make<CameraMovementTestState>([](const Json& f, CameraMovementTestState& s) {
             std::vector<int> sectors;
             std::vector<int> actions;
             Read(f, "sectors", sectors);
             Read(f, "interval", s.interval);
             Read(f, "repeat", s.repeat);
             Read(f, "allowedActionTypes", actions);
             for (const int sector : sectors) {
                 s.sectors.push_back(static_cast<BusinessSectorsTypes>(sector));
             }
             // The numbers are cast without a range check. A value such as 7 is stored as it is,
             // matches no case in the switch of CameraMovementTestState::DoAction and makes that
             // action do nothing.
             for (const int action : actions) {
                 s.allowedActionTypes.push_back(static_cast<CameraMovementTestState::ActionTypes>(action));
             }
         })},
        {"CameraBuildingSelectedState",
         Make<CameraBuildingSelectedState>([](const Json&, CameraBuildingSelectedState&) {})},
        {"CameraMoveBuildingState",
         Make<CameraMoveBuildingState>([](const Json& f, CameraMoveBuildingState& s) { ReadMove(f, s); })},
        {"CameraMoveBuildingNearState",
         Make<CameraMoveBuildingNearState>(
             [](const Json& f, CameraMoveBuildingNearState& s) { ReadMove(f, s); })},
        {"CameraMoveBuildingDefaultState",
         Make<CameraMoveBuildingDefaultState>([](const Json&, CameraMoveBuildingDefaultState&) {})},
        {"CameraBuildingRoadState",
         Make<CameraBuildingRoadState>([](const Json&, CameraBuildingRoadState&) {})},
        {"CameraBuildingNearMergeState",
         Make<CameraBuildingNearMergeState>(
             [](const Json& f, CameraBuildingNearMergeState& s) { Read(f, "MinMaxValue", s.MinMaxValue); })},
        {"CameraBuildingMergeState",
         Make<CameraBuildingMergeState>([](const Json&, CameraBuildingMergeState&) {})},
    };
    return kMakers;
}

engine::AnimatorConditionMode ModeOf(const std::string& text, bool& known) {
    static const std::map<std::string, engine::AnimatorConditionMode, std::less<>> kModes = {
        {"If", engine::AnimatorConditionMode::If},
        {"IfNot", engine::AnimatorConditionMode::IfNot},
        {"Equals", engine::AnimatorConditionMode::Equals},
        {"NotEqual", engine::AnimatorConditionMode::NotEqual},
        {"Greater", engine::AnimatorConditionMode::Greater},
        {"Less", engine::AnimatorConditionMode::Less}};
    const auto found = kModes.find(text);
    // An unknown or empty text still returns If, so the caller has to look at `known` before using
    // the mode.
    known = found != kModes.end();
    return known ? found->second : engine::AnimatorConditionMode::If;
}

void Warn(const std::string& message) {
    Logging::LogWarning(LoggingChannel::Camera, "[CameraStateMachine] " + message);
}

}  // namespace

std::shared_ptr<engine::AnimatorController> ReadCameraStateMachine(const Json& json) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // The result is an empty controller rather than null, so callers can use the pointer without a
    // check.
    if (!json.is_object()) {
        Warn("The description is not an object.");
        return controller;
    }
    Read(json, "defaultState", controller->defaultState);
    if (const auto parameters = json.find("parameters");
        parameters != json.end() && parameters->is_object()) {
        Read(*parameters, "bools", controller->bools);
        Read(*parameters, "ints", controller->ints);
    }
    if (const auto states = json.find("states"); states != json.end() && states->is_array()) {
        for (const Json& state : *states) {
            engine::AnimatorControllerState made;
            Read(state, "name", made.name);
            // An entry that is not an object also ends up here, since no name can be found in it.
            if (made.name.empty()) {
                Warn("A state without a name is left out.");
                continue;
            }
            const auto behaviours = state.find("behaviours");
            if (behaviours != state.end() && behaviours->is_array()) {
                for (const Json& behaviour : *behaviours) {
                    std::string type;
                    Read(behaviour, "type", type);
                    const auto maker = Makers().find(type);
                    // Only this behaviour is dropped; the state stays with its other behaviours,
                    // so transitions that name it remain valid.
                    if (maker == Makers().end()) {
                        Warn("The state " + made.name + " names no known behaviour: " + type);
                        continue;
                    }
                    const Json fields = behaviour.value("fields", Json::object());
                    // The factory owns copies of the maker and the fields, so it can be called
                    // after `json` is gone, and each call makes a separate behaviour with the same
                    // settings.
                    made.behaviours.push_back([make = maker->second, fields] { return make(fields); });
                }
            }
            controller->states.push_back(std::move(made));
        }
    }
    if (const auto transitions = json.find("transitions");
        transitions != json.end() && transitions->is_array()) {
        for (const Json& transition : *transitions) {
            engine::AnimatorTransition made;
            Read(transition, "from", made.from);
            Read(transition, "to", made.to);
            // The target must exist, while an empty `from` is accepted as a transition tied to no
            // source state. Both names are looked up in the states kept above, so a transition to
            // a state left out for lack of a name is refused as well.
            if (controller->FindState(made.to) == nullptr ||
                (!made.from.empty() && controller->FindState(made.from) == nullptr)) {
                Warn("A transition from " + made.from + " to " + made.to +
                     " names a state that is not there.");
                continue;
            }
            bool valid = true;
            const auto conditions = transition.find("conditions");
            if (conditions != transition.end() && conditions->is_array()) {
                for (const Json& condition : *conditions) {
                    engine::AnimatorCondition test;
                    std::string mode;
                    Read(condition, "mode", mode);
                    bool known = false;
                    test.mode = ModeOf(mode, known);
                    Read(condition, "parameter", test.parameter);
                    Read(condition, "threshold", test.threshold);
                    // One unusable condition rejects the whole transition. With the modes "If" and
                    // "Sometimes", keeping only the first would let the transition fire on a
                    // weaker test than the one described. A transition without conditions passes
                    // with an empty list.
                    valid = valid && known && !test.parameter.empty();
                    made.conditions.push_back(std::move(test));
                }
            }
            if (!valid) {
                Warn("A transition from " + made.from + " to " + made.to +
                     " has a condition it cannot test.");
                continue;
            }
            controller->transitions.push_back(std::move(made));
        }
    }
    return controller;
}

// Found by the JSON library through the argument type, so `json.get<CameraStateMachine>()` works.
// Through this struct the controller is read only.
void from_json(const Json& json, CameraStateMachine& machine) {
    machine.controller = ReadCameraStateMachine(json);
}

}  // namespace fd
