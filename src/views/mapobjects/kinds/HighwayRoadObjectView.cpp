/*
 * Shows a highway piece as one of several sprite groups and routes its taps. InitializeView lets
 * the base road view set itself up first, then enables the collider, turns the sprites and picks
 * the style. The style choice switches the sprite objects and hands the shown ones to the base
 * view, and SetVisible later works on that same list. A tap goes either to the highway model or to
 * the base road handling.
 */
#include "views/mapobjects/kinds/HighwayRoadObjectView.h"

#include <algorithm>

#include "contracts/city/mapobjects/IHighwayRoad.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/random/Random.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/ViewComponentNames.h"

namespace fd {

// The copied groups still refer to the source's sprites until OnCloned remaps them. The shown
// style is not copied, so a clone has none until it is initialised.
HighwayRoadObjectView::HighwayRoadObjectView(const HighwayRoadObjectView& other)
    : CloneableComponent(other), _groups(other._groups), _upgradeTemplate(other._upgradeTemplate) {}

void HighwayRoadObjectView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    for (StyleGroup& group : _groups) {
        for (auto& sprite : group.sprites) {
            sprite = clones.Remap(sprite);
        }
    }
}

std::span<const std::string_view> HighwayRoadObjectView::GetComponentsNames() const {
    return ViewComponentNames::kHighwayRoadObjectView;
}

void HighwayRoadObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    RoadMapObjectView::InitializeView(model);
    if (input::MeshCollider* collider = MeshCollider()) {
        collider->SetEnabled(true);
    }
    for (const StyleGroup& group : _groups) {
        for (const auto& sprite : group.sprites) {
            if (ui::SpriteRenderer* renderer = sprite.Get()) {
                renderer->GetTransform().SetLocalRotation(TileVisualData().Rotation);
            }
        }
    }
    ApplyStyle();
}

void HighwayRoadObjectView::ApplyStyle() {
    const auto highway = std::dynamic_pointer_cast<IHighwayRoad>(MapObjectModel());
    m_style = highway != nullptr ? highway->StyleId() : std::string();
    // The number drawn is matched against the groups' style ids as text, not used as an index into
    // them. A piece without a style of its own draws again at each initialisation.
    if (m_style.empty() || m_style == "0") {
        m_style = std::to_string(random::Random::Range(1, static_cast<int>(_groups.size())));
    }
    const bool known = std::any_of(_groups.begin(), _groups.end(), [&](const StyleGroup& group) {
        return std::to_string(group.styleId) == m_style;
    });
    if (!known && !_groups.empty()) {
        // A style the template lacks would leave the piece invisible: it shows its first look.
        FD_LOG(LoggingChannel::Debug, "[HighwayRoadObjectView] No style group " + m_style + " in " +
                                          GetGameObject().Name() + "; the first one is shown.");
        m_style = std::to_string(_groups.front().styleId);
    }
    std::vector<ui::SpriteRenderer*> shown;
    ui::SpriteRenderer* main = nullptr;
    for (const StyleGroup& group : _groups) {
        const bool active = std::to_string(group.styleId) == m_style;
        for (const auto& sprite : group.sprites) {
            ui::SpriteRenderer* renderer = sprite.Get();
            if (renderer == nullptr) {
                continue;
            }
            renderer->GetGameObject().SetActive(active);
            if (active) {
                shown.push_back(renderer);
                // The first live sprite of the chosen group becomes the main renderer; if the
                // group has none, the base view keeps the one it had.
                main = main != nullptr ? main : renderer;
            }
        }
    }
    AnimatedSprites(shown);
    if (main != nullptr) {
        SpriteRenderer(main);
    }
}

void HighwayRoadObjectView::SetVisible(bool show) {
    for (ui::SpriteRenderer* renderer : AnimatedSprites()) {
        // Toggles the renderer, not its object: the object's active flag holds the style choice,
        // so hiding and showing again brings back the same look.
        renderer->SetEnabled(show);
    }
}

void HighwayRoadObjectView::OnObjectTapInternal() {
    const auto model = MapObjectModel();
    if (!Interactable || model == nullptr || model->IsBlocked()) {
        return;
    }
    const auto highway = std::dynamic_pointer_cast<IHighwayRoad>(model);
    // Only an intercity road whose model is a highway gets the highway tap; another type, or a
    // model without that interface, falls back to the road's own tap.
    if (model->MapObjectType() != MapObjectintTypes::IntercityRoad || highway == nullptr) {
        RoadMapObjectView::OnObjectTapInternal();
        return;
    }
    highway->OnBuildingTap();
}

}  // namespace fd
