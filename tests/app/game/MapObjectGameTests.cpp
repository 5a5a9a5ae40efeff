/*
 * Runs map object models inside a whole game whose clock follows the engine's frames and whose
 * building catalogue belongs to the test. Start wires both into the game through a rebind hook;
 * every test then checks the local server and runs the start-up chain before asking the game for
 * objects. The tests take a model through a timed construction to its finished signal, through a
 * finish without a catalogue entry, and through cloning followed by a push. Merge reward lists are
 * compared by pointer, so an equal copy would not pass for the shared list.
 */
#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/MMapObject.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimerManager.h"
#include "platform/engine/Engine.h"
#include "support/FrameClock.h"
#include "support/MapObjectStubs.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_object_game_tests {

using fd::testing::WholeGame;

// The catalogue's entry of one building type at one level.
class CatalogueBuilding final : public StubMapBuilding {
public:
    using StubMapBuilding::BalanceName;
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::Level;
    using StubMapBuilding::MergeRewards;

    // Overriding one overload hides the base's others of the same name; the using lines above keep
    // those callable on this class.
    std::string BalanceName() const override { return "bakery-2"; }
    Vector2F Dimensions() const override { return {3, 2}; }
    int Level() const override { return 2; }
    std::shared_ptr<std::vector<MergeRewardData>> MergeRewards() const override { return mergeRewards; }

    // The getter returns this same list on every call, so a test can tell by pointer whether a
    // model took the entry's own list.
    std::shared_ptr<std::vector<MergeRewardData>> mergeRewards =
        std::make_shared<std::vector<MergeRewardData>>(std::vector<MergeRewardData>{MergeRewardData{1, {}}});
};

// Members are destroyed in reverse order, so the game goes first, while the clock and catalogue
// its bindings refer to still exist.
struct Running {
    std::unique_ptr<fd::testing::FrameClock> clock;
    fd::testing::FrameClock* clockInUse = nullptr;
    StubMapObjectsData catalogue;
    std::unique_ptr<WholeGame> game;
};

// The game up to the end of its start-up chain, its clock on the frames and the catalogue given.
void Start(Running& running) {
    WholeGame::Options options;
    // The hook keeps a reference to running and reads clockInUse only when it is called. That
    // pointer is null until the last line of Start, so the hook must not run earlier, and running
    // must stay where it is for as long as the hook can be called.
    options.rebind = [&running](FarrowdaleGameContext& context) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IClockEnvironment>().ToValue(*running.clockInUse);
        binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(running.catalogue));
    };
    running.game = std::make_unique<WholeGame>(options);
    // The clock is built on the engine of an existing game, which is why it can't be made before
    // the game and handed in.
    running.clock = std::make_unique<fd::testing::FrameClock>(running.game->Engine());
    running.clockInUse = running.clock.get();
}

