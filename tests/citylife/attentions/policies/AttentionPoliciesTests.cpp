// The policies by map object kind: which policy the game's table gives a model class, and the
// rules only one policy has.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "city/map/MapLockedSector.h"
#include "city/mapobjects/CityBuildings.h"
#include "city/mapobjects/FoodSupplyBuilding.h"
#include "city/mapobjects/TradingBuildings.h"
#include "city/mapobjects/consumers/CastleBuilding.h"
#include "city/mapobjects/consumers/DwellingHouseMapObject.h"
#include "city/mapobjects/consumers/PlatformMapObject.h"
#include "city/mapobjects/consumers/RuinMapObject.h"
#include "city/mapobjects/consumers/SeaportBuilding.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "citylife/attentions/policies/AttentionPolicies.h"
#include "citylife/attentions/policies/PolicyFixture.h"
#include "contracts/city/map/CityRecords.h"
#include "platform/engine/Log.h"
#include "support/AttentionModelFakes.h"
#include "support/LogCounts.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"

#include <gtest/gtest.h>

namespace fd {
namespace attention_policies_tests {

// Checks which policy a map object model is given and which attention bits that policy then finds.
// The tests call Bind, set fields on models and on the service doubles of the fixture, obtain a
// policy and compare the AttentionType that CalculateAttention returns. GamePolicy lets the game's
// table choose by the model's class, while PolicyFor names the policy, which is how test models
// that the table does not list are reached. A policy reads its model and services again at each
// calculation, so a test can change a field and ask the same policy once more. CheckRepairSite
// runs one table of cases for two kinds of site.
constexpr AttentionsTypes kNone = AttentionsTypes::None;

// Binds the real model classes to themselves, so that binder.GetInstance can build them with their
// dependencies. The test models need no binding, because the tests create them with
// std::make_shared.
class AttentionPoliciesTest : public test::PolicyFixture {
public:
    void SetUp() override {
        // The profile and the binder are members of the base fixture, so its set-up has to come
        // before the lines that use them.
        PolicyFixture::SetUp();
        // Unlock levels are measured against this value: an unlock level of 6 is one above it and
        // keeps a building type closed.
        profile->experience.level = 5;
        binder.Bind<CastleBuilding>().To<CastleBuilding>();
        binder.Bind<SeaportBuilding>().To<SeaportBuilding>();
        binder.Bind<RuinMapObject>().To<RuinMapObject>();
        binder.Bind<FoodSupplyBuilding>().To<FoodSupplyBuilding>();
        binder.Bind<TradingMarketBuilding>().To<TradingMarketBuilding>();
        binder.Bind<MapLockedSector>().To<MapLockedSector>();
        binder.Bind<MQuestsBuilding>().To<MQuestsBuilding>();
        binder.Bind<MapBuilding>().To<MapBuilding>();
    }
};

// A platform view that is, or is not, a neighbourhood.
class PlatformView final : public engine::CloneableComponent<PlatformView, MapObjectView>,
                           public IPlatformMapObjectView {
public:
    std::vector<IBuildingGroup*> ActiveGroups() const override { return {}; }
    void UpdateGroup(IBuildingGroup&) override {}
    // Reads the public flag at call time, so a test can turn a view that is already registered
    // into a neighbourhood.
    bool IsNeighborhood() const override { return neighbourhood; }
    bool neighbourhood = false;

protected:
    std::span<const std::string_view> GetComponentsNames() const override { return {}; }
};

// The cast also accepts a class derived from Policy, and a null policy gives false, so a failed
// lookup fails the expectation instead of crashing the test.
template <typename Policy>
bool IsA(const std::shared_ptr<BuildingAttentionPolicy>& policy) {
    return std::dynamic_pointer_cast<Policy>(policy) != nullptr;
}

// The game's table: each listed class gets its policy, every other class (a base of a listed one
// too) the default, and each request a new policy.
TEST_F(AttentionPoliciesTest, TheGamesTableChoosesByTheExactModelClass) {
    Bind();
    EXPECT_TRUE(IsA<CastleAttentionPolicy>(GamePolicy(binder.GetInstance<CastleBuilding>())));
    EXPECT_TRUE(IsA<SeaportAttentionPolicy>(GamePolicy(binder.GetInstance<SeaportBuilding>())));
    EXPECT_TRUE(IsA<RuinsAttentionPolicy>(GamePolicy(binder.GetInstance<RuinMapObject>())));
    EXPECT_TRUE(IsA<DwellingBuildingAttentionPolicy>(GamePolicy(std::make_shared<DwellingHouseMapObject>())));
    EXPECT_TRUE(IsA<PlatformBuildingAttentionPolicy>(GamePolicy(std::make_shared<PlatformMapObject>())));
    EXPECT_TRUE(IsA<FoodSupplyAttentionPolicy>(GamePolicy(binder.GetInstance<FoodSupplyBuilding>())));
    EXPECT_TRUE(IsA<TradingMarketAttentionPolicy>(GamePolicy(binder.GetInstance<TradingMarketBuilding>())));
    EXPECT_TRUE(IsA<LockedAreaAttentionPolicy>(GamePolicy(binder.GetInstance<MapLockedSector>())));
    // MQuestsBuilding is bound in SetUp like the listed classes, so being known to the binder does
    // not earn a policy of its own; the table entry decides.
    EXPECT_TRUE(IsA<DefaultBuildingAttentionPolicy>(GamePolicy(binder.GetInstance<MQuestsBuilding>())))
        << "an unlisted class";
    EXPECT_TRUE(IsA<DefaultBuildingAttentionPolicy>(GamePolicy(binder.GetInstance<MapBuilding>())))
        << "the base class of listed ones";
    // The test castle is a different class from CastleBuilding, so the table falls back to the
    // default. This is why CheckRepairSite has to build a table of its own.
    EXPECT_TRUE(IsA<DefaultBuildingAttentionPolicy>(GamePolicy(std::make_shared<test::AttentionCastle>())))
        << "a kind whose model is not listed yet";

    const auto castle = binder.GetInstance<CastleBuilding>();
    // Both calls get the same castle, so the pointers can differ only because the policies do. A
    // policy is initialized with one model, and sharing it would mix up two buildings.
    EXPECT_NE(GamePolicy(castle), GamePolicy(castle)) << "a new policy per request";
}

// The default policy is Basic and Unlock.
TEST_F(AttentionPoliciesTest, TheDefaultPolicyShowsRoadAndUpgrade) {
    Bind();
    auto building = std::make_shared<test::AttentionModelState>();
    const auto policy = GamePolicy(building);
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNone);
    building->canBeUpgraded = true;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::ReadyForUpgrade);
    // The player is at level 5, so 6 closes the type. canBeUpgraded stays true, which shows that
    // the level check alone removes ReadyForUpgrade.
    unlock->level = 6;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNone)
        << "the type is not open at the player's level";
    // The unlock level is still 6 here, so the result also shows that the road check does not wait
    // for the type to open.
    building->needRoad = true;
    building->connected = false;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Road);
}

