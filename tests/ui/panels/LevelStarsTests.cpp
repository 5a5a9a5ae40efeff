/*
 * Checks three ways of showing progress: a provider that spreads one value over a fixed set of
 * stars, a row that makes its stars from a template, and a state bar that combines fills, texts
 * and such a row. Stars are judged by the fill of the active ones, in order, so a switched-off
 * star counts as not shown. The rows of a table run on the same object, which also shows that one
 * setting does not linger into the next.
 */
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/panels/stars/LevelStars.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace level_stars_tests {

class LevelStarsTest : public ::testing::Test {
protected:
    // The image gets its fill before the controller is added, so a star made with 0.25 already has
    // that fill when it serves as a template.
    FillStarController& MakeStar(engine::GameObject& parent, float fill = 0.0f) {
        engine::GameObject& object = parent.CreateChild("Star");
        object.AddComponent<ui::Image>().SetFillAmount(fill);
        return object.AddComponent<FillStarController>();
    }

    // A row whose star template is a switched-off child filled to 0.25.
    LevelStarsController& MakeRow() {
        engine::GameObject& object = engine.CreateGameObject("Stars");
        auto& row = object.AddComponent<LevelStarsController>();
        FillStarController& prototype = MakeStar(object, 0.25f);
        // Switched off, the template is left out by Fills, although it remains a child of the row.
        prototype.GetGameObject().SetActive(false);
        row._starTemplate = engine::ObjectRef<FillStarController>(&prototype);
        return row;
    }

    // Lists the fills of the active children in child order. Each active child must carry a
    // FillStarController, since the component is dereferenced directly.
    static std::vector<float> Fills(const engine::GameObject& row) {
        std::vector<float> fills;
        for (std::size_t i = 0; i < row.ChildCount(); ++i) {
            const engine::GameObject& star = row.GetChild(i);
            if (star.ActiveSelf()) {
                fills.push_back(star.GetComponent<FillStarController>()->Fill());
            }
        }
        return fills;
    }

    engine::Engine engine;
};

// Example: 5 stars, at most 3, value 0.5: three shown, full, half, empty. Without a maximum all
// stars count, and 1 fills every one (no star has the index of the whole part).
TEST_F(LevelStarsTest, AStarProviderFillsItsStarsByTheValue) {
    engine::GameObject& object = engine.CreateGameObject("Bar");
    auto& provider = object.AddComponent<FillStarProgressBarProvider>();
    std::vector<FillStarController*> stars;
    for (int i = 0; i < 5; ++i) {
        stars.push_back(&MakeStar(object));
        provider._fillStars.emplace_back(stars.back(), stars.back());
    }
    struct Row {
        int maxLevel;
        float value;
        std::vector<float> fills;
    };
    // The value is spread over the stars in use: 0.3 of 5 is 1.5, so one full, one half and three
    // empty. A maximum of 9 cannot show more than the 5 stars there are, 1.7 fills them all, and
    // -0.5 leaves both of the 2 allowed stars empty.
    for (const Row& row : {Row{3, 0.5f, {1.0f, 0.5f, 0.0f}}, Row{-1, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
                           Row{-1, 0.3f, {1.0f, 0.5f, 0.0f, 0.0f, 0.0f}},
                           Row{9, 1.7f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}}, Row{2, -0.5f, {0.0f, 0.0f}}}) {
        // Clears the maximum of the previous row; without this the rows with -1, which skip
        // SetMaxValue, would still run under the old limit.
        provider._maxValue = -1;
        if (row.maxLevel > 0) {
            provider.SetMaxValue(row.maxLevel);
        }
        provider.SetValue(row.value);
        std::vector<float> shown;
        for (FillStarController* star : stars) {
            if (star->GetGameObject().ActiveSelf()) {
                shown.push_back(star->Fill());
            }
        }
        // Ends the test on a wrong count, because the loop below indexes both vectors by the same
        // position.
        ASSERT_EQ(shown.size(), row.fills.size()) << row.maxLevel << " " << row.value;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Compared with a tolerance, as the part left for the last star comes from float
            // arithmetic and need not be exact.
            EXPECT_NEAR(shown[i], row.fills[i], 1e-5f) << row.maxLevel << " " << row.value << " star " << i;
        }
    }
}

