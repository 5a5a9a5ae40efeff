#include <memory>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/CityLoad.h"
#include "support/MapObjectViewTemplates.h"
#include "support/PlacedBuildingGame.h"
#include "views/map/overlays/SectorGridVew.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingPlacementLockerComponent.h"
#include "views/mapobjects/components/ColorFocusComponent.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/kinds/DecorationMapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace placement_overlays_game_tests {

using engine::Vector2Int;
using fd::testing::LevelledKind;
using fd::testing::PlacedBuildingGame;

constexpr Vector2Int kCell{4, 6};

// The local server's house shown on the Town map by the game's decoration view kind (lift and land
// animations, the placement locker, the colour focus), against the local server.
class PlacementOverlaysGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(placed.Start(LevelledKind::Decoration));
        // The sample city's sectors, whose maps the placement service keeps its locks for.
        ASSERT_TRUE(fd::testing::LoadSortedSectors(*placed.game, maps));
        house = placed.House(1);
        ASSERT_NE(house, nullptr);
        view = placed.Place<DecorationMapObjectView>(house, kCell);
        ASSERT_NE(view, nullptr);
        placement = placed.game->Get<IMapObjectPlacementService>();
    }

    bool Locked(Vector2Int cell) const {
        return !placement->IsNotLocked(cell, view->GridDimensions(), BusinessSectorsTypes::Town);
    }

    PlacedBuildingGame placed;
    fd::testing::SectorMaps maps;
    std::shared_ptr<IMapObject> house;
    DecorationMapObjectView* view = nullptr;
    std::shared_ptr<IMapObjectPlacementService> placement;
};

// The selection lift locks the footprint, so that placement searches skip it, and the end of the
// landing releases it; another party's unlocks never take that reservation, and the landing never
// takes another party's.
TEST_F(PlacementOverlaysGameTest, TheSelectionLocksTheFootprintUntilTheLandingEnds) {
    auto* locker = view->GetViewComponent<BuildingPlacementLockerComponent>();
    ASSERT_NE(locker, nullptr);
    ASSERT_FALSE(Locked(kCell));
    view->SelectComponent()->ChangeSelect(true);
    EXPECT_EQ(locker->AssociatedLockedLocation(), kCell);
    EXPECT_TRUE(Locked(kCell)) << placed.game->LogText();
    placed.game->RunFrames(30);
    view->SelectComponent()->ChangeSelect(false);
    ASSERT_TRUE(placed.game->RunUntil([&] { return !locker->AssociatedLockedLocation().has_value(); }, 300));
    // The landing may have searched a free cell beside the sample city's buildings.
    const Vector2Int landed = view->GridPosition();
    EXPECT_FALSE(Locked(kCell)) << "released when the landing ended";
    EXPECT_FALSE(Locked(landed));

    const Vector2Int size = view->GridDimensions();
    view->SelectComponent()->ChangeSelect(true);
    ASSERT_TRUE(Locked(landed));
    // Another party locks and unlocks the same cells, once more than it locked.
    placement->LockLocation(landed, size, BusinessSectorsTypes::Town);
    placement->UnlockLocation(landed, size, BusinessSectorsTypes::Town);
    placement->UnlockLocation(landed, size, BusinessSectorsTypes::Town);
    EXPECT_EQ(locker->AssociatedLockedLocation(), landed);
    EXPECT_TRUE(Locked(landed)) << "no other party's unlock takes the building's reservation";
    placement->LockLocation(landed, size, BusinessSectorsTypes::Town);  // another holder's
    view->SelectComponent()->ChangeSelect(false);
    ASSERT_TRUE(placed.game->RunUntil([&] { return !locker->AssociatedLockedLocation().has_value(); }, 300));
    placed.game->RunFrames(60);
    EXPECT_TRUE(Locked(landed)) << "the other holder's lock is not taken by the landing";
    placement->UnlockLocation(landed, size, BusinessSectorsTypes::Town);
    EXPECT_FALSE(Locked(landed));
    EXPECT_FALSE(Locked(view->GridPosition())) << "nothing of the building's reservations stays";
}

