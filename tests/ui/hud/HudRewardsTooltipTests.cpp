/*
 * Feeds reward records to the balance panel's rewards tooltip and reads back the lines it builds.
 * SetUp creates icon templates, registers them by currency and product id, and hands that
 * container to the tooltip, which must happen before SetRewards looks up an icon. MakeReward
 * builds the record, SetRewards turns it into lines, and Lines flattens them to text such as "Coin
 * x20" for comparing. Other tests cover replacing the lines, hiding, and product texts that cannot
 * be read.
 */
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiQueries.h"
#include "support/LogCounts.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/hud/balance/HudRewardsTooltip.h"
#include "vocabulary/Rewards.h"
#include "vocabulary/WorthType.h"

#include <gtest/gtest.h>

namespace fd::test::hud_rewards_tooltip_tests {

// The tooltip's template on the scene's canvas, with a rewards container of the test's: a coin and
// a premium coin icon, and the icons of products 3 and 7.
class HudRewardsTooltipTest : public testing::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        icons = &canvasObject->CreateChild("Icons");
        // The icons serve as templates, so their parent is switched off to keep the originals out
        // of sight.
        icons->SetActive(false);
        currencies.Map = {{static_cast<int>(WorthType::Soft), &Icon("Coin")},
                          {static_cast<int>(WorthType::Hard), &Icon("Premium")}};
        products.Map = {{3, &Icon("Wheat")}, {7, &Icon("Flour")}};
        // The container and the tooltip hold plain pointers to fixture members, so these members
        // must outlive their use by the tooltip.
        container.Currencies = &currencies;
        container.Products = &products;
        engine::GameObject& root = canvasObject->CreateChild("RewardsTooltip");
        BuildHudRewardsTooltip(root);
        tooltip = root.GetComponent<HudRewardsTooltip>();
        ASSERT_NE(tooltip, nullptr);
        tooltip->SetRewardsContainer(&container);
        engine.Tick(0.1f);
    }

    engine::GameObject& Icon(std::string name) { return icons->CreateChild(std::move(name)); }

    // Flags and amounts are set separately, so a test can give an amount or a products text whose
    // flag is missing.
    static Reward MakeReward(ResourcesType type, int soft, int hard, std::string products) {
        Reward reward;
        reward.TypeFlags(type);
        reward.softCurrencyCount = soft;
        reward.hardCurrencyCount = hard;
        reward.resourcesRewardRaw = std::move(products);
        return reward;
    }

    // Each line as "<icon name> <count text>" ("none" for a line without an icon).
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const RewardTooltipItem* item : tooltip->Items()) {
            // Null when the container knows no icon for the product. The line still exists and is
            // written as "none", so the amount is not lost.
            const engine::GameObject* icon = item->IconTemplate();
            lines.push_back((icon != nullptr ? icon->Name() : std::string("none")) + " " + item->CountText());
        }
        return lines;
    }

    engine::GameObject* icons = nullptr;
    CurrencyContainer currencies;
    ProductsContainer products;
    RewardsContainer container;
    HudRewardsTooltip* tooltip = nullptr;
};

