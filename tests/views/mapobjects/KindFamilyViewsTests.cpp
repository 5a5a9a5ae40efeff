#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IHighlightedForBuildingService.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IRewardMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/player/ISoftCurrencyWallet.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/store/EventBuildingSignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/BuildingStatus.h"
#include "views/mapobjects/KindViewFixture.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/kinds/CollectableViews.h"
#include "views/mapobjects/kinds/EventAndRuinViews.h"
#include "views/mapobjects/kinds/GlobalBuildingKindViews.h"
#include "views/mapobjects/kinds/ProductionBuildingViews.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/Rewards.h"

#include <gtest/gtest.h>

namespace fd::kind_family_views_tests {

using namespace kind_view_fixture;

// The kind views' own signals, bound beside the kind fixture's.
class KindFamilyViewTest : public KindViewTest {
protected:
    KindFamilyViewTest() {
        binder.Bind<MapBuildingSyncSignal>().ToValue(sync);
        binder.Bind<SignalOnMapObjectBlockedStateChange>().ToValue(blocked);
        binder.Bind<MapObjectAddedSignal>().ToValue(added);
        binder.Bind<SignalRefreshWishNumber>().ToValue(refreshWish);
        binder.Bind<SignalOpenUpgradeWindowEventBuilding>().ToValue(openUpgrade);
        binder.Bind<SignalCheckUnclaimedStageRewards>().ToValue(checkRewards);
        binder.Bind<SignalClickOnTheEventBuildingWhenCannotUpgrade>().ToValue(cannotUpgrade);
        binder.Bind<SignalDisableAttentionViewOnEventBuilding>().ToValue(disableAttention);
    }

    void Run(float seconds) {
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += kFrame) {
            engine.Tick(kFrame);
        }
    }

    static constexpr float kFrame = 0.1f;
    MapBuildingSyncSignal sync;
    SignalOnMapObjectBlockedStateChange blocked;
    MapObjectAddedSignal added;
    SignalRefreshWishNumber refreshWish;
    SignalOpenUpgradeWindowEventBuilding openUpgrade;
    SignalCheckUnclaimedStageRewards checkRewards;
    SignalClickOnTheEventBuildingWhenCannotUpgrade cannotUpgrade;
    SignalDisableAttentionViewOnEventBuilding disableAttention;
};

// --- Reward chest ---

// A chest whose state, cell and block the test sets; it counts the taps and removals it got.
class FakeChest final : public test::KindModelState, public IRewardMapObject {
public:
    FakeChest() { typeId = 23; }
    void UpdateAnimationState() override {}
    signals::Signal<>* OnChestAnimationChange() override { return &changed; }
    ChestAnimationState CurrentChestAnimationState() const override { return state; }
    void OnBuildingTap() override { ++taps; }
    void RemoveMapObjectInternal() override { ++removals; }
    using StubMapBuilding::MapPosition;
    Vector2F MapPosition() const override { return {30.0f, 40.0f}; }
    bool IsBlocked() const override { return isBlocked; }

    void Enter(ChestAnimationState next) {
        state = next;
        changed.Dispatch();
    }

    ChestAnimationState state = ChestAnimationState::Idle;
    bool isBlocked = false;
    int taps = 0;
    int removals = 0;
    signals::Signal<> changed;
};

class ChestViewTest : public KindFamilyViewTest {
protected:
    RewardMapObjectView& ShownChest(const std::shared_ptr<FakeChest>& chest) {
        engine::GameObject& object = engine.CreateGameObject("Chest");
        animator = &object.AddComponent<engine::Animator>();
        auto& view = object.AddComponent<RewardMapObjectView>();
        view.Animator(animator);
        binder.InjectInto(view);
        view.InitializeView(chest);
        view.SetGridPosition({30, 40});
        view.OnPositionSet();
        return view;
    }

    // The times (seconds from the start) at which "Waiting" was set, the trigger consumed each time
    // as the chest's animator does.
    std::vector<int> WaitingTimes(float seconds) {
        std::vector<int> times;
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int frame = 0; frame <= frames; ++frame) {
            if (frame > 0) {
                engine.Tick(kFrame);
            }
            if (animator->GetBool("Waiting")) {
                times.push_back(static_cast<int>(static_cast<float>(frame) * kFrame + 0.5f));
                animator->ResetTrigger("Waiting");
            }
        }
        return times;
    }

    engine::Animator* animator = nullptr;
};

