#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMesh.h"
#include "ui/framework/widgets/ImageMirror.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace image_mirror_tests {

// A 200 x 100 rectangle, pivot at its bottom-left corner, showing a 50 x 50 sprite without a page
// (texture coordinates 0 to 1).
class ImageMirrorTest : public ::testing::Test {
protected:
    template <typename T>
    T& Make() {
        engine::GameObject& object = engine.CreateGameObject("Mirror");
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta({200.0f, 100.0f});
        T& image = object.AddComponent<T>();
        ui::Sprite sprite{"Ornament", 50.0f, 50.0f, {}};
        sprite.border = border;
        image.SetSprite(sprite);
        return image;
    }

    engine::Engine engine;
    ui::SpriteBorder border{};
};

struct Corner {
    int index;
    float x, y, u, v;
};

// Each half or quarter shows the whole sprite; the reflected copies meet the first at the centre
// lines with the same texture column or row; the flip reverses the texture first.
TEST_F(ImageMirrorTest, SimpleMirrorsAndFlipsItsQuads) {
    struct Row {
        MirrorType mirror;
        MirrorType flip;
        int vertices;
        std::vector<Corner> corners;
    };
    const std::vector<Row> rows{
        {MirrorType::None, MirrorType::None, 4, {{0, 0, 0, 0, 0}, {2, 200, 100, 1, 1}}},
        {MirrorType::None, MirrorType::Horizontal, 4, {{0, 0, 0, 1, 0}, {2, 200, 100, 0, 1}}},
        {MirrorType::Horizontal,
         MirrorType::None,
         8,
         {{2, 100, 100, 1, 1}, {3, 100, 0, 1, 0}, {4, 100, 0, 1, 0}, {6, 200, 100, 0, 1}}},
        {MirrorType::Vertical, MirrorType::None, 8, {{1, 0, 50, 0, 1}, {4, 0, 50, 0, 1}, {5, 0, 100, 0, 0}}},
        {MirrorType::Both,
         MirrorType::None,
         16,
         {{0, 0, 50, 0, 0}, {6, 200, 100, 0, 1}, {8, 0, 0, 0, 1}, {15, 200, 0, 0, 1}}},
        {MirrorType::Both, MirrorType::Both, 16, {{0, 0, 50, 1, 1}, {15, 200, 0, 1, 0}}},
        {static_cast<MirrorType>(7), MirrorType::None, 0, {}},
    };
    for (const Row& row : rows) {
        ImageMirror& image = Make<ImageMirror>();
        image.mirrorType(row.mirror);
        image.flipType(row.flip);
        image.Rebuild();
        const ui::VertexHelper& mesh = image.Mesh();
        const int mirror = static_cast<int>(row.mirror);
        ASSERT_EQ(mesh.CurrentVertCount(), row.vertices) << mirror;
        EXPECT_EQ(mesh.CurrentIndexCount(), row.vertices / 4 * 6) << mirror;
        for (const Corner& corner : row.corners) {
            const ui::UIVertex& vertex = mesh.Vertices()[static_cast<std::size_t>(corner.index)];
            EXPECT_FLOAT_EQ(vertex.position.x, corner.x) << mirror << " vertex " << corner.index;
            EXPECT_FLOAT_EQ(vertex.position.y, corner.y) << mirror << " vertex " << corner.index;
            EXPECT_FLOAT_EQ(vertex.uv0.x, corner.u) << mirror << " vertex " << corner.index;
            EXPECT_FLOAT_EQ(vertex.uv0.y, corner.v) << mirror << " vertex " << corner.index;
        }
        if (row.vertices > 0) {
            EXPECT_EQ(mesh.Indices()[3], 2);
            EXPECT_EQ(mesh.Indices()[5], 0);
        }
    }
}

