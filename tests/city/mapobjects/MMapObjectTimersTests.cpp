/*
 * Runs build, upgrade and object timers on a clock that moves only when a test advances it. A
 * build timer counts down by clock seconds and ends with the BuildFinished signal followed by the
 * object's event, after which the time left reads -1. The object timer started by StartTimer
 * counts separately and raises its own events. Finishing a building also looks up the catalogue by
 * type id and level and takes over the entry's data. Many tests end by checking that no timer is
 * still running on the clock.
 */
#include "city/mapobjects/MMapObjectFixture.h"

#include <gtest/gtest.h>

namespace fd::test::m_map_object_timers_tests {

using namespace m_map_object_fixture;

TEST_F(MMapObjectTest, StartConstructionReportsTheStateThenBuildsWithItsSound) {
    struct Row {
        MapObjectintTypes kind;
        bool sound;
    };
    const Row rows[] = {
        {MapObjectintTypes::DwellingHouse, true}, {MapObjectintTypes::Factory, true},
        {MapObjectintTypes::Road, false},         {MapObjectintTypes::Walls, false},
        {MapObjectintTypes::Tiles, false},
    };
    for (const Row& row : rows) {
        // The rows share the fixture's context, so without this the Factory row would also see the
        // sound of the DwellingHouse row.
        context.sounds.effects.clear();
        const auto object = Make();
        object->MapObjectType(row.kind);
        Heard heard(Binder(), *object);
        object->StartConstruction(4);
        // The blocked state is reported before the start event, so a listener to the start already
        // knows whether the place is free.
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"Blocked(false)", "event:BuildStarted"}))
            << ToString(row.kind);
        EXPECT_EQ(object->CurrentConstructTime(), 4);
        EXPECT_TRUE(object->IsTimerStarted());
        // Both branches need the same vector type; the braces around make_pair deduce a vector
        // with one pair. Road, Walls and Tiles expect an empty list, so a sound of another sort
        // would fail too.
        const std::vector<std::pair<SfxSoundTypes, SoundChannel>> expected =
            row.sound ? std::vector{std::make_pair(SfxSoundTypes::BuildingChosenPlace, SoundChannel::SoundFX)}
                      : std::vector<std::pair<SfxSoundTypes, SoundChannel>>{};
        EXPECT_EQ(context.sounds.effects, expected) << ToString(row.kind);
    }
}

TEST_F(MMapObjectTest, CommitAndVerificationTakeTheServersValues) {
    auto served = Make();
    served->IsConnectedToGeneralRoad(true);
    served->InstanceIndex(6);
    const auto object = Make();
    Heard heard(Binder(), *object);
    object->MapID(Id_IMapObject(-3));
    // The commit event carries the id being replaced, Commit(-3), while MapID already answers 41.
    // Listeners can use the old id to find what they stored under it.
    object->CommitBuilding(Id_IMapObject(41));
    EXPECT_EQ(object->MapID().Value(), 41);

    // Cleared first so that the check after the answer proves a change and not a value that was
    // already true.
    object->IsVerificated(false);
    // The served model's road flag and instance index are taken over. The flag goes from false to
    // true, so it dispatches the road signal and event like a direct write.
    object->BuildFinishVerified(SyncBuildingResponse{0, served});
    EXPECT_TRUE(object->IsVerificated());
    EXPECT_TRUE(object->IsConstructFinished());
    EXPECT_TRUE(object->IsConnectedToGeneralRoad());
    EXPECT_EQ(object->InstanceIndex(), 6);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"event:Commit(-3)", "Road", "event:Road"}));

    object->StartMerging(Id_IMapObject(5), nullptr);
    EXPECT_EQ(object->GetExperienceType(), ExperienceType::Merging);

    const auto other = Make();
    // The model pointer may be null, so the verified mark must not depend on it.
    other->BuildFinishVerified(SyncBuildingResponse{0, nullptr});
    EXPECT_TRUE(other->IsVerificated()) << "an answer without its model still verifies";
}

// Timers on the stepped clock.