// An idle chest at (30, 40) plays "Waiting" at once, 10 s later (its distance 50 / 50 times 10 s)
// and every 10 s from then on; a blocked chest never does.
TEST_F(ChestViewTest, AnIdleChestWaitsByItsDistanceThenEveryTenSecondsAndABlockedOneNever) {
    auto chest = std::make_shared<FakeChest>();
    ShownChest(chest);
    EXPECT_EQ(WaitingTimes(35.0f), (std::vector<int>{0, 10, 20, 30}));

    auto stuck = std::make_shared<FakeChest>();
    stuck->isBlocked = true;
    ShownChest(stuck);
    EXPECT_TRUE(WaitingTimes(35.0f).empty());
}

// An opened chest plays "OpenStay", ignores taps and removes itself once, 2 s later.
TEST_F(ChestViewTest, AnOpenedChestIgnoresTapsAndRemovesItselfTwoSecondsLater) {
    auto chest = std::make_shared<FakeChest>();
    RewardMapObjectView& view = ShownChest(chest);
    view.OnMapObjectViewTap();
    EXPECT_EQ(chest->taps, 1);

    chest->Enter(ChestAnimationState::OpenStay);
    EXPECT_TRUE(animator->GetBool("OpenStay"));
    EXPECT_TRUE(view.IsScheduledForRemove());
    view.OnMapObjectViewTap();
    EXPECT_EQ(chest->taps, 1) << "taps are ignored while the removal is pending";
    Run(1.9f);
    EXPECT_EQ(chest->removals, 0);
    Run(0.2f);
    EXPECT_EQ(chest->removals, 1);
    Run(3.0f);
    EXPECT_EQ(chest->removals, 1);
}

// --- Debris ---

// Debris that counts the taps it got.
class FakeDebris final : public test::KindModelState, public IDebrisBuilding {
public:
    FakeDebris() { typeId = 18; }
    void OnBuildingTap(Vector3F /*position*/) override { ++taps; }
    int taps = 0;
};

// A crop field that counts the taps it got.
class FakeCrop final : public test::KindModelState, public ICropBuilding {
public:
    FakeCrop() { typeId = 45; }
    void OnBuildingTap() override { ++taps; }
    int taps = 0;
};

// A tap on debris or a crop field while it lands after a drag is ignored; once landed the model
// gets it.
TEST_F(KindFamilyViewTest, ADebrisOrCropTapDuringItsLandingIsIgnored) {
    auto debris = std::make_shared<FakeDebris>();
    auto crop = std::make_shared<FakeCrop>();
    struct Row {
        MapObjectView* view;
        const int* taps;
    };
    for (const Row& row : {Row{&Shown<DebrisBuildingView>(debris, "Debris"), &debris->taps},
                           Row{&Shown<CropBuildingView>(crop, "Crop"), &crop->taps}}) {
        BuildingAnimationsComponent* animations = row.view->BuildingAnimationsComponent();
        ASSERT_NE(animations, nullptr);
        animations->Status(BuildingStatus::Landing);
        row.view->OnMapObjectViewTap();
        EXPECT_EQ(*row.taps, 0) << row.view->GetGameObject().Name();
        animations->Status(BuildingStatus::Default);
        row.view->OnMapObjectViewTap();
        EXPECT_EQ(*row.taps, 1) << row.view->GetGameObject().Name();
    }
}

// The highlight service as the debris view sees it: what it was asked, in order; the locked
// sectors' need is `lockedNeed`, and a quest wants `questType` at `questLevel` from the start.
class RecordingHighlights final : public IHighlightedForBuildingService {
public:
    void ChangeListNeedForQuestHighlightedDebris(int /*id*/, int /*level*/, bool /*actived*/) override {}
    void UpdateBuildingForProductSector(int /*id*/, int /*sectorId*/, bool /*canBeAdd*/) override {}
    void RemovedBuildingForProductSector(int /*idSector*/) override {}
    bool NeedHighlightBuilding(int /*id*/, int /*level*/) const override { return lockedNeed; }
    bool HighlightDebrisNeededForLockedSector(MapObjectView& /*view*/, bool activated) override {
        calls.push_back(std::string("locked ") + (activated ? "on" : "off"));
        return lockedNeed;
    }
    void QuestHighlightDebris(MapObjectView& /*view*/, bool activated) override {
        calls.push_back(std::string("quest ") + (activated ? "on" : "off"));
    }
    bool QuestHighlightDebrisFindListAfterInitializeView(MapObjectView& view, bool activated) override {
        calls.emplace_back("find");
        const std::shared_ptr<IMapObject> model = view.MapObjectModel();
        if (model == nullptr || model->ObjectTypeID().Value() != questType || model->Level() != questLevel) {
            return false;
        }
        QuestHighlightDebris(view, activated);
        return true;
    }
    void NeedDisableHighlightSector(bool /*needDisable*/) override {}
    void NeedDisableHighlightProductForSector(bool /*needDisable*/) override {}

