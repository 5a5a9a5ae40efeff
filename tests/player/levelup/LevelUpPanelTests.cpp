#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/quests/awards/IAwardActionKinds.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "player/IRewardService.h"
#include "player/MUserLevelsBalanceData.h"
#include "player/levelup/LevelUpAwards.h"
#include "player/levelup/LevelUpPanelBindings.h"
#include "player/levelup/LevelUpPanelMediator.h"
#include "player/levelup/LevelUpPanelView.h"
#include "server/ServerCommunicatorStub.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/MapServiceFakes.h"
#include "support/PlayerFakes.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/IEnqueueablePanelView.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/UIPanelView.h"
#include "vocabulary/AddItemSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace level_up_panel_tests {

constexpr int kWood = 101;
constexpr int kStone = 102;

// An award of any kind that records its grants; as the game's counting kinds do, its count
// includes what skipped levels carried over. A product award names its product.
class TestAward final : public IGiveProductAward {
public:
    TestAward(AwardActionTypes kind, int amount, std::optional<int> productId = std::nullopt)
        : type(kind), count(amount) {
        if (productId) {
            product = Id<fd::Product>(*productId);
        }
    }

    int AwardId() const override { return 0; }
    AwardActionTypes AwardType() const override { return type; }
    int AwardCount() const override { return count + previous; }
    int PreviousAwardCount() const override { return previous; }
    void PreviousAwardCount(int value) override { previous = value; }
    std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() override {
        return std::nullopt;
    }
    void InitServerData() override {}
    void CanExecute(std::function<void(bool)> onResult) override { onResult(true); }
    void Execute(AwardSourcePlace source) override { granted.emplace_back(source, AwardCount()); }
    void Execute(AwardSourcePlace source, SpawnedCallback) override { Execute(source); }
    std::string GetAwardDescriptionText(IAwardActionDescription&) override { return {}; }
    const engine::GameObject* ProductTemplate() const override { return nullptr; }
    void ProductTemplate(const engine::GameObject*) override {}
    std::optional<Id<fd::Product>> Product() const override { return product; }
    void Product(std::optional<Id<fd::Product>> value) override { product = value; }
    int Amount() const override { return count; }
    void Amount(int value) override { count = value; }

    AwardActionTypes type;
    int count = 0;
    int previous = 0;
    std::optional<Id<fd::Product>> product;
    // Each grant: its source and the count granted.
    std::vector<std::pair<AwardSourcePlace, int>> granted;
};

std::shared_ptr<TestAward> Products(int productId, int amount) {
    return std::make_shared<TestAward>(AwardActionTypes::Resources, amount, productId);
}
std::shared_ptr<TestAward> Coins(int amount) {
    return std::make_shared<TestAward>(AwardActionTypes::SoftCurrency, amount);
}
std::shared_ptr<TestAward> Premium(int amount) {
    return std::make_shared<TestAward>(AwardActionTypes::PremiumCurrency, amount);
}

// Grants what it is given, at once, and records the order of the grants.
class GrantingRewardService final : public FakeRewardService {
public:
    void AddAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                  PlacedCallback) override {
        order.push_back(award.get());
        award->Execute(source);
    }
    std::vector<const IAwardAction*> order;
};

// Another panel that waits in the panel queue, as the level-up panel does.
class QueuedPanelView final : public engine::CloneableComponent<QueuedPanelView, UIPanelView>,
                              public IEnqueueablePanelView {
public:
    QueuedPanelView() = default;
    QueuedPanelView(const QueuedPanelView& other) : CloneableComponent(other), IEnqueueablePanelView(other) {}
};
class QueuedPanelMediator final : public UIMediator<QueuedPanelView> {};