TEST_F(MMapObjectTest, BuildingTimersStartFromTheBuildTimeAsLoaded) {
    struct Row {
        int buildTime;
        int timersStarted;
        // The length of this list also sets how many seconds the row runs.
        std::vector<int> leftAfterEachSecond;  // CurrentConstructTime after each clock second
        std::vector<std::string> heard;
    };
    // Zero never shows as a time left: a build of 3 reads 2, 1 and then -1, because its third
    // second ends it. A loaded 0 finishes at once, with no clock timer and no start event. A
    // loaded -1 is already finished and raises nothing, and -5 is left as it was read.
    const Row rows[] = {
        {3, 1, {2, 1, -1, -1}, {"event:BuildStarted", "BuildFinished", "event:BuildFinished"}},
        {1, 1, {-1}, {"event:BuildStarted", "BuildFinished", "event:BuildFinished"}},
        {0, 0, {-1}, {"BuildFinished", "event:BuildFinished"}},
        {-1, 0, {-1, -1}, {}},
        {-5, 0, {-5}, {}},
    };
    for (const Row& row : rows) {
        // A new context per row lets clock.started count this row's timers alone.
        MapModelContext local;
        local.Start();
        const auto object = local.GetInjectionBinder().GetInstance<IMapObject>();
        ConversionContext plain;
        // IMapObject is not used for reading here; the cast reaches the object's JSON side, and as
        // a reference cast it throws if the object has none.
        dynamic_cast<IJsonReadable&>(*object).ReadJson(
            nlohmann::json{
                {"building_id", 12}, {"building_level", 1}, {"building_build_time", row.buildTime}},
            plain);
        // Attached after the read, so the lines begin with what InitializeBuildingTimers does.
        Heard heard(local.GetInjectionBinder(), *object);
        object->InitializeBuildingTimers();
        EXPECT_EQ(static_cast<int>(local.clock.started.size()), row.timersStarted) << row.buildTime;
        std::vector<int> left;
        for (std::size_t second = 0; second < row.leftAfterEachSecond.size(); ++second) {
            // Reading straight after each step catches the second in which the value jumps from 1
            // to -1.
            local.clock.Advance(1);
            left.push_back(object->CurrentConstructTime());
        }
        EXPECT_EQ(left, row.leftAfterEachSecond) << row.buildTime;
        EXPECT_EQ(heard.lines, row.heard) << row.buildTime;
        EXPECT_FALSE(object->IsTimerStarted()) << row.buildTime;
        EXPECT_EQ(local.clock.Running(), 0) << row.buildTime;
    }
}

// The countdowns are read from their timers, which no one asks to tick; a build time re-read while
// the timer runs stands until the timer counts its next second.
TEST_F(MMapObjectTest, CountdownsAreReadFromTheirTimersAndARereadStandsUntilTheNextSecond) {
    const auto object = Make();
    object->StartBuildTimer(10);
    object->StartTimer(20);
    ASSERT_EQ(context.clock.started.size(), 2u);
    for (const auto& timer : context.clock.started) {
        EXPECT_EQ(timer->OnTickAction().ListenerCount(), 0u) << "nothing runs at the clock's ticks";
    }
    context.clock.Advance(3);
    // 10 - 3 = 7 for the build and 20 - 3 = 17 for the object timer, without a tick listener that
    // stores them.
    EXPECT_EQ(object->CurrentConstructTime(), 7);
    EXPECT_EQ(object->CurrentTimerTime(), 17);

    ConversionContext plain;
    dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json{{"building_build_time", 30}}, plain);
    EXPECT_EQ(object->CurrentConstructTime(), 30) << "the re-read value, until the next second";
    context.clock.Advance(1);
    // The timer still counts from its own start: 10 - 4 = 6, not 30 - 1 = 29. Re-reading the data
    // does not restart it.
    EXPECT_EQ(object->CurrentConstructTime(), 6) << "the timer's countdown again";
    EXPECT_FALSE(object->IsConstructed());

    // A second passes unread, then the data is re-read: the re-read value stands.
    context.clock.Advance(1);
    dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json{{"building_build_time", 40}}, plain);
    // The timer stands at 5 here, and the second that passed unread must not push the re-read 40
    // aside.
    EXPECT_EQ(object->CurrentConstructTime(), 40);
    context.clock.Advance(1);
    // 10 - 6 = 4: the next second brings the countdown back.
    EXPECT_EQ(object->CurrentConstructTime(), 4);

    // Ended timers leave the finished value.
    context.clock.Advance(20);
    // The build had 4 seconds left and the object timer 14, so advancing by 20 ends both.
    EXPECT_EQ(object->CurrentConstructTime(), -1);
    EXPECT_EQ(object->CurrentTimerTime(), -1);
    EXPECT_TRUE(object->IsTimerFinished());
}

