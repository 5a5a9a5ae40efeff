// The rule steps, each driven through a policy whose sequence isolates it, made by the game's
// binding function and table.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/map/MapLockedSector.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "citylife/attentions/policies/AttentionPolicies.h"
#include "citylife/attentions/policies/PolicyFixture.h"
#include "contracts/citylife/attentions/ITimerAttention.h"
#include "contracts/quests/QuestTypes.h"
#include "platform/engine/Log.h"
#include "support/AttentionModelFakes.h"
#include "support/LogCounts.h"
#include "support/QuestDoubles.h"

#include <gtest/gtest.h>

namespace fd {
namespace attention_policy_steps_tests {

using test::AttentionCar;
using test::AttentionCharacter;
using test::AttentionDebris;
using test::AttentionDecoration;
using test::AttentionDwelling;
using test::AttentionRuin;

// Drives the separate rule steps behind CalculateAttention and compares the attention bits they
// give. Most tests keep a table of rows: a row's setUp changes a fresh model and the shared
// service doubles, then a policy is made for the model and asked once. Because the doubles outlive
// a row, the loops first reset what earlier rows may have changed. The remaining tests keep one
// policy and change the state between calculations, which works because nothing is remembered from
// the previous answer. A policy may combine the bits of several steps, so expected values can be a
// union.
constexpr AttentionsTypes kNoAttention = AttentionsTypes::None;

class AttentionPolicyStepsTest : public test::PolicyFixture {
public:
    void SetUp() override {
        PolicyFixture::SetUp();
        // The unlock rows compare with this level: 6 is out of reach, and the value 1 restored for
        // each row is open.
        profile->experience.level = 5;
    }
};

// The locked-building and road checks of the Basic step, on a dwelling (whose other steps find
// nothing here).
TEST_F(AttentionPolicyStepsTest, BasicStepOpensALockedBuildingOnlyWhenThePlayerCanPayForIt) {
    struct Row {
        const char* name;
        std::function<void(AttentionDwelling&, test::UnlockLevels&)> setUp;
        AttentionsTypes expected;
    };
    // Builds the price of a locked building as pairs of product and count. Rows that use it
    // capture it by reference, which holds because the rows run inside this same function.
    const auto products = [](std::vector<std::pair<int, int>> items) {
        auto list = std::make_shared<test::ProductsToUnlockList>();
        for (const auto& [product, count] : items) {
            list->Add(product, count);
        }
        return list;
    };
    const std::vector<Row> rows = {
        {"an open building", [](AttentionDwelling&, test::UnlockLevels&) {}, kNoAttention},
        {"locked, the type's unlock level not reached",
         [](AttentionDwelling& m, test::UnlockLevels& u) {
             // freeRepair is set as well, so the building would show ReadyForUpgrade if the level
             // did not stop it. Level 6 against the player's 5 does.
             m.locked = m.freeRepair = true;
             u.level = 6;
         },
         kNoAttention},
        {"locked, the building's own unlock level not reached",
         [](AttentionDwelling& m, test::UnlockLevels&) {
             m.locked = m.freeRepair = true;
             // The type's own level is back at 1 in this row, so the building's level of 6 must
             // block it alone. Both levels have to be reached.
             m.buildingUnlockLevel = 6;
         },
         kNoAttention},
        {"locked and free to repair",
         [](AttentionDwelling& m, test::UnlockLevels&) { m.locked = m.freeRepair = true; },
         AttentionsTypes::ReadyForUpgrade},
        {"locked without a product list", [](AttentionDwelling& m, test::UnlockLevels&) { m.locked = true; },
         kNoAttention},
        {"locked, every product in the warehouse",
         [&](AttentionDwelling& m, test::UnlockLevels&) {
             m.locked = true;
             // The warehouse holds exactly 3 of product 1 and 1 of product 2, so an exact match
             // counts as enough.
             m.productsToUnlock = products({{1, 3}, {2, 1}});
         },
         AttentionsTypes::ReadyForUpgrade},
        {"locked, one product short",
         [&](AttentionDwelling& m, test::UnlockLevels&) {
             m.locked = true;
             // Product 2 is needed twice and held once, while product 1 is covered. One missing
             // unit turns ReadyForUpgrade into NotEnoughProducts, unlike a missing price list,
             // which shows nothing.
             m.productsToUnlock = products({{1, 3}, {2, 2}});
         },
         AttentionsTypes::NotEnoughProducts},
        {"needs a road it is not connected to",
         [](AttentionDwelling& m, test::UnlockLevels&) {
             m.needRoad = true;
             m.connected = false;
         },
         AttentionsTypes::Road},
        {"not connected while upgrading",
         [](AttentionDwelling& m, test::UnlockLevels&) {
             m.needRoad = true;
             m.connected = false;
             // The two road fields are the same as in the row before, so the running upgrade is
             // what silences Road.
             m.upgrading = true;
         },
         kNoAttention},
    };
    Bind();
    // Set once for the whole table, since the rows only compare against the stock and do not
    // change it.
    profile->warehouse.stock = {{1, 3}, {2, 1}};
    for (const Row& row : rows) {
        // The one shared value that a row changes; every other change goes to the model, which is
        // new each time.
        unlock->level = 1;
        auto model = std::make_shared<AttentionDwelling>();
        row.setUp(*model, *unlock);
        const auto policy = PolicyFor<DwellingBuildingAttentionPolicy>(model);
        EXPECT_EQ(policy->CalculateAttention().AttentionType, row.expected) << row.name;
    }
}

// The Order step on characters and cars (no seaport order is ready), then the character order
// rule of the seaport's captain.
TEST_F(AttentionPolicyStepsTest, OrderStepShowsTheWaitingCharactersKinds) {
    using Type = MapCharacterData::Type;
    using State = MapCharacterData::CharacterState;
    // type, status and wishes describe the order placed on the model, while setUp covers what lies
    // outside the order, such as the lock, the quest and the boosters.
    struct Row {
        const char* name;
        Type type;
        State status;
        int wishes;
        std::function<void(test::AttentionModelState&, test::Boosters&)> setUp;
        AttentionsTypes expected;
        // Defaults to false so that the character rows can leave it out; the two car rows at the
        // end set it.
        bool car = false;
    };
    const auto nothing = [](test::AttentionModelState&, test::Boosters&) {};
    const std::vector<Row> rows = {
        {"a generator in cooldown", Type::Generator, State::Cooldown, 2, nothing, kNoAttention},
        {"a generator without wishes", Type::Generator, State::Available, 0, nothing, kNoAttention},
        {"a locked generator", Type::Generator, State::Available, 2,
         [](test::AttentionModelState& m, test::Boosters&) { m.locked = true; }, kNoAttention},
        {"a generator that could use a booster", Type::Generator, State::Available, 2,
         [](test::AttentionModelState&, test::Boosters& b) { b.iconCanBeShown = true; },
         AttentionsTypes::Booster},
        {"a generator whose collection is ready", Type::Generator, State::Available, 2,
         [](test::AttentionModelState& m, test::Boosters& b) {
             // Without collectReady this is the booster row above. A ready collection takes
             // precedence, so Generator replaces Booster instead of joining it.
             b.iconCanBeShown = true;
             m.collectReady = true;
         },
         AttentionsTypes::Generator},
        {"a generator while a booster is active", Type::Generator, State::Available, 2,
         [](test::AttentionModelState&, test::Boosters& b) {
             b.iconCanBeShown = true;
             // The icon could still be shown, but a booster that is already active is not offered
             // again, and the plain Generator attention returns.
             b.active = true;
         },
         AttentionsTypes::Generator},
        {"a generator no booster is offered for", Type::Generator, State::Available, 2, nothing,
         AttentionsTypes::Generator},
        {"a quest giver", Type::Quest, State::Available, 0, nothing, AttentionsTypes::QuestsAvailable},
        {"a quest giver whose quest is achieved", Type::Quest, State::Available, 0,
         [](test::AttentionModelState& m, test::Boosters&) {
             // An achieved quest adds its bit to QuestsAvailable and does not replace it. The next
             // row has the same quest still in progress and keeps QuestsAvailable alone.
             m.quest = std::make_shared<test::QuestStub>(4, QuestType::Story, UserQuestStates::Achived);
         },
         AttentionsTypes::QuestsAvailable | AttentionsTypes::QuestsAchieved},
        {"a quest giver whose quest runs", Type::Quest, State::Available, 0,
         [](test::AttentionModelState& m, test::Boosters&) {
             m.quest = std::make_shared<test::QuestStub>(4, QuestType::Story, UserQuestStates::InProgress);
         },
         AttentionsTypes::QuestsAvailable},
        {"a wish character", Type::SeedWishes, State::Available, 0, nothing,
         AttentionsTypes::CharacterReward},
        {"a car with a wish order", Type::SeedWishes, State::Available, 0, nothing, kNoAttention, true},
        {"a car with a seaport order", Type::Seaport, State::Available, 0, nothing, kNoAttention, true},
    };
    Bind();
    for (const Row& row : rows) {
        // Both flags live in a shared double and several generator rows set them; left on, they
        // would turn the plain generator row into a Booster.
        boosters->iconCanBeShown = boosters->active = false;
        // The two branches create different classes, so the model and the policy are held by their
        // bases and the order can be filled in once for both.
        std::shared_ptr<test::AttentionModelState> model;
        std::shared_ptr<BuildingAttentionPolicy> policy;
        // Cars run through the same policy class as characters but show nothing for the orders in
        // these rows: the SeedWishes order that gives a character CharacterReward gives a car
        // none.
        if (row.car) {
            auto car = std::make_shared<AttentionCar>();
            model = car;
            policy = PolicyFor<CharacterAttentionPolicy>(car);
        } else {
            auto character = std::make_shared<AttentionCharacter>();
            model = character;
            policy = PolicyFor<CharacterAttentionPolicy>(character);
        }
        // The order is attached after the policy was made, so the step must look it up on the
        // model when it calculates and not when it is initialized.
        model->order = std::make_shared<MapCharacterData>();
        model->order->CharacterType = row.type;
        model->order->Status = row.status;
        // The number of wishes is all that counts here, so empty entries will do; 0 leaves the
        // list empty, which hides a generator but not a quest giver.
        model->order->Wishes.resize(static_cast<std::size_t>(row.wishes));
        row.setUp(*model, *boosters);
        EXPECT_EQ(policy->CalculateAttention().AttentionType, row.expected) << row.name;
    }

    // Without an order nothing shows.
    auto idle = std::make_shared<AttentionCharacter>();
    // The model's order is still null here, so this also covers the step's null check.
    EXPECT_EQ(PolicyFor<CharacterAttentionPolicy>(idle)->CalculateAttention().AttentionType, kNoAttention);
}

TEST_F(AttentionPolicyStepsTest, TheSeaportsCaptainWithAReadyOrderShowsReadyOrderShipAndNoOrderKind) {
    Bind();
    auto captain = std::make_shared<AttentionCharacter>();
    // The captain is recognised by comparing this id with the seaport's, so the test copies the id
    // instead of writing a number.
    captain->characterId = seaport->characterId;
    captain->order = std::make_shared<MapCharacterData>();
    // A Quest order has an attention of its own, which makes it visible later that ReadyOrderShip
    // replaces the order's kind.
    captain->order->CharacterType = MapCharacterData::Type::Quest;
    const auto policy = PolicyFor<CharacterAttentionPolicy>(captain);

    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::QuestsAvailable)
        << "no order ready";
    // A ready order on the seaport now outranks the captain's own order: the expected value has no
    // QuestsAvailable bit.
    seaport->readyOrder = std::make_shared<ShipOrder>();
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::ReadyOrderShip);