// The row is made anew for each call: one star per level as the template is filled, the last
// one filled to the experience; cleaning keeps the template.
TEST_F(LevelStarsTest, ARowShowsOneStarPerLevel) {
    LevelStarsController& row = MakeRow();
    row.UpdateStars(3, 0.6f);
    // Three levels give two stars with the template's 0.25 and a last one with the experience,
    // 0.6. With one level the only star is also the last, so it shows 0.1.
    EXPECT_EQ(Fills(row.GetGameObject()), (std::vector<float>{0.25f, 0.25f, 0.6f}));
    row.UpdateStars(1, 0.1f);
    EXPECT_EQ(Fills(row.GetGameObject()), (std::vector<float>{0.1f}));
    // At level 0 there is no last star to take the experience, so 0.5 shows nowhere.
    row.UpdateStars(0, 0.5f);
    EXPECT_TRUE(Fills(row.GetGameObject()).empty());
    // The removed stars may stay among the children until a frame has run, so the child count is
    // read after the tick.
    engine.Tick(0.016f);
    EXPECT_EQ(row.GetGameObject().ChildCount(), 1U) << "only the template stays";
}

// The state label's bar: fills, the signed secondary amount, visibility switches and its stars.
TEST_F(LevelStarsTest, TheStateBarShowsItsValuesAndStars) {
    engine::GameObject& object = engine.CreateGameObject("StateBar");
    auto& bar = object.AddComponent<ProgressBarWithSecondaryValue>();
    auto& main = object.CreateChild("Main").AddComponent<ui::Image>();
    auto& secondary = object.CreateChild("Secondary").AddComponent<ui::Image>();
    auto& workers = object.CreateChild("Workers").AddComponent<ui::Image>();
    auto& value = object.CreateChild("Value").AddComponent<ui::TextLabel>();
    auto& total = object.CreateChild("Total").AddComponent<ui::TextLabel>();
    bar._imageMain = engine::ObjectRef<ui::Image>(&main);
    bar._imageSecondary = engine::ObjectRef<ui::Image>(&secondary);
    bar._imageWorkers = engine::ObjectRef<ui::Image>(&workers);
    bar._textValue = engine::ObjectRef<ui::Label>(&value);
    bar._textTotal = engine::ObjectRef<ui::Label>(&total);

    bar.ShowLevelStars(2, 0.5f);  // without a row: nothing
    bar.SetMainRatio(0.4f);
    bar.SetValues(4, 10);
    EXPECT_FLOAT_EQ(main.FillAmount(), 0.4f);
    EXPECT_EQ(total.Text(), "4/10");
    struct Row {
        float ratio;
        int increase;
        const char* text;
    };
    // The ratio decides, not the increase: -0.1 writes "-3" with an empty fill, 0.2 writes "+5"
    // and fills 0.2, and 0 leaves the text empty although the increase is 5.
    for (const Row& row : {Row{-0.1f, -3, "-3"}, Row{0.2f, 5, "+5"}, Row{0.0f, 5, ""}}) {
        bar.SetSecondaryValue(row.ratio, row.increase);
        EXPECT_EQ(value.Text(), row.text) << row.ratio;
        EXPECT_FLOAT_EQ(secondary.FillAmount(), std::max(row.ratio, 0.0f));
    }
    // This one switch covers both the secondary image and its amount text; the main image must
    // stay enabled through both calls.
    bar.SetSecondaryVisible(false);
    bar.SetWorkersVisible(false);
    EXPECT_FALSE(secondary.IsEnabled());
    EXPECT_FALSE(value.IsEnabled());
    EXPECT_FALSE(workers.IsEnabled());
    EXPECT_TRUE(main.IsEnabled());

    LevelStarsController& row = MakeRow();
    // Only from here on does the bar have a row, so the same call that did nothing earlier now
    // shows two stars, 0.25 from the template and 0.5 for the last.
    bar._levelStarsController = engine::ObjectRef<ILevelStarsController>(&row, &row);
    bar.ShowLevelStars(2, 0.5f);
    EXPECT_EQ(Fills(row.GetGameObject()), (std::vector<float>{0.25f, 0.5f}));
    // Init also empties the row of its stars.
    bar.Init();
    EXPECT_TRUE(Fills(row.GetGameObject()).empty());
}

}  // namespace level_stars_tests
}  // namespace fd::test