TEST_F(MMapObjectTest, AZeroBuildTimerFinishesAtOnceWithoutAClockTimer) {
    const auto object = Make();
    Heard heard(Binder(), *object);
    // Unlike a loaded build time of 0, an explicit start with 0 still raises BuildStarted before
    // it finishes.
    object->StartBuildTimer(0);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"event:BuildStarted", "BuildFinished", "event:BuildFinished"}));
    EXPECT_TRUE(context.clock.started.empty());
    EXPECT_TRUE(object->IsConstructed());
    EXPECT_EQ(object->CurrentConstructTime(), -1);
}

TEST_F(MMapObjectTest, ARestartedBuildTimerIsNotFinishedByTheEarlierOne) {
    const auto object = Make();
    Heard heard(Binder(), *object);
    object->StartBuildTimer(3);
    context.clock.Advance(2);
    object->StartBuildTimer(10);
    context.clock.Advance(1);  // the first timer would end now
    // Three seconds have passed since the first start but only one since the restart, so 10 - 1 =
    // 9 is left. The first timer must be dropped on restart, or it would report a finish now.
    EXPECT_EQ(object->CurrentConstructTime(), 9);
    EXPECT_EQ(std::count(heard.lines.begin(), heard.lines.end(), "BuildFinished"), 0);
    context.clock.Advance(9);
    EXPECT_EQ(std::count(heard.lines.begin(), heard.lines.end(), "BuildFinished"), 1);
    EXPECT_EQ(context.clock.Running(), 0);
}

TEST_F(MMapObjectTest, AFinishListenerMayDropTheLastOwnerOfTheObject) {
    std::shared_ptr<IMapObject> object = Make();
    int heard = 0;
    // The listener captures the two locals above by reference. The connection is declared after
    // them, so it is destroyed before they are.
    const signals::ScopedConnection dropping =
        Binder().Get<SignalOnMapObjectBuildFinished>().AddListener([&](const std::shared_ptr<IMapObject>&) {
            ++heard;
            // This runs in the middle of the object's own finish. Something in that call has to
            // hold the object until it returns, since the test's pointer was its last outside
            // owner.
            object.reset();
        });
    object->StartBuildTimer(1);
    context.clock.Advance(1);  // under the sanitizers a finish that outlives its object fails here
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(context.clock.Running(), 0);
}

TEST_F(MMapObjectTest, TheObjectTimerCountsDownAndFinishes) {
    const auto object = Make();
    Heard heard(Binder(), *object);
    // An object timer that was never started counts as finished.
    EXPECT_TRUE(object->IsTimerFinished());
    object->StartTimer(2);
    EXPECT_FALSE(object->IsTimerFinished());
    EXPECT_FALSE(object->IsTimerStarted()) << "started means the build timer";
    context.clock.Advance(1);
    EXPECT_EQ(object->CurrentTimerTime(), 1);
    context.clock.Advance(1);
    EXPECT_EQ(object->CurrentTimerTime(), -1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"event:TimerStarted", "event:TimerFinished"}));
    // The finished timer is released as well, so code that keeps using MapObjectTimer must expect
    // null.
    EXPECT_EQ(object->MapObjectTimer(), nullptr);
    EXPECT_EQ(context.clock.Running(), 0);
}

