#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/DataFolders.h"
#include "player/IRewardService.h"
#include "support/ContentAssets.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace icon_provider_game_tests {

using fd::testing::WholeGame;

// The name of an icon template, or "none".
std::string NameOf(const engine::GameObject* icon) {
    return icon != nullptr ? icon->Name() : "none";
}

// The whole start against the local server, over a copy of the shipped data the test may change.
class IconProviderGameTest : public ::testing::Test {
protected:
    void Start(const std::vector<std::pair<std::string, nlohmann::json>>& content = {}) {
        std::filesystem::copy(FD_SHIPPED_DATA_DIR, data.Path() / "data",
                              std::filesystem::copy_options::recursive);
        if (!content.empty()) {
            WriteContentAssets(data.Path() / "data" / "content", content, 'e');
        }
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui | LoggingChannel::AssetBundles;
        game.emplace(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        prefs::DataFolders::SetReadOnlyDataPath(data.Path() / "data");
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        icons = game->Get<IIconProvider>();
        ASSERT_NE(icons, nullptr);
    }

    // The icon the reward service flies with the award it makes of `worth`.
    std::string AwardIcon(const WorthData& worth) {
        const auto award = Award(worth);
        return award != nullptr ? NameOf(icons->GetRewardView(*award)) : "no award";
    }
    std::shared_ptr<IAwardAction> Award(const WorthData& worth) {
        return game->Get<IRewardService>()->ConvertRewardDataToAwardAction(worth, std::nullopt);
    }

    fd::testing::TempFolder data;
    std::optional<WholeGame> game;
    std::shared_ptr<IIconProvider> icons;
};

// The shipped container answers for currencies, products, prices and the sample's buildings (the
// icons granted rewards fly with), and the product and building awards carry their icons.
TEST_F(IconProviderGameTest, TheShippedContainerGivesTheSamplesIcons) {
    Start();
    ASSERT_TRUE(icons->HasRewardsContainer()) << game->LogText();
    struct Row {
        const char* what;
        WorthData worth;
        const char* icon;
    };
    const Row rows[] = {
        {"coins", WorthData(WorthType::Soft, 0, 40), "SoftCurrencyIcon"},
        {"gems", WorthData(WorthType::Hard, 0, 2), "HardCurrencyIcon"},
        {"experience", WorthData(WorthType::Experience, 0, 5), "ExperienceIcon"},
        {"wheat", WorthData(WorthType::Products, 1, 3), "ProductIcon"},
        {"a house of level 1", WorthData(WorthType::Building, 1, 1, 1), "BuildingIcon"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AwardIcon(row.worth), row.icon) << row.what;
    }
    EXPECT_EQ(NameOf(Award(WorthData(WorthType::Products, 1, 3))->ProductTemplate()), "ProductIcon");
    EXPECT_EQ(NameOf(Award(WorthData(WorthType::Building, 1, 1, 1))->ProductTemplate()), "BuildingIcon");
    EXPECT_EQ(NameOf(icons->GetProductView(2)), "ProductIcon");
    EXPECT_EQ(NameOf(icons->GetProductView(999)), "none") << "a product the sample lacks";
    Price hard;
    hard.PriceType = PriceType::Hard;
    EXPECT_EQ(NameOf(icons->GetPriceView(hard)), "HardCurrencyIcon");
    EXPECT_EQ(NameOf(icons->GetBuildingView(1, 1)), "BuildingIcon");
    EXPECT_FALSE(game->Logged("[RewardsContainer]")) << game->LogText();
}

// A currency container whose fallback comes back to it: a currency neither has is not found, the
// loop logged once per lookup; what the first holds is still found.
TEST_F(IconProviderGameTest, AFallbackLoopInTheContentFindsNothing) {
    const std::string first = "Assets/Art/Prefabs/Rewards/CurrencyContainer.asset";
    const std::string second = "Assets/Art/Prefabs/Rewards/SpareCurrencyContainer.asset";
    const std::string coins = "Assets/Art/Prefabs/Rewards/Icons/SoftCurrencyIcon.prefab";
    const auto container = [](int key, const std::string& icon, const std::string& fallback) {
        return nlohmann::json{
            {"class", "CurrencyContainer"},
            {"data", {{"_map", {{"keys", {key}}, {"values", {icon}}}}, {"_fallbackContainer", fallback}}}};
    };
    Start({{first, container(20, coins, second)}, {second, container(21, coins, first)}});
    ASSERT_TRUE(icons->HasRewardsContainer()) << game->LogText();
    EXPECT_EQ(AwardIcon(WorthData(WorthType::Soft, 0, 1)), "SoftCurrencyIcon");
    EXPECT_EQ(AwardIcon(WorthData(WorthType::Hard, 0, 1)), "SoftCurrencyIcon") << "found in the fallback";
    const std::size_t before = game->LogCount("returns to a container already asked");
    EXPECT_EQ(AwardIcon(WorthData(WorthType::Experience, 0, 1)), "none");
    EXPECT_EQ(game->LogCount("returns to a container already asked"), before + 1);
}

}  // namespace icon_provider_game_tests
}  // namespace fd::test