// The UI scene with the game's bindings (the level-up panel's among them), the panel's template
// registered as the game registers it, a level table of ten levels whose awards the test sets,
// and a reward service that grants at once. Levels are raised through the context's experience
// model, whose announcement opens the panel.
class LevelUpPanelTest : public testing::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        std::vector<UserLevel> table;
        for (int level = 0; level < 10; ++level) {
            table.push_back(UserLevel{level + 1, 100, 0, {}});
        }
        levels = std::make_shared<MUserLevelsBalanceData>(std::move(table), 0);
        binder.Bind<IUserLevelsData>().ToValue(std::static_pointer_cast<IUserLevelsData>(levels));
        binder.Bind<IRewardService>().ToValue(std::static_pointer_cast<IRewardService>(rewards));
        ServerFacadeKeys::Bind(binder).ToValue(std::make_shared<test::ServerCommunicatorStub>());
        BindDoubles(binder);
        MakeManager();
        RegisterLevelUpPanelTemplate(registry);
        registry.Register(ioc::ShortTypeName(typeid(QueuedPanelView)), [](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>();
            root.AddComponent<QueuedPanelView>();
        });
        context.GetMediationBinder().Bind<UIMediatorContainer>().To<QueuedPanelMediator>();
        container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
        mediator = container->GetGameObject().GetComponent<LevelUpPanelMediator>();
        ASSERT_NE(mediator, nullptr);
        experience = &Instance<IPlayerExperience>();
        listeners += Instance<AddRewardItemSignal>().AddListener(
            [this](const AddItemSettings& settings) { flights.push_back(settings); });
        listeners += Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
            [this](bool visible) { hudBottom.push_back(visible); });
        listeners += Instance<WindowClosedSignal>().AddListener([this](std::type_index type) {
            closes += type == std::type_index(typeid(LevelUpPanelView)) ? 1 : 0;
        });
    }

    // Where a derived fixture binds more doubles, before anything is made.
    virtual void BindDoubles(ioc::InjectionBinder& /*binder*/) {}

    void SetAwards(int level, std::vector<std::shared_ptr<IAwardAction>> awards) {
        std::vector<UserLevel> records = levels->Levels();
        records[static_cast<std::size_t>(level)].awards = std::move(awards);
        *levels = MUserLevelsBalanceData(std::move(records), 0);
    }

    // The announcement of a rise from `from` by `count` levels (as a level-up award announces).
    void RaiseLevel(int from, int count) {
        experience->CurrentLevel(from);
        experience->LevelUp(count);
    }

    LevelUpPanelView* Panel() {
        auto* view = dynamic_cast<LevelUpPanelView*>(manager->GetActiveView(typeid(LevelUpPanelView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }

    void TapRewardBox() {
        LevelUpPanelView* panel = Panel();
        ASSERT_NE(panel, nullptr);
        PressAt(panel->GetGameObject(), LevelUpPanelView::kRewardBoxButton);
    }

    void Run(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-6; passed += 0.1) {
            engine.Tick(0.1f);
        }
    }

    static int Grants(const TestAward& award) { return static_cast<int>(award.granted.size()); }

    std::shared_ptr<MUserLevelsBalanceData> levels;
    std::shared_ptr<GrantingRewardService> rewards = std::make_shared<GrantingRewardService>();
    UIMediatorContainer* container = nullptr;
    LevelUpPanelMediator* mediator = nullptr;
    IPlayerExperience* experience = nullptr;
    std::vector<AddItemSettings> flights;
    std::vector<bool> hudBottom;
    int closes = 0;
    signals::ConnectionGroup listeners;
};

TEST_F(LevelUpPanelTest, ProductsAreGrantedOnOpenTheOtherAwardsOnCloseAndEachFliesToItsCounter) {
    auto wood = Products(kWood, 5);
    auto coins = Coins(100);
    SetAwards(2, {wood, coins});
    RaiseLevel(1, 1);

    LevelUpPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the announcement opens the panel";
    EXPECT_EQ(panel->LevelText(), "3") << "the player sees the level index + 1";
    EXPECT_TRUE(panel->IsWaitingForTap());
    EXPECT_FALSE(panel->ClickLocked());
    EXPECT_EQ(wood->granted, (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 5}}));
    EXPECT_EQ(Grants(*coins), 0) << "coins wait for the close";
    EXPECT_EQ(hudBottom, std::vector<bool>{false});

    TapRewardBox();
    EXPECT_TRUE(mediator->DidTap());
    EXPECT_EQ(panel->CurrentState(), LevelUpPanelView::kToRewardState);
    // Two items revealed (0.5 s, then 2 s apart), 4 s of waiting for a claim, the claim's second
    // before the flight and two seconds after it.
    Run(0.5 + 2 * 2.0 + 4.0 + 1.0 + 2.0 + 0.3);

    EXPECT_EQ(Panel(), nullptr) << "the panel closes once its hide has played";
    EXPECT_TRUE(mediator->DidClaim()) << "with no second tap the panel claims by itself";
    EXPECT_EQ(Grants(*wood), 1);
    EXPECT_EQ(coins->granted,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 100}}));
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0].Target(), FlyDestinationType::Warehouse);
    EXPECT_EQ(flights[0].AmountText, "5");
    EXPECT_EQ(flights[1].Target(), FlyDestinationType::SoftCoins);
    EXPECT_EQ(flights[1].AmountText, "100");
    EXPECT_EQ(hudBottom, (std::vector<bool>{false, true}));
    EXPECT_EQ(closes, 1);
}