    bool lockedNeed = false;
    int questType = -1;
    int questLevel = 0;
    std::vector<std::string> calls;
};

class CollectableDebris final : public test::KindModelState, public IDebrisBuilding {
public:
    CollectableDebris() {
        typeId = 18;
        level = 2;
    }
    bool IsCollectable() const override { return collectable; }
    bool collectable = true;
};

// Collectable debris glows while a quest wants its type and level; when the quest lets go, the
// locked sectors' rule decides at once (from the glow the quest left on). Wishes for other debris,
// and the locked sectors' signal while a quest holds the glow, change nothing; debris that cannot
// be collected asks nothing.
TEST_F(KindFamilyViewTest, AQuestHighlightSwitchedOffFallsBackToTheLockedSectorRule) {
    RecordingHighlights highlights;
    SignalHighlightDebrisNeededForLockedSector lockedSectors;
    SignalHighlightDebrisForQuest quests;
    binder.Bind<IHighlightedForBuildingService>().ToValue(
        static_cast<IHighlightedForBuildingService&>(highlights));
    binder.Bind<SignalHighlightDebrisNeededForLockedSector>().ToValue(lockedSectors);
    binder.Bind<SignalHighlightDebrisForQuest>().ToValue(quests);

    struct Row {
        const char* name;
        bool wantedAtStart;
        bool lockedNeed;
        std::vector<std::string> atStart;
        std::vector<std::string> afterQuestEnds;
        bool glowsAfter;
    };
    const Row rows[] = {
        {"wanted at the start, not needed", true, false, {"find", "quest on"}, {"locked on"}, false},
        {"wanted at the start, needed", true, true, {"find", "quest on"}, {"locked on"}, true},
        {"wanted later, not needed", false, false, {"find", "locked off", "quest on"}, {"locked on"}, false},
    };
    for (const Row& row : rows) {
        highlights.calls.clear();
        highlights.lockedNeed = row.lockedNeed;
        highlights.questType = row.wantedAtStart ? 18 : -1;
        highlights.questLevel = 2;
        auto debris = std::make_shared<CollectableDebris>();
        auto& view = Shown<DebrisBuildingView>(debris, "Debris");
        if (!row.wantedAtStart) {
            // Not needed by a locked sector yet: the first check leaves it dark; then a quest wants it.
            quests.Dispatch(18, 2, true);
        }
        EXPECT_EQ(highlights.calls, row.atStart) << row.name;
        EXPECT_TRUE(view.QuestHighlight()) << row.name;
        EXPECT_TRUE(view.IsHighlight) << row.name;

        highlights.calls.clear();
        lockedSectors.Dispatch();
        quests.Dispatch(19, 2, false);
        quests.Dispatch(18, 3, false);
        EXPECT_TRUE(highlights.calls.empty()) << row.name << ": the quest holds the glow; others' wishes";

        quests.Dispatch(18, 2, false);
        EXPECT_EQ(highlights.calls, row.afterQuestEnds) << row.name;
        EXPECT_FALSE(view.QuestHighlight()) << row.name;
        EXPECT_EQ(view.IsHighlight, row.glowsAfter) << row.name;
        view.DisposeView();
    }

    highlights.calls.clear();
    auto pending = std::make_shared<CollectableDebris>();
    pending->collectable = false;
    Shown<DebrisBuildingView>(pending, "Pending debris");
    quests.Dispatch(18, 2, true);
    lockedSectors.Dispatch();
    EXPECT_TRUE(highlights.calls.empty()) << "debris that cannot be collected yet";
}

