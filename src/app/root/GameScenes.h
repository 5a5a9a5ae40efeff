#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/app/Subsystem.h"
#include "core/logging/Logging.h"

namespace fd {

namespace engine {
class Engine;
}

class FarrowdaleGameContext;
class PlatformServices;
struct GameProcessState;

// What outlives every game scene of one run: the platform services, the settings assets and the
// panel and popup templates built in code. Made once, right after the engine; the engine must
// outlive it.
class GameProcess final {
public:
    struct Options {
        // The mask of log channels the game scene activates.
        LoggingChannel logChannels = LoggingChannel::Debug | LoggingChannel::Network;
        // When set, replaces the configured game server's address (and its bundle address, the
        // same address followed by "/bundles/").
        std::string serverUrl;
        // What gave serverUrl, as the start-up's server lines name it ("--server"); empty: the
        // process was given it.
        std::string serverUrlGivenBy;
        // Runs in every game context once its binding groups have bound (see
        // FarrowdaleGameContext::AfterBindings); tests rebind doubles there.
        std::function<void(FarrowdaleGameContext&)> afterBindings;
        // Subsystems of the program beside the game's own (a test tree's): their templates are
        // registered with the game's, and every game context registers them.
        std::vector<Subsystem> subsystems;
    };

    GameProcess(engine::Engine& engine, Options options);
    // Loads the empty scene first (when the scenes were registered), so the game's objects go
    // before what they use.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    PlatformServices& Platform();

    // The empty scene that replaces the game when the process goes.
    static constexpr const char* kClosedScene = "Closed";

    // Registers the scenes with the engine: "Initial" (index 0), whose controller loads the game
    // scene, "Game" (index 1): the UI, the root with the scene's settings, the application events
    // view and the problem reporter, and the empty "Closed".
    void RegisterScenes();

private:
    engine::Engine& m_engine;
    Options m_options;
    std::unique_ptr<GameProcessState> m_state;
    bool m_scenesRegistered = false;
};

}  // namespace fd
