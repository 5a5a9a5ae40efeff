#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/MapObjectViewTemplates.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd {
namespace level_templates_tests {

using testing::LevelledKind;

// Every level of every kind builds from the shared registration, with the view's sprite renderer on
// its own child at that level's offset, drawing that level's sprite; no two levels of a kind rest
// their sprite at the same place, so a lift whose rest offset follows the level shows the level.
TEST(LevelTemplatesTest, EachLevelRestsItsSpriteAtItsOwnOffset) {
    assets::TemplateRegistry registry;
    testing::RegisterMapObjectViewTemplates(registry);
    for (LevelledKind kind : {LevelledKind::Dwelling, LevelledKind::Decoration, LevelledKind::Castle}) {
        std::set<std::tuple<float, float, float>> offsets;
        for (int level = 1; level <= testing::kLevelledTemplateLevels; ++level) {
            SCOPED_TRACE(testing::LevelTemplateName(kind, level));
            const std::unique_ptr<engine::GameObject> root =
                registry.Build(testing::LevelTemplateName(kind, level));
            ASSERT_NE(root, nullptr);
            const auto* view = root->GetComponent<MapObjectView>();
            ASSERT_NE(view, nullptr);
            ui::SpriteRenderer* sprite = view->SpriteRenderer();
            ASSERT_NE(sprite, nullptr);
            EXPECT_NE(&sprite->GetGameObject(), root.get()) << "the sprite sits on a child";
            EXPECT_EQ(sprite->GetGameObject().GetTransform().LocalPosition(),
                      testing::LevelSpriteOffset(kind, level));
            ASSERT_TRUE(sprite->GetSprite().has_value());
            EXPECT_EQ(sprite->GetSprite()->name, testing::LevelSprite(kind, level).name);
            EXPECT_EQ(view->ObjectTypeId.Value(), testing::LevelledTypeId(kind));
            const engine::Vector3 offset = sprite->GetGameObject().GetTransform().LocalPosition();
            offsets.insert({offset.x, offset.y, offset.z});
        }
        EXPECT_EQ(offsets.size(), static_cast<std::size_t>(testing::kLevelledTemplateLevels));
    }
}

}  // namespace level_templates_tests
}  // namespace fd