TEST_F(LevelUpPanelTest, ClosingWithoutATapGrantsTheOtherAwardsOnce) {
    auto wood = Products(kWood, 5);
    auto coins = Coins(100);
    auto premium = Premium(3);
    SetAwards(4, {wood, coins, premium});
    RaiseLevel(3, 1);
    ASSERT_NE(Panel(), nullptr);

    Instance<HideWindowSignal>().Dispatch(typeid(LevelUpPanelView));
    Run(0.5);
    EXPECT_EQ(Panel(), nullptr);
    Instance<HideWindowSignal>().Dispatch(typeid(LevelUpPanelView));
    Run(10.0);

    EXPECT_EQ(Grants(*wood), 1);
    EXPECT_EQ(Grants(*coins), 1);
    EXPECT_EQ(Grants(*premium), 1);
    EXPECT_TRUE(flights.empty()) << "nothing was revealed, so nothing flies";
    EXPECT_EQ(closes, 1);
}

TEST_F(LevelUpPanelTest, ATapBeforeTheFirstItemIsIgnoredAndATapAfterItClaimsWithEveryItemShown) {
    auto wood = Products(kWood, 5);
    auto coins = Coins(100);
    auto premium = Premium(3);
    SetAwards(2, {wood, coins, premium});
    RaiseLevel(1, 1);
    TapRewardBox();
    Run(0.2);
    TapRewardBox();
    EXPECT_FALSE(mediator->DidClaim()) << "no item shown yet";

    Run(0.4);
    ASSERT_EQ(mediator->ShownItemCount(), 1u);
    TapRewardBox();
    EXPECT_TRUE(mediator->DidClaim());
    EXPECT_EQ(mediator->ShownItemCount(), 3u) << "the items left appear at once";
    EXPECT_EQ(Grants(*coins), 1) << "the claim grants the other awards";
    TapRewardBox();
    Run(1.1);
    EXPECT_EQ(flights.size(), 3u) << "a tap after the claim changes nothing";
    Run(2.0);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Grants(*wood), 1);
    EXPECT_EQ(Grants(*coins), 1);
    EXPECT_EQ(Grants(*premium), 1);
}

TEST_F(LevelUpPanelTest, AJumpOfSeveralLevelsFoldsTheSkippedCountsAndGrantsTheirOtherAwardsToo) {
    // From level 4 to 7: levels 5 and 6 are skipped.
    auto wood7 = Products(kWood, 10);
    auto coins7 = Coins(50);
    auto wood5 = Products(kWood, 3);
    auto premium5 = Premium(2);
    auto wood6 = Products(kWood, 4);
    auto stone6 = Products(kStone, 2);
    auto coins6 = Coins(20);
    SetAwards(7, {wood7, coins7});
    SetAwards(5, {wood5, premium5});
    SetAwards(6, {wood6, stone6, coins6});
    RaiseLevel(4, 3);
    ASSERT_NE(Panel(), nullptr);

    EXPECT_EQ(mediator->Awards(),
              (std::vector<std::shared_ptr<IAwardAction>>{wood7, coins7, premium5, stone6}))
        << "the skipped awards of kinds level 7 lacks are listed after its own";
    EXPECT_EQ(wood7->granted,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 17}}));
    EXPECT_EQ(Grants(*stone6), 1) << "another product is granted on its own";
    EXPECT_EQ(Grants(*wood5) + Grants(*wood6), 0) << "folded counts are not granted twice";

    TapRewardBox();
    Run(0.5 + 4 * 2.0 + 4.0 + 1.0 + 2.0 + 0.3);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(flights.size(), 4u) << "every award of the jump is shown and flies";
    EXPECT_EQ(coins7->granted,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 70}}));
    EXPECT_EQ(premium5->granted,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 2}}));
    EXPECT_EQ(Grants(*coins6), 0);

    // Reaching level 7 again grants its own counts again, not what the last jump carried.
    RaiseLevel(6, 1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(wood7->granted.back().second, 10);
}

