/*
 * Follows a production slot through its life: unlocking, starting a recipe, verifying its end with
 * the server, then shipping or skipping the product. The tests call the building, read what it did
 * at once, and then invoke the callback stored in the recorded endpoint to play the server's
 * answer, which separates local effects from those that wait for the server. A run must be started
 * and answered before it has a run id, and it must be verified before it can be shipped. The last
 * tests cover reading damaged JSON and counting missing inputs.
 */
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/ProductionFixture.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "platform/signals/Signal.h"

#include <gtest/gtest.h>

namespace fd::test::production_slots_tests {

using namespace production_fixture;
using Json = nlohmann::json;

// "1+ 2- 3-": each slot's id, unlocked (+) or locked (-), with a locked slot's price.
std::string Describe(const IProductionBuilding& building) {
    std::string text;
    for (const auto& slot : building.CurrentProduceSlots()) {
        text += (text.empty() ? "" : " ") + slot->GetSlotId() + (slot->IsUnlocked() ? "+" : "-");
        // The price follows the sign directly: a locked slot 2 that costs 4 reads "2-4", while an
        // unlocked slot 1 reads "1+".
        if (!slot->IsUnlocked()) {
            text += std::to_string(slot->UnlockPremiumPrice());
        }
    }
    return text;
}

// --- The slot list and its unlocks -----------------------------------------------------------

TEST_F(ProductionTest, TheSlotListFollowsTheSlotConfigurationAsSlotsAreUnlocked) {
    const auto factory = Factory({{"slots_available", 1}});
    ASSERT_NE(factory, nullptr);
    wallet.hardBalance = 20;
    // The list shows the unlocked slots and just the next one to buy. The configuration has a
    // third slot at 9, but it stays out of the list until slot 2 is unlocked.
    EXPECT_EQ(Describe(*factory), "1+ 2-4");
    EXPECT_EQ(factory->MaximalSlotsCount(), 3);
    EXPECT_EQ(factory->CalculateSlotUnlockPrice(), 4);

    // The unlock request is never answered in this test, so the new state and the charge come from
    // the call itself.
    factory->UnlockSlot(Slot(*factory, 2));
    EXPECT_EQ(Describe(*factory), "1+ 2+ 3-9");
    ASSERT_EQ(endpoints.unlocks.size(), 1u);
    EXPECT_EQ(endpoints.unlocks[0].id(), "7");

    factory->UnlockSlot(Slot(*factory, 3));
    EXPECT_EQ(Describe(*factory), "1+ 2+ 3+");
    // With no slot left to buy the price is -1, which keeps it apart from a slot that costs 0.
    EXPECT_EQ(factory->CalculateSlotUnlockPrice(), -1);
    EXPECT_TRUE(IsMaximumSlotsUnlocked(*factory));
    EXPECT_EQ(wallet.hardCharges, (std::vector<int>{4, 9}));
    // 20 - 4 - 9 = 7.
    EXPECT_EQ(wallet.hardBalance, 7);
}

// The building tests the balance itself: an unlock the player cannot pay is refused, and so is
// one of a slot that is unlocked already.
TEST_F(ProductionTest, AnUnlockBelowThePriceOrOfAnUnlockedSlotChangesNothing) {
    const auto factory = Factory({{"slots_available", 1}});
    // One below the price of slot 2, which is 4.
    wallet.hardBalance = 3;
    factory->UnlockSlot(Slot(*factory, 2));
    factory->UnlockSlot(Slot(*factory, 1));
    EXPECT_EQ(Describe(*factory), "1+ 2-4");
    EXPECT_EQ(factory->AvailableSlotsCount(), 1);
    EXPECT_TRUE(endpoints.unlocks.empty());
    EXPECT_TRUE(wallet.hardCharges.empty());
    // The refusal names the price, the balance and the slot, so this count covers the unpaid
    // unlock of slot 2 and not the call for slot 1.
    EXPECT_EQ(Logged("UnlockSlot failed, the slot costs 4 and the player has 3, SlotId 2"), 1);
}

TEST_F(ProductionTest, ATypeWithoutSlotConfigurationGetsNoLockedSlotAndLogsOnce) {
    // Type 99 has no entry in the slot configuration. The slot that the JSON declares available is
    // still there, but no locked slot can be offered after it, the maximum is 0 and the unlock
    // price is -1.
    const auto building = Placed(99, MapObjectintTypes::Factory, {{"slots_available", 1}});
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(Describe(*building), "1+");
    EXPECT_EQ(building->MaximalSlotsCount(), 0);
    EXPECT_EQ(building->CalculateSlotUnlockPrice(), -1);
    // Finishing construction gives the missing configuration another occasion to be reported; the
    // single log line expected below shows that it is not repeated.
    building->FinishBuilding();
    EXPECT_EQ(Describe(*building), "1+");
    EXPECT_EQ(Logged("WRONG CONFIG! Production building type 99 has no slot configuration"), 1);
}

// Finishing construction adds the free slots; an animal building keeps its fixed set.
TEST_F(ProductionTest, FinishingConstructionAddsTheFreeSlotsExceptForAnimals) {
    const auto factory = Factory({{"slots_available", 1}});
    factory->FinishBuilding();
    // Slot 2 is unlocked although its price is 4 and the wallet is empty, and slot 3 moves up as
    // the next one to buy.
    EXPECT_EQ(Describe(*factory), "1+ 2+ 3-9");
    const auto animals = Placed(kAnimalsType, MapObjectintTypes::Animals, {{"slots_available", 1}});
    animals->FinishBuilding();
    // The animal building still has slot 2 locked, at its own price of 6.
    EXPECT_EQ(Describe(*animals), "1+ 2-6");
}

// --- Starting a recipe -----------------------------------------------------------------------

TEST_F(ProductionTest, AStartTakesTheInputsAndSendsTheMapIdCurrentAtSend) {
    const auto factory = Factory({{"slots_available", 2}});
    wallet.stock = {{1, 5}};
    std::vector<int> startedTypes;
    std::vector<std::shared_ptr<IProduceSlot>> answered;
    signals::ScopedConnection started = Binder().Get<SignalOnStartProduceGoodOnFactory>().AddListener(
        [&](const ProductionStartInfo& info) { startedTypes.push_back(info.BuildingId); });
    signals::ScopedConnection answers = Binder().Get<StartProductionSignal>().AddListener(
        [&](const std::shared_ptr<IProduceSlot>& slot) { answered.push_back(slot); });
    std::vector<int> successes;
    const auto slot = Slot(*factory, 1);
    // Product 12 takes two of product 1, so 5 in stock become 3.
    factory->StartProduceGood(Recipe(*factory, 12), slot, [&](int mapId) { successes.push_back(mapId); });

    // Everything up to the sent request happens before the server answers: the inputs are gone,
    // the slot shows its time and is marked as waiting.
    EXPECT_EQ(wallet.stock[1], 3);
    EXPECT_TRUE(slot->IsWaitingResponse());
    EXPECT_FLOAT_EQ(slot->CurrentProducingTime(), 20.0f);
    // The start signal carries the building's type id, 50, and not its map id, 7.
    EXPECT_EQ(startedTypes, (std::vector<int>{kFactoryType}));
    ASSERT_EQ(endpoints.starts.size(), 1u);
    EXPECT_EQ(endpoints.starts[0].slotId, 1);
    EXPECT_EQ(endpoints.starts[0].productId, 12);
    // The server committed the building meanwhile: the request carries its new id.
    factory->MapID(Id_IMapObject(-42));
    // The recorded id is a function that is evaluated here, after the change, so a request sent
    // late carries the current id. The request text has no minus sign, while the success callback
    // further down receives -42.
    EXPECT_EQ(endpoints.starts[0].mapId(), "42");

    // The first argument is the run id. The slot keeps it for the later verify, ship and skip
    // requests, and the answer also ends the waiting state.
    endpoints.starts[0].answer(9001, 20);
    EXPECT_EQ(slot->Id(), 9001);
    EXPECT_FALSE(slot->IsWaitingResponse());
    EXPECT_EQ(answered, (std::vector<std::shared_ptr<IProduceSlot>>{slot}));
    EXPECT_EQ(successes, (std::vector<int>{-42}));
    // The recipe of the slot is its own copy.
    EXPECT_NE(slot->ItemDataIsProducing(), Recipe(*factory, 12));
}

// Only the given slot counts, and a run whose inputs are missing does not start for free.
TEST_F(ProductionTest, AStartInASlotThatCannotTakeItChangesNothing) {
    struct Case {
        const char* name;
        int product;
        int slotId;
        std::function<void(ProductionTest&, IProductionBuilding&)> prepare;
        bool logged;
    };
    // Slot 3 is listed but locked. In the second case slot 2 is free, yet the run must not move
    // there. The waiting slot is refused without a log line. In the last case product 12 needs two
    // of product 1 and the stock holds one.
    const std::vector<Case> cases = {
        {"a locked slot", 11, 3, nullptr, true},
        {"a slot that runs, while another is empty", 11, 1,
         [](ProductionTest& test, IProductionBuilding& building) { test.StartAnswered(building, 13, 1, 5); },
         true},
        {"a slot waiting for the server", 11, 1,
         [](ProductionTest&, IProductionBuilding& building) { Slot(building, 1)->IsWaitingResponse(true); },
         false},
        {"inputs the warehouse lacks", 12, 1,
         [](ProductionTest& test, IProductionBuilding&) {
             test.wallet.stock = {{1, 1}};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endpoints.starts.clear();
        log.Clear();
        const auto factory = Factory({{"slots_available", 2}});
        // The stock is set before the preparation, because the last case lowers it to 1 and that
        // must hold during the start.
        wallet.stock = {{1, 5}};
        if (c.prepare) {
            c.prepare(*this, *factory);
        }
        // Taken after the preparation, which may itself send a start: in the second case one
        // request is already recorded, and only a further one would be wrong.
        const auto stock = wallet.stock;
        const std::size_t sent = endpoints.starts.size();
        const auto slot = Slot(*factory, c.slotId);
        // Null for an empty slot, the running recipe otherwise. The pointer must be the same after
        // the refused start, so a replaced recipe would show as well.
        const auto before = slot->ItemDataIsProducing();
        factory->StartProduceGood(Recipe(*factory, c.product), slot, nullptr);
        EXPECT_EQ(endpoints.starts.size(), sent);
        EXPECT_EQ(wallet.stock, stock);
        EXPECT_EQ(slot->ItemDataIsProducing(), before);
        EXPECT_EQ(Logged("StartProduceGood failed") > 0, c.logged);
    }
}

// --- Verification ----------------------------------------------------------------------------

TEST_F(ProductionTest, TheTimersEndAsksTheServerWhichFinishesOrRestartsTheSlot) {
    struct Case {
        const char* name;
        int answer;
        bool finished;
        float timeLeft;
    };
    // The answer is the number of seconds the server still counts. 0 finishes the slot; 5 puts it
    // back to running with 5 s left.
    const std::vector<Case> cases = {
        {"the server agrees", 0, true, 0.0f},
        {"the server has five seconds left", 5, false, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's endpoints and log outlive a case, and the checks below count from zero and
        // read the first entry.
        endpoints.verifies.clear();
        log.Clear();
        const auto factory = Factory({{"slots_available", 1}});
        // Declared before the connections, so that the listeners are disconnected before the lists
        // they write to are destroyed.
        std::vector<int> ready;
        std::vector<int> confirmed;
        signals::ScopedConnection readyHeard = Binder().Get<ProductReadySignal>().AddListener(
            [&](const std::shared_ptr<IProduceSlot>&, Id_IMapObject mapId) {
                ready.push_back(mapId.Value());
            });
        signals::ScopedConnection confirmedHeard =
            Binder().Get<SignalFactoryProduceSlotFinished>().AddListener(
                [&](Id_IMapObject mapId) { confirmed.push_back(mapId.Value()); });
        StartAnswered(*factory, 11, 1, 5);
        const auto slot = Slot(*factory, 1);
        // Product 11 takes 10 s, so this step ends the timer exactly.
        clock.Advance(10);
        ASSERT_EQ(endpoints.verifies.size(), 1u);
        EXPECT_EQ(endpoints.verifies[0].id(), "5");
        // The ready signal comes with the end of the local timer, before the server has answered;
        // the finished signal needs the answer 0.
        EXPECT_EQ(ready, (std::vector<int>{7}));

        endpoints.verifies[0].answer(c.answer);
        EXPECT_EQ(slot->IsFinishedProduce(), c.finished);
        EXPECT_EQ(factory->HasProductsToCollect(), c.finished);
        EXPECT_FLOAT_EQ(slot->CurrentProducingTime(), c.timeLeft);
        EXPECT_EQ(confirmed, c.finished ? std::vector<int>{7} : std::vector<int>{});
        // The difference between the two clocks is logged only when the server disagrees.
        EXPECT_EQ(Logged("SlotTime Server:5 Client:0."), c.finished ? 0 : 1);
        // Five more seconds end the restarted run, which sends a second request. The finished slot
        // has no timer left and stays at one.
        clock.Advance(5);
        EXPECT_EQ(endpoints.verifies.size(), c.finished ? 1u : 2u) << "a restarted slot is verified again";
    }
}

TEST_F(ProductionTest, AVerificationAnswerForASlotWithoutItsRunIdIsIgnored) {
    const auto factory = Factory({{"slots_available", 1}});
    StartAnswered(*factory, 11, 1, 5);
    clock.Advance(10);
    const auto slot = Slot(*factory, 1);
    // A run id of 0 marks a slot without a run, as after an answered ship or skip. The late answer
    // of 0 would otherwise finish a slot whose run is gone.
    slot->Id(0);
    endpoints.verifies.at(0).answer(0);
    EXPECT_FALSE(slot->IsFinishedProduce());
}

TEST_F(ProductionTest, LoadedSlotsResumeOrAreVerifiedAtOnce) {
    // Declared before the factory, because the listener below is never disconnected and writes to
    // this list through a reference.
    std::vector<std::string> started;
    const auto factory = Placed(kFactoryType, MapObjectintTypes::Factory,
                                Json::parse(R"({"slots_available": 2, "produce_slot": [
            {"slot_id": 1, "id": 31, "time_left": 0, "producing_item": {"out_coming_good": 11, "amount": 1, "producing_time": 10}},
            {"slot_id": 2, "id": 32, "time_left": 8, "producing_item": {"out_coming_good": 13, "amount": 3, "producing_time": 30}}]})"),
                                7, [&](IProductionBuilding& building) {
                                    // The listener has to be attached between initialisation and
                                    // the start of the timers: resumed runs are announced while
                                    // Placed is still working, so one added afterwards would hear
                                    // nothing.
                                    building.StartedProduction()
                                        .AddListener([&](const std::shared_ptr<IProduceSlot>& slot,
                                                         const std::shared_ptr<IProducingItemData>&) {
                                            started.push_back(slot->GetSlotId());
                                        })
                                        .Forget();
                                });
    // Slot 1 was loaded with no time left, so it is verified without a timer and is not announced
    // as started.
    ASSERT_EQ(endpoints.verifies.size(), 1u);
    EXPECT_EQ(endpoints.verifies[0].id(), "31");
    EXPECT_EQ(started, (std::vector<std::string>{"2"}));
    // The one timer runs for the 8 s that slot 2 has left, not for the 30 s of its recipe.
    EXPECT_EQ(clock.durations, (std::vector<float>{8.0f}));
    clock.Advance(8);
    EXPECT_EQ(endpoints.verifies.size(), 2u);
    EXPECT_EQ(endpoints.verifies[1].id(), "32");
}

// --- Skip and ship ---------------------------------------------------------------------------

TEST_F(ProductionTest, ASkipGrantsAtOnceAndChargesOnlyTheAnswersPrice) {
    const auto factory = Factory({{"slots_available", 2}});
    wallet.hardBalance = 10;
    std::vector<std::string> collected;
    signals::ScopedConnection heard = Binder().Get<OnProductProduceAndCollectSignal>().AddListener(
        [&](const std::shared_ptr<IMapObject>& building, int product, int amount) {
            collected.push_back(building->GetMapIDString() + ":" + std::to_string(product) + "x" +
                                std::to_string(amount));
        });
    StartAnswered(*factory, 13, 1, 6);
    // Only 5 of the 30 s have passed, so the skip ends a run that is really under way.
    clock.Advance(5);
    const auto slot = Slot(*factory, 1);
    std::vector<std::shared_ptr<IProduceSlot>> called;
    factory->SkipSlot(slot, [&](std::shared_ptr<IProduceSlot> skipped) { called.push_back(skipped); });

    // The products, the experience and the emptied slot come from the call itself; the charge, the
    // reset run id and the callback wait for the answer.
    EXPECT_EQ(wallet.stock[13], 3);
    EXPECT_EQ(experience.experience, 3);
    EXPECT_TRUE(wallet.hardCharges.empty()) << "charged only when the server names the price";
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_EQ(collected, (std::vector<std::string>{"7:13x3"}));
    ASSERT_EQ(endpoints.skips.size(), 1u);
    EXPECT_EQ(endpoints.skips[0].mapId(), "7");
    EXPECT_EQ(endpoints.skips[0].slotId(), "1");
    EXPECT_TRUE(endpoints.verifies.empty()) << "a skipped slot is not verified";

    SkipAnswer answer;
    // The answer's price is the one charged, and the wallet records a single charge of 4.
    answer.SkipPrice = 4;
    endpoints.skips[0].answer(answer);
    EXPECT_EQ(wallet.hardCharges, (std::vector<int>{4}));
    EXPECT_EQ(slot->Id(), 0);
    EXPECT_FALSE(slot->IsWaitingResponse());
    EXPECT_EQ(called, (std::vector<std::shared_ptr<IProduceSlot>>{slot}));
}

TEST_F(ProductionTest, ASkipOfAWaitingOrUnansweredSlotDoesNothing) {
    const auto factory = Factory({{"slots_available", 2}});
    factory->StartProduceGood(Recipe(*factory, 11), Slot(*factory, 1), nullptr);  // no answer: no run id
    StartAnswered(*factory, 13, 2, 8);
    // Slot 2 has its run id, so the waiting mark set here is the one thing that stands against
    // skipping it. Slot 1 has never received an id.
    Slot(*factory, 2)->IsWaitingResponse(true);
    factory->SkipSlot(Slot(*factory, 1), nullptr);
    factory->SkipSlot(Slot(*factory, 2), nullptr);
    EXPECT_TRUE(endpoints.skips.empty());
    // A skip grants its product at once, so an empty stock shows that neither call got that far.
    EXPECT_TRUE(wallet.stock.empty());
    EXPECT_EQ(Logged("Can't skip  slot, it's waiting network response. SlotId 2"), 1);
}

// A ship grants the product and its experience once: a slot that is not finished, or that is
// shipped already, is refused.
TEST_F(ProductionTest, OnlyAFinishedSlotIsShippedAndOnlyOnce) {
    const auto factory = Factory({{"slots_available", 1}});
    StartAnswered(*factory, 11, 1, 5);
    const auto slot = Slot(*factory, 1);
    // The run has not ended yet: this is the first of the two refusals counted at the end.
    factory->ShipProduct(slot, nullptr);
    EXPECT_TRUE(endpoints.ships.empty());
    clock.Advance(10);
    // Confirms the end of the run; the timer alone does not make the slot ready to ship.
    endpoints.verifies.at(0).answer(0);

    std::vector<std::shared_ptr<IProduceSlot>> shipped;
    factory->ShipProduct(slot, [&](std::shared_ptr<IProduceSlot> done) { shipped.push_back(done); });
    // Comes before the first ship is answered. The slot is already emptied by then, so the second
    // call grants nothing, sends nothing and adds the second refusal to the log.
    factory->ShipProduct(slot, nullptr);
    EXPECT_EQ(wallet.stock[11], 1);
    EXPECT_EQ(experience.experience, 1);
    EXPECT_TRUE(slot->IsEmpty());
    ASSERT_EQ(endpoints.ships.size(), 1u);
    EXPECT_EQ(endpoints.ships[0].id(), "5");
    // Only the answer clears the run id and calls the callback; the product and the experience
    // were granted by the call.
    endpoints.ships[0].answer();
    EXPECT_EQ(slot->Id(), 0);
    EXPECT_EQ(shipped, (std::vector<std::shared_ptr<IProduceSlot>>{slot}));
    EXPECT_EQ(Logged("ShipProduct failed, the slot is not finished or waits for the server, SlotId 1"), 2);
    EXPECT_TRUE(factory->IsProductionEmpty());
}

// --- Reading ---------------------------------------------------------------------------------

TEST_F(ProductionTest, AnUnreadableSlotOrRecipeIsLeftOutAndTheRestIsRead) {
    // The data mixes readable and damaged entries. The text "slot" is no slot at all and is
    // dropped. Slot 1 names its product by text, so it loses its recipe but remains as a slot.
    // Slot 2 is intact. Of the two extra recipes, one makes a product the catalogue does not know
    // and the other is an array instead of an object.
    const auto factory = Placed(
        kFactoryType, MapObjectintTypes::Factory, Json::parse(R"({"slots_available": 2, "produce_slot": [
            "slot",
            {"slot_id": 1, "id": 3, "time_left": 4, "producing_item": {"out_coming_good": "bread"}},
            {"slot_id": 2, "id": 4, "time_left": 6, "producing_item": {"out_coming_good": 13, "incoming_goods": {"1": 2}, "amount": 3, "producing_time": 30}}]})"),
        7, nullptr, Json::parse(R"([{"out_coming_good": 99, "amount": 1, "producing_time": 5}, [1]])"));
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(Describe(*factory), "1+ 2+ 3-9");
    EXPECT_TRUE(Slot(*factory, 1)->IsEmpty());
    const auto running = Slot(*factory, 2)->ItemDataIsProducing();
    ASSERT_NE(running, nullptr);
    // JSON keys are text, so the key "1" has to be turned into product id 1.
    EXPECT_EQ(running->IncomingProducts(), (IProducingItemData::ProductAmounts{{1, 2}}));
    // The recipes, in the order of their products' unlock levels, without the unknown product.
    std::vector<int> order;
    // Product 13 comes first although it has the highest id, since the unlock level decides the
    // order.
    for (const auto& recipe : factory->AvailableProducingGoods()) {
        order.push_back(recipe->OutcomingProducts());
    }
    EXPECT_EQ(order, (std::vector<int>{13, 11, 12}));
    // Each damaged entry is reported by exactly one line, so a fault can be traced to its slot or
    // recipe.
    EXPECT_EQ(Logged("A production slot of building 7 cannot be read and is left out"), 1);
    EXPECT_EQ(Logged("The recipe of slot 1 of building 7 cannot be read"), 1);
    EXPECT_EQ(Logged("makes product 99, which the products catalogue lacks"), 1);
    EXPECT_EQ(Logged("A recipe of building type 50 cannot be read and is left out"), 1);
}

TEST_F(ProductionTest, TheMissingInputsOfARecipeAreCountedAgainstTheWarehouse) {
    // Needs four of product 1, three of product 2 and one of product 3. The stock has one, none
    // and five, so 4 - 1 = 3 of the first and all three of the second are missing, and the third
    // is covered and left out of the result.
    const auto recipe = std::make_shared<ProducingItemData>(
        IProducingItemData::ProductAmounts{{1, 4}, {2, 3}, {3, 1}}, 11, 1, 10.0f);
    wallet.stock = {{1, 1}, {3, 5}};
    EXPECT_EQ(recipe->GetNotEnoughProductsList(wallet), (IProducingItemData::ProductAmounts{{1, 3}, {2, 3}}));
    // Cloned before the booster mark is set: the copy must equal the recipe in its inputs but not
    // follow later changes to it.
    const auto copy = recipe->Clone();
    recipe->IsBooster(true);
    EXPECT_EQ(copy->IncomingProducts(), recipe->IncomingProducts());
    EXPECT_FALSE(copy->IsBooster());
}

}  // namespace fd::test::production_slots_tests