// --- Event building ---

class FakeEventBuilding final : public test::KindModelState, public IEventBuilding {
public:
    FakeEventBuilding() { typeId = 75; }
    using IEventBuilding::ReadyToUpgrade;
    bool ReadyToUpgrade() const override { return ready; }
    bool CanBeUpgraded() const override { return upgradable; }
    bool ready = false;
    bool upgradable = true;
};

// At its last level the event building plays its particles on every tap, after the live event
// was told; a building not ready to upgrade starts with its attention disposed, and the live
// event's word brings it back.
TEST_F(KindFamilyViewTest, TheEventBuildingPlaysItsParticlesAtLevelSevenAndFollowsTheAttentionSwitch) {
    auto event = std::make_shared<FakeEventBuilding>();
    event->level = 7;
    engine::GameObject& object = engine.CreateGameObject("Event");
    auto& view = object.AddComponent<EventBuildingMapObjectView>();
    engine::GameObject& particles = object.CreateChild("Particles");
    particles.SetActive(false);
    view._particlesToPlayOnTap.push_back(&particles);
    binder.InjectInto(view);
    view.InitializeView(event);
    view.SetGridPosition({2, 3});
    view.OnPositionSet();

    EXPECT_TRUE(view.IsAttentionDisabled());
    EXPECT_EQ(AttentionOf(view).Target(), nullptr) << "disposed";
    disableAttention.Dispatch(false);
    EXPECT_EQ(AttentionOf(view).Target(), &view);

    int cannot = 0;
    bool playedAfterTheSignal = false;
    const signals::ScopedConnection counting = cannotUpgrade.AddListener([&] {
        ++cannot;
        playedAfterTheSignal = !particles.ActiveSelf();
    });
    for (int tap = 1; tap <= 2; ++tap) {
        particles.SetActive(false);
        view.OnMapObjectViewTap();
        EXPECT_EQ(cannot, tap);
        EXPECT_TRUE(particles.ActiveSelf()) << "tap " << tap;
        EXPECT_TRUE(playedAfterTheSignal);
    }
}

// Disposing one event building leaves the other's listeners in place.
TEST_F(KindFamilyViewTest, DisposingOneEventBuildingKeepsTheOthersListeners) {
    auto first = std::make_shared<FakeEventBuilding>();
    auto second = std::make_shared<FakeEventBuilding>();
    second->mapId = Id_IMapObject(12);
    auto& gone = Shown<EventBuildingMapObjectView>(first, "First");
    auto& kept = Shown<EventBuildingMapObjectView>(second, "Second");
    gone.DisposeView();

    openUpgrade.Dispatch();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().type, std::type_index(typeid(IUpgradeWithProductsPanelView)));
    disableAttention.Dispatch(false);
    EXPECT_EQ(AttentionOf(kept).Target(), &kept);
}

// The event's reward building opens its trophy panel on a tap, but not while a new building is
// being placed.
TEST_F(KindFamilyViewTest, TheEventRewardBuildingOpensNothingDuringAPlacement) {
    auto reward = std::make_shared<test::KindModelState>();
    auto& view = Shown<RewardedEventBuildingMapObjectView>(reward);
    constructMode.Dispatch(true);
    view.OnMapObjectViewTap();
    EXPECT_TRUE(opened.empty());
    constructMode.Dispatch(false);
    view.OnMapObjectViewTap();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().type, std::type_index(typeid(ITrophyInfoPanel)));
}

// --- Ruin ---

class FakeRuin final : public test::KindModelState,
                       public IRuinMapObject,
                       public test::RecordingConsumer<IBaseConsumer> {};

// A locked ruin still reacts to taps: its running timer is skipped, and once run it opens.
TEST_F(KindFamilyViewTest, ALockedRuinSkipsItsTimerAndOpens) {
    auto ruin = std::make_shared<FakeRuin>();
    ruin->locked = true;
    ruin->inProgress = true;
    auto& view = Shown<RuinMapObjectView>(ruin);
    view.OnMapObjectViewTap();
    EXPECT_EQ(ruin->skips, 1);
    ruin->inProgress = false;
    ruin->readyToPickUp = true;
    view.OnMapObjectViewTap();
    EXPECT_EQ(ruin->unlocks, 1);
    EXPECT_TRUE(opened.empty()) << "no repair panel for a locked ruin";
}