    // Any other id breaks the match. The seaport's order is still ready, so it must not leak to
    // characters who are not its captain.
    captain->characterId = seaport->characterId + 1;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::QuestsAvailable)
        << "another character";

    // Dialogs are found by the model's address. Dialog joins the order's bit, because it comes
    // from a step of its own.
    dialogs->active.insert(captain.get());
    EXPECT_EQ(policy->CalculateAttention().AttentionType,
              AttentionsTypes::QuestsAvailable | AttentionsTypes::Dialog);
}

// The Deposit step on the game's own locked sector (keyed by its sector, 0 here).
TEST_F(AttentionPolicyStepsTest, DepositStepOnALockedSector) {
    // The game's real sector comes from the binder, so it is bound here, before Bind and before
    // the first GetInstance. The other tests of this fixture use test models.
    binder.Bind<MapLockedSector>().To<MapLockedSector>();
    struct Row {
        const char* name;
        float total;
        // The amount paid in is total minus remaining: 10 and 4 mean 6 paid, 10 and 10 mean
        // nothing paid, and 10 and 0 mean paid in full.
        float remaining;
        std::function<void(test::PolicyFixture&, const std::shared_ptr<MapLockedSector>&)> setUp;
        AttentionsTypes expected;
    };
    const auto nothing = [](test::PolicyFixture&, const std::shared_ptr<MapLockedSector>&) {};
    // Makes the set-up for a deposit held over the sector; the two rows that use it differ only in
    // whether the drag is active. The flag is captured by value, because the returned function
    // outlives this call.
    const auto draggedOnto = [](bool active) {
        return [active](test::PolicyFixture& f, const std::shared_ptr<MapLockedSector>& sector) {
            auto& behaviour = f.drag->Add<DepositDragAndDropBehaviour>();
            auto debris = std::make_shared<AttentionDebris>();
            // The debris is a local variable, so the fixture keeps it alive until the policy has
            // been asked, whatever kind of reference the behaviour holds.
            f.keep.push_back(debris);
            behaviour.Consumer = sector;
            behaviour.Provider = debris;
            f.drag->active = active;
        };
    };
    const std::vector<Row> rows = {
        {"partly paid in", 10, 4, nothing, AttentionsTypes::Deposit},
        {"nothing paid in yet, no drag", 10, 10, nothing, kNoAttention},
        {"a deposit dragged onto it", 10, 10, draggedOnto(true), AttentionsTypes::Deposit},
        {"a deposit lifted but not dragged", 10, 10, draggedOnto(false), kNoAttention},
        {"selected as the deposit's target", 10, 10,
         [](test::PolicyFixture& f, const std::shared_ptr<MapLockedSector>& sector) {
             // The drag is inactive and nothing has been paid in, so Deposit can only come from
             // the selected view.
             f.drag->Add<DepositDragAndDropBehaviour>().SelectedLockedSectorView = &f.ViewOf(sector);
         },
         AttentionsTypes::Deposit},
        {"paid in, its timer not started", 10, 0, nothing, AttentionsTypes::Clear},
        {"paid in, its timer removed meanwhile", 10, 0,
         [](test::PolicyFixture& f, const std::shared_ptr<MapLockedSector>&) {
             // There is no running timer here either; the removal mark alone separates this row
             // from the one above and takes Clear away.
             f.timers->removed.insert({TimerType::LockedSectorTimer, 0});
         },
         kNoAttention},
        {"paid in, its timer running", 10, 0,
         [](test::PolicyFixture& f, const std::shared_ptr<MapLockedSector>&) {
             // With 5 left two steps answer: the deposit is paid in, which gives Clear, and its
             // timer runs, which gives Timer.
             f.timers->Run(TimerType::LockedSectorTimer, 0, 5);
         },
         AttentionsTypes::Clear | AttentionsTypes::Timer},
        {"paid in, its timer finished", 10, 0,
         [](test::PolicyFixture& f, const std::shared_ptr<MapLockedSector>&) {
             // At 0 the timer entry still exists but has finished, so Take stands alone and Clear
             // is gone.
             f.timers->Run(TimerType::LockedSectorTimer, 0, 0);
         },
         AttentionsTypes::Take},
    };
    Bind();
    for (const Row& row : rows) {
        // Four shared states are reset, including the removal marks. A mark left on key 0 would
        // hide Clear in the rows after it, since every sector here has that key.
        drag->behaviours.clear();
        drag->active = false;
        timers->running.clear();
        timers->removed.clear();
        auto sector = binder.GetInstance<MapLockedSector>();
        sector->TotalDeposit(row.total);
        sector->RemainingDeposit(row.remaining);
        row.setUp(*this, sector);
        // The real class is listed in the game's table, so the policy is chosen as in the game
        // instead of being named.
        EXPECT_EQ(GamePolicy(sector)->CalculateAttention().AttentionType, row.expected) << row.name;
    }
}

