/*
 * Drives an input field through simulated clicks, typing and direct setters, then compares its
 * stored text with what its labels show. The fixture builds one box with two labels, wires them to
 * the field, and records the value-changed and end-edit signals in vectors, so a test can check
 * how often a signal fired as well as its value. Typing needs focus first, which comes from a
 * click or from activating the field.
 */
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace fd::ui::test {
namespace input_field_tests {

// A message box with a text label and a placeholder, as a report form has.
class InputFieldTest : public UiTestScene {
protected:
    InputFieldTest()
        : box(MakeImage(root, "Message", {0, 0}, {400, 100})), field(box.AddComponent<InputField>()) {
        TextLabel& text = MakeRect(box, "Text", {}, {400, 100}).AddComponent<TextLabel>();
        TextLabel& placeholder = MakeRect(box, "Placeholder", {}, {400, 100}).AddComponent<TextLabel>();
        placeholder.SetText("Describe the problem");
        text.SetRaycastTarget(false);
        placeholder.SetRaycastTarget(false);
        field.SetTextComponent(&text);
        field.SetPlaceholder(&placeholder);
        field.OnValueChanged()
            .AddListener([this](const std::string& value) { changes.push_back(value); })
            .Forget();
        field.OnEndEdit().AddListener([this](const std::string& value) { ended.push_back(value); }).Forget();
    }

    // Must stay declared before the field: members are initialised in declaration order, and the
    // field's initialiser adds its component to this object.
    engine::GameObject& box;
    InputField& field;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ClickFocusesAndTypingShowsTheText) {
    EXPECT_EQ(ShownTexts(box), (std::vector<std::string>{"", "Describe the problem"}));
    EXPECT_FALSE(field.Type("lost"));  // not focused yet
    EXPECT_TRUE(events.Click(field));
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(field.Type("Coins "));
    EXPECT_TRUE(field.Type("lost"));
    EXPECT_EQ(field.Text(), "Coins lost");
    EXPECT_EQ(ShownTexts(box), (std::vector<std::string>{"Coins lost"}));  // the placeholder is hidden
    EXPECT_EQ(changes, (std::vector<std::string>{"Coins ", "Coins lost"}));

    field.DeactivateInputField();
    // The second call finds no edit in progress, so the list below still holds one entry.
    field.DeactivateInputField();  // only the end of an edit reports
    EXPECT_EQ(ended, (std::vector<std::string>{"Coins lost"}));

    // Clearing the text brings the placeholder back even though the field is no longer focused.
    field.SetText("");
    EXPECT_EQ(ShownTexts(box), (std::vector<std::string>{"", "Describe the problem"}));
}

TEST_F(InputFieldTest, CharacterLimitCutsWholeCharacters) {
    field.SetCharacterLimit(4);
    // The limit counts characters, not bytes: four characters, "héll", are kept, which take five
    // bytes.
    field.SetText("h\xC3\xA9llo");  // "héllo": the é is two bytes
    EXPECT_EQ(field.Text(), "h\xC3\xA9ll");
    // Lowering the limit cuts the text already stored, without waiting for the next edit.
    field.SetCharacterLimit(2);
    EXPECT_EQ(field.Text(), "h\xC3\xA9");
    field.SetCharacterLimit(-3);  // no limit
    field.ActivateInputField();
    // Two stored characters plus two typed make four, which the earlier limit of 2 would have cut.
    field.Type("!!");
    EXPECT_EQ(field.Text(), "h\xC3\xA9!!");
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoInput) {
    field.SetInteractable(false);
    events.Click(field);
    EXPECT_FALSE(field.IsFocused());
    field.SetInteractable(true);
    events.Click(field);
    // Here the field gained its focus while interactable, so typing has to be refused after the
    // switch, not just the click.
    field.SetInteractable(false);
    EXPECT_FALSE(field.Type("x"));
    EXPECT_TRUE(field.Text().empty());
}

TEST_F(InputFieldTest, CloneShowsItsTextInItsOwnLabels) {
    field.SetText("draft");
    engine::GameObject* copy = engine::Instantiate(box, &root);
    ASSERT_NE(copy, nullptr);
    InputField* clone = copy->GetComponent<InputField>();
    // The clone's label references must point into its own subtree; if they still pointed at the
    // original's labels, setting its text would overwrite "draft" there.
    EXPECT_EQ(clone->TextComponent(), FindDescendant(*copy, "Text")->GetComponent<TextLabel>());
    EXPECT_EQ(clone->Placeholder(), FindDescendant(*copy, "Placeholder")->GetComponent<TextLabel>());
    clone->SetText("other");
    EXPECT_EQ(ShownText(*copy), "other");
    EXPECT_EQ(ShownText(box), "draft");
    EXPECT_EQ(changes, (std::vector<std::string>{"draft"}));  // the clone's signals start empty
}

}  // namespace input_field_tests
}  // namespace fd::ui::test
