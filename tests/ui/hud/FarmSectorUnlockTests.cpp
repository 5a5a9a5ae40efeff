/*
 * Checks how the farm's unlock level and its lock follow from a catalogue of buildings, their
 * unlock levels and the player's level. SetUp binds test doubles for these three into the game's
 * context, injects the mediator and registers it. A test then fills the doubles through Farm,
 * sends the map-loaded or level-up signal and reads the outcome from FarmState. The catalogue is
 * filled after registration, so the mediator has to read it when the map loads.
 */
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/FarmState.h"
#include "city/mapobjects/MapObjectTestDoubles.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/GameContext.h"
#include "support/PlayerFakes.h"
#include "ui/hud/FarmSectorUnlock.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace farm_sector_unlock_tests {

using Kind = MapObjectintTypes;

class UnlockLevels final : public test::StubBuildingsUnlockService {
public:
    // An id without an entry gets the largest int, which stands for a building without unlock
    // data. Building 312 below relies on this.
    int GetBuildingUnlockLevel(int buildingId) const override {
        const auto found = levels.find(buildingId);
        return found != levels.end() ? found->second : std::numeric_limits<int>::max();
    }
    std::optional<std::vector<int>> GetNewUnlockedBuildings(int) const override { return std::nullopt; }
    bool IsUpgradeAvailable(int, int, int) const override { return false; }
    std::optional<Price> GetUnlockBuildingPrice(int, int, int) const override { return std::nullopt; }
    std::map<int, int> levels;
};

// The game's context with the farm's state and level-up command, and the mediator as the UI
// mediator container gets it, over a catalogue and unlock levels the test fills.
class FarmSectorUnlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::StartGameContext(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingsUnlockService>().ToValue(unlock);
        binder.Bind<IPlayerProfile>().ToValue(profile);
        mediator = &engine.CreateGameObject("UIMediatorContainer").AddComponent<FarmSectorUnlock>();
        // The services are bound before the injection, and the injection runs before OnRegister,
        // so the mediator already holds them when it is registered.
        binder.InjectInto(*mediator);
        mediator->OnRegister();
    }

    FarmState& State() { return context.GetInjectionBinder().Get<FarmState>(); }
    IPlayerProfile& Profile() { return profile; }
    // The defaults describe a building that counts for the farm: level 0 and no special kind.
    // Tests override one of them to make a building that must be ignored.
    void Farm(int typeId, int unlockLevel, Kind kind = Kind::None, int level = 0) {
        catalogue.Add(typeId, level, kind);
        unlock.levels[typeId] = unlockLevel;
    }
    void LoadMap() {
        context.GetInjectionBinder().Get<SignalOnCityMapLoaded>().Dispatch({}, nullptr, nullptr);
    }
    void LevelUpTo(int level) {
        // The signal carries no level, so the profile must hold the new one before it is sent.
        Profile().CurrentLevel(level);
        context.GetInjectionBinder().Get<UserLevelUpSignal>().Dispatch();
    }

    engine::Engine engine;
    KindCatalogue catalogue;
    UnlockLevels unlock;
    FakePlayerProfile profile;
    FarmSectorUnlock* mediator = nullptr;
    // Declared last and so destroyed first, while the engine and the doubles bound into it are
    // still alive.
    FarrowdaleGameContext context;
};