// The Requirement and Timer steps of a ruin (its timer is the upgrade timer of its map id).
TEST_F(AttentionPolicyStepsTest, RequirementStepOfARuin) {
    struct Row {
        const char* name;
        std::function<void(test::PolicyFixture&, const std::shared_ptr<AttentionRuin>&)> setUp;
        AttentionsTypes expected;
    };
    // Taken from a temporary ruin, because the timer rows need the key before their own ruin
    // exists. Default-constructed ruins share this id.
    const int id = AttentionRuin().mapId.Value();
    const std::vector<Row> rows = {
        {"waiting, nothing dragged", [](test::PolicyFixture&, const std::shared_ptr<AttentionRuin>&) {},
         kNoAttention},
        {"a requirement dragged onto it",
         [](test::PolicyFixture& f, const std::shared_ptr<AttentionRuin>& ruin) {
             f.drag->Add<RuinDragAndDropBehaviour>().Consumer = ruin;
             f.drag->active = true;
         },
         AttentionsTypes::Requirements},
        {"a requirement dragged onto another ruin",
         [](test::PolicyFixture& f, const std::shared_ptr<AttentionRuin>&) {
             // This ruin has the same default map id as the one under test, so the step has to
             // tell them apart as objects; comparing ids would wrongly give Requirements.
             auto other = std::make_shared<AttentionRuin>();
             f.keep.push_back(other);
             f.drag->Add<RuinDragAndDropBehaviour>().Consumer = other;
             f.drag->active = true;
         },
         kNoAttention},
        {"selected as the target",
         [](test::PolicyFixture& f, const std::shared_ptr<AttentionRuin>& ruin) {
             // Ruins have a view field of their own in this behaviour, and filling it is enough
             // without an active drag.
             f.drag->Add<RuinDragAndDropBehaviour>().SelectedRuinMapObjectView = &f.ViewOf(ruin);
         },
         AttentionsTypes::Requirements},
        {"fulfilled, no timer yet",
         [](test::PolicyFixture&, const std::shared_ptr<AttentionRuin>& ruin) { ruin->fulfilled = true; },
         AttentionsTypes::Clear},
        {"fulfilled while its construction runs",
         [](test::PolicyFixture&, const std::shared_ptr<AttentionRuin>& ruin) {
             ruin->fulfilled = true;
             // Fulfilled alone gives Clear, as the row above shows; construction in progress takes
             // it away again.
             ruin->inProgress = true;
         },
         kNoAttention},
        {"fulfilled, its timer running",
         [id](test::PolicyFixture& f, const std::shared_ptr<AttentionRuin>& ruin) {
             ruin->fulfilled = true;
             // The Requirement step still gives Clear for the fulfilled ruin while the Timer step
             // adds its own bit for the 5 left.
             f.timers->Run(TimerType::UpgradeTimer, id, 5);
         },
         AttentionsTypes::Clear | AttentionsTypes::Timer},
        {"fulfilled, its running timer removed",
         [id](test::PolicyFixture& f, const std::shared_ptr<AttentionRuin>& ruin) {
             ruin->fulfilled = true;
             f.timers->Run(TimerType::UpgradeTimer, id, 5);
             // The timer stays in the running list and is also marked as removed. The mark
             // silences Clear, but the Timer step still sees the entry, so Timer remains.
             f.timers->removed.insert({TimerType::UpgradeTimer, id});
         },
         AttentionsTypes::Timer},
        {"fulfilled, its timer finished",
         [id](test::PolicyFixture& f, const std::shared_ptr<AttentionRuin>& ruin) {
             ruin->fulfilled = true;
             f.timers->Run(TimerType::UpgradeTimer, id, 0);
             // The same mark as in the row before, but with 0 left: a finished timer gives Take
             // even though it is marked as removed.
             f.timers->removed.insert({TimerType::UpgradeTimer, id});
         },
         AttentionsTypes::Take},
        {"removed from the map",
         [](test::PolicyFixture& f, const std::shared_ptr<AttentionRuin>& ruin) {
             // The rest repeats the drag that gave Requirements above, so removal from the map is
             // what stops the step.
             ruin->removed = true;
             f.drag->Add<RuinDragAndDropBehaviour>().Consumer = ruin;
             f.drag->active = true;
         },
         kNoAttention},
    };
    Bind();
    for (const Row& row : rows) {
        // As for the sectors, the removal marks are cleared too: the ruins share one map id, so a
        // mark from one row would reach the next.
        drag->behaviours.clear();
        drag->active = false;
        timers->running.clear();
        timers->removed.clear();
        auto ruin = std::make_shared<AttentionRuin>();
        row.setUp(*this, ruin);
        EXPECT_EQ(PolicyFor<RuinsAttentionPolicy>(ruin)->CalculateAttention().AttentionType, row.expected)
            << row.name;
    }
}

