#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "ui/panels/dialog/DialogBubble.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace dialog_bubble_tests {

// The bubble prints on frame time, CharactersPerSecond characters a second, never cutting a
// character of several bytes; a skip writes the rest at once, and a hint prints into the hint label.
class DialogBubbleTest : public ::testing::Test {
protected:
    DialogBubbleTest() {
        engine::GameObject& object = engine.CreateGameObject("Bubble");
        text = &object.CreateChild("Text").AddComponent<ui::TextLabel>();
        hint = &object.CreateChild("Hint").AddComponent<ui::TextLabel>();
        bubble = &object.AddComponent<DialogBubble>();
        bubble->CharactersPerSecond = 10.0f;
        bubble->SetLabels(text, hint);
    }

    engine::Engine engine;
    ui::TextLabel* text = nullptr;
    ui::TextLabel* hint = nullptr;
    DialogBubble* bubble = nullptr;
};

TEST_F(DialogBubbleTest, PrintsWholeCharactersOnFrameTimeAndSkipsToTheEnd) {
    // "Ça va, café ?" : two characters of two bytes.
    const std::string line =
        "\xC3\x87"
        "a va, caf\xC3\xA9 ?";
    bubble->Show(line, false);
    EXPECT_EQ(text->Text(), "");
    EXPECT_FALSE(bubble->IsTheEndOfText());
    engine.Tick(0.1f);
    EXPECT_EQ(text->Text(), "\xC3\x87");
    engine.Tick(1.0f);
    EXPECT_EQ(text->Text(),
              "\xC3\x87"
              "a va, caf\xC3\xA9");
    EXPECT_FALSE(bubble->IsTheEndOfText());
    bubble->SkipPrintEffect();
    EXPECT_EQ(text->Text(), line);
    EXPECT_TRUE(bubble->IsTheEndOfText());
    EXPECT_EQ(hint->Text(), "");
}

TEST_F(DialogBubbleTest, AHintPrintsIntoTheHintLabelAndAnEmptyTextEndsAtOnce) {
    bubble->Show("Tap", true);
    engine.Tick(1.0f);
    EXPECT_EQ(hint->Text(), "Tap");
    EXPECT_TRUE(bubble->IsTheEndOfText());
    EXPECT_EQ(text->Text(), "");

    bubble->Show("", false);
    EXPECT_TRUE(bubble->IsTheEndOfText());
    bubble->Clear();
    EXPECT_TRUE(bubble->Text().empty());
}

}  // namespace dialog_bubble_tests
}  // namespace fd::test
