#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/ui/framework/UISignals.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "support/GameContext.h"
#include "ui/framework/IUiBackground.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIManager.h"

#include <gtest/gtest.h>

namespace fd::testing {

// Records what the UI manager does to the background.
class RecordingBackground final : public IUiBackground {
public:
    void SetBackground(const BackgroundMoveState& state) override;
    void ResetBackground() override;
    // Whether the latest change was a reset; false before any change.
    bool LastWasReset() const { return !resets.empty() && resets.back(); }
    std::vector<BackgroundMoveState> looks;
    std::vector<bool> resets;
};

// A UI scene: an engine, the game context started with the game's binding groups, a root canvas
// that takes rays, the UI manager with its parents (the cache parent far off screen), an event
// system and a tweener driven by the engine's frames. As in the game, the scene's UI manager is
// made switched off and handed to the context before it starts; it wakes, registers and is
// injected when MakeManager switches it on, so doubles bound before that reach it. Each test
// builds it anew; the logging mask is opened to every channel for the test and restored after it.
class UiSceneFixture : public ::testing::Test {
protected:
    UiSceneFixture();
    ~UiSceneFixture() override;

    void SetUp() override;
    void TearDown() override;

    // The platform services the context binds; none by default.
    virtual PlatformServices* Platform() { return nullptr; }
    // Where a derived fixture hands the context more of its scene before it starts.
    virtual void BeforeContextStarts(GameContextValues& /*values*/) {}

    // The scene's UI manager, switched off until MakeManager.
    UIManager& SceneUiManager() const { return *m_manager; }

    // Switches the scene's UI manager on: it registers with the context and is injected.
    UIManager& MakeManager();

    template <typename T>
    T& Instance() {
        return *context.GetInjectionBinder().GetInstance<T>();
    }

    UIFilter& Filter();

    // Ticks frames of 0.1 s until `done`, at most `limit` frames.
    bool TickUntil(const std::function<bool()>& done, int limit = 100);

    // Presses at the centre of the named descendant's rectangle, by screen position.
    void PressAt(engine::GameObject& root, std::string_view path);

    static engine::GameObject& Child(engine::GameObject& parent, std::string name);

    // The context and the tweener outlive the engine, so that the scene goes while its signals
    // and tweens still exist.
    FarrowdaleGameContext context;
    std::unique_ptr<tween::Tweener> m_tweener;
    engine::Engine engine;
    tween::Tweener& tweener = *(m_tweener = std::make_unique<tween::Tweener>(engine));
    assets::TemplateRegistry registry;
    RegistryPanelTemplates templates{registry};
    RecordingBackground background;
    ui::EventSystem events;
    engine::GameObject* canvasObject = nullptr;
    engine::GameObject* activeParent = nullptr;
    engine::GameObject* fullscreenParent = nullptr;
    engine::GameObject* cachedParent = nullptr;
    // Null until MakeManager switches the scene's manager on.
    UIManager* manager = nullptr;

private:
    UIManager* m_manager = nullptr;
    LoggingChannel m_savedChannels = LoggingChannel::None;
};

}  // namespace fd::testing
