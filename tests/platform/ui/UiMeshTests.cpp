#include <memory>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiMesh.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace {

class UiMeshTest : public UiTestScene {
protected:
    Image& Picture(engine::Vector2 size) {
        return *MakeImage(root, "Picture", {}, size).GetComponent<Image>();
    }

    static Sprite Square(float side, SpriteBorder border = {}) {
        Sprite sprite{"Square", side, side, {}};
        sprite.border = border;
        return sprite;
    }
};

// The end of a frame rebuilds what was marked, once, and only while shown; an unmarked graphic is
// not rebuilt and a destroyed one is dropped.
TEST_F(UiMeshTest, TheCanvasRebuildsMarkedGraphicsAtTheEndOfTheFrame) {
    Image& image = Picture({100.0f, 50.0f});
    image.Rebuild();
    ASSERT_EQ(image.MeshRebuilds(), 1);
    engine.Tick(0.016f);
    EXPECT_EQ(image.MeshRebuilds(), 1) << "nothing marked";

    image.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    image.SetSprite(Square(10.0f));
    image.SetType(ImageType::Simple);  // the same value marks nothing more
    EXPECT_TRUE(image.IsVerticesDirty());
    engine.Tick(0.016f);
    EXPECT_EQ(image.MeshRebuilds(), 2);
    EXPECT_FALSE(image.IsVerticesDirty());
    ASSERT_EQ(image.Mesh().CurrentVertCount(), 4);
    EXPECT_EQ(image.Mesh().Vertices()[0].color, (Color32{255, 0, 0, 255}));

    image.GetGameObject().SetActive(false);
    image.SetFillAmount(0.5f);
    image.SetType(ImageType::Filled);
    engine.Tick(0.016f);
    EXPECT_EQ(image.MeshRebuilds(), 2) << "hidden graphics wait";
    image.GetGameObject().SetActive(true);
    engine.Tick(0.016f);
    EXPECT_EQ(image.MeshRebuilds(), 3);

    Image& gone = Picture({10.0f, 10.0f});
    gone.SetSprite(Square(4.0f));
    engine::Destroy(&gone.GetGameObject());
    engine.Tick(0.016f);
    EXPECT_EQ(root.GetComponent<Canvas>()->WaitingRebuilds(), 0U);
}

// A canvas with nothing waiting is called at no frame's end; a graphic marked by an end-of-frame
// hook of the frame (as the world-space bars are ordered) is still rebuilt before that frame ends.
TEST_F(UiMeshTest, TheCanvasIsCalledOnlyForFramesWithMarkedGraphics) {
    Image& image = Picture({100.0f, 50.0f});
    engine.Tick(0.016f);
    Canvas& canvas = *root.GetComponent<Canvas>();
    EXPECT_FALSE(canvas.UpdatesGraphics()) << "nothing waits";
    image.SetSprite(Square(10.0f));
    EXPECT_TRUE(canvas.UpdatesGraphics());
    const int before = image.MeshRebuilds();
    engine.Tick(0.016f);
    EXPECT_EQ(image.MeshRebuilds(), before + 1);
    EXPECT_FALSE(canvas.UpdatesGraphics());

    signals::ScopedConnection hook =
        engine.OnPhase(engine::FramePhase::EndOfFrame).AddListener([&image](const engine::FrameTime&) {
            image.SetSprite(Square(image.Mesh().CurrentVertCount() > 0 ? 12.0f : 14.0f));
        });
    engine.Tick(0.016f);
    EXPECT_EQ(image.MeshRebuilds(), before + 2) << "marked at the frame's end, rebuilt in that frame";
    EXPECT_FALSE(image.IsVerticesDirty());
}

// A graphic switched on under no canvas is built once it (or a parent of it) moves under one, by
// that canvas at the end of the frame; moves after its build mark nothing.
TEST_F(UiMeshTest, AGraphicMarkedUnderNoCanvasIsBuiltOnceMovedUnderOne) {
    engine::GameObject& loose = engine.CreateGameObject("Loose");
    Image& image = *MakeImage(loose, "Picture", {}, {40.0f, 20.0f}).GetComponent<Image>();
    image.SetSprite(Square(10.0f));
    engine.Tick(0.016f);
    EXPECT_EQ(image.MeshRebuilds(), 0) << "no canvas builds it";
    EXPECT_TRUE(image.IsVerticesDirty());

    ASSERT_TRUE(loose.SetParent(&root));
    engine.Tick(0.016f);
    EXPECT_EQ(image.MeshRebuilds(), 1);
    EXPECT_FALSE(image.IsVerticesDirty());
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 4);

    loose.GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f});
    ASSERT_TRUE(loose.SetParent(nullptr));
    ASSERT_TRUE(loose.SetParent(&root));
    engine.Tick(0.016f);
    EXPECT_EQ(image.MeshRebuilds(), 1) << "an unmarked graphic is not rebuilt by moves";
}