// The DwellingDeposit step: a deposit or a required object brought to a dwelling.
TEST_F(AttentionPolicyStepsTest, DwellingDepositStep) {
    struct Row {
        const char* name;
        std::function<void(test::PolicyFixture&, const std::shared_ptr<AttentionDwelling>&)> setUp;
        AttentionsTypes expected;
    };
    const int id = AttentionDwelling().mapId.Value();
    // Leaves 6 of 10 to pay, so 4 are in. Unlike a locked sector, a partly paid dwelling shows
    // nothing by itself; something has to be brought to it.
    const auto partlyPaid = [](AttentionDwelling& d) {
        d.totalDeposit = 10;
        d.remainingDeposit = 6;
    };
    const std::vector<Row> rows = {
        {"no deposit, nothing brought",
         [](test::PolicyFixture&, const std::shared_ptr<AttentionDwelling>&) {}, kNoAttention},
        {"a deposit dragged onto it",
         [&](test::PolicyFixture& f, const std::shared_ptr<AttentionDwelling>& d) {
             partlyPaid(*d);
             auto debris = std::make_shared<AttentionDebris>();
             f.keep.push_back(debris);
             auto& behaviour = f.drag->Add<DwellingDepositDragAndDropBehaviour>();
             // The consumer and the active flag make this a deposit held over the dwelling. The
             // debris is not set as required, so this path does not depend on that.
             behaviour.Consumer = d;
             behaviour.Provider = debris;
             f.drag->active = true;
         },
         AttentionsTypes::DwellingDeposit},
        {"selected as the deposit's target",
         [&](test::PolicyFixture& f, const std::shared_ptr<AttentionDwelling>& d) {
             partlyPaid(*d);
             // Neither a provider nor an active drag is set; the selected view is enough while the
             // deposit is still open.
             f.drag->Add<DwellingDepositDragAndDropBehaviour>().DwellingMapObjectView = &f.ViewOf(d);
         },
         AttentionsTypes::DwellingDeposit},
        {"lifted debris it requires",
         [&](test::PolicyFixture& f, const std::shared_ptr<AttentionDwelling>& d) {
             partlyPaid(*d);
             auto debris = std::make_shared<AttentionDebris>();
             f.keep.push_back(debris);
             // A raw pointer to the debris is taken here, so the fixture must keep the object
             // alive. The dwelling answers for this object alone, which the next row shows by
             // leaving the field unset.
             d->required = debris.get();
             // No consumer is set and the drag is not active: merely lifting an object that the
             // dwelling requires is enough to point the player to it.
             f.drag->Add<DwellingDepositDragAndDropBehaviour>().Provider = debris;
         },
         AttentionsTypes::DwellingDeposit},
        {"lifted debris it does not require",
         [&](test::PolicyFixture& f, const std::shared_ptr<AttentionDwelling>& d) {
             partlyPaid(*d);
             auto debris = std::make_shared<AttentionDebris>();
             f.keep.push_back(debris);
             // The same lift and the same open deposit as before, without the match: the debris
             // does not concern this dwelling, so it stays quiet.
             f.drag->Add<DwellingDepositDragAndDropBehaviour>().Provider = debris;
         },
         kNoAttention},
        {"a required object dragged onto it",
         [](test::PolicyFixture& f, const std::shared_ptr<AttentionDwelling>& d) {
             // No deposit is set in this row, so the requirement side of the step is seen alone. A
             // new dwelling lists requirements unless a row switches that off.
             f.drag->Add<DwellingRequirementsDragAndDropBehaviour>().Consumer = d;
             f.drag->active = true;
         },
         AttentionsTypes::Requirements},
        {"dragged onto it, but it lists no requirement",
         [](test::PolicyFixture& f, const std::shared_ptr<AttentionDwelling>& d) {
             // The drag is the same as in the row above; without a list of requirements there is
             // nothing that the object could fulfil.
             d->hasRequirements = false;
             f.drag->Add<DwellingRequirementsDragAndDropBehaviour>().Consumer = d;
             f.drag->active = true;
         },
         kNoAttention},
        {"its deposit paid in, and a required object dragged onto it",
         [](test::PolicyFixture& f, const std::shared_ptr<AttentionDwelling>& d) {
             // remainingDeposit keeps its default, which the step reads as paid in full. That
             // gives Clear, and the drag adds Requirements, so the two answers combine.
             d->totalDeposit = 10;
             f.drag->Add<DwellingRequirementsDragAndDropBehaviour>().Consumer = d;
             f.drag->active = true;
         },
         AttentionsTypes::Clear | AttentionsTypes::Requirements},
        {"fulfilled, its timer finished",
         [id](test::PolicyFixture& f, const std::shared_ptr<AttentionDwelling>& d) {
             d->totalDeposit = 10;
             d->fulfilled = true;
             // The deposit is paid here as well, but the finished timer leaves Take alone, without
             // the Clear of the row above.
             f.timers->Run(TimerType::UpgradeTimer, id, 0);
         },
         AttentionsTypes::Take},
    };
    Bind();
    for (const Row& row : rows) {
        // The removal marks are not reset, because no row of this table adds any.
        drag->behaviours.clear();
        drag->active = false;
        timers->running.clear();
        auto dwelling = std::make_shared<AttentionDwelling>();
        row.setUp(*this, dwelling);
        EXPECT_EQ(PolicyFor<DwellingBuildingAttentionPolicy>(dwelling)->CalculateAttention().AttentionType,
                  row.expected)
            << row.name;
    }
}