TEST_F(LevelUpPanelTest, ThePanelQueuesBehindAnotherQueueablePanelAndDragsWaitUntilItOpens) {
    auto wood = Products(kWood, 5);
    SetAwards(2, {wood});
    Instance<ShowWindowSignal>().Dispatch(typeid(QueuedPanelView), std::any{});
    ASSERT_NE(manager->GetActiveView(typeid(QueuedPanelView)), nullptr);

    RaiseLevel(1, 1);
    EXPECT_EQ(Panel(), nullptr) << "the level-up waits for the other panel";
    EXPECT_EQ(container->QueuedCount(), 1u);
    EXPECT_TRUE(experience->WaitUntilLevelUpPopupOpened()) << "drags wait for the panel";
    EXPECT_EQ(Grants(*wood), 0);

    Instance<HideWindowSignal>().Dispatch(typeid(QueuedPanelView));
    Run(0.2);
    EXPECT_NE(Panel(), nullptr);
    EXPECT_FALSE(experience->WaitUntilLevelUpPopupOpened()) << "drags work once it is open";
    EXPECT_EQ(Grants(*wood), 1);
}

TEST_F(LevelUpPanelTest, AHardCloseLeavesThePanelOpen) {
    EXPECT_TRUE(Filter().NeverHardClosed.contains(typeid(LevelUpPanelView)));
    EXPECT_TRUE(Filter().DefaultOnlyVisible.contains(typeid(LevelUpPanelView)));
    RaiseLevel(1, 1);
    ASSERT_NE(Panel(), nullptr);
    manager->HideAll(true);
    Run(0.2);
    EXPECT_NE(Panel(), nullptr);
}

// ---- what the level unlocks ----

class Catalogue final : public StubMapObjectsData {
public:
    const EntryList* GetAllMapObjectsById(int buildingId) override {
        const auto found = byType.find(buildingId);
        return found != byType.end() ? &found->second : nullptr;
    }
    std::map<int, EntryList> byType;
};

class CropBuilding final : public StubMapBuilding, public ICropBuilding {};

class ProductCatalogue final : public IProductsData {
public:
    const std::vector<std::shared_ptr<Product>>& Products() const override { return products; }
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int) const override { return {}; }
    std::shared_ptr<Product> GetProduct(Id<Product> productId) const override {
        return GetProduct(productId.Value());
    }
    std::shared_ptr<Product> GetProduct(int productId) const override {
        for (const auto& product : products) {
            if (product != nullptr && product->ProductTypeID == productId) {
                return product;
            }
        }
        return nullptr;
    }
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int, int) const override { return nullptr; }
    int GetProductIdByBuildingIdAndLevel(int, int) const override { return 0; }

    void Add(int id, int unlockLevel, std::string name) {
        auto product = std::make_shared<Product>();
        product->ProductTypeID = id;
        product->UnlockLevel = unlockLevel;
        product->Name = std::move(name);
        products.push_back(std::move(product));
    }
    std::vector<std::shared_ptr<Product>> products;
};

class Unlocks final : public StubBuildingsUnlockService {
public:
    std::optional<std::vector<int>> GetNewUnlockedBuildings(int playerLevel) const override {
        return playerLevel == 2 ? std::optional<std::vector<int>>(types) : std::nullopt;
    }
    std::vector<int> types;
};

class City final : public testing::GameManagerStub {
public:
    using GameManagerStub::FindMapObjectByTypeId;
    std::shared_ptr<IMapObject> FindMapObjectByTypeId(
        int typeId, const std::function<bool(const IMapObject&)>&) const override {
        return typeId == standing->ObjectTypeID() ? standing : nullptr;
    }
    std::shared_ptr<FakeBuilding> standing = std::make_shared<FakeBuilding>(13, 0, engine::Vector2Int{1, 1});
};

