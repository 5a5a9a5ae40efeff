#pragma once

#include <cstdint>

#include "platform/signals/Signal.h"

namespace fd {

// The scenes a map view plays on the city map when a tutorial step asks for them.
enum class SimpleCutsceneId : std::int32_t {
    Duvi_EndTutorial = -1,
    Duvi_InTheTower = 0,
    Duvi_ExitsTheTower = 1,
    Duvi_DescendsTheTower = 2,
    Duvi_RunsIntoLimo = 3,
    Duvi_VisitsTown = 4,
    Duvi_ExitsTheTowerAndStays = 5,
    TornadoOn = 6,
    TornadoOff = 7,
};

// A request to play a simple cut-scene; the map view that owns the id plays it.
class SignalStartSimpleCutscene : public signals::Signal<SimpleCutsceneId> {};
// The owning view has started the scene.
class SignalOnSimpleCutsceneStarted : public signals::Signal<SimpleCutsceneId> {};
// The owning view has played the scene to its end.
class SignalOnSimpleCutsceneEnded : public signals::Signal<SimpleCutsceneId> {};

}  // namespace fd