// Sliced: a nine-slice per half, the reflected one with its side borders and u stops swapped (a
// left border of 20 and a right one of 5); the flip is not applied. Both draws four quarters.
TEST_F(ImageMirrorTest, SlicedMirrorsItsNineSlices) {
    border = {20.0f, 10.0f, 5.0f, 10.0f};
    for (MirrorType flip : {MirrorType::None, MirrorType::Horizontal}) {
        ImageMirror& image = Make<ImageMirror>();
        image.SetType(ui::ImageType::Sliced);
        image.mirrorType(MirrorType::Horizontal);
        image.flipType(flip);
        image.Rebuild();
        const std::vector<ui::UIVertex>& vertices = image.Mesh().Vertices();
        ASSERT_EQ(vertices.size(), 72U);
        EXPECT_FLOAT_EQ(vertices[12].position.x, 20.0f) << "the left half's middle column";
        EXPECT_FLOAT_EQ(vertices[12].uv0.x, 0.4f);
        EXPECT_FLOAT_EQ(vertices[36].position.x, 100.0f);
        EXPECT_FLOAT_EQ(vertices[36].uv0.x, 1.0f) << "reflected";
        EXPECT_FLOAT_EQ(vertices[38].position.x, 105.0f) << "the right border on its left";
        EXPECT_FLOAT_EQ(vertices[38].uv0.x, 0.9f);
        EXPECT_FLOAT_EQ(vertices.back().position.x, 200.0f);
        EXPECT_FLOAT_EQ(vertices.back().uv0.x, 0.0f);
    }
    ImageMirror& both = Make<ImageMirror>();
    both.SetType(ui::ImageType::Sliced);
    both.mirrorType(MirrorType::Both);
    both.Rebuild();
    ASSERT_EQ(both.Mesh().CurrentVertCount(), 4 * 36);
    // The top-right quarter's last corner cell, reflected both ways: its top-right vertex shows
    // the sprite's bottom-left texel.
    const ui::UIVertex& topRight = both.Mesh().Vertices()[4 * 36 - 2];
    EXPECT_FLOAT_EQ(topRight.position.x, 200.0f);
    EXPECT_FLOAT_EQ(topRight.position.y, 100.0f);
    EXPECT_FLOAT_EQ(topRight.uv0.x, 0.0f);
    EXPECT_FLOAT_EQ(topRight.uv0.y, 0.0f);

    border = {};
    ImageMirror& plain = Make<ImageMirror>();
    plain.SetType(ui::ImageType::Sliced);
    plain.SetPreserveAspect(true);
    plain.mirrorType(MirrorType::Horizontal);
    plain.Rebuild();
    ASSERT_EQ(plain.Mesh().CurrentVertCount(), 8) << "without a border: Simple";
    EXPECT_FLOAT_EQ(plain.Mesh().Vertices()[6].position.x, 200.0f) << "the aspect not kept";
}

// Tiled and Filled draw the image's own mesh whatever the mirror and flip; setting a property to
// its value marks nothing.
TEST_F(ImageMirrorTest, OtherTypesDrawThePlainImageAndSameValuesMarkNothing) {
    for (ui::ImageType type : {ui::ImageType::Tiled, ui::ImageType::Filled}) {
        ui::Image& plain = Make<ui::Image>();
        ImageMirror& mirror = Make<ImageMirror>();
        for (ui::Image* image : {&plain, static_cast<ui::Image*>(&mirror)}) {
            image->SetType(type);
            image->SetFillAmount(0.6f);
            image->SetFillMethod(ui::FillMethod::Radial180);
        }
        mirror.mirrorType(MirrorType::Both);
        mirror.flipType(MirrorType::Horizontal);
        plain.Rebuild();
        mirror.Rebuild();
        EXPECT_EQ(mirror.Mesh().Vertices(), plain.Mesh().Vertices()) << static_cast<int>(type);
        EXPECT_GT(mirror.Mesh().CurrentVertCount(), 0);
    }

    ImageMirror& image = Make<ImageMirror>();
    image.mirrorType(MirrorType::Vertical);
    image.Rebuild();
    image.mirrorType(MirrorType::Vertical);
    image.flipType(MirrorType::None);
    EXPECT_FALSE(image.IsVerticesDirty());
    image.flipType(MirrorType::Vertical);
    EXPECT_TRUE(image.IsVerticesDirty());
}

}  // namespace image_mirror_tests
}  // namespace fd::test
