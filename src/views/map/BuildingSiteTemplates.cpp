/*
 * Describes the construction sites and reward boxes as recipes that the template registry runs
 * when it builds one by name. Both kinds go through the same recipe and differ only in name, which
 * also names their sprites. The name functions serve registration and the containers' load lists
 * alike, so the two agree on spelling and widths. Registration has to come before a container
 * loads, or its names are not found.
 */
#include "views/map/BuildingSiteTemplates.h"

#include <memory>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/input/Physics.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/components/BuildingSiteView.h"

namespace fd {

namespace {

// Scales the sprites with the width: a site 4 cells wide gets a main sprite of 400 by 400 and a
// crane of 200 by 400.
constexpr float kPixelsPerCell = 100.0f;

// A flat quad of the site's width, the mesh its child collider hands over.
std::shared_ptr<const engine::Mesh> SiteColliderMesh(int width) {
    engine::Mesh mesh;
    // The quad is centred on x and stands on y = 0: width 4 runs from (-2, 0) to (2, 4).
    const float half = static_cast<float>(width) * 0.5f;
    mesh.name = "Site collider mesh";
    mesh.vertices = {{-half, 0.0f, 0.0f},
                     {half, 0.0f, 0.0f},
                     {half, static_cast<float>(width), 0.0f},
                     {-half, static_cast<float>(width), 0.0f}};
    // Two triangles share the diagonal from corner 0 to corner 2, so the indices depend on the
    // vertex order above.
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.RecalculateBounds();
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

void RegisterSite(assets::TemplateRegistry& registry, const std::string& name, int width) {
    if (registry.Has(name)) {
        return;
    }
    // Name and width are captured by value because the recipe runs after this function has
    // returned.
    registry.Register(name, [name, width](engine::GameObject& root) {
        const int buildings = input::LayerMask::NameToLayer("Buildings");
        const float pixels = kPixelsPerCell * static_cast<float>(width);
        auto& main = root.CreateChild("Sprite");
        main.SetLayer(buildings);
        auto& sprite = main.AddComponent<ui::SpriteRenderer>();
        sprite.SetSprite(ui::Sprite{name, pixels, pixels, {pixels * 0.5f, 0.0f}});
        auto& crane = root.CreateChild("Animated");
        crane.SetLayer(buildings);
        crane.AddComponent<ui::SpriteRenderer>().SetSprite(
            ui::Sprite{name + " crane", pixels * 0.5f, pixels, {}});
        auto& particles = root.CreateChild("Particles");
        particles.SetLayer(buildings);
        auto& system = particles.AddComponent<engine::ParticleSystem>();
        system.SetPlayOnAwake(false);
        particles.AddComponent<engine::MeshRenderer>();
        auto& collider = root.CreateChild("Collider");
        auto& mesh = collider.AddComponent<input::MeshCollider>();
        mesh.sharedMesh = SiteColliderMesh(width);
        mesh.SetEnabled(false);
        auto& animator = root.AddComponent<engine::Animator>();
        animator.SetStateLength("ConstructionBuilding_Hide", kSiteHideSeconds);
        animator.SetStateLength("ConstructionMergeGift_Open", kBoxOpenSeconds);
        auto& site = root.AddComponent<BuildingSiteView>();
        // BuildingSiteViewsContainer reads this renderer's sprite to generate the collider mesh,
        // and uses ViewSize as the key of the pool, so the width has to match the one in the name.
        site._spriteRenderer = &sprite;
        site.ViewSize = width;
    });
}

}  // namespace

std::string ConstructionSiteTemplateName(int width) {
    return "ConstructionSite_" + std::to_string(width);
}

std::string RewardBoxTemplateName(int width) {
    return "RewardBox_" + std::to_string(width);
}

std::vector<std::string> ConstructionSiteTemplateNames() {
    std::vector<std::string> names;
    for (const int width : kSiteTemplateWidths) {
        names.push_back(ConstructionSiteTemplateName(width));
    }
    return names;
}

std::vector<std::string> RewardBoxTemplateNames() {
    std::vector<std::string> names;
    for (const int width : kSiteTemplateWidths) {
        names.push_back(RewardBoxTemplateName(width));
    }
    return names;
}

// A repeated call adds nothing, since names already registered are left as they are.
void RegisterBuildingSiteTemplates(assets::TemplateRegistry& registry) {
    for (const int width : kSiteTemplateWidths) {
        RegisterSite(registry, ConstructionSiteTemplateName(width), width);
        RegisterSite(registry, RewardBoxTemplateName(width), width);
    }
}

}  // namespace fd
