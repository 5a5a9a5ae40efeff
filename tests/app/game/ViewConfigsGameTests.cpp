/*
 * Starts the game and checks that its orb and car settings are the loaded assets themselves. For
 * each kind it first checks values read through the bound interface, then compares the address of
 * Configs() there with the one on the asset, so an equal copy would fail. The orb asset is fetched
 * by type from ScriptableObjectsManager, the car asset by name through its AssetReferenceLinks().
 */
#include <memory>
#include <utility>

#include "data/resources/AssetReferenceStorage.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "data/resources/ScriptableObjectsManagerJson.h"
#include "data/resources/ViewConfigsJson.h"
#include "platform/assets/AssetJson.h"
#include "support/WholeGame.h"
#include "views/rendering/CarConfigsStorage.h"
#include "views/rendering/ICarConfigsStorage.h"
#include "views/rendering/IOrbConfigsStorage.h"
#include "views/rendering/OrbConfigsStorage.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace view_configs_game_tests {

using fd::testing::WholeGame;

// The running game serves the orb and car view configs it ships: the orb settings of the built-in
// store and the car settings of the content, the very assets the settings manager loaded.
TEST(ViewConfigsGameTest, TheGameServesTheShippedOrbAndCarConfigs) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const std::shared_ptr<IOrbConfigsStorage> orbs = game.Get<IOrbConfigsStorage>();
    ASSERT_NE(orbs, nullptr);
    // Exact comparison works here because a float holds these whole numbers without rounding.
    EXPECT_EQ(orbs->Speed(), 4.0f);
    EXPECT_EQ(orbs->Spread(), 1.0f);
    EXPECT_EQ(orbs->Rotation(), -27.0f);
    EXPECT_EQ(orbs->TimeStart(), 1.0f);
    EXPECT_EQ(orbs->TimeEnd(), 2.0f);
    EXPECT_EQ(orbs->SpawnType(), SpawnType::FromClosestPointPerOrb);
    // Comparing shared pointers compares addresses, so a second storage with the same values would
    // fail.
    EXPECT_EQ(orbs, game.Get<IOrbConfigsStorage>()) << "one storage for the game";

    const std::shared_ptr<ScriptableObjectsManager> objects = game.Get<ScriptableObjectsManager>();
    ASSERT_NE(objects, nullptr);
    const std::shared_ptr<OrbConfigsStorage> shippedOrbs = objects->Get<OrbConfigsStorage>();
    ASSERT_NE(shippedOrbs, nullptr) << "the game ships its orb settings";
    EXPECT_EQ(&orbs->Configs(), &shippedOrbs->Configs()) << "the bound storage reads the loaded asset";

    const std::shared_ptr<ICarConfigsStorage> cars = game.Get<ICarConfigsStorage>();
    ASSERT_NE(cars, nullptr);
    // A sprite car and a car drawn by a 3D model.
    const std::pair<int, const char*> shipped[] = {{1, "MapCarView"}, {2, "MapCarView3D"}};
    // The config is asserted before its view key is read, because the second check dereferences
    // it.
    for (const auto& [artId, view] : shipped) {
        ASSERT_NE(cars->GetCarConfig(artId), nullptr) << "the content ships car " << artId;
        EXPECT_EQ(cars->GetCarConfig(artId)->ViewRef.RuntimeKey(), view);
    }
    // An id without a config gives null, so callers have to check the result before using it.
    EXPECT_EQ(cars->GetCarConfig(3), nullptr);
    const std::shared_ptr<AssetReferenceStorage> links = objects->AssetReferenceLinks();
    ASSERT_NE(links, nullptr);
    // The lookup by name gives a general SettingsAsset, which SettingsAs then presents as the
    // typed storage. The address check below holds only if both steps hand out the object already
    // loaded and do not build a second one.
    const auto carsAsset = links->LoadAssetByName<assets::SettingsAsset>(CarConfigsStorage::kAssetName);
    ASSERT_NE(carsAsset, nullptr) << "the content ships its car settings";
    const std::shared_ptr<const CarConfigsStorage> shippedCars =
        assets::SettingsAs<CarConfigsStorage>(*carsAsset);
    ASSERT_NE(shippedCars, nullptr);
    EXPECT_EQ(&cars->Configs(), &shippedCars->Configs()) << "the bound storage reads the loaded asset";
}

}  // namespace view_configs_game_tests
}  // namespace fd::test
