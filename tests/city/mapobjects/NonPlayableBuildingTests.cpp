/*
 * Checks a placeholder building that can be shown on the map but is not a map object. Compile-time
 * assertions fix which interfaces it has, and the tests then take an instance from a started game
 * context and check its defaults, the values it stores and its answers when asked for other
 * facets. Some setters are deliberately without effect and others are kept, so the first two tests
 * together mark which is which.
 */
#include <memory>
#include <type_traits>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/NonPlayableBuilding.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameContext.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace non_playable_building_tests {

// The placeholder is what a view reads and no map object: nothing can hand it to code that takes
// a whole object or a building, so no member of those has to stand in for it.
static_assert(std::is_base_of_v<IMapObjectViewModel, NonPlayableBuilding>);
// These fail the build and not a test run, so adding one of these bases to the class is noticed at
// once.
static_assert(!std::is_base_of_v<IMapObject, NonPlayableBuilding>);
static_assert(!std::is_base_of_v<IMapBuilding, NonPlayableBuilding>);
static_assert(!std::is_base_of_v<IMapObjectCatalogue, NonPlayableBuilding>);
static_assert(!std::is_base_of_v<IMapObjectStatus, NonPlayableBuilding>);
static_assert(!std::is_base_of_v<IMapObjectLife, NonPlayableBuilding>);

// Members are destroyed in reverse order: the building goes first, then the context, and the
// engine last, so the engine outlives both.
class NonPlayableBuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The context has to be started before its binder is asked for an instance.
        testing::StartGameContext(context);
        building = context.GetInjectionBinder().GetInstance<INonPlayableBuilding>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(building, nullptr);
    }

    engine::Engine engine;
    FarrowdaleGameContext context;
    std::shared_ptr<INonPlayableBuilding> building;
};

TEST_F(NonPlayableBuildingTest, ANewOneIsAOneCellUnmovableBuiltVisibleModelWithoutTimer) {
    EXPECT_EQ(building->Dimensions().X, 1.0f);
    EXPECT_EQ(building->Dimensions().Y, 1.0f);
    // Writing 3 by 4 is accepted but changes nothing; the width still reads 1 afterwards.
    building->Dimensions({3.0f, 4.0f});
    EXPECT_EQ(building->Dimensions().X, 1.0f) << "the size is fixed";
    EXPECT_EQ(building->AreaInCells(), 1);
    // As with the size, the setter may be called and the answer stays false.
    building->IsMovable(true);
    EXPECT_FALSE(building->IsMovable()) << "scenery stays where it stands";
    EXPECT_TRUE(building->BlockPath());
    EXPECT_TRUE(building->IsConstructed());
    EXPECT_TRUE(building->IsConstructFinished());
    EXPECT_FALSE(building->IsTimerStarted());
    EXPECT_FALSE(building->IsUpgradingNow());
    EXPECT_EQ(building->BuildTimer(), nullptr);
    EXPECT_EQ(building->MapObjectTimer(), nullptr);
    EXPECT_TRUE(building->ManualUnblockMove());
    EXPECT_FALSE(building->InstantiateInvisibleView());
    EXPECT_FALSE(building->OnChangeGridPosition());
    // Compares two shared pointers, so it holds only if the binder makes a new object for each
    // request.
    EXPECT_NE(building, context.GetInjectionBinder().GetInstance<INonPlayableBuilding>())
        << "one per request";
}

TEST_F(NonPlayableBuildingTest, ItsKeyAndPlacementKeepWhatIsWritten) {
    building->ObjectTypeID(Id_IMapObjectType(77));
    building->Level(3);
    building->ArtId(2);
    building->MapID(Id_IMapObject(-4));
    building->MapPosition({5.0f, 6.0f});
    building->ManualUnblockMove(false);
    building->InstantiateInvisibleView(true);
    EXPECT_EQ(building->ObjectTypeID(), Id_IMapObjectType(77));
    EXPECT_EQ(building->Level(), 3);
    // Make takes the art id before the level: type 77, art 2, level 3.
    EXPECT_EQ(building->Id(), MapObjectId::Make(77, 2, 3));
    EXPECT_EQ(building->MapID(), Id_IMapObject(-4));
    // The text form drops the sign, so the map id -4 reads "4".
    EXPECT_EQ(building->GetMapIDString(), "4");
    // With a size of one cell at (5, 6), the neighbour (6, 6) is already outside.
    EXPECT_TRUE(building->HasPosition({5, 6}));
    EXPECT_FALSE(building->HasPosition({6, 6})) << "one cell only";
    EXPECT_FALSE(building->ManualUnblockMove());
    EXPECT_TRUE(building->InstantiateInvisibleView());
    // Reads the id twice, which would differ if it were drawn anew on each call.
    EXPECT_EQ(building->LocalID(), building->LocalID()) << "drawn once";
    EXPECT_NE(building->LocalID(),
              context.GetInjectionBinder().GetInstance<INonPlayableBuilding>()->LocalID());
}

// A caller that asks the placeholder for a facet it is not gets null, not a member that fails.
TEST_F(NonPlayableBuildingTest, AskedForAFacetItIsNotItAnswersNull) {
    // Asks through the base facet, as a caller would that does not know the concrete type.
    const IMapObjectFacet& facet = *building;
    EXPECT_EQ(facet.As<IMapObject>(), nullptr);
    EXPECT_EQ(facet.As<IMapBuilding>(), nullptr);
    EXPECT_EQ(facet.As<IMapObjectStatus>(), nullptr);
    EXPECT_EQ(facet.As<IMapObjectCatalogue>(), nullptr);
    // The one facet here that it does have. The cast gives the address of that base within the
    // same object, so a copy or another object would not compare equal.
    EXPECT_EQ(facet.As<IMapObjectPlacement>(), static_cast<const IMapObjectPlacement*>(building.get()));
    // The language's own cast agrees with As: there is no whole map object behind the pointer.
    EXPECT_EQ(std::dynamic_pointer_cast<IMapObject>(building), nullptr);
}

}  // namespace non_playable_building_tests
}  // namespace fd::test