// The scene's placement grid shows over the Town for the building and follows its view; switched
// off it fades out and lets its texture go.
TEST_F(PlacementOverlaysGameTest, TheScenesGridShowsTheBuildingsSectorAndFollowsItsView) {
    auto* grid = placed.game->Find<SectorGridVew>();
    ASSERT_NE(grid, nullptr) << "the game scene carries the grid";
    ASSERT_FALSE(grid->IsGridActive());
    placed.game->Get<SignalEnableGrid>()->Dispatch(house);
    ASSERT_TRUE(grid->IsGridActive()) << placed.game->LogText();
    const engine::Material& material = *grid->GridMaterial;
    EXPECT_EQ(material.GetVector(SectorGridVew::kBuildingPosition),
              (engine::Vector4{-4.0f, -6.0f, -4.0f, -6.0f}));
    EXPECT_EQ(material.GetFloat(SectorGridVew::kSectorResolutionX),
              static_cast<float>(placed.town->MapWidth));
    EXPECT_EQ(material.GetFloat(SectorGridVew::kSectorResolutionY),
              static_cast<float>(placed.town->MapHeight));
    ASSERT_NE(grid->GridTexture(), nullptr);
    EXPECT_EQ(grid->GridTexture()->GetPixel(kCell.x, kCell.y).r, 0.0f) << "its own cell is free";
    placed.game->RunFrames(30);
    EXPECT_FLOAT_EQ(material.GetFloat(SectorGridVew::kProgressIn), 1.0f);

    view->SetGridPosition({5, 6});
    EXPECT_EQ(material.GetVector(SectorGridVew::kBuildingPosition),
              (engine::Vector4{-5.0f, -6.0f, -4.0f, -6.0f}));
    view->SetGridPosition(kCell);

    placed.game->Get<SignalDisableGrid>()->Dispatch();
    placed.game->Get<SignalDisableGrid>()->Dispatch();
    ASSERT_TRUE(placed.game->RunUntil([&] { return !grid->IsGridActive(); }, 120));
    EXPECT_EQ(grid->GridTexture(), nullptr);
    EXPECT_FLOAT_EQ(material.GetFloat(SectorGridVew::kProgressOut), 1.0f);
}

// The colour focus of the game's view lays the shipped focus material over the sprite and takes it
// off again, leaving the earlier material and an empty stack.
TEST_F(PlacementOverlaysGameTest, TheColourFocusLaysTheShippedFocusMaterialAndTakesItOff) {
    auto* focus = view->GetViewComponent<ColorFocusComponent>();
    ASSERT_NE(focus, nullptr);
    const engine::MaterialPtr earlier = view->SpriteRenderer()->SharedMaterial();
    focus->SetFocusing();
    ASSERT_NE(focus->FocusMaterial, nullptr) << "loaded from the content";
    focus->SetFocusing();
    EXPECT_EQ(view->SpriteRenderer()->SharedMaterial(), focus->FocusMaterial);
    placed.game->RunFrames(90);
    engine::MaterialPropertyBlock block;
    view->SpriteRenderer()->GetPropertyBlock(block);
    EXPECT_TRUE(block.HasProperty(ColorFocusComponent::kColorOut));
    focus->RemoveFocusing();
    EXPECT_EQ(view->SpriteRenderer()->SharedMaterial(), earlier);
    EXPECT_TRUE(view->GetCachedComponent<MapObjectStaticAnimations>()->MaterialsStack().empty());
    view->SpriteRenderer()->GetPropertyBlock(block);
    EXPECT_FALSE(block.HasProperty(ColorFocusComponent::kColorOut));
}

}  // namespace placement_overlays_game_tests
}  // namespace fd::test