TEST_F(MMapObjectTest, AnUpgradeIsTimedByTheBuildingService) {
    const auto object = Make();
    object->MapID(Id_IMapObject(12));
    object->Level(1);
    // The time is stored under map id 12, and askedTimes below shows that the service was asked
    // once, with that id.
    context.buildings.constructionTimes[12] = 4;
    object->UpgradeMapObject();
    EXPECT_EQ(context.buildings.askedTimes, std::vector<int>{12});
    // The service's 4 becomes the duration of the one clock timer, so the upgrade ends after
    // exactly four seconds.
    EXPECT_EQ(context.clock.durations, std::vector<float>{4.0F});
    EXPECT_TRUE(object->IsUpgradingNow());
    EXPECT_EQ(context.sounds.effects,
              (std::vector{std::make_pair(SfxSoundTypes::BuildingUpgrade, SoundChannel::SoundFX)}));
    context.clock.Advance(4);
    EXPECT_FALSE(object->IsUpgradingNow());
}

// Finishing reads the catalogue.

TEST_F(MMapObjectTest, FinishingTakesTheCatalogueEntryAndLeavesPoolsAndPrototypeAlone) {
    auto entry = std::make_shared<CatalogueBuilding>();
    entry->name = "bakery-2";
    entry->level = 2;
    entry->size = {3, 2};
    entry->mergeRewards =
        std::make_shared<std::vector<MergeRewardData>>(std::vector<MergeRewardData>{MergeRewardData{1, {}}});
    entry->sectors = std::make_shared<std::vector<BusinessSectorsTypes>>();
    // The key is type id and level, the two values set on the object below.
    context.catalogue.entries[{12, 2}] = entry;

    const auto object = Make();
    object->ObjectTypeID(Id_IMapObjectType(12));
    object->Level(2);
    Heard heard(Binder(), *object);
    object->StartBuildTimer(2);
    context.clock.Advance(2);

    // Taking a building from the pools would use up an instance meant for placing; finishing needs
    // only the catalogue's data.
    EXPECT_EQ(context.generator.taken, 0) << "nothing is popped from the generator's pools";
    EXPECT_EQ(object->BalanceName(), "bakery-2");
    EXPECT_EQ(object->Dimensions(), (Vector2F{3, 2}));
    // The area follows the new size: 3 x 2 = 6.
    EXPECT_EQ(object->AreaInCells(), 6);
    // Comparing the shared pointers compares addresses, so a change to the list through the object
    // would change the entry too. The size check on the next line shows that finishing left it
    // alone.
    EXPECT_EQ(object->MergeRewards(), entry->mergeRewards) << "the entry's list is shared, not copied";
    EXPECT_EQ(entry->mergeRewards->size(), 1u);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"event:BuildStarted", "BuildFinished", "event:BuildFinished"}));
}

TEST_F(MMapObjectTest, FinishingWithoutACatalogueEntryKeepsTheDataAndStillReports) {
    const auto object = Make();
    object->ObjectTypeID(Id_IMapObjectType(99));
    object->Level(4);
    object->BalanceName("own");
    object->Dimensions({2, 2});
    // An entry that is no building is not taken either.
    context.catalogue.entries[{99, 4}] = Make();
    Heard heard(Binder(), *object);
    // Has to exist before the first finish, because that is the one that logs.
    engine::ScopedLogCapture capture;
    object->FinishBuilding();
    // A second finish is not swallowed: it reports again, which gives four lines, while the
    // warning stays at one.
    object->FinishBuilding();
    EXPECT_EQ(object->BalanceName(), "own");
    EXPECT_EQ(object->Dimensions(), (Vector2F{2, 2}));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"BuildFinished", "event:BuildFinished", "BuildFinished",
                                                     "event:BuildFinished"}));
    int warnings = 0;
    for (const std::string& line : capture.PlainMessages()) {
        warnings += line.find("No catalogue building of id 99 and level 4") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1) << "logged once";
}

}  // namespace fd::test::m_map_object_timers_tests