// Positions and texture coordinates of the image types over a 200 x 100 rectangle (pivot at its
// bottom-left corner).
TEST_F(UiMeshTest, AnImageBuildsTheMeshOfItsType) {
    Image& image = Picture({200.0f, 100.0f});
    auto texture = std::make_shared<Texture>();
    texture->width = 100;
    texture->height = 100;
    Sprite sprite = Square(50.0f, {10.0f, 10.0f, 10.0f, 10.0f});
    sprite.texture = texture;
    sprite.textureOffset = {50.0f, 0.0f};
    image.SetSprite(sprite);

    image.SetType(ImageType::Simple);
    image.SetPreserveAspect(true);
    image.Rebuild();
    const std::vector<UIVertex>& simple = image.Mesh().Vertices();
    ASSERT_EQ(simple.size(), 4U);
    EXPECT_FLOAT_EQ(simple[0].position.x, 0.0f) << "fitted to the square, at the pivot's side";
    EXPECT_FLOAT_EQ(simple[2].position.x, 100.0f);
    EXPECT_FLOAT_EQ(simple[0].uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(simple[2].uv0.x, 1.0f);
    EXPECT_FLOAT_EQ(simple[2].uv0.y, 0.5f);

    image.SetType(ImageType::Sliced);
    image.Rebuild();
    const std::vector<UIVertex>& sliced = image.Mesh().Vertices();
    ASSERT_EQ(sliced.size(), 36U);
    EXPECT_FLOAT_EQ(sliced[4].position.y, 10.0f) << "the left column's middle row starts at the border";
    EXPECT_FLOAT_EQ(sliced[4 * 3].position.x, 10.0f);
    EXPECT_FLOAT_EQ(sliced[4 * 6 + 2].position.x, 200.0f);
    EXPECT_FLOAT_EQ(sliced[4 * 3].uv0.x, 0.6f);
    image.SetFillCenter(false);
    image.Rebuild();
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 32);

    image.SetType(ImageType::Filled);
    image.SetPreserveAspect(false);
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    image.Rebuild();
    ASSERT_EQ(image.Mesh().CurrentVertCount(), 4);
    EXPECT_FLOAT_EQ(image.Mesh().Vertices()[2].position.x, 50.0f);
    EXPECT_FLOAT_EQ(image.Mesh().Vertices()[2].uv0.x, 0.625f);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(0.5f);
    image.Rebuild();
    // The centre, the top middle, the two right corners and the bottom middle: three triangles.
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 5);
    EXPECT_EQ(image.Mesh().CurrentIndexCount(), 9);
    EXPECT_FLOAT_EQ(image.Mesh().Vertices()[4].position.x, 100.0f);
    EXPECT_FLOAT_EQ(image.Mesh().Vertices()[4].position.y, 0.0f);
    image.SetFillAmount(0.0005f);
    image.Rebuild();
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 0) << "nothing below 0.001";

    image.SetType(ImageType::Tiled);
    image.SetFillCenter(true);
    image.SetSprite(Square(50.0f));
    image.Rebuild();
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 4 * 8) << "four by two tiles";
}

// Characters are laid out on their line's baseline, left to right, and the bounds hold the drawn
// ones; the label says when a new layout is needed.
TEST_F(UiMeshTest, ARichTextLabelLaysItsCharactersOut) {
    engine::GameObject& object = MakeRect(root, "Label", {}, {400.0f, 100.0f});
    auto& label = object.AddComponent<RichTextLabel>();
    label.SetFontSize(20.0f);
    label.SetText("a <b>b</b>\ncd");
    EXPECT_TRUE(label.HavePropertiesChanged());
    label.ForceMeshUpdate();
    EXPECT_FALSE(label.HavePropertiesChanged());
    const TextInfo& info = label.GetTextInfo();
    ASSERT_EQ(info.characterCount, 6);  // a, blank, b, newline, c, d
    ASSERT_EQ(info.meshInfo[0].vertices.size(), 16U);
    const TextCharacterInfo& b = info.characterInfo[2];
    EXPECT_FLOAT_EQ(b.baseLine, 100.0f - RichTextLabel::kAscent * 20.0f);
    EXPECT_FLOAT_EQ(b.bottomLeft.x, 20.0f);
    EXPECT_FLOAT_EQ(info.meshInfo[0].vertices[static_cast<std::size_t>(b.vertexIndex) + 2].x, 30.0f);
    const TextCharacterInfo& d = info.characterInfo[5];
    EXPECT_EQ(d.lineNumber, 1);
    EXPECT_FLOAT_EQ(d.baseLine, b.baseLine - RichTextLabel::kLineHeight * 20.0f);
    EXPECT_FLOAT_EQ(label.TextBounds().Min().x, 0.0f);
    EXPECT_FLOAT_EQ(label.TextBounds().Max().x, 30.0f);

    label.SetAlignment(TextAlignment::Right);
    EXPECT_TRUE(label.HavePropertiesChanged());
    label.ForceMeshUpdate();
    EXPECT_FLOAT_EQ(label.GetTextInfo().characterInfo[5].topRight.x, 400.0f);
    object.GetComponent<RectTransform>()->SetSizeDelta({300.0f, 100.0f});
    EXPECT_TRUE(label.HavePropertiesChanged()) << "a new rectangle";
    label.ForceMeshUpdate();
    label.SetText("a <b>b</b>\ncd");
    EXPECT_FALSE(label.HavePropertiesChanged()) << "the same text";
}

}  // namespace
}  // namespace fd::ui::test
