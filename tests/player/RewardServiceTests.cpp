/*
 * Runs the reward service, resolved from an IoC context with the real award bindings, against
 * fakes, and reads the results back from those fakes. The tests feed it worth records or
 * ready-made awards and follow the same path: a record is converted to an award, then granted at
 * once, when a reward box is hidden, or after the flying icons are launched. The context and the
 * fakes live in the fixture, which is built anew for each test, so balances and shown popups start
 * fresh. Fakes have to be bound before the service is resolved from the context.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "player/BoosterData.h"
#include "player/RewardService.h"
#include "quests/AwardBindings.h"
#include "quests/awards/AwardKinds.h"
#include "quests/awards/BuildingAwardAction.h"
#include "support/PlayerFakes.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace reward_service_tests {

// Icons for the kinds that have one in the rewards container (not boosters).
class KindIcons final : public IIconProvider {
public:
    // A kind with no entry here has no view, so leaving a kind out is how a test gets an award
    // without an icon.
    std::map<AwardActionTypes, std::shared_ptr<engine::GameObject>> icons;
    bool HasRewardsContainer() const override { return true; }
    // The pointer is borrowed from the map's shared_ptr and is valid only while that entry stays
    // in place.
    const engine::GameObject* GetRewardView(const IAwardAction& award) const override {
        const auto found = icons.find(award.AwardType());
        return found != icons.end() ? found->second.get() : nullptr;
    }
};

// Keeps the settings and does nothing more: no popup ever closes by itself and the result callback
// is never run. A test has to call the hide handler on the kept settings to move a reward box
// forward.
class RecordingPopups final : public IPopupManager {
public:
    std::vector<std::shared_ptr<PopupSettings>> shown;
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        shown.push_back(std::move(settings));
    }
};

class Wallet final : public FakePlayerResources {
public:
    // Product id and amount in call order, one entry per call, so a grant made twice shows up as
    // an extra pair instead of a larger sum.
    std::vector<std::pair<int, int>> products;
    void AddProduct(Id<Product> id, int amount, bool) override { products.emplace_back(id.Value(), amount); }
};

// The reward service with the real award bindings and fakes of what the awards grant through.
class RewardServiceTest : public ::testing::Test {
protected:
    // The fakes are bound as values from the fixture's own pointers, so what the service changes
    // can be read through the fields. The signal is a singleton because the flying test has to
    // listen on the same instance that the service dispatches.
    void SetUp() override {
        AwardBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IPlayerResources>().ToValue(wallet);
        binder.Bind<IPlayerExperience>().ToValue(experience);
        binder.Bind<IIconProvider>().ToValue(icons);
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<IGeneratorBoosterService>().ToValue(boosters);
        binder.Bind<AddRewardItemSignal>().ToSingleton();
        binder.Bind<IRewardService>().To<RewardService>().ToSingleton();
        // Premium currency, experience, seed booster, workers and bonus capacity are left out, so
        // the provider answers null for them.
        for (const auto type :
             {AwardActionTypes::Resources, AwardActionTypes::Bricks, AwardActionTypes::Buildings,
              AwardActionTypes::UnlcokBuildingLevel, AwardActionTypes::SoftCurrency,
              AwardActionTypes::GoldBars, AwardActionTypes::Energy}) {
            icons->icons[type] = std::make_shared<engine::GameObject>("icon");
        }
        // Id 3 is the one booster known to the fake. Records with id 3 find its art "coffee",
        // while id 8 finds nothing.
        auto booster = std::make_shared<BoosterData>();
        booster->BoosterId = 3;
        booster->ArtId = "coffee";
        boosters->boosters.push_back(booster);
        service = &binder.Get<IRewardService>();
    }

    ioc::Context context;
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<FakePlayerExperience> experience = std::make_shared<FakePlayerExperience>();
    std::shared_ptr<KindIcons> icons = std::make_shared<KindIcons>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<FakeGeneratorBoosterService> boosters = std::make_shared<FakeGeneratorBoosterService>();
    // Not owned: it points at the singleton held by the context, and is null until SetUp has run.
    IRewardService* service = nullptr;
};

// Being a template with one fixed signature, each instance can be stored as a plain function
// pointer in the table of kinds. A null award gives false, and a class derived from Kind also
// passes.
template <typename Kind>
bool Is(const std::shared_ptr<IAwardAction>& award) {
    return dynamic_cast<const Kind*>(award.get()) != nullptr;
}

// Every worth type yields its award kind, with the record's values, its award type and, for the
// kinds that show one, its icon; the others yield none.
TEST_F(RewardServiceTest, EveryWorthTypeYieldsItsKindAndIcon) {
    struct Row {
        WorthType type;
        AwardActionTypes awardType;
        bool (*isKind)(const std::shared_ptr<IAwardAction>&);
        // Whether the converted award itself carries a template. This is narrower than having an
        // entry in the icon map: soft currency, gold bars and energy have one there and are still
        // expected to carry none.
        bool icon;
        // Equal to the record's amount of 5 except for the building level unlock, which counts as
        // 1 whatever the amount.
        int count;
    };
    const Row rows[] = {
        {WorthType::Soft, AwardActionTypes::SoftCurrency, &Is<SoftCurrencyAward>, false, 5},
        {WorthType::Hard, AwardActionTypes::PremiumCurrency, &Is<PremiumCurrencyAwardActionAction>, false, 5},
        {WorthType::Products, AwardActionTypes::Resources, &Is<GiveProductAward>, true, 5},
        {WorthType::Key, AwardActionTypes::GoldBars, &Is<GoldBarAwardAction>, false, 5},
        {WorthType::Bricks, AwardActionTypes::Bricks, &Is<BricksAwardAction>, true, 5},
        {WorthType::Building, AwardActionTypes::Buildings, &Is<BuildingAwardAction>, true, 5},
        {WorthType::Experience, AwardActionTypes::Experience, &Is<ExperienceAward>, false, 5},
        {WorthType::SeedBooster, AwardActionTypes::SeedBooster, &Is<BoosterAwardAction>, false, 5},
        {WorthType::UnlcokBuildingLevel, AwardActionTypes::UnlcokBuildingLevel,
         &Is<UnlockBuildingLevelAwardAction>, true, 1},
        {WorthType::Energy, AwardActionTypes::Energy, &Is<EnergyCurrencyAwardAction>, false, 5},
        {WorthType::Workers, AwardActionTypes::Workers, &Is<WorkersCurrencyAwardAction>, false, 5},
        {WorthType::EnergyBonusCapacity, AwardActionTypes::EnergyBonusCapacity,
         &Is<EnergyBonusCapacityAwardAction>, false, 5},
    };
    for (const Row& row : rows) {
        // The arguments are id, amount and level. Id 3 matches the known booster, so the same
        // record shape serves every row.
        const WorthData record(row.type, 3, 5, 2);
        const auto award = service->ConvertRewardDataToAwardAction(record, std::nullopt);
        // Stops the test on null, since the checks below dereference the award. The printed number
        // tells which row failed.
        ASSERT_NE(award, nullptr) << static_cast<int>(row.type);
        EXPECT_TRUE(row.isKind(award)) << static_cast<int>(row.type);
        EXPECT_EQ(award->AwardType(), row.awardType) << static_cast<int>(row.type);
        EXPECT_EQ(award->AwardCount(), row.count) << static_cast<int>(row.type);
        EXPECT_EQ(award->ProductTemplate() != nullptr, row.icon) << static_cast<int>(row.type);
    }
    // The cast 99 checks that a number outside the listed types also gives null instead of some
    // default award.
    for (const WorthType none : {WorthType::None, WorthType::QueltPass, WorthType::WeeklyPoints,
                                 WorthType::Population, static_cast<WorthType>(99)}) {
        EXPECT_EQ(service->ConvertRewardDataToAwardAction(WorthData(none, 1, 1), std::nullopt), nullptr)
            << static_cast<int>(none);
    }

    // Id 12, amount 2 and level 3 all differ, so a mix-up between them would show. The sector is
    // set on the record, but the start position comes from the second argument of the conversion.
    WorthData building(WorthType::Building, 12, 2, 3);
    building.Sector = BusinessSectorsTypes::Global2;
    const auto buildingAward = std::dynamic_pointer_cast<IBuildingAwardAction>(
        service->ConvertRewardDataToAwardAction(building, engine::Vector2Int{4, 5}));
    EXPECT_EQ(buildingAward->BuildingID(), 12);
    EXPECT_EQ(buildingAward->BuildingLevel(), 3);
    EXPECT_EQ(buildingAward->Sector(), BusinessSectorsTypes::Global2);
    EXPECT_EQ(buildingAward->StartPosition(), (engine::Vector2Int{4, 5}));
    const auto booster = std::dynamic_pointer_cast<IBoosterAwardAction>(
        service->ConvertRewardDataToAwardAction(WorthData(WorthType::SeedBooster, 3, 1), std::nullopt));
    EXPECT_EQ(booster->ArtId(), std::optional<std::string>("coffee"));
    // An unknown booster id still yields an award; only its art id is empty.
    const auto unknownBooster = std::dynamic_pointer_cast<IBoosterAwardAction>(
        service->ConvertRewardDataToAwardAction(WorthData(WorthType::SeedBooster, 8, 1), std::nullopt));
    EXPECT_EQ(unknownBooster->ArtId(), std::nullopt);
    const auto product = std::dynamic_pointer_cast<IGiveProductAward>(
        service->ConvertRewardDataToAwardAction(WorthData(WorthType::Products, 7, 4), std::nullopt));
    EXPECT_EQ(product->Product(), std::optional<Id<Product>>(7));
}

// Only the record that is itself a key of the start positions gets its cell.
TEST_F(RewardServiceTest, StartPositionsGoByTheRecordItself) {
    // The first two records are equal in value on purpose, so that only their addresses tell them
    // apart.
    const std::vector<WorthData> records = {WorthData(WorthType::Building, 12, 1, 1),
                                            WorthData(WorthType::Building, 12, 1, 1),
                                            WorthData(WorthType::None, 0, 0)};
    // The keys are addresses of elements in the vector, so it must not be resized or copied
    // between building this map and the conversion. Here &records[0] maps to {2, 3}, and the equal
    // records[1] finds no entry.
    const IRewardService::StartPositions starts = {{&records[0], engine::Vector2Int{2, 3}}};
    const auto awards = service->ConvertListRewardsDataToAwardActions(records, &starts);
    ASSERT_EQ(awards.size(), 2u) << "the record without a kind is left out";
    EXPECT_EQ(std::dynamic_pointer_cast<IBuildingAwardAction>(awards[0])->StartPosition(),
              (engine::Vector2Int{2, 3}));
    EXPECT_EQ(std::dynamic_pointer_cast<IBuildingAwardAction>(awards[1])->StartPosition(), std::nullopt);
}

// Granting at once, award by award, building awards with the callback and the others without.
TEST_F(RewardServiceTest, GrantsAtOnce) {
    // The population record converts to no award and has to be skipped without disturbing the
    // other three grants.
    service->AddRewards({WorthData(WorthType::Soft, 0, 30), WorthData(WorthType::Products, 7, 2),
                         WorthData(WorthType::Experience, 0, 15), WorthData(WorthType::Population, 0, 9)},
                        AwardSourcePlace::QuestsAwards, {});
    EXPECT_EQ(wallet->soft, 30);
    EXPECT_EQ(wallet->products, (std::vector<std::pair<int, int>>{{7, 2}}));
    EXPECT_EQ(experience->experience, 15);

    service->AddReward(WorthData(WorthType::Hard, 0, 4), AwardSourcePlace::QuestsAwards, std::nullopt, {});
    EXPECT_EQ(wallet->hard, 4);

    // Records which of the two forms ran.
    class FormRecorder final : public FakeAwardAction {
    public:
        int plain = 0, withCallback = 0;
        void Execute(AwardSourcePlace) override { ++plain; }
        void Execute(AwardSourcePlace, SpawnedCallback) override { ++withCallback; }
    };
    // The two recorders differ only in their award type, so the choice between the forms must rest
    // on that type and not on the class.
    auto buildingForm = std::make_shared<FormRecorder>();
    buildingForm->type = AwardActionTypes::Buildings;
    auto unlockForm = std::make_shared<FormRecorder>();
    unlockForm->type = AwardActionTypes::UnlcokBuildingLevel;
    service->AddAwards({buildingForm, unlockForm}, AwardSourcePlace::ChainReward, [](const auto&) {});
    // An empty callback still selects the callback form for a building award. Together with the
    // call above that makes 2, while the unlock award ran its plain form once although a callback
    // was passed.
    service->AddAward(buildingForm, AwardSourcePlace::ChainReward, {});
    EXPECT_EQ(buildingForm->withCallback, 2);
    EXPECT_EQ(buildingForm->plain, 0);
    EXPECT_EQ(unlockForm->plain, 1);
    EXPECT_EQ(unlockForm->withCallback, 0);
}

// Each reward box grants its own awards with its own source when it is hidden, whatever box was
// shown after it; an empty box grants nothing.
TEST_F(RewardServiceTest, EachRewardBoxGrantsItsOwnAwardsWhenHidden) {
    service->AddRewardsUsingRewardBox({WorthData(WorthType::Soft, 0, 10)}, 2, AwardSourcePlace::QuestsAwards);
    auto second = std::make_shared<FakeAwardAction>();
    service->AddAwardsUsingRewardBox({second}, 1, AwardSourcePlace::ChainReward);
    // A box without awards is still shown, hence three popups below.
    service->AddAwardsUsingRewardBox({}, 0, AwardSourcePlace::Maintenance);
    EXPECT_EQ(wallet->soft, 0) << "nothing is granted before the box is hidden";
    ASSERT_EQ(popups->shown.size(), 3u);
    auto boxes = std::vector<std::shared_ptr<RewardBoxPopupSettings>>();
    for (const auto& shown : popups->shown) {
        boxes.push_back(std::dynamic_pointer_cast<RewardBoxPopupSettings>(shown));
        ASSERT_NE(boxes.back(), nullptr);
    }
    EXPECT_EQ(boxes[0]->GiftBoxType, 2);
    EXPECT_EQ(boxes[0]->Awards.size(), 1u);
    // Hidden only after two later boxes were shown. If the service kept the pending awards in one
    // shared place, this would grant the last box's awards instead of the 10 coins.
    boxes[0]->RewardBoxHide();
    EXPECT_EQ(wallet->soft, 10) << "the first box grants its coins";
    EXPECT_TRUE(second->executed.empty());
    boxes[1]->RewardBoxHide();
    // Comparing the whole list checks both the source and that the award ran exactly once.
    EXPECT_EQ(second->executed, (std::vector<AwardSourcePlace>{AwardSourcePlace::ChainReward}));
    boxes[2]->RewardBoxHide();
    EXPECT_EQ(wallet->soft, 10);
}

// Flying rewards: one item per award, all from the target position, before any award is granted
// (an award without an icon flies without a template); then every award is granted.
TEST_F(RewardServiceTest, FlyingRewardsLaunchIconsThenGrant) {
    // Each entry pairs the soft balance at the moment the signal arrives with the item's text.
    // Were grants mixed in with launches, the second entry would read 10 instead of 0.
    std::vector<std::pair<int, std::string>> flown;
    // Declared before the scoped connection, as is the list above, so the listener that captures
    // them by reference is disconnected before they are destroyed.
    std::vector<bool> withIcon;
    signals::ScopedConnection heard =
        context.GetInjectionBinder().Get<AddRewardItemSignal>().AddListener([&](AddItemSettings item) {
            EXPECT_EQ(item.Position().X, 7.0f);
            EXPECT_FALSE(item.ScaleOnStart);
            flown.emplace_back(wallet->soft, item.AmountText);
            withIcon.push_back(item.Prefab != nullptr);
        });
    service->AddRewardsUsingFlyAnimation(
        {WorthData(WorthType::Soft, 0, 10), WorthData(WorthType::Key, 0, 2),
         WorthData(WorthType::Energy, 0, 5), WorthData(WorthType::SeedBooster, 3, 1)},
        Vector3F{7, 8, 0}, AwardSourcePlace::QuestsAwards, nullptr, {});
    EXPECT_EQ(flown, (std::vector<std::pair<int, std::string>>{{0, "10"}, {0, "2"}, {0, "5"}, {0, "1"}}));
    // The key record becomes a gold bars award, which has an icon in the map, as do soft currency
    // and energy.
    EXPECT_EQ(withIcon, (std::vector<bool>{true, true, true, false})) << "the booster has no icon";
    EXPECT_EQ(wallet->soft, 10);
    EXPECT_EQ(wallet->keys, 2);
    EXPECT_EQ(wallet->energy, 5);
    // The grant reaches the booster through its id 3 and is visible here because the fake holds
    // the same object.
    EXPECT_EQ(boosters->boosters[0]->Amount, 1);
}

}  // namespace reward_service_tests
}  // namespace fd::test
