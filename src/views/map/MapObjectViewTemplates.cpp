#include "views/map/MapObjectViewTemplates.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void RegisterMapObjectViewTemplates(assets::TemplateRegistry& registry) {
    if (registry.Has(kPlainMapObjectViewTemplate)) {
        return;
    }
    registry.Register(kPlainMapObjectViewTemplate, [](engine::GameObject& root) {
        auto& sprite = root.AddComponent<ui::SpriteRenderer>();
        auto& view = root.AddComponent<MapObjectView>();
        view.SpriteRenderer(&sprite);
        view.Root(&root.GetTransform());
    });
}

}  // namespace fd