// The Merge step (the merge timer is keyed by the map id): Clear while the merge runs, nothing once
// its timer has finished.
TEST_F(AttentionPolicyStepsTest, MergeStepClearsOnlyARunningMerge) {
    Bind();
    auto decoration = std::make_shared<AttentionDecoration>();
    const auto policy = PolicyFor<DecorationAttentionPolicy>(decoration);
    const int id = decoration->mapId.Value();
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNoAttention) << "no merge";

    // This flag stays true to the end of the test, so the later changes come from the timer and
    // from the removal alone.
    decoration->mergeInProgress = true;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Clear) << "no timer yet";
    // The Merge step keeps Clear and the Timer step adds its bit while 3 are left.
    timers->Run(TimerType::MergeTimer, id, 3);
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Clear | AttentionsTypes::Timer);
    // Running the same key again replaces the earlier entry. A finished merge gives no Take,
    // unlike the upgrade timer of a ruin or a dwelling, and Clear ends although the model still
    // reports a merge.
    timers->Run(TimerType::MergeTimer, id, 0);
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNoAttention) << "finished";
    // Removal from the map stops the Merge step but not the Timer step: with 3 left again, Timer
    // remains where Clear and Timer stood before.
    decoration->removed = true;
    timers->Run(TimerType::MergeTimer, id, 3);
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Timer) << "removed from the map";
}