// The repair site of the castle and of the seaport, one rule for both.
template <typename Site, typename Policy>
void CheckRepairSite(test::PolicyFixture& fixture) {
    struct Row {
        const char* name;
        std::function<void(test::PolicyFixture&, const std::shared_ptr<Site>&)> setUp;
        AttentionsTypes expected;
    };
    // Timers are keyed by map id, and the rows are written before their sites exist. The id is
    // therefore read from a temporary; this relies on every default-constructed Site having the
    // same one.
    const int id = Site().mapId.Value();
    const std::vector<Row> rows = {
        {"waiting for its requirements", [](test::PolicyFixture&, const std::shared_ptr<Site>&) {},
         AttentionsTypes::ReadyForUpgrade},
        {"not available yet",
         [](test::PolicyFixture&, const std::shared_ptr<Site>& s) { s->available.SetValue(false); }, kNone},
        {"a requirement dragged onto it",
         [](test::PolicyFixture& f, const std::shared_ptr<Site>& s) {
             // Being the consumer of the behaviour is one half of the condition; the active flag
             // on the next line makes it a drag in progress.
             f.drag->Add<RepairableDragAndDropBehaviour>().Consumer = s;
             f.drag->active = true;
         },
         AttentionsTypes::Requirements},
        {"selected as the target",
         [](test::PolicyFixture& f, const std::shared_ptr<Site>& s) {
             // The drag stays inactive and no consumer is set, so the selected view is enough by
             // itself to ask for requirements.
             f.drag->Add<RepairableDragAndDropBehaviour>().SelectedMapObjectView = &f.ViewOf(s);
         },
         AttentionsTypes::Requirements},
        {"its repair timer running, a requirement dragged onto it",
         [id](test::PolicyFixture& f, const std::shared_ptr<Site>& s) {
             s->fulfilled = true;
             s->inProgress = true;
             // With 30 left the expected value is Timer alone: the running repair hides the
             // Requirements that the drag below would otherwise give.
             f.timers->Run(TimerType::UpgradeTimer, id, 30);
             f.drag->Add<RepairableDragAndDropBehaviour>().Consumer = s;
             f.drag->active = true;
         },
         AttentionsTypes::Timer},
        {"its repair timer finished",
         [id](test::PolicyFixture& f, const std::shared_ptr<Site>& s) {
             s->fulfilled = true;
             s->readyToPickUp = true;
             // Zero time left stands for a finished timer. The entry exists, which separates this
             // row from the next one, where the same two flags without a timer give Clear instead
             // of Take.
             f.timers->Run(TimerType::UpgradeTimer, id, 0);
         },
         AttentionsTypes::Take},
        {"fulfilled, its timer not started",
         [](test::PolicyFixture&, const std::shared_ptr<Site>& s) {
             s->fulfilled = true;
             s->readyToPickUp = true;
         },
         AttentionsTypes::Clear},
        {"fulfilled, neither ready nor building",
         [](test::PolicyFixture&, const std::shared_ptr<Site>& s) { s->fulfilled = true; }, kNone},
        {"repaired",
         [id](test::PolicyFixture& f, const std::shared_ptr<Site>& s) {
             // The running timer is there on purpose: a repaired site shows nothing even though
             // the same timer gave Timer before the repair was done.
             s->repaired = true;
             f.timers->Run(TimerType::UpgradeTimer, id, 30);
         },
         kNone},
    };
    for (const Row& row : rows) {
        // The fixture is shared by all rows and by both calls of this function, so drags and
        // timers left by one row would change the next one's answer. The site itself is new for
        // each row.
        fixture.drag->behaviours.clear();
        fixture.drag->active = false;
        fixture.timers->running.clear();
        auto site = std::make_shared<Site>();
        // The site is prepared before the policy receives it, so the policy meets the row's state
        // from Initialize onwards.
        row.setUp(fixture, site);
        // The order matters: the pair is added first, BindPolicies then registers the policies of
        // the table with the binder, and only after that can Make build one. Initialize must
        // follow before anything is calculated.
        AttentionPolicyTable table;
        table.Add<Site, Policy>();
        table.BindPolicies(fixture.binder);
        auto policy = table.Make(typeid(Site), fixture.binder);
        policy->Initialize(site);
        EXPECT_EQ(policy->CalculateAttention().AttentionType, row.expected)
            << typeid(Site).name() << ": " << row.name;
    }
}