TEST(MapObjectGameTest, AModelOfTheGameBuildsOnTheGameClockAndReportsTheFinishedConstruction) {
    Running running;
    auto entry = std::make_shared<CatalogueBuilding>();
    // Keyed by type id, then level: the model below gets the same 12 and 2, so its finish finds
    // this entry.
    running.catalogue.entries[{12, 2}] = entry;
    Start(running);
    WholeGame& game = *running.game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const auto object = game.Get<IMapObject>();
    ASSERT_NE(dynamic_cast<MMapObject*>(object.get()), nullptr) << "the game binds the base model";
    std::vector<std::shared_ptr<IMapObject>> finished;
    // Declared after the vector its listener writes to, so the connection is destroyed before the
    // vector.
    const signals::ScopedConnection listening = game.Get<SignalOnMapObjectBuildFinished>()->AddListener(
        [&finished](const std::shared_ptr<IMapObject>& built) { finished.push_back(built); });
    object->ObjectTypeID(Id_IMapObjectType(12));
    object->Level(2);
    object->MapID(Id_IMapObject(-3));

    object->StartConstruction(3);
    ASSERT_TRUE(object->IsTimerStarted()) << "the model reached the game clock";
    // The strict bounds reject both the starting 3 and the final 0, so this passes only if the
    // countdown is seen part-way, at 1 or 2 for instance.
    ASSERT_TRUE(game.RunUntil(
        [&] { return object->CurrentConstructTime() > 0 && object->CurrentConstructTime() < 3; }, 3 * 60))
        << "the game clock's seconds count the construction down: " << object->CurrentConstructTime();
    // Less than 3 seconds are left here, so a limit of four times 60 frames leaves room to spare.
    ASSERT_TRUE(game.RunUntil([&] { return !finished.empty(); }, 4 * 60)) << object->CurrentConstructTime();

    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], object);
    EXPECT_TRUE(object->IsConstructed());
    EXPECT_FALSE(object->IsTimerStarted());
    EXPECT_EQ(object->BalanceName(), "bakery-2") << "the finished construction takes its catalogue entry";
    // Pointer equality: the model holds the entry's own list, and the size check below shows that
    // the finish did not alter it.
    EXPECT_EQ(object->MergeRewards(), entry->mergeRewards);
    EXPECT_EQ(entry->mergeRewards->size(), 1u);
    // Runs on for as many frames as the whole construction was allowed, so a timer that fired
    // again would add a second entry.
    game.RunFrames(3 * 60);
    EXPECT_EQ(finished.size(), 1u) << "the timer ended with the finish";
}

TEST(MapObjectGameTest, AGroundBlockOfTheGameClonesAsOneAndAFinishWithoutItsEntryIsStillReported) {
    Running running;
    Start(running);
    WholeGame& game = *running.game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const auto block = game.Get<IGroundBlock>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->MapObjectType(), MapObjectintTypes::GroundBlock);
    const auto clone = block->Clone();
    // A clone made as a plain map object would give null in this cast.
    EXPECT_NE(std::dynamic_pointer_cast<IGroundBlock>(clone), nullptr);

    int finished = 0;
    const signals::ScopedConnection listening = game.Get<SignalOnMapObjectBuildFinished>()->AddListener(
        [&finished](const std::shared_ptr<IMapObject>&) { ++finished; });
    const auto object = game.Get<IMapObject>();
    object->ObjectTypeID(Id_IMapObjectType(77));
    object->Level(1);
    // Set beforehand to show that a finish with no entry for id 77 and level 1 leaves the model's
    // own name alone.
    object->BalanceName("own");
    // With zero seconds the finish is reported inside this call: the count is checked without
    // running a frame.
    object->StartBuildTimer(0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(object->BalanceName(), "own");
    EXPECT_TRUE(game.Logged("No catalogue building of id 77 and level 1")) << game.LogText();
}

TEST(MapObjectGameTest, AClonePushedBackToItsPoolLeavesThePrototypesMergeRewards) {
    Running running;
    Start(running);
    WholeGame& game = *running.game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const auto prototype = game.Get<IMapObject>();
    prototype->ObjectTypeID(Id_IMapObjectType(12));
    // Two rewards make a list emptied through the clone visible later as 0 instead of 2.
    prototype->MergeRewards(std::make_shared<std::vector<MergeRewardData>>(
        std::vector<MergeRewardData>{MergeRewardData{1, {}}, MergeRewardData{2, {}}}));
    const auto clone = prototype->Clone();
    ASSERT_NE(clone, nullptr) << "the game's container makes the clone";
    EXPECT_EQ(clone->MergeRewards(), prototype->MergeRewards()) << "a clone shares its prototype's lists";

    // The clone must swap in a fresh empty list here. Clearing the list in place would also empty
    // the prototype's, since both point to the same vector.
    clone->OnPush();
    ASSERT_NE(clone->MergeRewards(), nullptr);
    EXPECT_TRUE(clone->MergeRewards()->empty());
    EXPECT_EQ(prototype->MergeRewards()->size(), 2u) << "the prototype's merge rewards survive the push";
}

}  // namespace map_object_game_tests
}  // namespace fd::test
