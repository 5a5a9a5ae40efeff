#include <functional>
#include <memory>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "core/types/NotImplementedError.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameContext.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace non_playable_building_tests {

class NonPlayableBuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::StartGameContext(context);
        building = context.GetInjectionBinder().GetInstance<INonPlayableBuilding>();
        ASSERT_NE(building, nullptr);
    }

    engine::Engine engine;
    FarrowdaleGameContext context;
    std::shared_ptr<INonPlayableBuilding> building;
};

TEST_F(NonPlayableBuildingTest, ANewOneIsAOneCellConstructedVisibleBuildingWithoutTimer) {
    EXPECT_EQ(building->Dimensions().X, 1.0f);
    EXPECT_EQ(building->Dimensions().Y, 1.0f);
    building->Dimensions({3.0f, 4.0f});
    EXPECT_EQ(building->Dimensions().X, 1.0f) << "the size is fixed";
    EXPECT_TRUE(building->IsConstructed());
    EXPECT_FALSE(building->IsTimerStarted());
    EXPECT_TRUE(building->ManualUnblockMove());
    EXPECT_FALSE(building->InstantiateInvisibleView());
    EXPECT_NE(building, context.GetInjectionBinder().GetInstance<INonPlayableBuilding>())
        << "one per request";
}

TEST_F(NonPlayableBuildingTest, ItsPlainMembersKeepWhatIsWrittenAndItsEventsTakeHandlers) {
    building->ObjectTypeID(Id_IMapObjectType(77));
    building->Level(3);
    building->MapID(Id_IMapObject(-4));
    building->ManualUnblockMove(false);
    building->InstantiateInvisibleView(true);
    EXPECT_EQ(building->ObjectTypeID(), Id_IMapObjectType(77));
    EXPECT_EQ(building->Level(), 3);
    EXPECT_EQ(building->MapID(), Id_IMapObject(-4));
    EXPECT_FALSE(building->ManualUnblockMove());
    EXPECT_TRUE(building->InstantiateInvisibleView());

    int heard = 0;
    signals::ScopedConnection started =
        building->EventOnMapObjectBuildStarted().AddListener([&](IMapObject&) { ++heard; });
    signals::ScopedConnection inited = building->OnInited().AddListener([&](IMapObject&) { ++heard; });
    signals::ScopedConnection gifts = building->CitizenGiftChanged().AddListener([&] { ++heard; });
    building->EventOnMapObjectBuildStarted().Dispatch(*building);
    building->OnInited().Dispatch(*building);
    building->CitizenGiftChanged().Dispatch();
    EXPECT_EQ(heard, 3);
}

TEST_F(NonPlayableBuildingTest, EveryOtherMemberThrowsTheNotImplementedError) {
    INonPlayableBuilding& model = *building;
    const std::vector<std::function<void()>> calls{
        [&] { (void)model.MapObjectType(); },
        [&] { (void)model.MapPosition(); },
        [&] {
            model.MapPosition({1.0f, 2.0f});
        },
        [&] { (void)model.IsNeedRoad(); },
        [&] { (void)model.IsFunctional(); },
        [&] { (void)model.Clone(); },
        [&] { model.OnPush(); },
        [&] { model.RemoveMapObject(); },
        [&] { model.BuildFinishVerified(SyncBuildingResponse{}); },
        [&] { (void)model.CostPrice(); },
        [&] { (void)model.GetVeiledType(); },
    };
    for (std::size_t index = 0; index < calls.size(); ++index) {
        try {
            calls[index]();
            ADD_FAILURE() << "call " << index << " returned";
        } catch (const NotImplementedError& error) {
            EXPECT_STREQ(error.what(), "") << "call " << index;
        }
    }
}

}  // namespace non_playable_building_tests
}  // namespace fd::test
