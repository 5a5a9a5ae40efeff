/*
 * Pins down how the reward types are read from JSON: what a missing or null key leaves behind, and
 * what happens to numbers too big for an int. The plain tests parse a short text and compare the
 * members, while two parameterised suites run tables of cases through the price mapping and the
 * reward type codes. LocalId differs between objects built from the same text, so it is compared
 * with another object's id or an overridden one, not with a predicted value.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "vocabulary/RewardsJson.h"

#include <gtest/gtest.h>

namespace fd {
namespace rewards_tests {

TEST(WorthDataJsonTest, ReadsServerKeysAndKeepsClientDefaults) {
    const auto a = nlohmann::json::parse(R"({"type": 22, "id": 7, "amount": 3})").get<WorthData>();
    // Same data as `a`, but with an explicit null level: IsEqual below holds only if null and a
    // missing key lead to the same Level.
    const auto b =
        nlohmann::json::parse(R"({"type": 22, "id": 7, "amount": 3, "level": null})").get<WorthData>();
    EXPECT_EQ(a.Type, WorthType::Products);
    EXPECT_EQ(a.Id, 7);
    EXPECT_EQ(a.Amount, 3);
    EXPECT_EQ(a.Level, 0);
    EXPECT_EQ(a.Sector, BusinessSectorsTypes::Town);
    EXPECT_FALSE(a.IgnoreReward);
    // Two reads of the same data get different LocalIds, and IsEqual still holds, so equality must
    // leave LocalId out.
    EXPECT_NE(a.LocalId, b.LocalId);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(a.ToString(),
              "WorthData: Type=Products, Id=7, Amount=3, Level=0, LocalId=" + std::to_string(a.LocalId));
}

// A number outside its member's 32 bits fails the read; a whole number written with a fraction
// part is taken.
TEST(WorthDataJsonTest, ANumberOutsideItsMembersRangeFailsTheRead) {
    // The three texts cover a float far above the range, 2^32, which would become 0 if cut to 32
    // bits, and a value below -2147483648.
    for (const char* text : {R"({"amount": 1e20})", R"({"id": 4294967296})", R"({"type": -3000000000})"}) {
        EXPECT_THROW((void)nlohmann::json::parse(text).get<WorthData>(), nlohmann::json::exception) << text;
    }
    EXPECT_EQ(nlohmann::json::parse(R"({"amount": 5.0})").get<WorthData>().Amount, 5);
}

TEST(WorthDataJsonTest, LocalIdIsWrittenButNeverRead) {
    WorthData original(WorthType::Soft, 0, 50);
    // The fixed id makes the written value predictable; the read at the end must then come back
    // with some other id.
    original.OverrideLocalId(123456);
    const nlohmann::json json = original;
    EXPECT_EQ(json.at("LocalId"), 123456);
    EXPECT_NE(json.get<WorthData>().LocalId, 123456);
}

struct PriceCase {
    const char* name;
    WorthType worth;
    PriceType price;
    // What GetWorthType returns for `price`. It differs from `worth` where the way back is lost:
    // Workers and Building both come back as None.
    WorthType back;
};

class WorthPriceTypeTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(WorthPriceTypeTest, MapsBothWays) {
    EXPECT_EQ(WorthData(GetParam().worth, 0, 1).GetPriceType(), GetParam().price);
    EXPECT_EQ(WorthData::GetWorthType(GetParam().price), GetParam().back);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorthPriceTypeTest,
    ::testing::Values(PriceCase{"Soft", WorthType::Soft, PriceType::Soft, WorthType::Soft},
                      PriceCase{"Hard", WorthType::Hard, PriceType::Hard, WorthType::Hard},
                      PriceCase{"Products", WorthType::Products, PriceType::Resources, WorthType::Products},
                      PriceCase{"Key", WorthType::Key, PriceType::Key, WorthType::Key},
                      PriceCase{"Bricks", WorthType::Bricks, PriceType::Brick, WorthType::Bricks},
                      PriceCase{"Energy", WorthType::Energy, PriceType::Energy, WorthType::Energy},
                      PriceCase{"WorkersHaveNoSingleFlag", WorthType::Workers, WorthData::kWorkersPriceType,
                                WorthType::None},
                      PriceCase{"BuildingIsNoPrice", WorthType::Building, PriceType::None, WorthType::None}),
    [](const auto& row) { return std::string(row.param.name); });

struct RewardTypeCase {
    const char* name;
    int code;
    ResourcesType stored;
};

class RewardTypeTest : public ::testing::TestWithParam<RewardTypeCase> {};

TEST_P(RewardTypeTest, StoresTheFlagsOfTheServerCode) {
    Reward reward;
    // Starts from Hard rather than the default None, so a code that is ignored (9, -1) can be told
    // from one that stores None (0, 8).
    reward.TypeFlags(ResourcesType::Hard);
    reward.Type(GetParam().code);
    EXPECT_EQ(reward.Type(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardTypeTest,
    ::testing::Values(RewardTypeCase{"Zero", 0, ResourcesType::None},
                      RewardTypeCase{"SoftHard", 4, ResourcesType::Soft | ResourcesType::Hard},
                      RewardTypeCase{"All", 7,
                                     ResourcesType::Soft | ResourcesType::Hard | ResourcesType::Materials},
                      RewardTypeCase{"EightIsNone", 8, ResourcesType::None},
                      RewardTypeCase{"TenIsKey", 10, ResourcesType::Key},
                      RewardTypeCase{"NineKeepsTheValue", 9, ResourcesType::Hard},
                      RewardTypeCase{"NegativeKeepsTheValue", -1, ResourcesType::Hard}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RewardTest, ParsedRewardsFromTheRawText) {
    // reward_resources is a string that itself holds JSON, hence the escaped quotes;
    // GetParsedRewards parses it a second time into a map from int to int.
    auto reward = nlohmann::json::parse(R"({"reward_type": 9, "reward_resources": "{\"12\": 3, \"4\": 1}"})")
                      .get<Reward>();
    // Code 9 is ignored, and a fresh Reward has type None, so None is what remains.
    EXPECT_EQ(reward.Type(), ResourcesType::None);
    EXPECT_EQ(reward.GetParsedRewards(), (std::map<int, int>{{12, 3}, {4, 1}}));
    reward.resourcesRewardRaw = "";
    EXPECT_EQ(reward.GetParsedRewards(), std::nullopt);
    // One key that is not a number makes the whole result nullopt, not a map without that entry.
    reward.resourcesRewardRaw = R"({"x": 1})";
    EXPECT_EQ(reward.GetParsedRewards(), std::nullopt);
    // A count beyond an int is unreadable, not wrapped into some other count.
    reward.resourcesRewardRaw = R"({"12": 4294967299})";
    EXPECT_EQ(reward.GetParsedRewards(), std::nullopt);
    // A reward type beyond an int leaves the type as it was.
    const auto wide = nlohmann::json::parse(R"({"reward_type": 4294967300})").get<Reward>();
    EXPECT_EQ(wide.Type(), Reward().Type());
}

TEST(AwardItemTest, ProductDefaultsAndEquality) {
    const auto item =
        nlohmann::json::parse(R"({"quelt_coins": 5, "product": {"count": 2}})").get<IAwardItem>();
    ASSERT_TRUE(item.HaveProduct());
    EXPECT_EQ(item.Product->ProductId, -1);
    EXPECT_TRUE(item.HaveCoins());
    EXPECT_FALSE(item.HaveGoldBars());

    IAwardItem same = item;  // shares the product object
    EXPECT_TRUE(item.Equals(&same));
    EXPECT_EQ(item.GetHashCode(), same.GetHashCode());
    IAwardItem copy = item;
    // The copy's product has equal contents but is another object. Equals is expected to say no,
    // so products are compared by identity, not by value.
    copy.Product = std::make_shared<AwardProduct>(*item.Product);
    EXPECT_FALSE(item.Equals(&copy));
    EXPECT_FALSE(item.Equals(nullptr));
}

TEST(MigrationRewardTest, ReadsTheThreeLists) {
    const auto reward =
        nlohmann::json::parse(R"({"reset_reward": [{"type": 20, "amount": 5}], "general_reward": null})")
            .get<MigrationReward>();
    // ASSERT, not EXPECT: the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(reward.ResetRewards.size(), 1u);
    EXPECT_EQ(reward.ResetRewards[0]->Amount, 5);
    // The text has no migrate list and a null general list; both must read as empty without
    // failing the parse.
    EXPECT_TRUE(reward.MigrateRewards.empty());
    EXPECT_TRUE(reward.GeneralRewards.empty());
}

}  // namespace rewards_tests
}  // namespace fd
