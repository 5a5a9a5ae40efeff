/*
 * Builds the scene objects behind the three bubble template names. Registration only stores a
 * builder per name; the work happens when a builder is run on an empty root. The gift and sale
 * builders share one routine and differ only in the sprite name they pass, so a change to that
 * routine changes both.
 */
#include "citylife/bubbles/BubbleTemplates.h"

#include <string>

#include "citylife/BubbleView.h"
#include "citylife/bubbles/BubbleConfigsStorage.h"
#include "citylife/bubbles/BubbleSpawnerView.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteRenderer.h"

namespace fd {

namespace {

void BuildBubble(engine::GameObject& root, const char* sprite) {
    // A negative number means that no layer has this name; the objects then keep the layer they
    // were created with.
    const int layer = input::LayerMask::NameToLayer("Bubble");
    auto& view = root.AddComponent<BubbleView>();
    using State = BubbleView::AnimationStateType;
    view._states[static_cast<std::size_t>(State::Born)].DisableAt = 0.3f;
    view._states[static_cast<std::size_t>(State::Explode)].DisableAt = 0.3f;
    engine::GameObject& visualization = root.CreateChild("Visualization");
    if (layer >= 0) {
        root.SetLayer(layer);
        // The collider is added to this child and not to the root, so the child needs the layer
        // too.
        visualization.SetLayer(layer);
    }
    // A bubble of about two cells across, centred on its position.
    visualization.AddComponent<ui::SpriteRenderer>().SetSprite(
        ui::Sprite{sprite, 120.0f, 120.0f, {60.0f, 60.0f}});
    visualization.AddComponent<input::SphereCollider>().radius = 1.2f;
    engine::GameObject& content = visualization.CreateChild("Content");
    content.AddComponent<ui::SpriteRenderer>();
    content.GetTransform().SetLocalPosition({0.0f, 0.2f, 0.0f});
    visualization.CreateChild("Counter").AddComponent<ui::TextLabel>();
    // All four start inactive, so a fresh bubble is in none of these states until one is switched
    // on.
    for (const char* state : {"Born", "Idle", "Claiming", "Explode"}) {
        root.CreateChild(state).SetActive(false);
    }
}

}  // namespace

void RegisterBubbleTemplates(assets::TemplateRegistry& registry) {
    registry.Register(kBubbleSpawnerTemplate, [](engine::GameObject& root) {
        root.AddComponent<BubbleSpawnerView>();
        root.CreateChild("SpawnPoint");
    });
    registry.Register(kGiftBubbleTemplate, [](engine::GameObject& root) { BuildBubble(root, "BubbleGift"); });
    registry.Register(kSaleBubbleTemplate, [](engine::GameObject& root) { BuildBubble(root, "BubbleSale"); });
}

}  // namespace fd
