#include <memory>
#include <string>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/hud/worldbuttons/RockWorldButtonView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace rock_world_button_view_tests {

// The mine button built from the game's template registration.
class RockWorldButtonViewTest : public ::testing::Test {
protected:
    RockWorldButtonViewTest() { RegisterRockWorldButtonTemplate(templates); }
    RockWorldButtonView& Button() {
        buttonObject = templates.Build(RockWorldButtonView::kTemplateName);
        return *buttonObject->GetComponent<RockWorldButtonView>();
    }

    engine::Engine engine;
    assets::TemplateRegistry templates;
    std::unique_ptr<engine::GameObject> buttonObject;
};

// What the button reads: the rock's name, the price, the partition among the rock's, and the
// seconds only for a timed partition.
TEST_F(RockWorldButtonViewTest, TheButtonShowsThePartitionItsPriceAndItsTime) {
    struct Row {
        const char* name;
        int index;
        int count;
        int seconds;
        std::string counter;
        bool timerShown;
        std::string timer;
    };
    const Row rows[] = {
        {"the first, untimed", 0, 2, 0, "1/2", false, ""},
        {"the last, timed", 1, 2, 60, "2/2", true, "60s"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RockWorldButtonView& button = Button();
        button.Retain();
        MineButtonData data;
        data.Title = "Rock";
        data.Price = std::make_shared<WorthData>(WorthType::Soft, 0, 10);
        data.IndexPartition = row.index;
        data.PartitionCount = row.count;
        data.TimerSeconds = row.seconds;
        button.Show(data);
        EXPECT_EQ(button.GetGameObject().Name(), RockWorldButtonView::kObjectName);
        EXPECT_EQ(button.LabelText(RockWorldButtonView::kTitle), "Rock");
        EXPECT_EQ(button.LabelText(RockWorldButtonView::kPrice), "10");
        EXPECT_EQ(button.LabelText(RockWorldButtonView::kCounter), row.counter);
        EXPECT_EQ(button.TimerShown(), row.timerShown);
        if (row.timerShown) {
            EXPECT_EQ(button.LabelText(RockWorldButtonView::kTimer), row.timer);
        }
    }
}

// A press buys while the button is shown; hidden or back in its pool it does nothing.
TEST_F(RockWorldButtonViewTest, APressRunsTheBuyOnlyWhileShown) {
    RockWorldButtonView& button = Button();
    button.Retain();
    int buys = 0;
    MineButtonData data;
    data.Action = [&] { ++buys; };
    button.Show(data);
    button.OnClick();
    EXPECT_EQ(buys, 1);
    button.Hide();
    button.OnClick();
    EXPECT_EQ(buys, 1) << "hidden";
    button.Show(data);
    button.Restore();
    button.OnClick();
    EXPECT_EQ(buys, 1) << "back in its pool";
    EXPECT_FALSE(button.GetGameObject().ActiveSelf());
}

}  // namespace rock_world_button_view_tests
}  // namespace fd::test
