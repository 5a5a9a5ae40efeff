/*
 * Checks the lookup rules of the rendering config storages: building configs by level, and
 * building, orb, car and ship configs by id. The lists are filled by hand, with duplicate keys and
 * near misses in them, and each lookup is then asked for a key that is there and one that is not.
 * The shared rule is that the list is searched in order and the first exact match answers, so the
 * order of entries is part of the data. A miss gives null, or an empty string where a path is
 * asked for.
 */
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ui/Sprite.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/rendering/BuildingConfig.h"
#include "views/rendering/BuildingConfigsStorage.h"
#include "views/rendering/CarConfigsStorage.h"
#include "views/rendering/OrbConfigsStorage.h"
#include "views/rendering/ShipConfigStorage.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace view_configs_tests {

// Makes a sprite that is told apart by its name alone, so a failed lookup test shows which entry
// answered.
std::shared_ptr<const ui::Sprite> SpriteNamed(const std::string& name) {
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->name = name;
    return sprite;
}

// Of two entries of one level the first answers all four lookups; a level without an entry
// answers none.
TEST(BuildingConfigTest, TheFirstEntryOfALevelAnswersEveryLookup) {
    // The views carry no data; shared pointers compare by address, so two separate objects are
    // enough to tell the entries apart.
    const auto firstView = std::make_shared<MapObjectView>();
    const auto secondView = std::make_shared<MapObjectView>();
    BuildingConfig config(205);
    config.ViewsList.emplace_back(1, nullptr, SpriteNamed("level 1"));
    config.ViewsList.emplace_back(2, firstView, SpriteNamed("first"));
    // The constructor takes level, view and sprite only. Collider and shop item are set afterwards
    // through back(), so these lines must directly follow their own emplace_back.
    config.ViewsList.back().ColliderObject = SpriteNamed("first collider");
    config.ViewsList.back().ShopItemObject = nullptr;
    config.ViewsList.emplace_back(2, secondView, SpriteNamed("second"));
    config.ViewsList.back().ColliderObject = SpriteNamed("second collider");

    EXPECT_EQ(config.BuildingId, 205);
    EXPECT_EQ(config.GetBuildingView(2), firstView);
    EXPECT_EQ(config.GetBuildingSprite(2)->name, "first");
    EXPECT_EQ(config.GetBuildingCollider(2)->name, "first collider");
    EXPECT_EQ(config.GetShopItem(2), nullptr)
        << "the first entry has no shop item, and the second is not asked";
    // A null view inside a matching entry looks the same to the caller as a missing level. The
    // sprite on the next line shows that the entry for level 1 was found.
    EXPECT_EQ(config.GetBuildingView(1), nullptr);
    EXPECT_EQ(config.GetBuildingSprite(1)->name, "level 1");

    // Level 3 lies above the highest entry, and the lookup does not fall back to level 2.
    EXPECT_EQ(config.GetBuildingView(3), nullptr);
    EXPECT_EQ(config.GetBuildingSprite(3), nullptr);
    EXPECT_EQ(config.GetBuildingCollider(3), nullptr);
    EXPECT_EQ(config.GetShopItem(3), nullptr);
    EXPECT_TRUE(BuildingConfig().ViewsList.empty());
}