// A decoration that also shows a timer of its own, as the reward box and the collectables do.
class OwnTimerDecoration final : public test::AttentionModelState,
                                 public IDecorationMapObject,
                                 public IMergeable,
                                 public ITimerAttention {
public:
    OwnTimerDecoration() { kind = MapObjectintTypes::Decoration; }
    int Direction() const override { return 0; }
    int PreviewDirection() const override { return 0; }
    void UpdateUiPiece() override {}
    void Rotate() override {}
    void SyncRotation() override {}
    void Remove(std::function<void()> /*onSuccess*/) override {}
    void InitRewardsAfterMerge() override {}
    void ShowRewards() override {}
    bool MergeIsEnabled() const override { return true; }
    bool IsMergeInProgress() const override { return mergeInProgress; }
    signals::Signal<>& OnTimerChanged() override { return changed; }
    signals::Signal<>& OnTimerClicked() override { return clicked; }
    // While this is false the step must ignore RewardTimer, even if it returns a running timer.
    bool IsTimerEnabled() const override { return enabled; }
    // May return null, which stands for a model that has no timer of its own at the moment.
    std::shared_ptr<ITimer> RewardTimer() const override { return own; }
    void OnTimerButtonClicked() override {}

    bool mergeInProgress = false;
    bool enabled = true;
    std::shared_ptr<ITimer> own;
    signals::Signal<> changed;
    signals::Signal<> clicked;
};