// The template is instantiated twice on the same fixture, so a rule that changes for one kind of
// site makes its rows fail under that class's name.
TEST_F(AttentionPoliciesTest, TheRepairSiteRuleOfTheCastleAndTheSeaport) {
    Bind();
    CheckRepairSite<test::AttentionCastle, CastleAttentionPolicy>(*this);
    CheckRepairSite<test::AttentionSeaport, SeaportAttentionPolicy>(*this);
}

// A producing factory or mine never shows ReadyForUpgrade; an idle one does.
TEST_F(AttentionPoliciesTest, ProductionHidesTheUpgradeOfFactoriesAndMines) {
    Bind();
    auto factory = std::make_shared<test::AttentionFactory>();
    auto mine = std::make_shared<test::AttentionMine>();
    const auto factoryPolicy = PolicyFor<FactoryAttentionPolicy>(factory);
    const auto minePolicy = PolicyFor<MineAttentionPolicy>(mine);
    // The two models have different classes, and a braced list needs one element type, hence the
    // casts to their common base.
    for (test::AttentionModelState* model : {static_cast<test::AttentionModelState*>(factory.get()),
                                             static_cast<test::AttentionModelState*>(mine.get())}) {
        model->canBeUpgraded = true;
        model->needRoad = true;
        model->connected = false;
    }
    // canBeUpgraded stays true while production is running, so only the production state can hide
    // the upgrade. Road remains, as production does not affect it.
    factory->productionEmpty = mine->productionEmpty = false;
    EXPECT_EQ(factoryPolicy->CalculateAttention().AttentionType, AttentionsTypes::Road);
    EXPECT_EQ(minePolicy->CalculateAttention().AttentionType, AttentionsTypes::Road);
    factory->productionEmpty = mine->productionEmpty = true;
    EXPECT_EQ(factoryPolicy->CalculateAttention().AttentionType,
              AttentionsTypes::Road | AttentionsTypes::ReadyForUpgrade);
    EXPECT_EQ(minePolicy->CalculateAttention().AttentionType,
              AttentionsTypes::Road | AttentionsTypes::ReadyForUpgrade);
}

