#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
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

// A readable texture of `width` x `height` whose alpha is `alphaAt(x, y)`.
template <typename AlphaAt>
std::shared_ptr<const ui::Texture> ReadableTexture(int width, int height, AlphaAt alphaAt) {
    auto texture = std::make_shared<ui::Texture>();
    texture->name = "Page";
    texture->width = width;
    texture->height = height;
    texture->readable = true;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->alpha.push_back(alphaAt(x, y));
        }
    }
    return texture;
}

// A 100 x 100 image at (100, 100) of a 1000 x 1000 canvas.
class NonMaskableImageOnCanvasTest : public ::testing::Test {
protected:
    NonMaskableImageOnCanvasTest() {
        engine::GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<ui::Canvas>().SetPixelSize({1000, 1000});
        canvas.AddComponent<ui::GraphicRaycaster>();
        canvas.AddComponent<ui::RectTransform>();
        engine::GameObject& object = canvas.CreateChild("Image");
        rect = &object.AddComponent<ui::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({100, 100});
        rect->SetSizeDelta({100, 100});
        image = &object.AddComponent<NonMaskableImage>();
    }
    // The area the mesh covers (each quad split into two triangles).
    float MeshArea() {
        const std::vector<Vector2>& v = image->Rebuild();
        const auto triangle = [](Vector2 a, Vector2 b, Vector2 c) {
            return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        };
        float area = 0.0f;
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
            area += triangle(v[i], v[i + 1], v[i + 2]) + triangle(v[i + 2], v[i + 3], v[i]);
        }
        return area;
    }

    engine::Engine engine;
    ui::EventSystem events;
    ui::RectTransform* rect = nullptr;
    NonMaskableImage* image = nullptr;
};

// Above the threshold a point hits where the sprite is opaque enough: simple images scale the
// sprite over the rectangle, sliced ones keep the borders and stretch the centre.
TEST_F(NonMaskableImageOnCanvasTest, TheAlphaTestReadsTheSpritesPixels) {
    // 30 x 30: an opaque frame 10 pixels wide around a clear centre.
    ui::Sprite framed{"Frame", 30, 30, {0, 0}};
    framed.border = {10, 10, 10, 10};
    framed.texture = ReadableTexture(
        30, 30, [](int x, int y) { return (x < 10 || x >= 20 || y < 10 || y >= 20) ? 255 : 0; });
    image->sprite(framed);
    image->alphaHitTestMinimumThreshold(0.5f);

    // Simple: the frame is the outer third of the rectangle.
    EXPECT_TRUE(image->IsRaycastLocationValid({110, 150}));
    EXPECT_FALSE(image->IsRaycastLocationValid({150, 150}));
    EXPECT_FALSE(image->IsRaycastLocationValid({140, 150}));
    EXPECT_EQ(events.RaycastTop({150, 150}), nullptr) << "the event system asks the image";
    EXPECT_EQ(events.RaycastTop({105, 150}), &image->GetGameObject());

    // Sliced: the frame stays 10 units wide, so 14 units in is the clear centre.
    image->type(ui::ImageType::Sliced);
    EXPECT_TRUE(image->IsRaycastLocationValid({105, 150}));
    EXPECT_FALSE(image->IsRaycastLocationValid({114, 150}));
    EXPECT_TRUE(image->IsRaycastLocationValid({150, 195}));

    // A texture that is not kept readable counts as a hit and says why.
    engine::ScopedLogCapture log;
    auto unreadable = std::make_shared<ui::Texture>(*framed.texture);
    unreadable->readable = false;
    framed.texture = unreadable;
    image->sprite(framed);
    EXPECT_TRUE(image->IsRaycastLocationValid({150, 150}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("The texture is not kept readable."), std::string::npos);
}

// Sliced: nine quads on the borders' lines, eight without the centre, and borders wider than the
// rectangle shrink in proportion.
TEST_F(NonMaskableImageOnCanvasTest, ASlicedImageKeepsItsBorders) {
    ui::Sprite framed{"Frame", 30, 30, {0, 0}};
    framed.border = {10, 10, 10, 10};
    image->sprite(framed);
    image->type(ui::ImageType::Sliced);
    std::vector<Vector2> vertices = image->Rebuild();
    ASSERT_EQ(vertices.size(), 36u);
    std::vector<float> xs;
    for (const Vector2 v : vertices) {
        xs.push_back(v.x);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 90, 100}));

    image->fillCenter(false);
    EXPECT_EQ(image->Rebuild().size(), 32u);

    rect->SetSizeDelta({10, 100});  // 20 pixels of borders in 10 units: 5 each, no centre column
    image->fillCenter(true);
    vertices = image->Rebuild();
    EXPECT_EQ(vertices.size(), 24u);
    for (const Vector2 v : vertices) {
        EXPECT_TRUE(v.x == 0.0f || v.x == 5.0f || v.x == 10.0f) << v.x;
    }
}

