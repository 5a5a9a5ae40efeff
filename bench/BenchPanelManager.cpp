/*
 * Builds a canvas with full-size child objects and puts a UI manager on one that is switched off.
 * The constructor wires the manager to its parents, a background that does nothing and the
 * registry's templates. Activate then switches the object on and creates the mediator container,
 * in that order.
 */
#include "BenchPanelManager.h"

#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/IUiBackground.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd::bench {

// Ignores both calls, so moving a background adds no work to what a benchmark measures.
class BenchPanelManager::StillBackground final : public IUiBackground {
public:
    void SetBackground(const BackgroundMoveState& /*state*/) override {}
    void ResetBackground() override {}
};

namespace {

// Anchors at the parent's two opposite corners with a zero size delta give the child the parent's
// own size: 1080 x 1920 directly under the canvas.
engine::GameObject& StretchedPanelChild(engine::GameObject& parent, std::string name) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return child;
}

}  // namespace

BenchPanelManager::BenchPanelManager(engine::Engine& engine, const assets::TemplateRegistry& registry)
    : m_engine(engine),
      m_background(std::make_unique<StillBackground>()),
      m_templates(std::make_unique<RegistryPanelTemplates>(registry)) {
    engine::GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.AddComponent<ui::Canvas>().SetPixelSize({1080.0f, 1920.0f});
    canvas.AddComponent<ui::RectTransform>();
    engine::GameObject& cached = StretchedPanelChild(canvas, "Cached");
    // Moved 100,000 units left and down, far outside the canvas, so what is parented here is out
    // of view without being switched off.
    cached.GetComponent<ui::RectTransform>()->SetAnchoredPosition({-100000.0f, -100000.0f});
    m_managerObject = &StretchedPanelChild(canvas, "UIManager");
    // Switched off before the component is added, so UIManager is on an inactive object until
    // Activate.
    m_managerObject->SetActive(false);
    m_manager = &m_managerObject->AddComponent<UIManager>();
    m_manager->SetParents(
        {&StretchedPanelChild(canvas, "Active"), &StretchedPanelChild(canvas, "Fullscreen"), &cached});
    // The manager receives plain pointers to objects this class owns, so it must not use them once
    // this object is gone.
    m_manager->SetBackground(m_background.get());
    m_manager->SetTemplates(m_templates.get());
}

// Defined here because the unique_ptr members need StillBackground and RegistryPanelTemplates to
// be complete types when they delete them.
BenchPanelManager::~BenchPanelManager() = default;

// Meant for a single call: each call creates another Mediators object.
void BenchPanelManager::Activate() {
    m_managerObject->SetActive(true);
    m_engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
}

}  // namespace fd::bench