// Coins, then premium coins, then the products in their order; keys are never listed.
TEST_F(HudRewardsTooltipTest, ListsTheRecordsCurrenciesThenItsProducts) {
    struct Row {
        const char* name;
        Reward reward;
        std::vector<std::string> lines;
    };
    // The flags decide what is listed: without Materials the text {"3":4} is ignored. Products
    // come in ascending id, so {"7":1,"3":4} gives Wheat (3) x4 before Flour (7) x1.
    const std::vector<Row> rows = {
        {"soft and two products",
         MakeReward(ResourcesType::Soft | ResourcesType::Materials, 20, 0, R"({"7":1,"3":4})"),
         {"Coin x20", "Wheat x4", "Flour x1"}},
        {"hard only", MakeReward(ResourcesType::Hard, 0, 2, ""), {"Premium x2"}},
        {"every flag",
         MakeReward(ResourcesType::Soft | ResourcesType::Hard | ResourcesType::Key, 5, 1, ""),
         {"Coin x5", "Premium x1"}},
        {"only a key", MakeReward(ResourcesType::Key, 0, 0, ""), {}},
        {"products text without the Materials flag",
         MakeReward(ResourcesType::Soft, 9, 0, R"({"3":4})"),
         {"Coin x9"}},
        {"materials with an empty products text", MakeReward(ResourcesType::Materials, 0, 0, ""), {}},
        {"a product the container has no icon of",
         MakeReward(ResourcesType::Materials, 0, 0, R"({"99":2})"),
         {"none x2"}},
    };
    for (const Row& row : rows) {
        // The rows share one tooltip, so a line left over from the previous row would fail the
        // comparison.
        tooltip->SetRewards(row.reward);
        EXPECT_EQ(Lines(), row.lines) << row.name;
    }
}

// Each line holds a copy of its icon under its product root, and new rewards replace the lines
// of the old ones while the tooltip is open.
TEST_F(HudRewardsTooltipTest, ShowingNewRewardsReplacesEveryLine) {
    tooltip->Title("Reward");
    tooltip->Show();
    ASSERT_TRUE(tooltip->GetGameObject().ActiveSelf());
    tooltip->SetRewards(MakeReward(ResourcesType::Soft | ResourcesType::Materials, 20, 0, R"({"3":4})"));
    ASSERT_EQ(tooltip->Items().size(), 2u);
    const RewardTooltipItem* first = tooltip->Items().front();
    ASSERT_NE(first->SpawnedProduct(), nullptr);
    EXPECT_EQ(first->SpawnedProduct()->Parent()->Name(), RewardTooltipItem::kProductRoot);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf()) << "a line is switched on, unlike its template";

    tooltip->SetRewards(MakeReward(ResourcesType::Hard, 0, 3, ""));
    // A frame passes before the children are counted, which gives the removed lines' objects time
    // to go.
    engine.Tick(0.1f);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Premium x3"}));
    EXPECT_EQ(tooltip->TitleText(), "Reward");
    const engine::GameObject* grid = ui::FindDescendant(tooltip->GetGameObject(), HudRewardsTooltip::kGrid);
    ASSERT_NE(grid, nullptr);
    // Lines reads the tooltip's own list; counting the grid's children also catches old objects
    // that stayed in the scene.
    EXPECT_EQ(grid->ChildCount(), 1u) << "the old lines' objects are gone";
}

TEST_F(HudRewardsTooltipTest, HidingRemovesTheLinesAndSwitchesTheTooltipOff) {
    tooltip->Show();
    tooltip->SetRewards(MakeReward(ResourcesType::Soft, 20, 0, ""));
    tooltip->Hide();
    // Checked without a frame in between: the list is empty as soon as Hide returns.
    EXPECT_TRUE(tooltip->Items().empty());
    EXPECT_FALSE(tooltip->GetGameObject().ActiveSelf());
    EXPECT_FALSE(tooltip->Visible());
}

// A products text that does not read lists no product, says so, and keeps the currency lines.
TEST_F(HudRewardsTooltipTest, UnreadableProductsListNoProductAndAreLogged) {
    engine::ScopedLogCapture log;
    // Three ways to be unreadable: no JSON at all, a key that is not a product id, and an array
    // where an object is expected.
    for (const char* text : {"not json", R"({"wheat":4})", R"([1,2])"}) {
        tooltip->SetRewards(MakeReward(ResourcesType::Soft | ResourcesType::Materials, 20, 0, text));
        EXPECT_EQ(Lines(), (std::vector<std::string>{"Coin x20"})) << text;
    }
    // The capture spans the whole loop, so three texts must give three entries, one per call.
    EXPECT_EQ(CountLogged(log, HudRewardsTooltip::kUnreadableProducts), 3);
}

}  // namespace fd::test::hud_rewards_tooltip_tests
