#pragma once

namespace fd {

namespace assets {
class TemplateRegistry;
}

inline constexpr const char* kBubbleSpawnerTemplate = "BubbleSpawner";
inline constexpr const char* kGiftBubbleTemplate = "BubbleGift";
inline constexpr const char* kSaleBubbleTemplate = "BubbleSale";

// Registers the spawner ("BubbleSpawner": the spawner view with its child "SpawnPoint") and the
// bubble templates: on the "Bubble" layer, the body ("Visualization") with its collider, the gift
// picture ("Content") and the counter ("Counter"), and the four timed states "Born", "Idle",
// "Claiming" and "Explode".
void RegisterBubbleTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
