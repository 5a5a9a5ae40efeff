#include "views/map/MapObjectViewTemplates.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/kinds/CastleMapObjectView.h"
#include "views/mapobjects/kinds/DecorationMapObjectView.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "views/mapobjects/kinds/NonPlayableView.h"
#include "views/mapobjects/kinds/RockBuildingView.h"

namespace fd {
namespace {

// A scene object with a sprite renderer and the view of the kind on it, on the "Buildings" layer
// when the scene names it (the colliders the view makes sit on its object).
template <typename View>
void RegisterViewTemplate(assets::TemplateRegistry& registry, const char* name) {
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        if (const int buildings = input::LayerMask::NameToLayer("Buildings"); buildings >= 0) {
            root.SetLayer(buildings);
        }
        auto& sprite = root.AddComponent<ui::SpriteRenderer>();
        auto& view = root.AddComponent<View>();
        view.SpriteRenderer(&sprite);
        view.Root(&root.GetTransform());
    });
}

}  // namespace

MapCharacterView& BuildMapCharacterView(engine::GameObject& root) {
    if (const int characters = input::LayerMask::NameToLayer("Character"); characters >= 0) {
        root.SetLayer(characters);
    }
    auto& sprite = root.AddComponent<ui::SpriteRenderer>();
    // A standing figure of one cell's width and two cells' height, its feet at the pivot.
    sprite.SetSprite(ui::Sprite{"MapCharacter", 100.0f, 200.0f, {50.0f, 0.0f}});
    auto& view = root.AddComponent<MapCharacterView>();
    view.SpriteRenderer(&sprite);
    view.Root(&root.GetTransform());
    return view;
}

void RegisterMapObjectViewTemplates(assets::TemplateRegistry& registry) {
    RegisterViewTemplate<MapObjectView>(registry, kPlainMapObjectViewTemplate);
    RegisterViewTemplate<DwellingMapObjectView>(registry, kDwellingMapObjectViewTemplate);
    RegisterViewTemplate<DecorationMapObjectView>(registry, kDecorationMapObjectViewTemplate);
    RegisterViewTemplate<CastleMapObjectView>(registry, kCastleMapObjectViewTemplate);
    RegisterViewTemplate<NonPlayableView>(registry, kNonPlayableViewTemplate);
    RegisterViewTemplate<RockBuildingView>(registry, kRockBuildingViewTemplate);
    if (!registry.Has(kRoadMapObjectViewTemplate)) {
        // A road cell is touched on a flat box of a child object on the ground layer (the view
        // sizes it to the cell), which the material modes leave on: a touch on a road is a touch
        // on the ground, and the road modes find the road under it by its cell.
        registry.Register(kRoadMapObjectViewTemplate, [](engine::GameObject& root) {
            engine::GameObject& cell = root.CreateChild(RoadMapObjectView::kCellColliderName);
            if (const int buildings = input::LayerMask::NameToLayer("Buildings"); buildings >= 0) {
                root.SetLayer(buildings);
            }
            if (const int ground = input::LayerMask::NameToLayer("Ground"); ground >= 0) {
                cell.SetLayer(ground);
            }
            auto& sprite = root.AddComponent<ui::SpriteRenderer>();
            cell.AddComponent<input::BoxCollider>();
            auto& view = root.AddComponent<RoadMapObjectView>();
            view.SpriteRenderer(&sprite);
            view.Root(&root.GetTransform());
        });
    }
    if (!registry.Has(kMapCharacterViewTemplate)) {
        registry.Register(kMapCharacterViewTemplate, &BuildMapCharacterView);
    }
}

}  // namespace fd
