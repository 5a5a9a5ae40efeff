#pragma once

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "core/logging/Logging.h"
#include "support/BuildingKindFakes.h"
#include "support/GameContext.h"

namespace fd {
namespace engine {
class Engine;
}
namespace ioc {
class InjectionBinder;
}
}  // namespace fd

namespace fd::bench {

// The game's context as the game root starts it: every binding group of the game, over the
// process's platform services for `engine`, so a benchmark never misses a signal or service the
// game binds. A benchmark binds its doubles over it afterwards (a later Bind of a key replaces the
// earlier one). Logging is off while it lives: a benchmark's scene lacks what a start-up logs
// about (sound sources, shipped settings), and logging is not what is measured. Unless `values`
// names them, the popup manager is a recording double and the UI manager a stand-in without panels
// (a benchmark has no popup or panel scene), and the city map's and the scene's map object view
// settings are defaults. Its end
// destroys the objects of the engine's active scene first, so that every view goes while the
// services and signals it uses still exist, as the game's closing scene does.
class BenchGameContext {
public:
    explicit BenchGameContext(engine::Engine& engine, testing::GameContextValues values = {});
    BenchGameContext(const BenchGameContext&) = delete;
    BenchGameContext& operator=(const BenchGameContext&) = delete;
    ~BenchGameContext();

    FarrowdaleGameContext& Context() { return m_context; }
    ioc::InjectionBinder& Binder();

private:
    engine::Engine& m_engine;
    LoggingChannel m_savedChannels;
    bool m_engineLogWasOn;
    test::ShowingPopupManager m_popups;
    test::PanelsUiManager m_panels;
    PlatformServices m_platform;
    FarrowdaleGameContext m_context;
};

}  // namespace fd::bench
