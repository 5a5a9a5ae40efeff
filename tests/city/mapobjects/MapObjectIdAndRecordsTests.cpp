/*
 * Checks the value types around map objects: how keys compare, hash and print, and how records
 * turn into text and are read from JSON. A braced key lists id, level, art, while Make takes id,
 * art, level, so the same three numbers mean different keys in the two forms. The reader tests
 * pair tolerated gaps, such as an absent or null number, with wrong shapes that must throw.
 */
#include "city/mapobjects/MMapObjectFixture.h"

#include <gtest/gtest.h>

namespace fd::test::map_object_id_and_records_tests {

using namespace m_map_object_fixture;

TEST(MapObjectIdTest, EqualityHashAndMaker) {
    const MapObjectId made = MapObjectId::Make(12, 7, 3);
    EXPECT_EQ(made.Id, 12);
    EXPECT_EQ(made.ArtId, 7) << "the maker takes the art id before the level";
    EXPECT_EQ(made.Level, 3);
    EXPECT_EQ(made.ToString(), "Id: 12, Level: 3, ArtId: 7");

    struct Row {
        MapObjectId a, b;
        bool equal;
        bool sameHash;
    };
    // The second row is the one where unequal keys must still share a hash; the last two change
    // the level or the id, which both enter it.
    const Row rows[] = {
        {{12, 3, 7}, {12, 3, 7}, true, true},
        {{12, 3, 7}, {12, 3, 8}, false, true},  // the art id does not enter the hash
        {{12, 3, 7}, {12, 4, 7}, false, false},
        {{12, 3, 7}, {13, 3, 7}, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.a == row.b, row.equal) << row.a.ToString() << " / " << row.b.ToString();
        EXPECT_EQ(row.a.GetHashCode() == row.b.GetHashCode(), row.sameHash) << row.a.ToString();
        // Unordered containers use std::hash by default, so it has to agree with GetHashCode about
        // which keys collide.
        EXPECT_EQ(std::hash<MapObjectId>{}(row.a) == std::hash<MapObjectId>{}(row.b), row.sameHash);
    }
    // The hash is the id times 397, xor the level: 12 * 397 is 4764, and xor 3 gives 4767. The
    // extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((MapObjectId{12, 3, 0}.GetHashCode()), 3 ^ (12 * 397));
    // 32-bit wrapping: INT_MAX * 397 overflows int.
    EXPECT_EQ((MapObjectId{INT_MAX, 0, 0}.GetHashCode()), static_cast<std::int32_t>(0x7FFFFFFFU * 397U));
    // A negative id keeps its sign through the product: -397 xor 5 is -394.
    EXPECT_EQ((MapObjectId{-1, 5, 0}.GetHashCode()), (-397) ^ 5);

    // The third key repeats the first and is dropped, leaving two of the three.
    std::unordered_set<MapObjectId> keys{{1, 1, 0}, {1, 1, 1}, {1, 1, 0}};
    EXPECT_EQ(keys.size(), 2u) << "keys that differ only by art share a bucket but stay apart";
}

TEST(MapObjectIdTest, TheCarKeyIsComparedLikeTheMapKeyAndPrintsWithoutItsArt) {
    const CarObjectId car = CarObjectId::Make(4, 9, 2);
    EXPECT_EQ(car.ToString(), "Id: 4, Level: 2");
    EXPECT_EQ(car, (CarObjectId{4, 2, 9}));
    EXPECT_NE(car, (CarObjectId{4, 2, 8}));
    EXPECT_EQ(car.GetHashCode(), (CarObjectId{4, 2, 8}).GetHashCode());
    // Both key types use the same formula, so id 4 and level 2 give 1588 xor 2, which is 1590, for
    // either one.
    EXPECT_EQ(car.GetHashCode(), (MapObjectId{4, 2, 9}).GetHashCode());
}

TEST(MapObjectRecordsTest, TextsOfArtAndUsedRewards) {
    // Art prints as its id followed by the level in brackets.
    EXPECT_EQ(ArtLevelData(5, 2).ToString(), "5[2]");
    UsedReward reward;
    reward.Id = 1;
    reward.Level = 2;
    reward.Claimed = RewardPartitionState::Completed;
    reward.X = -3;
    reward.Y = 4;
    reward.RewardId = 5;
    // The claimed state prints as its number, so Completed appears as 2.
    EXPECT_EQ(reward.ToString(), "UsedReward (Id: 1, Level: 2, Claimed: 2, X: -3, Y: 4, RewardId: 5)");
}

TEST(MapObjectRecordsTest, ReadersTakeEveryFieldAndRefuseWrongShapes) {
    // The keys are out of the order in which the text prints them, and all the values differ, so a
    // mixed-up field changes the expected string.
    const auto used = nlohmann::json::parse(
                          R"({"reward_id": 9, "building_level": 2, "building_id": 14, "bss_id": 3,
                              "claimed": 1, "x": 10, "y": -2})")
                          .get<UsedReward>();
    EXPECT_EQ(used.ToString(), "UsedReward (Id: 14, Level: 2, Claimed: 1, X: 10, Y: -2, RewardId: 9)");
    // The text leaves the sector out, so bss_id has to be checked on the field.
    EXPECT_EQ(used.SectorId, 3);

