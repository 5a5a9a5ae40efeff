#include <memory>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/IRockBuilding.h"
#include "views/mapobjects/KindViewFixture.h"
#include "views/mapobjects/kinds/RockBuildingView.h"

#include <gtest/gtest.h>

namespace fd::rock_building_view_tests {

using namespace kind_view_fixture;

// A rock whose partition state the test sets; it records what the view asks of it.
class FakeRock final : public test::KindModelState, public IRockBuilding {
public:
    FakeRock() { typeId = 80; }
    int IndexPartition() const override { return index; }
    int PartitionCount() const override { return count; }
    bool HasPartitions() const override { return count > 0; }
    bool TreeMode() const override { return false; }
    bool IsTimerActive() const override { return timerActive; }
    bool IsTimerPartitionFinished() const override { return timerFinished; }
    bool MineAnimationIsActive() const override { return false; }
    void OnBuildingTap(int tappedId) override { taps.push_back(tappedId); }
    void OnFastClaimTap(int tappedId) override { fastTaps.push_back(tappedId); }
    void OnBuildFinalLevel() override { ++finalLevels; }
    void HideButton() override { ++hides; }
    bool IsBlocked() const override { return blocked; }
    signals::Signal<>& OnPartitionChanged() override { return partitionChanged; }
    signals::Signal<bool>& OnButtonStateChanged() override { return buttonState; }
    signals::Signal<bool>& OnClaimAnimation() override { return claimAnimation; }
    signals::Signal<>& OnTimerChanged() override { return timerChanged; }

    int index = 0;
    int count = 2;
    bool timerActive = false;
    bool timerFinished = false;
    bool blocked = false;
    std::vector<int> taps;
    std::vector<int> fastTaps;
    int finalLevels = 0;
    int hides = 0;
    signals::Signal<> partitionChanged;
    signals::Signal<bool> buttonState;
    signals::Signal<bool> claimAnimation;
    signals::Signal<> timerChanged;
};

// Moving needs a partition left; a tap reaches the rock's own tap with its map id (there is no
// debug console, so never the fast claim).
TEST_F(KindViewTest, ARockMovesWhilePartitionsAreLeftAndATapReachesItsMining) {
    auto rock = std::make_shared<FakeRock>();
    RockBuildingView& view = Shown<RockBuildingView>(rock);
    EXPECT_TRUE(view.IsMovable());
    rock->index = 2;
    EXPECT_FALSE(view.IsMovable()) << "all partitions used up";

    view.OnMapObjectViewTap();
    EXPECT_EQ(rock->taps, std::vector<int>{11});
    EXPECT_TRUE(rock->fastTaps.empty());
}

// Above level 1, at the final level, without a running timer and unblocked, the view finishes
// the rock; a level-1 rock, a running timer or a block leave it.
TEST_F(KindViewTest, OnlyARockAboveLevelOneAtItsFinalLevelIsFinishedWhenShown) {
    struct Row {
        const char* name;
        int level;
        bool timer;
        bool blocked;
        int finished;
    };
    const Row rows[] = {
        {"level 1", 1, false, false, 0},
        {"level 2 at the final level", 2, false, false, 1},
        {"a running timer", 2, true, false, 0},
        {"blocked", 2, false, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto rock = std::make_shared<FakeRock>();
        rock->level = row.level;
        rock->timerActive = row.timer;
        rock->blocked = row.blocked;
        Shown<RockBuildingView>(rock, row.name);
        EXPECT_EQ(rock->finalLevels, row.finished);
    }
}

// A started timer plays the loop (hiding the mine button) until no timer runs; a draw plays the
// one-shot animation; a model that is no rock is logged.
TEST_F(KindViewTest, TheRocksEventsPlayItsTapAnimations) {
    auto rock = std::make_shared<FakeRock>();
    RockBuildingView& view = Shown<RockBuildingView>(rock);
    view._tapAnimationLoop = "mining";
    rock->timerActive = true;
    rock->claimAnimation.Dispatch(false);
    EXPECT_EQ(rock->hides, 1);
    EXPECT_TRUE(view.IsAnimationLoop());
    rock->timerChanged.Dispatch();
    EXPECT_TRUE(view.IsAnimationLoop()) << "the timer still runs";
    rock->timerActive = false;
    rock->timerChanged.Dispatch();
    EXPECT_FALSE(view.IsAnimationLoop());
    rock->claimAnimation.Dispatch(true);
    EXPECT_EQ(rock->hides, 2);
    EXPECT_FALSE(view.IsTapAnimation());

    view.CompleteMineVfx();
    EXPECT_EQ(Logged("mining-complete effect of art"), 1);

    Shown<RockBuildingView>(std::make_shared<test::FakeDecoration>(), "NoRock");
    EXPECT_EQ(Logged("Invalid object provided to rock building view!"), 1);
}

}  // namespace fd::rock_building_view_tests
