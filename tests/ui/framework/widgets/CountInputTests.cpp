#include <climits>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/CountInput.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace count_input_tests {

using engine::Vector2;

// A count input with its two buttons and label on a 1000 x 1000 canvas, pressed through the
// event system; frames of 0.1 s.
class CountInputTest : public ::testing::Test {
protected:
    CountInputTest() {
        engine::GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<ui::Canvas>().SetPixelSize({1000, 1000});
        canvas.AddComponent<ui::GraphicRaycaster>();
        canvas.AddComponent<ui::RectTransform>();
        engine::GameObject& object = canvas.CreateChild("Count");
        object.SetActive(false);
        object.AddComponent<ui::RectTransform>();
        input = &object.AddComponent<DiscreteCountInput>();
        input->_incerementButton = engine::ObjectRef<ui::Button>(&AddButton(object, "Plus", {700, 500}));
        input->_decrementButton = engine::ObjectRef<ui::Button>(&AddButton(object, "Minus", {300, 500}));
        label = &object.CreateChild("Value").AddComponent<ui::RichTextLabel>();
        label->SetRaycastTarget(false);
        input->_textValue = engine::ObjectRef<ui::RichTextLabel>(label);
        object.SetActive(true);
        changed =
            input->GetSignalOnDiscreteInputCahnged().AddListener([this](DiscreteCountInput*) { ++writes; });
    }

    ui::Button& AddButton(engine::GameObject& parent, const char* name, Vector2 centre) {
        engine::GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition(centre - Vector2{500, 500});
        object.AddComponent<ui::Image>();
        return object.AddComponent<ui::Button>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(0.1f);
        }
    }

    engine::Engine engine;
    ui::EventSystem events;
    DiscreteCountInput* input = nullptr;
    ui::RichTextLabel* label = nullptr;
    int writes = 0;
    signals::ScopedConnection changed;
};

// Held, the increment (step 1) adds 1 a frame once the hold passes 0.67 s; the release restores
// the step and its click adds one more.
TEST_F(CountInputTest, AHeldIncrementRepeatsAfterTheDelayAndItsClickAddsOneMore) {
    input->Init(0, 100, 1, 0);
    events.PointerDown({700, 500});
    std::vector<int> values;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        values.push_back(input->Value());
    }
    EXPECT_EQ(values, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 2, 3, 4})) << "from 0.7 s on";
    events.PointerUp({700, 500});
    EXPECT_EQ(input->Value(), 5);
    EXPECT_EQ(input->Delta(), 1);
    EXPECT_EQ(label->Text(), "5");
}

// A hold that leaves the button and comes back keeps its time: no repeat while away, and the
// repeat resumes at once on the return since the delay has passed.
TEST_F(CountInputTest, AHoldKeepsItsTimeAcrossAnExitAndAReturn) {
    input->Init(0, 100, 1, 0);
    events.PointerDown({700, 500});
    Frames(5);
    events.PointerMove({900, 900});
    Frames(4);
    EXPECT_EQ(input->Value(), 0) << "away from the button";
    events.PointerMove({700, 500});
    Frames(1);
    EXPECT_EQ(input->Value(), 1);
}

// The bounds: a maximum equal to the minimum is refused, a minimum equal to the maximum
// accepted; writes outside are clamped and still reported; a huge step does not wrap.
TEST_F(CountInputTest, BoundsClampEveryWriteAndAHugeStepDoesNotWrap) {
    input->Init(10, 20, 5, 15);
    input->SetMaxValue(10);
    EXPECT_EQ(input->MaxValue(), 20) << "equal to the minimum: refused";
    input->SetMinValue(20);
    EXPECT_EQ(input->MinValue(), 20) << "equal to the maximum: accepted";
    EXPECT_EQ(input->Value(), 20);
    EXPECT_TRUE(input->IsMax());
    EXPECT_TRUE(input->IsMin());
    writes = 0;
    input->SetValue(100);
    input->SetValue(-100);
    EXPECT_EQ(input->Value(), 20);
    EXPECT_EQ(writes, 2);

    input->Init(0, INT_MAX, 2'000'000'000, 2'000'000'000);
    input->IncrementCount();
    EXPECT_EQ(input->Value(), INT_MAX);
    EXPECT_FALSE(input->_incerementButton->Interactable());
    input->Init(INT_MIN, 0, 2'000'000'000, -2'000'000'000);
    input->DecrementCount();
    EXPECT_EQ(input->Value(), INT_MIN);
}

}  // namespace count_input_tests
}  // namespace fd::test