// Tiled with a border: the four corners once, the edges repeated along them and the centre in
// between, covering the rectangle exactly once.
TEST_F(NonMaskableImageOnCanvasTest, ATiledBorderedImageRepeatsItsCentreAndEdges) {
    ui::Sprite framed{"Frame", 30, 30, {0, 0}};
    framed.border = {10, 10, 10, 10};  // a centre of 10 x 10 pixels
    image->sprite(framed);
    image->type(ui::ImageType::Tiled);
    const std::size_t quads = image->Rebuild().size() / 4;
    // The centre 80 x 80 takes 8 x 8 tiles, each edge 8, and the four corners.
    EXPECT_EQ(quads, 64u + 4u * 8u + 4u);
    EXPECT_NEAR(MeshArea(), 10000.0f, 1e-2f);
    image->fillCenter(false);
    EXPECT_EQ(image->Rebuild().size() / 4, 4u * 8u + 4u);
}

// Filled: the shown part covers the fill amount of a square image, on the origin's side and in
// the fill's direction.
TEST_F(NonMaskableImageOnCanvasTest, AFilledImageShowsItsAmount) {
    image->sprite(ui::Sprite{"Dial", 64, 64, {0, 0}});
    image->type(ui::ImageType::Filled);
    struct Case {
        const char* name;
        ui::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 min;  // of the mesh
        Vector2 max;
    };
    const std::vector<Case> cases = {
        {"horizontal from the right", ui::FillMethod::Horizontal, 1, true, 0.3f, {70, 0}, {100, 100}},
        {"vertical from the bottom", ui::FillMethod::Vertical, 0, true, 0.5f, {0, 0}, {100, 50}},
        {"360 from the bottom, clockwise", ui::FillMethod::Radial360, 0, true, 0.25f, {0, 0}, {50, 50}},
        {"360 from the bottom, counter-clockwise",
         ui::FillMethod::Radial360,
         0,
         false,
         0.25f,
         {50, 0},
         {100, 50}},
        {"360 from the top, half", ui::FillMethod::Radial360, 2, true, 0.5f, {50, 0}, {100, 100}},
        {"180 from the bottom, clockwise", ui::FillMethod::Radial180, 0, true, 0.5f, {0, 0}, {50, 100}},
        {"90 from the bottom-left, clockwise", ui::FillMethod::Radial90, 0, true, 0.5f, {0, 0}, {100, 100}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        image->fillMethod(test.method);
        image->fillOrigin(test.origin);
        image->fillClockwise(test.clockwise);
        image->fillAmount(test.amount);
        EXPECT_NEAR(MeshArea(), 10000.0f * test.amount, 1.0f);
        Vector2 low{1e9f, 1e9f};
        Vector2 high{-1e9f, -1e9f};
        for (const Vector2 v : image->Vertices()) {
            low = {std::min(low.x, v.x), std::min(low.y, v.y)};
            high = {std::max(high.x, v.x), std::max(high.y, v.y)};
        }
        EXPECT_NEAR(low.x, test.min.x, 1e-3f);
        EXPECT_NEAR(low.y, test.min.y, 1e-3f);
        EXPECT_NEAR(high.x, test.max.x, 1e-3f);
        EXPECT_NEAR(high.y, test.max.y, 1e-3f);
    }
    image->fillAmount(0.0f);
    EXPECT_TRUE(image->Rebuild().empty());
}

// Preserve aspect fits a wide sprite into the square, placed by the pivot.
TEST_F(NonMaskableImageOnCanvasTest, PreserveAspectFitsTheSprite) {
    image->sprite(ui::Sprite{"Banner", 200, 100, {0, 0}});
    image->preserveAspect(true);
    const std::vector<Vector2>& v = image->Rebuild();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], Vector2(0, 0));
    EXPECT_EQ(v[2], Vector2(100, 50));
}

// An image whose sprite has no texture yet waits for its atlas; an atlas without the sprite does
// not serve it, the sprite's atlas gives it the page and rebuilds it. A switched-off image waits
// for nothing.
TEST_F(NonMaskableImageOnCanvasTest, ASpriteWithoutATextureWaitsForItsAtlas) {
    image->sprite(ui::Sprite{"Coin", 32, 32, {0, 0}});
    EXPECT_TRUE(image->IsTracked());
    image->Rebuild();

    auto page = std::make_shared<const ui::Texture>(ui::Texture{"Icons", 256, 256});
    ui::SpriteAtlasManager::Register(ui::SpriteAtlas("Other", page, {"Gem"}));
    EXPECT_TRUE(image->IsTracked());
    EXPECT_FALSE(image->VerticesDirty());

    ui::SpriteAtlasManager::Register(ui::SpriteAtlas("Icons", page, {"Gem", "Coin"}));
    EXPECT_FALSE(image->IsTracked());
    EXPECT_EQ(image->sprite()->texture, page);
    EXPECT_TRUE(image->VerticesDirty());
    EXPECT_TRUE(image->LayoutDirty());
    EXPECT_TRUE(image->MaterialDirty());

    image->sprite(ui::Sprite{"Star", 32, 32, {0, 0}});
    EXPECT_TRUE(image->IsTracked());
    image->SetEnabled(false);
    EXPECT_FALSE(image->IsTracked());
    image->SetEnabled(true);
    EXPECT_TRUE(image->IsTracked());
    engine::DestroyImmediate(&image->GetGameObject());
    ui::SpriteAtlasManager::Register(ui::SpriteAtlas("Stars", page, {"Star"}));  // no waiter left behind
}

}  // namespace non_maskable_image_tests
}  // namespace fd::test
