/*
 * Registers builder functions under template names, each of which fills a given root object. One
 * makes a view with a sign, one a plain area that changes between cloud, veil and available looks,
 * and one an area of five stacked levels. The area builders create the parts first, then hand
 * references to the same objects to LockedSectorSprite and to the layers view. A name that is
 * already registered keeps its builder.
 */
#include "views/map/locked/LockedSectorTemplates.h"

#include <string>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/map/locked/LockedSectorLayersView.h"
#include "views/map/locked/LockedSectorSprite.h"
#include "views/map/locked/LockedSubMapView.h"

namespace fd {

namespace {

// A part of an area's art: a child with a small sprite centred on it (the look is the art's; the
// sprite is the spot that takes a touch).
ui::SpriteRenderer& AddPart(engine::GameObject& parent, const std::string& name) {
    // The name serves both the child object and its sprite. The plain area's animation curve finds
    // its target by the name "Veil", so the two must change together.
    engine::GameObject& part = parent.CreateChild(name);
    auto& sprite = part.AddComponent<ui::SpriteRenderer>();
    sprite.SetSprite(ui::Sprite{name, 40.0f, 40.0f, {20.0f, 20.0f}});
    return sprite;
}

void RegisterView(assets::TemplateRegistry& registry, LockedSectorView::Kind kind) {
    const char* name = LockedSubMapView::TemplateName(kind);
    if (registry.Has(name)) {
        return;
    }
    // The kind is captured by value, so the builder does not depend on this call's parameter once
    // the function has returned.
    registry.Register(name, [kind](engine::GameObject& root) {
        auto& view = root.AddComponent<LockedSectorView>();
        view.ViewKind = kind;
        view._sign = engine::ObjectRef<engine::GameObject>(&root.CreateChild("Sign"));
    });
}

void BuildPlainArea(engine::GameObject& root) {
    ui::SpriteRenderer& ground = AddPart(root, "Ground");
    ui::SpriteRenderer& cloud = AddPart(root, "Cloud");
    ui::SpriteRenderer& veil = AddPart(root, "Veil");
    ui::SpriteRenderer& available = AddPart(root, "Available");
    engine::GameObject& effectRoot = root.CreateChild("Effects");
    auto& animation = root.AddComponent<engine::Animation>();
    auto& sprite = root.AddComponent<LockedSectorSprite>();
    sprite.artName = kLockedAreaTemplate;
    // Only the ground is listed, so the collider, highlights and colour changes reach it and not
    // the cloud or veil. With stateList empty the area has zero states, and DecreaseState on the
    // sprite returns false.
    sprite.spriteList = {engine::ObjectRef<ui::SpriteRenderer>(&ground)};
    auto& layers = root.AddComponent<LockedSectorLayersView>();
    layers._lockedSectorSprite = engine::ObjectRef<LockedSectorSprite>(&sprite);
    layers._animation = engine::ObjectRef<engine::Animation>(&animation);
    layers._effectSpawnRoot = engine::ObjectRef<engine::GameObject>(&effectRoot);
    const auto part = [](ui::SpriteRenderer& renderer) {
        return engine::ObjectRef<engine::GameObject>(&renderer.GetGameObject());
    };
    // The ground (the sprite that takes the taps) shows in every state; the veil is tinted.
    layers._layers = {
        {LockedSectorState::Cloud, {part(ground), part(cloud)}, false, {1.0f, 1.0f, 1.0f, 1.0f}},
        {LockedSectorState::Veil, {part(ground), part(veil)}, true, {0.8f, 0.85f, 1.0f, 1.0f}},
        {LockedSectorState::Available, {part(ground), part(available)}, false, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    auto& fade = veil.GetGameObject().AddComponent<LockedAreaColorWithoutAlphaAnimation>();
    // Collect takes active renderers only, so it runs once the veil has its sprite and while that
    // object is still shown.
    fade.Collect();
    // The curve runs from 0 at the start to 1 at kCloudToVeilSeconds, the same constant as the
    // clip length, so the tint is complete when the clip ends. Veil to Available names no clip, so
    // the veil goes at once; the ground belongs to both layers and stays.
    layers._animationTransitions = {
        {LockedSectorState::Cloud,
         LockedSectorState::Veil,
         kCloudToVeilClip,
         kCloudToVeilSeconds,
         nullptr,
         // The veil's tint comes in over the clip.
         {engine::AnimationFloatCurve{"Veil", "_lerpValue", {{0.0f, 0.0f}, {kCloudToVeilSeconds, 1.0f}}}}},
        {LockedSectorState::Veil, LockedSectorState::Available, "", 0.0f, nullptr},
    };
}

void BuildMultilevelArea(engine::GameObject& root) {
    auto& sprite = root.AddComponent<LockedSectorSprite>();
    sprite.artName = kMultilevelLockedAreaTemplate;
    // Level0 is pushed first, so it is the front, with state index 4, and the first to be peeled;
    // Level1 shows next. The flat list gets the same five renderers because Start takes its
    // colliders from there.
    for (int level = 0; level < 5; ++level) {
        ui::SpriteRenderer& renderer = AddPart(root, "Level" + std::to_string(level));
        sprite.stateList.push_back(LockedSectorSpriteState{
            "Level" + std::to_string(level), {engine::ObjectRef<ui::SpriteRenderer>(&renderer)}});
        sprite.spriteList.emplace_back(&renderer);
        // Only the front state shows.
        renderer.GetGameObject().SetActive(level == 0);
    }
    ui::SpriteRenderer& available = AddPart(root, "Available");
    auto& layers = root.AddComponent<LockedSectorLayersView>();
    layers._lockedSectorSprite = engine::ObjectRef<LockedSectorSprite>(&sprite);
    // Cloud and Veil have no parts because the stack in LockedSectorSprite shows and hides the
    // levels; the layers switch only the Available part. No transitions are listed, so no clip
    // plays between them.
    layers._layers = {
        {LockedSectorState::Cloud, {}, false, {1.0f, 1.0f, 1.0f, 1.0f}},
        {LockedSectorState::Veil, {}, false, {1.0f, 1.0f, 1.0f, 1.0f}},
        {LockedSectorState::Available,
         {engine::ObjectRef<engine::GameObject>(&available.GetGameObject())},
         false,
         {1.0f, 1.0f, 1.0f, 1.0f}},
    };
}

}  // namespace

void RegisterLockedSectorTemplates(assets::TemplateRegistry& registry) {
    // Each kind gets its own template name from LockedSubMapView, and a kind left out of this list
    // would have no view template registered here.
    for (const LockedSectorView::Kind kind :
         {LockedSectorView::Kind::Plain, LockedSectorView::Kind::Hut, LockedSectorView::Kind::Multilevel,
          LockedSectorView::Kind::Reward}) {
        RegisterView(registry, kind);
    }
    if (!registry.Has(kLockedAreaTemplate)) {
        registry.Register(kLockedAreaTemplate, &BuildPlainArea);
    }
    if (!registry.Has(kMultilevelLockedAreaTemplate)) {
        registry.Register(kMultilevelLockedAreaTemplate, &BuildMultilevelArea);
    }
}

}  // namespace fd
