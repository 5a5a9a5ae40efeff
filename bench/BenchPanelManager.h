#pragma once

#include <memory>

namespace fd {
class RegistryPanelTemplates;
class UIManager;
namespace assets {
class TemplateRegistry;
}
namespace engine {
class Engine;
class GameObject;
}  // namespace engine
}  // namespace fd

namespace fd::bench {

// The game's UI manager over a 1080 x 1920 canvas, its panels built from the templates of
// `registry` (which must outlive it), made switched off as the game scene makes it: hand
// Manager() to the context's values, then call Activate() once the context is made.
class BenchPanelManager {
public:
    BenchPanelManager(engine::Engine& engine, const assets::TemplateRegistry& registry);
    BenchPanelManager(const BenchPanelManager&) = delete;
    BenchPanelManager& operator=(const BenchPanelManager&) = delete;
    ~BenchPanelManager();

    UIManager& Manager() { return *m_manager; }
    // Switches the manager on and adds the container that the panel mediators are bound to.
    void Activate();

private:
    class StillBackground;

    engine::Engine& m_engine;
    std::unique_ptr<StillBackground> m_background;
    std::unique_ptr<RegistryPanelTemplates> m_templates;
    engine::GameObject* m_managerObject = nullptr;
    UIManager* m_manager = nullptr;
};

}  // namespace fd::bench