    const auto merge =
        nlohmann::json::parse(
            R"({"id": 4, "reward": [{"type": 1, "id": 2, "amount": 30, "level": 1}, {"type": 3}]})")
            .get<MergeRewardData>();
    EXPECT_EQ(merge.Id, 4);
    ASSERT_EQ(merge.Rewards.size(), 2u);
    EXPECT_EQ(merge.Rewards[0].Amount, 30);
    EXPECT_EQ(merge.Rewards[1].Type, 3);
    // The second reward gives only its type; the missing amount reads as 0 instead of failing.
    EXPECT_EQ(merge.Rewards[1].Amount, 0);

    const auto experience = nlohmann::json::parse(R"({"source_id": 3, "source_name": "merge", "value": 40})")
                                .get<ExperienceData>();
    EXPECT_EQ(experience.SourceId, ExperienceType::Merging);
    EXPECT_EQ(experience.SourceName, "merge");
    EXPECT_EQ(experience.Value, 40);

    // A level that is present but null also reads as 0.
    const auto art = nlohmann::json::parse(R"({"id": 6, "level": null})").get<ArtLevelData>();
    EXPECT_EQ(art, ArtLevelData(6, 0));

    const auto split =
        nlohmann::json::parse(R"({"object_type": 2, "object_id": 77, "price": [{"type": 1, "amount": 5}]})")
            .get<SplitConfig>();
    EXPECT_EQ(split.SplitObjectType, SplitConfig::ObjectType::Character);
    EXPECT_EQ(split.SplitObjectId, 77);
    ASSERT_EQ(split.SplitPrices.size(), 1u);
    // Prices are held by pointer, so a list of the right size could still hold an empty element.
    ASSERT_NE(split.SplitPrices[0], nullptr);

    struct Bad {
        const char* name;
        std::function<void()> read;
    };
    // A missing value gets a default, but a value of the wrong kind must throw. 1e12 is a valid
    // JSON number, yet it exceeds the 32-bit limit of 2147483647 and must be refused, not cut down
    // to fit.
    const Bad bad[] = {
        {"used reward that is a list", [] { (void)nlohmann::json::parse("[1]").get<UsedReward>(); }},
        {"claimed as text", [] { (void)nlohmann::json::parse(R"({"claimed": "yes"})").get<UsedReward>(); }},
        {"x beyond 32 bits", [] { (void)nlohmann::json::parse(R"({"x": 1e12})").get<UsedReward>(); }},
        {"merge rewards that are no list",
         [] { (void)nlohmann::json::parse(R"({"reward": {"type": 1}})").get<MergeRewardData>(); }},
        {"split prices that are no list",
         [] { (void)nlohmann::json::parse(R"({"price": 5})").get<SplitConfig>(); }},
    };
    for (const Bad& row : bad) {
        EXPECT_ANY_THROW(row.read()) << row.name;
    }
}

}  // namespace fd::test::map_object_id_and_records_tests