// --- Generator house ---

class FakeGeneratorHouse final : public test::KindModelState, public IGeneratorHouseMapObject {
public:
    FakeGeneratorHouse() { typeId = 48; }
};

// The generator refreshes for its own map id only, and announces its model to the map only when no
// view shows that map id yet.
TEST_F(KindFamilyViewTest, TheGeneratorHearsItsOwnMapIdAndAnnouncesOnlyAModelWithoutAView) {
    auto house = std::make_shared<FakeGeneratorHouse>();
    int announced = 0;
    const signals::ScopedConnection counting =
        added.AddListener([&](engine::Vector2Int, const std::shared_ptr<IMapObject>&,
                              const std::function<void()>&) { ++announced; });
    auto& view = Shown<GeneratorBuildingObjectView>(house);
    EXPECT_EQ(announced, 1) << "the fixture's map knows no view of it";
    EXPECT_FALSE(view.IsMovable());

    refreshWish.Dispatch(house->mapId.Value() + 1);
    EXPECT_EQ(view.WishRefreshes(), 0);
    refreshWish.Dispatch(house->mapId.Value());
    EXPECT_EQ(view.WishRefreshes(), 1);
}

// --- City hall ---

// Taxes that accrue when the test says, and answer a collection at once with their coins.
class FakeTaxes final : public ICityTaxesService {
public:
    signals::Signal<int>& TaxesCollected() override { return collected; }
    bool AnyTaxesAccrued() const override { return coins > 0; }
    void Collect() override {
        ++collections;
        const int paid = coins;
        coins = 0;
        collected.Dispatch(paid);
    }
    int coins = 0;
    int collections = 0;
    signals::Signal<int> collected;
};

class CityHallViewTest : public KindFamilyViewTest {
protected:
    CityHallViewTest() {
        binder.Bind<ICityTaxesService>().ToValue(static_cast<ICityTaxesService&>(taxes));
        binder.Bind<AddRewardItemSignal>().ToValue(flights);
        binder.Bind<SignalOnTaxesAttentionTap>().ToValue(attentionTap);
        binder.Bind<OnUnlockedAllHutsSignal>().ToValue(allHuts);
        binder.Bind<SignalOnTaxesCollection>().ToValue(taxesCollection);
    }
    FakeTaxes taxes;
    AddRewardItemSignal flights;
    SignalOnTaxesAttentionTap attentionTap;
    OnUnlockedAllHutsSignal allHuts;
    SignalOnTaxesCollection taxesCollection;
};

// Coins collected from the taxes attention fly from its button; a collect from the panel flies
// none, and neither does one from the attention while it shows no button.
TEST_F(CityHallViewTest, OnlyACollectFromTheShownAttentionFliesTheCoins) {
    auto hall = std::make_shared<test::KindModelState>();
    hall->typeId = 9;
    auto& view = Shown<CityHallMapObjectView>(hall);
    std::vector<AddItemSettings> flown;
    const signals::ScopedConnection recording =
        flights.AddListener([&flown](const AddItemSettings& item) { flown.push_back(item); });

    attentionTap.Dispatch();
    EXPECT_EQ(taxes.collections, 0) << "nothing accrued";

    engine::GameObject& button = engine.CreateGameObject("TaxesButton");
    button.GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    AttentionOf(view).marker = &button;
    taxes.coins = 12;
    attentionTap.Dispatch();
    ASSERT_EQ(flown.size(), 1u);
    EXPECT_EQ(flown[0].Target(), FlyDestinationType::SoftCoins);
    EXPECT_EQ(flown[0].AmountText, "12");
    EXPECT_EQ(flown[0].Position(), Vector3F(3.0f, 4.0f, 0.0f));

    taxes.coins = 5;
    taxes.Collect();
    EXPECT_EQ(flown.size(), 1u) << "a collect from the panel";

    AttentionOf(view).marker = nullptr;
    taxes.coins = 5;
    attentionTap.Dispatch();
    EXPECT_EQ(taxes.collections, 3);
    EXPECT_EQ(flown.size(), 1u) << "no button to fly from";
}

// --- Food supply ---