// The Timer step asks a kind that shows a timer of its own for it, whatever the timer service
// holds under its kind; without one (or while it is not enabled) the model's other timers count.
TEST_F(AttentionPolicyStepsTest, TimerStepReadsATimerOfTheModelsOwn) {
    Bind();
    auto running = std::make_shared<test::SteppedTimer>();
    // Nothing advances this timer during the test, so it still runs in each row that uses it, and
    // the rows can share it.
    running->Start(10, 0, {}, {});
    auto finished = std::make_shared<test::SteppedTimer>();
    finished->Start(10, 0, {}, {});
    // The time left is set after Start, so this timer has been started and has ended, which is a
    // different case from a null timer.
    finished->SetTimeLeft(0);
    struct Row {
        const char* name;
        std::shared_ptr<ITimer> own;
        bool enabled;
        float mergeTimeLeft;  // below 0: no merge timer
        AttentionsTypes expected;
    };
    // The pairs matter. A running own timer beside a finished merge timer gives Timer when enabled
    // and nothing when not, so the enabled flag decides which of the two is read.
    const std::vector<Row> rows = {
        {"its own timer runs", running, true, -1, AttentionsTypes::Timer},
        {"its own timer has ended", finished, true, -1, kNoAttention},
        {"its own timer counts over a finished merge timer", running, true, 0, AttentionsTypes::Timer},
        {"none of its own: the merge timer counts", nullptr, true, 5, AttentionsTypes::Timer},
        {"not enabled: the merge timer counts", running, false, 0, kNoAttention},
        {"not enabled and no other timer", running, false, -1, kNoAttention},
    };
    for (const Row& row : rows) {
        auto decoration = std::make_shared<OwnTimerDecoration>();
        decoration->mergeInProgress = true;
        decoration->own = row.own;
        decoration->enabled = row.enabled;
        timers->running.clear();
        // Zero has to pass this test, because it makes a finished merge timer, while a negative
        // value makes none. In both the merge timer adds no Timer bit, so just the own timer can
        // supply it.
        if (row.mergeTimeLeft >= 0) {
            timers->Run(TimerType::MergeTimer, decoration->mapId.Value(), row.mergeTimeLeft);
        }
        // The Merge step adds Clear for the running merge in every row; the Timer bit is the
        // step's answer.
        const AttentionsTypes found =
            PolicyFor<DecorationAttentionPolicy>(decoration)->CalculateAttention().AttentionType;
        // Masking drops the Clear bit: Clear and Timer together become Timer, and Clear alone
        // becomes None, so the rows can state the Timer step's answer by itself.
        EXPECT_EQ(found & AttentionsTypes::Timer, row.expected) << row.name;
    }
}

