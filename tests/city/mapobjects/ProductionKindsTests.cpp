/*
 * Places factories, mines and animal buildings through the shared fixture and checks where their
 * production rules differ: how a new run is timed, what follows the end of a run, and when an
 * animal building may merge. A test reads a building from JSON, drives it with the stepped clock
 * or a direct call, and answers the recorded server requests by hand. Results are read from the
 * slots, the wallet, the captured log and the signals. These helpers belong to the fixture, so a
 * test that loops over cases carries their state from one case to the next unless it resets it.
 */
#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "city/mapobjects/IMapBuildingsSkipData.h"
#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/ProductionFixture.h"
#include "city/mapobjects/production/AnimalBuilding.h"
#include "city/mapobjects/production/FactoryObject.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/mapobjects/production/MineObject.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/signals/Signal.h"

#include <gtest/gtest.h>

namespace fd::test::production_kinds_tests {

using namespace production_fixture;
using Json = nlohmann::json;

// Three slots, all unlocked, running products 11, 12 and 13 with the seconds left given.
Json RunningSlots(int first, int second, int third, int secondProduct = 12) {
    // Slot 1 gets run id 101, slot 2 gets 102 and slot 3 gets 103. The producing_time of 1 differs
    // from the 10, 20 and 30 s of the building's own recipes, so a slot that later shows 20 s took
    // it from the building's list and not from this JSON.
    const auto slot = [](int slotId, int product, int left) {
        return Json{{"slot_id", slotId},
                    {"id", 100 + slotId},
                    {"time_left", left},
                    {"producing_item", {{"out_coming_good", product}, {"amount", 1}, {"producing_time", 1}}}};
    };
    return Json{{"slots_available", 3},
                {"produce_slot", {slot(1, 11, first), slot(2, secondProduct, second), slot(3, 13, third)}}};
}

TEST_F(ProductionTest, KindsAreReadAsTheirModelsAndKeepTheirKind) {
    struct Case {
        MapObjectintTypes kind;
        int type;
        std::function<bool(const IMapObject&)> isModel;
    };
    // Placed returns the shared interface, so a cast to the concrete class is what shows which
    // model the kind was read as.
    const std::vector<Case> cases = {
        {MapObjectintTypes::Factory, kFactoryType,
         [](const IMapObject& o) { return dynamic_cast<const FactoryObject*>(&o) != nullptr; }},
        {MapObjectintTypes::Mine, kMineType,
         [](const IMapObject& o) { return dynamic_cast<const MineObject*>(&o) != nullptr; }},
        {MapObjectintTypes::Animals, kAnimalsType,
         [](const IMapObject& o) { return dynamic_cast<const AnimalBuilding*>(&o) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.kind));
        const auto building = Placed(c.type, c.kind, {{"slots_available", 1}});
        ASSERT_NE(building, nullptr);
        EXPECT_TRUE(c.isModel(*building));
        // The setter is called with a foreign kind and must have no effect: a production building
        // answers its own kind whatever it is told.
        building->MapObjectType(MapObjectintTypes::Road);
        EXPECT_EQ(building->MapObjectType(), c.kind);
        // The clone must be the same concrete class and carry the three recipes and the slot
        // maximum along, not just the members read from JSON.
        const auto clone = building->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(c.isModel(*clone));
        const auto* copy = dynamic_cast<const IProductionBuilding*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->AvailableProducingGoods().size(), 3u) << "the clone has the recipes";
        EXPECT_EQ(copy->MaximalSlotsCount(), building->MaximalSlotsCount());
    }
}

// A factory's new run waits for the longest run in front of it and takes its inputs; a mine's
// runs side by side without inputs.
TEST_F(ProductionTest, AFactoryQueuesANewRunAndAMineRunsItAtOnce) {
    struct Case {
        MapObjectintTypes kind;
        int type;
        float duration;
        int inputsLeft;
    };
    // Product 12 takes 20 s and two of product 1. The factory waits for the longer of the runs
    // with 10 and 30 s left, so 30 + 20 = 50, and 10 - 2 = 8 inputs stay. The mine shows the bare
    // 20 s and leaves all 10.
    const std::vector<Case> cases = {
        {MapObjectintTypes::Factory, kFactoryType, 50.0f, 8},
        {MapObjectintTypes::Mine, kMineType, 20.0f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.kind));
        // The wallet is shared by both cases, so the stock is filled again before each.
        wallet.stock = {{1, 10}};
        Json members = RunningSlots(10, 30, 0);
        // Index 2 is the entry of slot 3. With it gone the slot is still unlocked, as
        // slots_available stays 3, but it is empty and can take the new run.
        members["produce_slot"].erase(2);
        const auto building = Placed(c.type, c.kind, members);
        building->StartProduceGood(Recipe(*building, 12), Slot(*building, 3), nullptr);
        EXPECT_FLOAT_EQ(Slot(*building, 3)->CurrentProducingTime(), c.duration);
        EXPECT_EQ(wallet.stock[1], c.inputsLeft);
    }
}