TEST_F(FarmSectorUnlockTest, TheLowestUnlockLevelPlusOneAndTheLockFollowThePlayersLevel) {
    // The lowest level, 5, is neither the first nor the last entry, so taking either end of the
    // list would fail.
    Farm(301, 8);
    Farm(302, 5);
    Farm(303, 6);
    struct Case {
        const char* name;
        int playerLevel;
        bool lockedAfterLoad;
        std::optional<int> levelUp;  // and locked after it
        bool lockedAfterLevelUp;
    };
    const std::vector<Case> cases{
        {"level 5 opens at the load", 5, false, std::nullopt, false},
        {"level 4 stays locked", 4, true, std::nullopt, true},
        {"level 4 opens by the level-up to 5", 4, true, 5, false},
        {"level 3 does not open by the level-up to 4", 3, true, 4, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, and an opened farm is not locked again by the mediator.
        // Without this reset, the first row would leave the farm open for the second.
        State().FarmLocked.SetValue(true);
        State().UnlockLevel.SetValue(0);
        Profile().CurrentLevel(row.playerLevel);
        LoadMap();
        // The lowest unlock level is 5, and 5 + 1 = 6 is stored. The farm opens once the player's
        // level is at least 6 - 1 = 5, so level 4 stays locked and the level-up to 5 opens it.
        EXPECT_EQ(State().UnlockLevel.Value(), 6);
        EXPECT_EQ(State().FarmLocked.Value(), row.lockedAfterLoad);
        if (row.levelUp) {
            LevelUpTo(*row.levelUp);
        }
        EXPECT_EQ(State().FarmLocked.Value(), row.lockedAfterLevelUp);
    }
}

TEST_F(FarmSectorUnlockTest, OnlyLevelZeroFarmBuildingsWithUnlockDataDecide) {
    Farm(310, 9);
    for (Kind kind : {Kind::Decoration, Kind::Road, Kind::Tiles, Kind::Walls, Kind::Warehouse, Kind::CityHall,
                      Kind::HeadQuarter, Kind::GroundBlock}) {
        // Each of these has unlock level 1, far below the 9 of building 310. If one slipped
        // through, the result would be 1 + 1 = 2 and not 10.
        Farm(400 + static_cast<int>(kind), 1, kind);
    }
    Farm(311, 1, Kind::None, 1);        // above level 0
    catalogue.Add(312, 0, Kind::None);  // no unlock data
    // Level 2 is enough for an unlock level of 2 but not for 10, so the lock check would also show
    // a wrongly counted building.
    Profile().CurrentLevel(2);
    LoadMap();
    EXPECT_EQ(State().UnlockLevel.Value(), 10);
    EXPECT_TRUE(State().FarmLocked.Value());
    EXPECT_EQ(mediator->GetMapObjects().size(), 2u);
}

TEST_F(FarmSectorUnlockTest, WithoutCandidatesTheLoadWritesNothingAndTheNextLevelUpOpensTheFarm) {
    Profile().CurrentLevel(1);
    LoadMap();
    EXPECT_EQ(State().UnlockLevel.Value(), 0);
    EXPECT_TRUE(State().FarmLocked.Value());
    // The level stays at 1, so it is the signal that opens the farm: the unlock level is still 0,
    // and 1 is at least 0 - 1.
    LevelUpTo(1);
    EXPECT_FALSE(State().FarmLocked.Value()) << "any level is at least -1";
    LevelUpTo(2);
    EXPECT_FALSE(State().FarmLocked.Value()) << "never locked again";
}

// Decoration passes this filter although the test above shows that it does not lower the unlock
// level, so it is held back by a different check.
TEST_F(FarmSectorUnlockTest, FilterMapObjectByTypesPassesEveryKindButTheFixedOnes) {
    const std::vector<std::pair<Kind, bool>> cases{
        {Kind::Tiles, false},       {Kind::Road, false},      {Kind::Walls, false},
        {Kind::Warehouse, false},   {Kind::CityHall, false},  {Kind::HeadQuarter, false},
        {Kind::GroundBlock, false}, {Kind::Decoration, true}, {Kind::School, true},
        {Kind::FoodSupply, true},   {Kind::None, true},
    };
    for (const auto& [kind, passes] : cases) {
        EXPECT_EQ(FarmSectorUnlock::FilterMapObjectByTypes(RecordDouble(1, 0, kind)), passes)
            << ToString(kind);
    }
}

}  // namespace farm_sector_unlock_tests
}  // namespace fd::test