TEST_F(AttentionPolicyStepsTest, ProviderAndDialogStepsOfDebris) {
    Bind();
    auto debris = std::make_shared<AttentionDebris>();
    const auto policy = PolicyFor<DebrisAttentionPolicy>(debris);
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNoAttention);
    // Consumers are reported by the model itself, so no drag is needed for HasConsumer.
    debris->hasConsumers = true;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::HasConsumer);
    // The dialog is found by the debris's address and adds its bit beside HasConsumer; neither
    // step hides the other.
    dialogs->active.insert(debris.get());
    EXPECT_EQ(policy->CalculateAttention().AttentionType,
              AttentionsTypes::HasConsumer | AttentionsTypes::Dialog);
    // hasConsumers is still true, yet removal from the map drops HasConsumer. The Dialog step does
    // not look at removal and keeps its bit.
    debris->removed = true;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Dialog);
}

// Without the services the game does not bind yet a policy still works: no dialog, nothing
// dragged, no timer.
TEST_F(AttentionPolicyStepsTest, ServicesNotBoundYetReadAsAbsent) {
    // With false the fixture leaves the optional services out, so the steps that use them have to
    // cope with finding no service.
    Bind(/*bindOptional=*/false);
    auto dwelling = std::make_shared<AttentionDwelling>();
    // The merge flag is on the model, so Clear can be found without a timer service. With the
    // service bound, the same state would give Clear as long as no merge timer had been entered.
    dwelling->mergeInProgress = true;
    dwelling->totalDeposit = 10;
    // An open deposit of 5 leads the step to look for something dragged; without a drag service
    // that reads as nothing brought, so DwellingDeposit stays out of the result.
    dwelling->remainingDeposit = 5;
    const auto policy = PolicyFor<DwellingBuildingAttentionPolicy>(dwelling);
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Clear)
        << "a running merge, no timer";

    auto captain = std::make_shared<AttentionCharacter>();
    captain->order = std::make_shared<MapCharacterData>();
    // A wish order needs neither dialogs nor timers, so the character shows the same attention as
    // with all services bound.
    captain->order->CharacterType = MapCharacterData::Type::SeedWishes;
    EXPECT_EQ(PolicyFor<CharacterAttentionPolicy>(captain)->CalculateAttention().AttentionType,
              AttentionsTypes::CharacterReward);
}

// A policy given a model of another kind is a wiring fault: it is logged, and the policy finds
// nothing.
TEST_F(AttentionPolicyStepsTest, AModelOfAnotherKindIsLoggedAndShowsNothing) {
    Bind();
    auto ruin = std::make_shared<AttentionRuin>();
    // A fulfilled ruin without a timer gives Clear under its proper policy, so an empty result
    // below means that the mismatched policy looked at nothing.
    ruin->fulfilled = true;
    AttentionPolicyTable table;
    // The wrong pair is made on purpose: the table accepts it, and the mismatch comes to light
    // when the policy is initialized with the ruin.
    table.Add<AttentionRuin, DebrisAttentionPolicy>();
    table.BindPolicies(binder);
    // The capture must begin before Initialize, which is where the mismatch is reported; started
    // later, it would count 0 messages.
    engine::ScopedLogCapture log;
    auto policy = table.Make(typeid(AttentionRuin), binder);
    policy->Initialize(ruin);
    EXPECT_EQ(test::CountLogged(log, "[Attentions] A policy was given a model of another kind."), 1);
    // The policy stays usable after the failed match and answers None, so a wrong table entry
    // costs one building its attention and does not stop the caller.
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNoAttention);
}

}  // namespace attention_policy_steps_tests
}  // namespace fd