// Gifts at buildings, claimed as the real service does (taken off at once), confirmed when the
// test says.
class FakeGifts final : public ICityGiftsService {
public:
    bool HasAvailableGifts(int mapId) const override { return !GetGifts(mapId).empty(); }
    std::vector<std::shared_ptr<CitizenGift>> GetGifts(int mapId) const override {
        std::vector<std::shared_ptr<CitizenGift>> found;
        for (const auto& gift : gifts) {
            if (gift->BuildingId == mapId) {
                found.push_back(gift);
            }
        }
        return found;
    }
    void ClaimGift(int mapId, int giftId, std::function<void()> onSuccess) override {
        claimed.push_back(giftId);
        std::erase_if(gifts,
                      [&](const auto& gift) { return gift->BuildingId == mapId && gift->Id == giftId; });
        pending.push_back(std::move(onSuccess));
    }
    void ConfirmAll() {
        std::vector<std::function<void()>> confirmed = std::move(pending);
        pending.clear();
        for (const auto& onSuccess : confirmed) {
            GiftsUpdates().Dispatch();
            onSuccess();
        }
    }
    // A gift of `coins` coins at `mapId`; no reward when `coins` is negative.
    void Add(int id, int mapId, int coins) {
        auto gift = std::make_shared<CitizenGift>();
        gift->Id = id;
        gift->BuildingId = mapId;
        if (coins >= 0) {
            gift->Reward = std::make_shared<IAwardItem>();
            gift->Reward->Coins = coins;
        }
        gifts.push_back(std::move(gift));
    }
    std::vector<std::shared_ptr<CitizenGift>> gifts;
    std::vector<int> claimed;
    std::vector<std::function<void()>> pending;
};

class CoinWallet final : public ISoftCurrencyWallet {
public:
    void AddSoftCurrency(int amount) override { coins.push_back(amount); }
    std::vector<int> coins;
};

class FoodSupplyViewTest : public KindFamilyViewTest {
protected:
    FoodSupplyViewTest() {
        binder.Bind<ICityGiftsService>().ToValue(static_cast<ICityGiftsService&>(gifts));
        binder.Bind<SignalOnFoodSupplyAttentionTap>().ToValue(attentionTap);
        binder.Bind<ISoftCurrencyWallet>().ToValue(static_cast<ISoftCurrencyWallet&>(wallet));
    }
    static constexpr int kFoodSupply = 205;
    FakeGifts gifts;
    CoinWallet wallet;
    SignalOnFoodSupplyAttentionTap attentionTap;
};

// An attention tap claims the building's gifts of one coin or more, not those of no coins, without
// a reward or at another building; each pays its coins once, on its confirmation, even when the
// view shows another building by then. A tap with no gifts waiting claims nothing.
TEST_F(FoodSupplyViewTest, AnAttentionTapClaimsTheGiftsOfACoinOrMoreAndPaysEachOnceConfirmed) {
    auto supply = std::make_shared<test::KindModelState>();
    supply->typeId = 11;
    supply->mapId = Id_IMapObject(kFoodSupply);
    auto& view = Shown<FoodSupplyMapObjectView>(supply);
    EXPECT_FALSE(view.IsMovable());
    gifts.Add(1, kFoodSupply, 0);
    gifts.Add(2, kFoodSupply, 12);
    gifts.Add(3, kFoodSupply, -1);
    gifts.Add(4, kFoodSupply, 30);
    gifts.Add(5, kFoodSupply + 1, 50);

    attentionTap.Dispatch();
    EXPECT_EQ(gifts.claimed, (std::vector<int>{2, 4}));
    EXPECT_TRUE(wallet.coins.empty()) << "paid on confirmation only";
    auto other = std::make_shared<test::KindModelState>();
    other->typeId = 11;
    other->mapId = Id_IMapObject(kFoodSupply + 1);
    view.DisposeView();
    view.InitializeView(other);
    gifts.ConfirmAll();
    EXPECT_EQ(wallet.coins, (std::vector<int>{12, 30}));

    view.DisposeView();
    view.InitializeView(supply);
    attentionTap.Dispatch();
    gifts.ConfirmAll();
    EXPECT_EQ(gifts.claimed, (std::vector<int>{2, 4})) << "the gifts of no coins stay";
    EXPECT_EQ(wallet.coins, (std::vector<int>{12, 30}));
}

}  // namespace fd::kind_family_views_tests