TEST_F(ProductionTest, AFactorysProductionTimeIsTheProductionServicesAnswer) {
    ScaledProductionService production;
    production.factor = 0.5f;
    Binder().Bind<IProductionService>().ToValue(production);
    const auto factory = Factory({{"slots_available", 1}});
    factory->StartProduceGood(Recipe(*factory, 13), Slot(*factory, 1), nullptr);
    // The recipe's 30 s times the factor 0.5 gives 15 s.
    EXPECT_FLOAT_EQ(Slot(*factory, 1)->CurrentProducingTime(), 15.0f);
}

// When the first of three queued runs ends, the second restarts at its own production time and
// the third keeps the time it has.
TEST_F(ProductionTest, TheNextRunOfAFactoryRestartsAtItsOwnTimeWhenTheOneBeforeEnds) {
    struct Case {
        const char* name;
        std::function<void(ProductionTest&, IProductionBuilding&)> end;
        float third;
    };
    // The third run starts with 55 s left. A skip lets no time pass, so it keeps 55; running out
    // takes 10 s off it, which leaves 45. No server request is answered in either case, so the
    // second run restarts on the local end of the first.
    const std::vector<Case> cases = {
        {"the first is skipped",
         [](ProductionTest&, IProductionBuilding& building) {
             building.SkipSlot(Slot(building, 1), nullptr);
         },
         55.0f},
        {"the first runs out", [](ProductionTest& test, IProductionBuilding&) { test.clock.Advance(10); },
         45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count of restart lines below is per case, so lines of the case before must go.
        log.Clear();
        const auto factory = Factory(RunningSlots(10, 25, 55));
        c.end(*this, *factory);
        // The second run had 25 s left, or 15 after the clock moved, and is set to the full 20 s
        // of product 12 either way.
        EXPECT_FLOAT_EQ(Slot(*factory, 2)->CurrentProducingTime(), 20.0f);
        EXPECT_FLOAT_EQ(Slot(*factory, 3)->CurrentProducingTime(), c.third);
        EXPECT_EQ(Logged("producingTimeNew: 20 producingTimeOld: "), 1);
        // Checks the timer as well as the displayed time: a timer left at the old remainder would
        // not end together with the new 20 s.
        clock.Advance(20);
        EXPECT_TRUE(Slot(*factory, 2)->CurrentProducingTime() <= 0) << "its timer restarted at 20 s";
    }
}

TEST_F(ProductionTest, ANextRunWhoseRecipeTheFactoryLacksKeepsItsTime) {
    // Product 77 runs in slot 2 without a matching recipe in the factory's list, so there is no
    // production time to restart it with and its 25 s stay.
    const auto factory = Factory(RunningSlots(10, 25, 55, 77));
    factory->SkipSlot(Slot(*factory, 1), nullptr);
    EXPECT_FLOAT_EQ(Slot(*factory, 2)->CurrentProducingTime(), 25.0f);
    EXPECT_EQ(Logged("runs product 77, which the factory's recipes lack; it keeps its remaining time"), 1);
}

TEST_F(ProductionTest, AConfirmedMineRunIsAnnouncedForShippingThenAsFinished) {
    const auto mine = Mine({{"slots_available", 1}});
    // Both listeners write into one list, which makes the order between the two signals visible.
    std::vector<std::string> heard;
    signals::ScopedConnection ship = Binder().Get<SignalMineShipSlot>().AddListener(
        [&](Id_IMapObject mapId, const std::shared_ptr<IProduceSlot>& slot) {
            heard.push_back("ship " + std::to_string(mapId.Value()) + " slot " + slot->GetSlotId());
        });
    signals::ScopedConnection finished = Binder().Get<SignalOnMineProduceSlotFinished>().AddListener(
        [&](Id_IMapObject mapId) { heard.push_back("finished " + std::to_string(mapId.Value())); });
    StartAnswered(*mine, 11, 1, 3);
    clock.Advance(10);
    // Zero seconds left is the server's confirmation; the two signals are expected from this
    // answer.
    endpoints.verifies.at(0).answer(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"ship 7 slot 1", "finished 7"}));
}

