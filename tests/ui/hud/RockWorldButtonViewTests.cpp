#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/hud/worldbuttons/MinePartitionCounter.h"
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
        {"the last, timed", 1, 2, 60, "2/2", true, "01m 00s"},
        {"90 seconds in its two largest units", 0, 3, 90, "1/3", true, "01m 30s"},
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

// The parts the rock decides: the action of a tree of the farm harvests (the key, without a
// translation table), a rock mines; a price of 0 hides the price and the button still shows; the
// worker mark follows the worker need; a type of one level offers no info button.
TEST_F(RockWorldButtonViewTest, TheActionPriceWorkerAndInfoFollowTheRock) {
    struct Row {
        const char* name;
        bool inFarm;
        int price;
        bool needWorker;
        int maxLevel;
        const char* action;
        bool priceShown;
        bool infoShown;
    };
    const Row rows[] = {
        {"a tree of the farm", true, 5, false, 2, RockWorldButtonView::kHarvestKey, true, true},
        {"a rock, free, with a worker", false, 0, true, 1, RockWorldButtonView::kMineKey, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RockWorldButtonView& button = Button();
        button.Retain();
        MineButtonData data;
        data.Price = std::make_shared<WorthData>(WorthType::Soft, 0, row.price);
        data.InFarm = row.inFarm;
        data.NeedWorker = row.needWorker;
        data.MaxLevel = row.maxLevel;
        data.PartitionCount = 1;
        button.Show(data);
        EXPECT_TRUE(button.GetGameObject().ActiveSelf());
        EXPECT_EQ(button.LabelText(RockWorldButtonView::kAction), row.action);
        EXPECT_EQ(button.PartShown(RockWorldButtonView::kPrice), row.priceShown);
        EXPECT_EQ(button.PartShown(RockWorldButtonView::kWorker), row.needWorker);
        EXPECT_EQ(button.PartShown(RockWorldButtonView::kInfo), row.infoShown);
    }
}

// The row of partition icons: the icons by position and the mined ones transparent; a consumed
// partition turns its icon transparent; an index outside the row changes nothing. Shown again, the
// button rebuilds the row.
TEST_F(RockWorldButtonViewTest, ThePartitionRowNamesItsIconsByPositionAndHidesTheMinedOnes) {
    using C = MinePartitionCounter;
    struct Row {
        const char* name;
        int size;
        int index;
        std::vector<std::string_view> icons;
        std::vector<bool> shown;
    };
    const Row rows[] = {
        {"one", 1, 0, {C::kSingle}, {true}},
        {"two, the first mined", 2, 1, {C::kRight, C::kLeft}, {false, true}},
        {"four, two mined",
         4,
         2,
         {C::kRight, C::kPenultimate, C::kStandard, C::kLeft},
         {false, false, true, true}},
    };
    RockWorldButtonView& button = Button();
    button.Retain();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MineButtonData data;
        data.PartitionCount = row.size;
        data.IndexPartition = row.index;
        button.Show(data);
        const engine::GameObject* holder = button.GetGameObject().FindChild(RockWorldButtonView::kPartitions);
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->ChildCount(), row.icons.size()) << "the earlier row is gone";
        ASSERT_EQ(button.Counter().Size(), row.size);
        for (int position = 0; position < row.size; ++position) {
            const auto at = static_cast<std::size_t>(position);
            EXPECT_EQ(holder->GetChild(at).Name(), row.icons[at]) << position;
            EXPECT_EQ(C::IconName(position, row.size), row.icons[at]) << position;
            EXPECT_EQ(button.Counter().IconShown(position), row.shown[at]) << position;
        }
    }

    MinePartitionCounter& counter = button.Counter();
    counter.ConsumePartition(3);
    EXPECT_FALSE(counter.IconShown(2)) << "the third partition mined";
    for (const int outside : {0, -1, 5}) {
        SCOPED_TRACE(outside);
        counter.ConsumePartition(outside);
        EXPECT_TRUE(counter.IconShown(3)) << "nothing changed";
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