// Gifts give Coin and a cookable recipe OrderDesk; the bubble shows OrderDesk.
TEST_F(AttentionPoliciesTest, FoodSupplyShowsGiftsAndCookableRecipes) {
    Bind();
    const auto building = binder.GetInstance<FoodSupplyBuilding>();
    // The gifts double is asked by map id, so the building needs one that the test knows; 44 is
    // used again below.
    building->MapID(Id_IMapObject(44));
    const auto policy = GamePolicy(building);
    kitchen->recipes = {{1, 31, {{7, 3}, {8, 1}}}, {2, 32, {{9, 1}}}};
    // The first recipe needs 3 of product 7 and 1 of product 8, and the stock holds 3 and 0. The
    // second needs 1 of product 9, which has no entry and so counts as none.
    profile->warehouse.stock = {{7, 3}, {8, 0}};
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNone) << "one product short in each";

    gifts->atMapIds = {44};
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Coin);
    // One unit of product 9 completes the second recipe. The first still lacks product 8, so a
    // single cookable recipe is enough for OrderDesk.
    profile->warehouse.stock[9] = 1;
    const AttentionsTypes both = policy->CalculateAttention().AttentionType;
    EXPECT_EQ(both, AttentionsTypes::Coin | AttentionsTypes::OrderDesk);
    EXPECT_EQ(GetOnlyHighest(both), AttentionsTypes::OrderDesk);

    // The stock still covers the second recipe, so OrderDesk disappears because of the lock alone,
    // and the gift at map id 44 keeps Coin.
    building->IsLocked(true);
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Coin)
        << "a locked kitchen cooks nothing";
}

TEST_F(AttentionPoliciesTest, APlatformAsksForRequirementsOnlyWhileTheyAreBrought) {
    Bind();
    auto platform = std::make_shared<test::AttentionPlatform>();
    const auto policy = PolicyFor<PlatformBuildingAttentionPolicy>(platform);
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNone);

    auto& behaviour = drag->Add<PlatformRequirementsDragAndDropBehaviour>();
    behaviour.Consumer = platform;
    // Three things hold together here: the platform is the consumer, the drag is active and the
    // platform is not fulfilled. The checks below take away one at a time.
    drag->active = true;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Requirements);
    platform->fulfilled = true;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNone) << "fulfilled";
    platform->fulfilled = false;
    drag->active = false;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNone) << "lifted, not dragged";
    auto& view = engine.CreateGameObject("Platform").AddComponent<PlatformView>();
    view.MapObjectModel(platform);
    // The drag is still inactive, so this is the selection path. The view is not in the game
    // manager yet, and a platform without a registered view is not taken for a neighbourhood.
    behaviour.SelectedMapObjectView = &view;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Requirements) << "selected";
    // Views are registered under the model's raw pointer. With the flag still false the answer
    // must not change; the next step flips only the flag, so the flag must be the cause.
    gameManager->views[platform.get()] = &view;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, AttentionsTypes::Requirements)
        << "selected, shown by a platform view";
    view.neighbourhood = true;
    EXPECT_EQ(policy->CalculateAttention().AttentionType, kNone) << "a neighbourhood never asks";
}

// The sequences of the plain policies on their kinds.
TEST_F(AttentionPoliciesTest, ThePlainSequences) {
    Bind();
    auto generatorOrder = [] {
        auto order = std::make_shared<MapCharacterData>();
        order->CharacterType = MapCharacterData::Type::Generator;
        // One wish is needed, because a generator order without wishes shows nothing. Each call
        // returns a new order, so the two models below do not share one.
        order->Wishes.resize(1);
        return order;
    };

    auto house = std::make_shared<test::AttentionGeneratorHouse>();
    house->order = generatorOrder();
    house->canBeUpgraded = true;
    EXPECT_EQ(PolicyFor<GeneralAttentionPolicy>(house)->CalculateAttention().AttentionType,
              AttentionsTypes::Generator | AttentionsTypes::ReadyForUpgrade);

    auto flora = std::make_shared<test::AttentionFlora>();
    flora->order = generatorOrder();
    // The upgrade and the missing road are set so that a Basic or Unlock step, if flora ran one,
    // would add bits to the result.
    flora->canBeUpgraded = true;
    flora->needRoad = true;
    flora->connected = false;
    EXPECT_EQ(PolicyFor<FloraAttentionPolicy>(flora)->CalculateAttention().AttentionType,
              AttentionsTypes::Generator)
        << "flora runs the Order step alone";

    const auto market = binder.GetInstance<TradingMarketBuilding>();
    // The real market has no test flag for its upgrade, so the unlock double reports it instead.
    // This is set last, after the house and the flora have been checked.
    unlock->upgradeAvailable = true;
    EXPECT_EQ(GamePolicy(market)->CalculateAttention().AttentionType, AttentionsTypes::ReadyForUpgrade);
}

}  // namespace attention_policies_tests
}  // namespace fd