TEST_F(ProductionTest, TheSkipPriceIsTheFirstEntryCoveringTheTimeLeft) {
    auto& data = Binder().Get<IMapBuildingsSkipData>();
    EXPECT_EQ(data.GetNearesSkipPrice(90), 0) << "no entries";
    // Each entry pairs a time in seconds with a price, in rising order. An entry covers times up
    // to and including its own: 60 s costs 5, while 90 s is past the first entry and costs 12. A
    // time beyond the last entry, such as 7200 s, takes the last price, 40.
    data.SkipData({{60, 5}, {300, 12}, {3600, 40}});
    struct Case {
        int seconds;
        int price;
    };
    for (const Case& c : std::vector<Case>{{30, 5}, {60, 5}, {90, 12}, {300, 12}, {3600, 40}, {7200, 40}}) {
        EXPECT_EQ(data.GetNearesSkipPrice(c.seconds), c.price) << c.seconds << " s";
    }
}

// --- Animal buildings ------------------------------------------------------------------------

TEST_F(ProductionTest, AnAnimalBuildingMergesOnlyWhileNoSlotHoldsARecipe) {
    struct Case {
        const char* name;
        std::function<void(ProductionTest&, IProductionBuilding&)> end;
    };
    // In the first case the clock alone ends the run: no verification is answered, yet merging is
    // allowed again. In the second the skip is answered too, and back() picks the request just
    // sent.
    const std::vector<Case> cases = {
        {"the run ends", [](ProductionTest& test, IProductionBuilding&) { test.clock.Advance(10); }},
        {"the run is skipped",
         [](ProductionTest& test, IProductionBuilding& building) {
             building.SkipSlot(Slot(building, 1), nullptr);
             test.endpoints.skips.back().answer(SkipAnswer{});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto animals = Placed(kAnimalsType, MapObjectintTypes::Animals, {{"slots_available", 1}});
        auto& mergeable = dynamic_cast<IMergeable&>(*animals);
        EXPECT_TRUE(mergeable.MergeIsEnabled());
        StartAnswered(*animals, 11, 1, 4);
        EXPECT_FALSE(mergeable.MergeIsEnabled());
        c.end(*this, *animals);
        EXPECT_TRUE(mergeable.MergeIsEnabled());
    }
}

TEST_F(ProductionTest, AnAnimalBuildingTakesTheServersFirstSlotAfterAMergeOnly) {
    const auto animals = Placed(kAnimalsType, MapObjectintTypes::Animals, {{"slots_available", 1}});
    // The server's model is a second building, with map id 8, whose first slot has run id 77. That
    // id tells its slot apart from the building's own.
    const auto server =
        Placed(kAnimalsType, MapObjectintTypes::Animals,
               Json::parse(R"({"slots_available": 1, "produce_slot": [{"slot_id": 1, "id": 77}]})"), 8);
    // Kept to compare pointers: the same slot object must survive an ordinary sync, not merely an
    // equal one.
    const auto own = Slot(*animals, 1);
    animals->SyncServerModel(static_cast<IMapBuilding*>(server.get()));
    EXPECT_EQ(Slot(*animals, 1), own) << "an ordinary sync keeps the slots";

    // Starting a merge is what lets the next sync take over the server's slot; the same sync call
    // had no such effect before.
    animals->StartMerging(Id_IMapObject(9), nullptr);
    animals->SyncServerModel(static_cast<IMapBuilding*>(server.get()));
    EXPECT_EQ(Slot(*animals, 1)->Id(), 77);
    // The server's slot stands in place of the old first one instead of being added, so the list
    // holds two slots.
    EXPECT_EQ(animals->CurrentProduceSlots().size(), 2u);
}

TEST_F(ProductionTest, ATapOnAnAnimalBuildingOpensTheAnimalsPanelWithIt) {
    context.GetCommandBinder().BindSignal<ShowWindowSignal>();
    const auto animals = Placed(kAnimalsType, MapObjectintTypes::Animals, {{"slots_available", 1}});
    std::vector<std::type_index> opened;
    std::shared_ptr<IMapBuilding> argument;
    signals::ScopedConnection shown =
        Binder().Get<ShowWindowSignal>().AddListener([&](std::type_index key, const std::any& value) {
            opened.push_back(key);
            // The cast needs the exact type that was stored. A signal carrying a pointer to
            // another interface or to the concrete class would throw here, so the panel's argument
            // type is checked too.
            argument = std::any_cast<std::shared_ptr<IMapBuilding>>(value);
        });
    dynamic_cast<IAnimalBuilding&>(*animals).OnBuildingTap();
    EXPECT_EQ(opened, (std::vector<std::type_index>{typeid(IAnimalsPanelView)}));
    // Both sides are compared as IMapBuilding pointers, because the address of a base part may
    // differ from that of the interface the fixture returns.
    EXPECT_EQ(argument.get(), dynamic_cast<IMapBuilding*>(animals.get()));
    EXPECT_FALSE(animals->IsNeedRoad());
}

}  // namespace fd::test::production_kinds_tests
