/*
 * Builds the spawner and the orb kinds as object trees. RegisterOrbTemplates hands the registry
 * one callback per template name, and each callback fills the root object it is given. Both orb
 * kinds go through BuildOrb and differ in sprite name and in whether they carry a "Split" child.
 * The child names are a contract with OrbView, which looks its parts up by these strings, so a
 * rename has to be made on both sides.
 */
#include "citylife/orbs/OrbTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "citylife/orbs/OrbEffects.h"
#include "citylife/orbs/OrbSpawnerView.h"
#include "citylife/orbs/OrbView.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ui/SpriteRenderer.h"

namespace fd {

namespace {

// Waiting for its claim ("Wait"), flying to its reward ("Target"), or just floating ("Idle").
std::shared_ptr<const engine::AnimatorController> OrbStates() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->defaultState = "Idle";
    controller->states = {{"Idle", {}}, {"Wait", {}}, {"Target", {}}};
    for (const char* state : {"Idle", "Wait", "Target"}) {
        // Each state is entered by a trigger of its own name, so the text given to
        // OrbView::SetAnimationTrigger has to be one of these three.
        controller->transitions.push_back({"", state, {{engine::AnimatorConditionMode::If, state, 0}}});
    }
    return controller;
}

// The burst of a caught orb: its Explode state shows for `explodeSeconds`, then it is gone.
void BuildOrbSplit(engine::GameObject& orb, const char* sprite, float explodeSeconds) {
    engine::GameObject& split = orb.CreateChild("Split");
    auto& burst = split.AddComponent<OrbSplit>();
    burst._states[static_cast<std::size_t>(AnimationStateType::Explode)].DisableAt = explodeSeconds;
    for (const char* state : {"Idle", "Moving", "Explode"}) {
        split.CreateChild(state).SetActive(false);
    }
    // The sprite names are derived: "OrbGold" needs a sprite "OrbGoldSplit" here and "OrbGoldGlow"
    // for the glow.
    split.FindChild("Explode")->AddComponent<ui::SpriteRenderer>().SetSprite(
        ui::Sprite{std::string(sprite) + "Split", 90.0f, 90.0f, {45.0f, 45.0f}});
    // This child is only a pattern and stays hidden; OrbView::BurstSplit clones it and activates
    // the clone.
    split.SetActive(false);
}

void BuildOrb(engine::GameObject& root, const char* sprite, float explodeSeconds, bool splits) {
    const int layer = input::LayerMask::NameToLayer("Orb");
    auto& view = root.AddComponent<OrbView>();
    view._states[static_cast<std::size_t>(AnimationStateType::Explode)].DisableAt = explodeSeconds;
    root.AddComponent<engine::Animator>().SetController(OrbStates());
    engine::GameObject& visualization = root.CreateChild("Visualization");
    // A negative index means the layer name is unknown; the objects then keep the layer they have.
    if (layer >= 0) {
        root.SetLayer(layer);
        visualization.SetLayer(layer);
    }
    // An orb of about one cell across, centred on its position.
    visualization.AddComponent<ui::SpriteRenderer>().SetSprite(
        ui::Sprite{sprite, 60.0f, 60.0f, {30.0f, 30.0f}});
    visualization.AddComponent<input::SphereCollider>().radius = 1.0f;
    // A small glow that swings about the orb while it flies; it takes no taps.
    engine::GameObject& glow = visualization.CreateChild("Glow");
    glow.AddComponent<ui::SpriteRenderer>().SetSprite(
        ui::Sprite{std::string(sprite) + "Glow", 20.0f, 20.0f, {10.0f, 10.0f}});
    glow.AddComponent<OrbOscilatingPosition>();
    if (splits) {
        // The flag and the child belong together, since BurstSplit does nothing without a "Split"
        // child.
        view._splitOrb = true;
        BuildOrbSplit(root, sprite, explodeSeconds);
    }
    for (const char* state : {"Idle", "Moving", "Explode"}) {
        // Only "Idle" starts shown; the others wait for OrbView's timed state changes.
        root.CreateChild(state).SetActive(std::string(state) == "Idle");
    }
}

}  // namespace

void RegisterOrbTemplates(assets::TemplateRegistry& registry) {
    registry.Register(kOrbSpawnerTemplate, [](engine::GameObject& root) {
        root.AddComponent<OrbSpawnerView>();
        root.CreateChild("SpawnPoint");
    });
    registry.Register(kBlueOrbTemplate,
                      [](engine::GameObject& root) { BuildOrb(root, "OrbBlue", 0.5f, false); });
    registry.Register(kGoldOrbTemplate,
                      [](engine::GameObject& root) { BuildOrb(root, "OrbGold", 0.5f, true); });
}

}  // namespace fd