class LevelUpUnlocksTest : public LevelUpPanelTest {
protected:
    void BindDoubles(ioc::InjectionBinder& binder) override {
        binder.Bind<IProductsData>().ToValue(std::static_pointer_cast<IProductsData>(products));
        binder.Bind<IMapObjectsData>().ToValue(std::static_pointer_cast<IMapObjectsData>(catalogue));
        binder.Bind<IBuildingsUnlockService>().ToValue(
            std::static_pointer_cast<IBuildingsUnlockService>(unlocks));
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(city));
    }

    // What the unlocked list shows: (product, building type) per entry.
    std::vector<std::pair<int, int>> Unlocked() {
        std::vector<std::pair<int, int>> shown;
        engine::GameObject* group =
            ui::FindDescendant(Panel()->GetGameObject(), LevelUpPanelView::kUnlockedItems);
        for (std::size_t index = 0; group != nullptr && index < group->ChildCount(); ++index) {
            engine::GameObject& item = group->GetChild(index);
            if (const auto* record = item.GetComponent<LevelUpUnlokedItem>();
                record != nullptr && item.ActiveSelf()) {
                shown.emplace_back(record->TargetProduct, record->MapObjectType);
            }
        }
        return shown;
    }

    std::shared_ptr<ProductCatalogue> products = std::make_shared<ProductCatalogue>();
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<Unlocks> unlocks = std::make_shared<Unlocks>();
    std::shared_ptr<City> city = std::make_shared<City>();
};

TEST_F(LevelUpUnlocksTest, TheListShowsTheLevelsNewProductsAndTheBuildingsTheCityLacksExceptCrops) {
    products->Add(7, 2, "Bread");
    products->Add(8, 3, "Cake");
    products->Add(9, 2, "Milk");
    catalogue->byType[10] = {std::make_shared<FakeBuilding>(10, 1, engine::Vector2Int{2, 2})};
    catalogue->byType[11] = {std::make_shared<CropBuilding>()};
    catalogue->byType[13] = {std::make_shared<FakeBuilding>(13, 0, engine::Vector2Int{1, 1})};
    unlocks->types = {10, 11, 12, 13};
    engine::ScopedLogCapture log;

    RaiseLevel(1, 1);

    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Unlocked(), (std::vector<std::pair<int, int>>{{7, 0}, {9, 0}, {0, 10}}))
        << "products of level 2 in catalogue order, then the building types: a crop, a type the "
           "catalogue lacks and one the city has are left out";
    bool missingLogged = false;
    for (const std::string& line : log.PlainMessages()) {
        missingLogged =
            missingLogged || line.find("Target building balance data is null. [12]") != std::string::npos;
    }
    EXPECT_TRUE(missingLogged);
}

// ---- combining the awards of a jump ----

struct CombineRow {
    const char* name;
    AwardActionTypes kind;
    bool sameProduct;
    bool folds;
};

class CombineLevelUpAwardsTest : public ::testing::TestWithParam<CombineRow> {};

TEST_P(CombineLevelUpAwardsTest, ASkippedAwardFoldsOnlyIntoACountOfTheSameThing) {
    const CombineRow& row = GetParam();
    const bool product = row.kind == AwardActionTypes::Resources;
    auto current =
        std::make_shared<TestAward>(row.kind, 10, product ? std::optional<int>(kWood) : std::nullopt);
    auto skipped = std::make_shared<TestAward>(
        row.kind, 4, product ? std::optional<int>(row.sameProduct ? kWood : kStone) : std::nullopt);
    std::vector<UserLevel> table(4);
    table[3].awards = {current};
    table[2].awards = {skipped};
    const MUserLevelsBalanceData levels(std::move(table), 0);

    const auto awards = CombineLevelUpAwards(levels, 1, 3);

    if (row.folds) {
        EXPECT_EQ(awards, (std::vector<std::shared_ptr<IAwardAction>>{current}));
        EXPECT_EQ(current->AwardCount(), 14);
    } else {
        EXPECT_EQ(awards, (std::vector<std::shared_ptr<IAwardAction>>{current, skipped}));
        EXPECT_EQ(current->AwardCount(), 10);
    }
    EXPECT_EQ(CombineLevelUpAwards(levels, 2, 3), (std::vector<std::shared_ptr<IAwardAction>>{current}))
        << "a rise of one level takes only its own awards";
    EXPECT_EQ(current->AwardCount(), 10) << "and sets the carried count anew";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CombineLevelUpAwardsTest,
    ::testing::Values(CombineRow{"Coins", AwardActionTypes::SoftCurrency, true, true},
                      CombineRow{"Energy", AwardActionTypes::Energy, true, true},
                      CombineRow{"SameProduct", AwardActionTypes::Resources, true, true},
                      CombineRow{"OtherProduct", AwardActionTypes::Resources, false, false},
                      CombineRow{"Experience", AwardActionTypes::Experience, true, false},
                      CombineRow{"LevelUp", AwardActionTypes::LevelUp, true, false}),
    [](const ::testing::TestParamInfo<CombineRow>& row) { return row.param.name; });

}  // namespace level_up_panel_tests
}  // namespace fd::test