TEST(BuildingConfigsStorageTest, FindsTheFirstPathOfAnIdAndComparesEntriesByIdAndPath) {
    BuildingConfigsStorage storage;
    // Id 205 stands first and last, so a search from the back, or a map that overwrites, would
    // give "Other.asset".
    storage.BuildingConfigs = {{205, "House.asset"}, {7, "Mill.asset"}, {205, "Other.asset"}};
    EXPECT_EQ(storage.GetBuildingConfigPath(205), "House.asset");
    EXPECT_EQ(storage.GetBuildingConfigPath(7), "Mill.asset");
    EXPECT_EQ(storage.GetBuildingConfigPath(8), "");

    using Data = BuildingConfigsStorage::BuildingConfigData;
    EXPECT_EQ(Data(205, "House.asset"), Data(205, "House.asset"));
    // Paths differ here in the case of one letter, which is enough to make the entries unequal.
    EXPECT_NE(Data(205, "House.asset"), Data(205, "house.asset"));
    EXPECT_NE(Data(205, "House.asset"), Data(206, "House.asset"));
    EXPECT_EQ(Data(3, "").Hash(), static_cast<std::size_t>(3 * 397));
    // The hash is the id times 397, XORed with the hash of the path: for id 3 that is 1191 ^
    // hash("A"). It must use the same two fields as equality, or equal entries could land in
    // different buckets of a set.
    EXPECT_EQ(Data(3, "A").Hash(), std::hash<std::string>{}("A") ^ static_cast<std::size_t>(3 * 397));
    const std::unordered_set<Data> set{Data(205, "House.asset"), Data(205, "House.asset"),
                                       Data(7, "Mill.asset")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(OrbConfigsStorageTest, ANewStorageHasTheDefaultTunables) {
    const OrbConfigsStorage storage;
    EXPECT_EQ(storage.Speed(), 4.0f);
    EXPECT_EQ(storage.Spread(), 4.0f);
    EXPECT_EQ(storage.Rotation(), -27.0f);
    EXPECT_EQ(storage.TimeStart(), 1.0f);
    EXPECT_EQ(storage.TimeEnd(), 2.0f);
    EXPECT_EQ(storage.SpawnType(), SpawnType::FromClosestPointPerOrb);
    EXPECT_TRUE(storage.Configs().empty());
    EXPECT_TRUE(storage.Groups().empty());
    EXPECT_EQ(storage.GetOrbConfig("coin"), nullptr);
}

struct ArtIdCase {
    std::string name;
    std::string artId;
    int expected;  // index into the configs, -1 for none
};

// Each parameter row becomes its own test, run against a freshly built storage.
class OrbConfigLookupTest : public ::testing::TestWithParam<ArtIdCase> {};

// Art ids compare exactly: letter case counts, and the first of two equal ids answers.
TEST_P(OrbConfigLookupTest, FindsTheFirstExactArtId) {
    OrbConfigsStorage storage;
    for (const char* id : {"Coin", "gem", "Coin"}) {
        auto config = std::make_shared<OrbConfig>();
        config->ArtId = id;
        storage.ConfigsList.push_back(std::move(config));
    }
    const std::shared_ptr<const OrbConfig> found = storage.GetOrbConfig(GetParam().artId);
    if (GetParam().expected < 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        // This compares pointers, not ids. For "Coin" the configs at 0 and 2 have equal ids, and
        // only the one at 0 passes.
        EXPECT_EQ(found, storage.Configs()[static_cast<std::size_t>(GetParam().expected)]);
    }
}

// The row's name becomes part of the test name, so it must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(ArtIds, OrbConfigLookupTest,
                         ::testing::Values(ArtIdCase{"Exact", "gem", 1}, ArtIdCase{"FirstOfTwo", "Coin", 0},
                                           ArtIdCase{"OtherCase", "coin", -1},
                                           ArtIdCase{"AllCaps", "GEM", -1}, ArtIdCase{"Empty", "", -1}),
                         [](const auto& row) { return row.param.name; });

TEST(CarAndShipConfigsTest, FindTheFirstConfigOfAnArtId) {
    CarConfigsStorage cars;
    for (const int id : {3, 5, 3}) {
        auto config = std::make_shared<CarConfig>();
        // The size is read before the push, so the guids count up from 0: id 3 gets guid0 and
        // guid2, id 5 gets guid1. The guid thus tells which of the two configs with id 3 was
        // found.
        config->Init(id, addressables::AssetReference("guid" + std::to_string(cars.Configs().size())));
        cars.ConfigsList.push_back(std::move(config));
    }
    ASSERT_NE(cars.GetCarConfig(3), nullptr);
    EXPECT_EQ(cars.GetCarConfig(3)->ViewRef.AssetGuid(), "guid0");
    EXPECT_EQ(cars.GetCarConfig(5)->ViewRef.AssetGuid(), "guid1");
    EXPECT_EQ(cars.GetCarConfig(4), nullptr);

    ShipConfigStorage ships;
    for (const char* id : {"Ferry", "ferry"}) {
        auto config = std::make_shared<ShipConfig>();
        config->ArtId = id;
        ships.Configs.push_back(std::move(config));
    }
    // "Ferry" comes earlier in the list but differs in case, so the search passes over it and
    // answers with index 1.
    EXPECT_EQ(ships.GetShipConfig("ferry"), ships.Configs[1]);
    EXPECT_EQ(ships.GetShipConfig("FERRY"), nullptr);
}

}  // namespace view_configs_tests
}  // namespace fd::test
