/*
 * Silences the logs, fills whatever the caller's values leave empty, and starts the game context
 * with them. The constructor does this in a fixed order: logs first, then the platform services,
 * then the defaults, and the context last. The destructor runs the other way, taking down the
 * scene's root objects before it restores both log states.
 */
#include "BenchGameContext.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/sound/SoundSettings.h"
#include "core/sound/SoundSource.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

namespace fd::bench {

namespace {
// Returns the channels as they were before muting, so the caller must keep the result to be able
// to restore them.
LoggingChannel MuteLogging() {
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::None);
    return saved;
}
}  // namespace

namespace {

// Turns the engine log off (before the platform services are made: they say at start what stands
// in for each vendor service) and tells whether it was on.
bool EngineLogTurnedOff() {
    const bool wasOn = engine::Log::IsEnabled();
    engine::Log::SetEnabled(false);
    return wasOn;
}

}  // namespace

// Members initialise in the order the header declares them, so both logs are off before m_platform
// is built. The popup and panel doubles are declared ahead of m_context and so are destroyed after
// it.
BenchGameContext::BenchGameContext(engine::Engine& engine, testing::GameContextValues values)
    : m_engine(engine),
      m_savedChannels(MuteLogging()),
      m_engineLogWasOn(EngineLogTurnedOff()),
      m_platform(engine) {
    values.engine = &engine;
    values.platform = &m_platform;
    // The sound manager pools its sources from a template, as the game scene gives it.
    if (values.soundSettings && values.soundSettings->_soundSourcePrefab == nullptr) {
        // The template is an ordinary object of the engine's scene, and the settings hold only a
        // plain pointer to it. A prefab that the caller set is kept.
        values.soundSettings->_soundSourcePrefab =
            &engine.CreateGameObject("SoundSourceTemplate").AddComponent<SoundSource>();
    }
    if (values.popupManager == nullptr) {
        values.popupManager = &m_popups;
    }
    if (values.cityMapSettings == nullptr) {
        values.cityMapSettings = std::make_shared<CityMapSettings>();
    }
    if (values.uiManager == nullptr) {
        values.uiManager = &m_panels;
    }
    // This default goes on the context itself, not into the values, and must be there before
    // StartGameContext runs.
    if (m_context.MapObjectViewSettings == nullptr) {
        m_context.MapObjectViewSettings = std::make_shared<GlobalMapObjectViewSettings>();
    }
    testing::StartGameContext(m_context, std::move(values));
}

BenchGameContext::~BenchGameContext() {
    const engine::Scene& scene = m_engine.Scenes().ActiveScene();
    // The roots are gathered before the first one is destroyed, so the second loop does not depend
    // on scene indices that shift as roots go.
    std::vector<engine::GameObject*> roots;
    roots.reserve(scene.RootCount());
    for (std::size_t index = 0; index < scene.RootCount(); ++index) {
        roots.push_back(&scene.GetRoot(index));
    }
    for (engine::GameObject* root : roots) {
        engine::DestroyImmediate(root);
    }
    // Restored only after the roots are gone, so what they log while being destroyed stays muted.
    // The members are destroyed after this, with logging back as it was.
    Logging::ActiveChannels(m_savedChannels);
    engine::Log::SetEnabled(m_engineLogWasOn);
}

ioc::InjectionBinder& BenchGameContext::Binder() {
    return m_context.GetInjectionBinder();
}

}  // namespace fd::bench
