#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/NonMaskableImage.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace non_maskable_image_tests {

using engine::Vector2;

// A masked 200 x 200 view in the middle of a 1000 x 1000 canvas, with an ordinary image and a
// non-maskable one, both reaching 300 pixels past the mask's right edge.
TEST(NonMaskableImageTest, AMaskNeverCutsItsRays) {
    engine::Engine engine;
    ui::EventSystem events;
    engine::GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.AddComponent<ui::Canvas>().SetPixelSize({1000, 1000});
    canvas.AddComponent<ui::GraphicRaycaster>();
    canvas.AddComponent<ui::RectTransform>();
    engine::GameObject& view = canvas.CreateChild("View");
    view.AddComponent<ui::RectTransform>().SetSizeDelta({200, 200});
    view.AddComponent<ui::RectMask>();
    const auto add = [&](const char* name, float y) -> engine::GameObject& {
        engine::GameObject& object = view.CreateChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({600, 40});
        rect.SetAnchoredPosition({200, y});
        return object;
    };
    engine::GameObject& plain = add("Plain", 50);
    plain.AddComponent<ui::Image>();
    engine::GameObject& whole = add("Whole", -50);
    whole.AddComponent<NonMaskableImage>();
    EXPECT_EQ(events.RaycastTop({520, 550}), &plain) << "inside the mask";
    EXPECT_EQ(events.RaycastTop({750, 550}), nullptr) << "the mask cuts the ordinary image";
    EXPECT_EQ(events.RaycastTop({750, 450}), &whole) << "but not the non-maskable one";
    EXPECT_EQ(events.RaycastTop({520, 450}), &whole);
}

// The hit threshold is stored as given; above 0 the first test of a sprite that cannot be read
// says so and counts a hit. The multiplier stays at least 0.01 and marks nothing.
TEST(NonMaskableImageTest, StoredSettingsAndTheUnreadableHitTest) {
    engine::Engine engine;
    engine::ScopedLogCapture log;
    engine::GameObject& object = engine.CreateGameObject("Image");
    object.AddComponent<ui::RectTransform>().SetSizeDelta({100, 100});
    auto& image = object.AddComponent<NonMaskableImage>();
    image.sprite(ui::Sprite{"Icon", 64, 64, {32, 32}});
    image.alphaHitTestMinimumThreshold(0.5f);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(image.IsRaycastLocationValid({10, 10}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("Using alphaHitTestMinimumThreshold greater than 0"),
              std::string::npos);
    image.eventAlphaThreshold(0.25f);
    EXPECT_FLOAT_EQ(image.alphaHitTestMinimumThreshold(), 0.75f);

    image.Rebuild();
    image.pixelsPerUnitMultiplier(0.0f);
    EXPECT_FLOAT_EQ(image.pixelsPerUnitMultiplier(), 0.01f);
    EXPECT_FALSE(image.VerticesDirty());

    image.fillMethod(ui::FillMethod::Horizontal);
    image.fillOrigin(1);
    image.fillMethod(ui::FillMethod::Vertical);
    EXPECT_EQ(image.fillOrigin(), 0);
    image.fillAmount(3.0f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

// A sprite of the same size and texture skips the layout; after a resize it no longer does.
TEST(NonMaskableImageTest, AResizeClearsTheSpriteSwapShortcuts) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Image");
    object.AddComponent<ui::RectTransform>();
    auto& image = object.AddComponent<NonMaskableImage>();
    image.sprite(ui::Sprite{"Icon", 64, 64, {0, 0}});
    image.sprite(ui::Sprite{"Icon", 64, 64, {32, 32}});
    EXPECT_TRUE(image.skipLayoutUpdate());
    EXPECT_TRUE(image.skipMaterialUpdate());
    image.OnRectTransformDimensionsChange();
    EXPECT_FALSE(image.skipLayoutUpdate());
    EXPECT_FALSE(image.skipMaterialUpdate());
}

// A tiled image that would need more than 65,000 vertices draws about 16,250 larger tiles, said
// once.
TEST(NonMaskableImageTest, TooManyTilesAreEnlargedToTheCap) {
    engine::Engine engine;
    engine::ScopedLogCapture log;
    engine::GameObject& object = engine.CreateGameObject("Floor");
    object.AddComponent<ui::RectTransform>().SetSizeDelta({400, 200});
    auto& image = object.AddComponent<NonMaskableImage>();
    image.type(ui::ImageType::Tiled);
    image.sprite(ui::Sprite{"Tile", 1, 1, {0, 0}});  // 80,000 tiles of 1 x 1
    const std::size_t vertices = image.Rebuild().size();
    EXPECT_LE(vertices, static_cast<std::size_t>(NonMaskableImage::kMaxVertices));
    EXPECT_GT(vertices, 64000u);
    image.Rebuild();
    int errors = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        errors += entry.message.find("Too many sprite tiles on Image \"Floor\"") == 0 ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace non_maskable_image_tests
}  // namespace fd::test
