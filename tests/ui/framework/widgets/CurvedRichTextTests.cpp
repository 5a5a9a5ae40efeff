#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/CurvedRichText.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace curved_text_tests {

class CurvedRichTextTest : public ::testing::Test {
protected:
    CurvedRichTextTest() {
        engine::GameObject& object = engine.CreateGameObject("Title");
        object.AddComponent<ui::RectTransform>().SetSizeDelta({400.0f, 100.0f});
        label = &object.AddComponent<ui::RichTextLabel>();
        label->SetText("Town Hall");
        curve = &object.AddComponent<CurvedRichText>();
    }

    // The label laid out straight, as a copy of its vertices.
    std::vector<engine::Vector3> Straight() {
        ui::RichTextLabel& twin = engine.CreateGameObject("Twin").AddComponent<ui::RichTextLabel>();
        twin.GetGameObject().AddComponent<ui::RectTransform>().SetSizeDelta({400.0f, 100.0f});
        twin.SetText(label->Text());
        twin.ForceMeshUpdate();
        return twin.GetTextInfo().meshInfo[0].vertices;
    }

    engine::Engine engine;
    ui::RichTextLabel* label = nullptr;
    CurvedRichText* curve = nullptr;
};

// Shown, the label stays straight for a frame, is bent on the next and left alone after that,
// until its text changes; a flat curve without an offset bends nothing.
TEST_F(CurvedRichTextTest, ALabelIsBentOnceAFrameAfterItIsShown) {
    engine.Tick(0.016f);
    EXPECT_EQ(label->VertexUploads(), 0) << "skipped";
    EXPECT_FALSE(curve->IsValidated());
    engine.Tick(0.016f);
    EXPECT_EQ(label->VertexUploads(), 1);
    const int layouts = label->Layouts();
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    EXPECT_EQ(label->VertexUploads(), 1);
    EXPECT_EQ(label->Layouts(), layouts) << "an unchanged label is not laid out again";
    const std::vector<engine::Vector3> straight = Straight();
    const std::vector<engine::Vector3>& bent = label->GetTextInfo().meshInfo[0].vertices;
    ASSERT_EQ(bent.size(), straight.size());
    for (std::size_t i = 0; i < bent.size(); ++i) {
        EXPECT_NEAR(bent[i].x, straight[i].x, 1e-3f) << i;
        EXPECT_NEAR(bent[i].y, straight[i].y, 1e-3f) << i;
    }
    label->SetText("Market");
    engine.Tick(0.016f);
    EXPECT_EQ(label->VertexUploads(), 2);
    label->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    label->SetText("Mill");
    engine.Tick(0.016f);
    EXPECT_EQ(label->VertexUploads(), 2) << "a label at zero scale is left alone";
}

// A rising curve lifts each character to its height along the text and turns it along the slope;
// the offset moves every character.
TEST_F(CurvedRichTextTest, ARisingCurveLiftsAndTurnsTheCharacters) {
    curve->_vertexCurve = engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 100.0f}});
    curve->_curveScale = 0.5f;
    curve->_vertexOffset = {0.0f, 3.0f, 0.0f};
    engine.Tick(0.016f);
    engine.Tick(0.016f);
    const ui::TextInfo& info = label->GetTextInfo();
    const std::vector<engine::Vector3> straight = Straight();
    const std::vector<engine::Vector3>& bent = info.meshInfo[0].vertices;
    const float minX = label->TextBounds().Min().x;
    const float width = label->TextBounds().size.x;
    const float expectedAngle = std::atan(100.0f * 0.5f / width);
    const float descent = ui::RichTextLabel::kDescent * label->FontSize();
    for (const ui::TextCharacterInfo& character : info.characterInfo) {
        if (!character.isVisible) {
            continue;
        }
        const auto v = static_cast<std::size_t>(character.vertexIndex);
        const float midX = (straight[v].x + straight[v + 2].x) / 2.0f;
        const float lift = (midX - minX) / width * 100.0f * 0.5f + 3.0f;
        // The bottom edge turns about the baseline point: its direction is the slope's, and its
        // midpoint lies the descent under the lifted baseline point, turned.
        const float angle = std::atan2(bent[v + 3].y - bent[v].y, bent[v + 3].x - bent[v].x);
        EXPECT_NEAR(angle, expectedAngle, 1e-3f) << static_cast<char>(character.character);
        const float bottomMidY = (bent[v].y + bent[v + 3].y) / 2.0f;
        EXPECT_NEAR(bottomMidY + descent * std::cos(angle) - character.baseLine, lift, 0.01f)
            << static_cast<char>(character.character);
    }
}

// One character, only blanks, or no text: nothing breaks and no coordinate is NaN.
TEST_F(CurvedRichTextTest, ShortTextsGiveNoNaN) {
    for (const std::string text : {"A", "   ", ""}) {
        label->SetText(text);
        curve->UpdateCurveMesh();
        curve->UpdateCurveMesh();
        for (const engine::Vector3& vertex : label->GetTextInfo().meshInfo[0].vertices) {
            EXPECT_FALSE(std::isnan(vertex.x) || std::isnan(vertex.y)) << '"' << text << '"';
        }
    }
}

}  // namespace curved_text_tests
}  // namespace fd::test
