#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/Subsystem.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/prefs/DataFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/MapObjectViewTemplates.h"
#include "support/PlacedBuildingGame.h"
#include "support/QueltAnalyticsStub.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "ui/framework/widgets/ConstructMapObjectArrow.h"
#include "ui/hud/worldspace/ArrowsComponent.h"
#include "ui/hud/worldspace/CitizenGiftAttentionView.h"
#include "ui/hud/worldspace/CitizenGiftBuildingComponent.h"
#include "ui/hud/worldspace/HintOverObjectUI.h"
#include "ui/hud/worldspace/ReadyProductView.h"
#include "ui/hud/worldspace/ReadyProductsComponent.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/ProductionComponents.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace world_space_items_game_tests {

using fd::testing::LevelledKind;
using fd::testing::PlacedBuildingGame;
using fd::testing::WholeGame;

// The sample Town's house carrying the gifts 4 (10 coins) and 5 (20 coins).
constexpr long long kGiftHouse = 105;
constexpr int kFirstGift = 4;
constexpr int kSecondGift = 5;

MapObjectView* ViewOf(CityMapView& map, long long mapId) {
    for (MapObjectView* view : map.Objects()) {
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        if (model != nullptr && model->MapID().Value() == mapId) {
            return view;
        }
    }
    return nullptr;
}

// The gift claims the analytics facade heard.
class GiftAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void FoodSupplyGift(int giftId) override { gifts.push_back(giftId); }
    std::vector<int> gifts;
};

// The test templates of the map object view kinds, registered where the process registers the
// game's, so that the city's views are made of them from the start.
Subsystem TestViewTemplates() {
    Subsystem subsystem;
    subsystem.name = "tests/worldspaceitems";
    subsystem.templates = &fd::testing::RegisterMapObjectViewTemplates;
    return subsystem;
}

// The whole start over the shipped data whose houses (art 1) are dwelling views, the analytics
// facade recording.
class GiftBubblesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlacedBuildingGame::WriteLevelledArt(data.Path() / "data", PlacedBuildingGame::kHouse,
                                             LevelledKind::Dwelling);
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.subsystems.push_back(TestViewTemplates());
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IQueltAnalytics>().ToValue(analytics);
        };
        game.emplace(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        prefs::DataFolders::SetReadOnlyDataPath(data.Path() / "data");
        ASSERT_TRUE(game->StartUntil([this] { return game->Logged(WholeGame::kGameReadyLine); }))
            << game->LogText();
        canvas = std::dynamic_pointer_cast<WorldSpaceCanvas>(game->Get<IWorldSpaceCanvas>());
        ASSERT_NE(canvas, nullptr);
        CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        house = dynamic_cast<DwellingMapObjectView*>(ViewOf(*town, kGiftHouse));
        ASSERT_NE(house, nullptr) << "the house is a dwelling view";
        gifts = house->FindComponent<CitizenGiftBuildingComponent>();
        ASSERT_NE(gifts, nullptr) << "the dwelling lists the gift bubbles";
    }
    void TearDown() override {
        game.reset();
        prefs::DataFolders::SetReadOnlyDataPath(FD_SHIPPED_DATA_DIR);
    }

    // Asks the server for the gifts again and runs until the answer has been read.
    void LoadGifts() {
        const std::size_t asked = game->RequestCount("/v1/user/gift");
        game->Get<ICityGiftsService>()->LoadAvailableGifts({});
        ASSERT_TRUE(game->RunUntil([&] { return game->RequestCount("/v1/user/gift") > asked; }));
        game->RunFrames(5);
    }

    fd::testing::TempFolder data;
    std::shared_ptr<GiftAnalytics> analytics = std::make_shared<GiftAnalytics>();
    std::optional<WholeGame> game;
    std::shared_ptr<WorldSpaceCanvas> canvas;
    DwellingMapObjectView* house = nullptr;
    CitizenGiftBuildingComponent* gifts = nullptr;
};

// The start hangs the sample's two gifts on the house, which shows a bubble for each over itself,
// tappable once grown in. A tap claims the gift once with the server, grants its coins once, raises
// OnGiftClaimed and tells the analytics; the bubble shrinks back to the canvas's pool.
TEST_F(GiftBubblesGameTest, ATappedBubbleClaimsItsGiftOnceAndGrantsItsReward) {
    ASSERT_EQ(gifts->GiftViewCount(), 2u) << game->LogText();
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), 2u);
    CitizenGiftAttentionView* bubble = gifts->GetFirstGiftView();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->GiftId(), kFirstGift);
    EXPECT_EQ(bubble->Target(), house);
    EXPECT_TRUE(bubble->GetGameObject().IsChildOf(*canvas->CitizensGiftsAttentionsParent()));
    game->RunFrames(70);
    ASSERT_TRUE(bubble->Interactable()) << "grown in";

    int claimed = 0;
    const signals::ScopedConnection heard = gifts->OnGiftClaimed().AddListener([&claimed] { ++claimed; });
    IPlayerResources& wallet = *game->Get<IPlayerResources>();
    const int coins = wallet.SoftCurrency();
    bubble->ClaimButton()->OnClick().Dispatch();
    bubble->ClaimButton()->OnClick().Dispatch();
    EXPECT_FALSE(bubble->Interactable());
    EXPECT_EQ(gifts->GiftViewCount(), 1u) << "out of the list at once";
    ASSERT_TRUE(game->RunUntil([&] { return claimed > 0; })) << game->LogText();
    game->RunFrames(70);
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/user/gift/" + std::to_string(kFirstGift)).size(), 1u);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(wallet.SoftCurrency(), coins + 10) << "granted once";
    EXPECT_EQ(analytics->gifts, std::vector<int>{kFirstGift});
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), 1u) << "shrunk back to the pool";
    ASSERT_NE(gifts->GetFirstGiftView(), nullptr);
    EXPECT_EQ(gifts->GetFirstGiftView()->GiftId(), kSecondGift);

    // Another load of the same list shows nothing twice, and the claimed gift never again.
    LoadGifts();
    EXPECT_EQ(gifts->GiftViewCount(), 1u);
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), 1u);
}

// A gifts update in edit mode shows no bubble; the next one after it shows the waiting gifts.
TEST_F(GiftBubblesGameTest, EditModeShowsNoBubbles) {
    gifts->DisposeAttentions();
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), 0u);
    SignalOnEditModeStateChange& editMode = *game->Get<SignalOnEditModeStateChange>();
    editMode.Dispatch(true);
    LoadGifts();
    EXPECT_EQ(gifts->GiftViewCount(), 0u);
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), 0u);
    editMode.Dispatch(false);
    LoadGifts();
    EXPECT_EQ(gifts->GiftViewCount(), 2u);
    EXPECT_EQ(canvas->CitizenGiftAttentionCount(), 2u) << "the pool's bubbles are reused";
}

// A bubble tapped, then its view disposed before the server's confirmation: the reward still comes
// once, the disposed component raises nothing, and the bubbles went back to the pool.
TEST_F(GiftBubblesGameTest, AViewDisposedMidClaimGrantsOnceAndRaisesNothing) {
    game->RunFrames(70);
    int claimed = 0;
    const signals::ScopedConnection heard = gifts->OnGiftClaimed().AddListener([&claimed] { ++claimed; });
    IPlayerResources& wallet = *game->Get<IPlayerResources>();
    const int coins = wallet.SoftCurrency();
    gifts->GetFirstGiftView()->ClaimButton()->OnClick().Dispatch();
    gifts->DisposeComponent();
    EXPECT_EQ(gifts->GiftViewCount(), 0u);
    ASSERT_TRUE(game->RunUntil([&] { return wallet.SoftCurrency() == coins + 10; })) << game->LogText();
    game->RunFrames(70);
    EXPECT_EQ(claimed, 0);
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), 0u);
}

// The scene's one arrows holder, bound in the context: set twice on the house it keeps its four
// arrows on it; removed, it is detached and off; destroyed, its binding goes with it.
TEST_F(GiftBubblesGameTest, TheArrowsHolderFollowsOneBuildingAndLeavesItsBindingWhenItGoes) {
    const std::shared_ptr<ArrowsComponent> holder = game->Get<ArrowsComponent>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->Arrows().size(), 4u);
    holder->SetArrows(house, 30.0f);
    holder->SetArrows(house, 35.0f);
    for (ConstructMapObjectArrow* arrow : holder->Arrows()) {
        EXPECT_EQ(arrow->Target(), house);
        EXPECT_TRUE(arrow->IsShown());
    }
    EXPECT_TRUE(holder->GetGameObject().ActiveSelf());
    holder->RemoveArrows();
    EXPECT_EQ(holder->GetGameObject().Parent(), nullptr);
    EXPECT_FALSE(holder->GetGameObject().ActiveSelf());
    for (ConstructMapObjectArrow* arrow : holder->Arrows()) {
        EXPECT_FALSE(arrow->IsShown());
    }
    engine::Destroy(&holder->GetGameObject());
    game->RunFrames(1);
    EXPECT_FALSE(game->Context()->GetInjectionBinder().HasBinding<ArrowsComponent>());
}

constexpr std::int64_t kServerTime = 1700000000;
// The sample's quarry (a mine, two slots side by side) makes stone (product 5) in 45 s.
constexpr int kQuarry = 310;
constexpr int kStone = 5;
constexpr std::string_view kShipPath = "/v1/factory/warehouse/";

// The whole start at kServerTime, the game clock on the frames, at a happiness of 100.
class ProductionViewGameTest : public ::testing::Test {
protected:
    ProductionViewGameTest() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
    }

    void SetUp() override {
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUntil([this] { return game->Logged(WholeGame::kGameReadyLine); }))
            << game->LogText();
        game->Get<IPlayerProfile>()->UserCity()->Happiness(100);
        canvas = std::dynamic_pointer_cast<WorldSpaceCanvas>(game->Get<IWorldSpaceCanvas>());
        ICityMap* map = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::HeavyIndustry);
        ASSERT_NE(map, nullptr);
        quarry = std::dynamic_pointer_cast<IProductionBuilding>(map->GetMapObject(Id_IMapObject(kQuarry)));
        ASSERT_NE(quarry, nullptr);
        CityMapView* industry = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::HeavyIndustry);
        ASSERT_NE(industry, nullptr);
        view = ViewOf(*industry, kQuarry);
        ASSERT_NE(view, nullptr);
    }

    std::shared_ptr<IProduceSlot> Slot(int slotId) const {
        for (const auto& slot : quarry->CurrentProduceSlots()) {
            if (slot->SlotId().Value() == slotId) {
                return slot;
            }
        }
        return nullptr;
    }
    std::shared_ptr<IProducingItemData> Stone() const {
        for (const auto& recipe : quarry->AvailableProducingGoods()) {
            if (recipe->OutcomingProducts() == kStone) {
                return recipe;
            }
        }
        return nullptr;
    }
    void RunSeconds(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            game->Server().SetServerTime(kServerTime +
                                         static_cast<std::int64_t>(game->Engine().Time().unscaledTime) + 1);
            game->Tick(1.0f);
        }
    }
    ::testing::AssertionResult WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; frame < 200000 && std::chrono::steady_clock::now() < deadline; ++frame) {
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            game->Tick(0.0f);
        }
        return done() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << game->LogText();
    }
    // Both slots make stone and run until the server confirmed both finished.
    ::testing::AssertionResult TwoStonesReady() {
        if (Slot(1) == nullptr || Slot(2) == nullptr || Stone() == nullptr) {
            return ::testing::AssertionFailure() << "no slots or no stone recipe";
        }
        for (const int slot : {1, 2}) {
            if (Slot(slot)->ItemDataIsProducing() == nullptr) {
                quarry->StartProduceGood(Stone(), Slot(slot), nullptr);
            }
        }
        if (auto started = WaitFor([&] { return Slot(1)->Id() != 0 && Slot(2)->Id() != 0; }); !started) {
            return started;
        }
        RunSeconds(46);
        return WaitFor([&] { return Slot(1)->IsFinishedProduce() && Slot(2)->IsFinishedProduce(); });
    }
    std::size_t Shipments() const {
        std::size_t shipped = 0;
        for (const localserver::RecordedRequest& request : game->Requests()) {
            shipped += request.path.starts_with(kShipPath) ? 1 : 0;
        }
        return shipped;
    }
    ReadyProductView* StoneIcon() const {
        const auto* ready = view->FindComponent<ReadyProductsComponent>();
        const auto found = ready->ReadyViews().find(kStone);
        return found != ready->ReadyViews().end() ? found->second : nullptr;
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::shared_ptr<WorldSpaceCanvas> canvas;
    std::shared_ptr<IProductionBuilding> quarry;
    MapObjectView* view = nullptr;
};

// The shipped mine view lists the production components: idle at the start it shows the downtime
// effect and the "Idle" animation; producing, the work effect and "Work"; two finished slots of one
// product show one icon counting "x2" and no effect; a tap ships a slot with the server, and the
// last shipment takes the icon away.
TEST_F(ProductionViewGameTest, TheMineShowsItsWorkAndItsReadyProducts) {
    ASSERT_NE(view->FindComponent<ProductionBuildingAnimationComponent>(), nullptr);
    auto* effects = view->FindComponent<ProductionInProgressComponent>();
    auto* ready = view->FindComponent<ReadyProductsComponent>();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(ready, nullptr);
    // The sample's quarry stands off the road: its attention shows, and wins over both effects.
    IBuildingAttentionComponent* attention = view->AttentionComponent();
    ASSERT_NE(attention, nullptr);
    ASSERT_NE(attention->AttentionView(), nullptr);
    EXPECT_TRUE(attention->AttentionView()->ActiveInHierarchy());
    EXPECT_EQ(effects->DowntimeEffect(), nullptr);
    EXPECT_EQ(effects->WorkInProgressEffect(), nullptr);
    EXPECT_TRUE(ready->ReadyViews().empty());
    // With the marker gone, a start shows the work effect.
    attention->FreeView(true);
    quarry->StartProduceGood(Stone(), Slot(1), nullptr);
    ASSERT_TRUE(WaitFor([&] { return Slot(1)->Id() != 0; }));
    EXPECT_NE(effects->WorkInProgressEffect(), nullptr);
    EXPECT_EQ(effects->DowntimeEffect(), nullptr);

    ASSERT_TRUE(TwoStonesReady()) << game->LogText();
    EXPECT_EQ(effects->WorkInProgressEffect(), nullptr) << "products to collect win";
    EXPECT_EQ(effects->DowntimeEffect(), nullptr);
    ASSERT_EQ(ready->ReadyViews().size(), 1u);
    ReadyProductView* icon = StoneIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->CountText(), "x2");
    EXPECT_TRUE(icon->IsCountShown());
    EXPECT_EQ(icon->TargetView(), view);
    EXPECT_TRUE(icon->GetGameObject().IsChildOf(*canvas->ReadyProductsParent()));

    icon->OnPointerClick(ui::PointerEventData{});
    ASSERT_TRUE(WaitFor([&] { return Shipments() == 1; }));
    for (const localserver::RecordedRequest& request : game->Requests()) {
        if (request.path.starts_with(kShipPath)) {
            EXPECT_EQ(request.method, "PUT");
            EXPECT_EQ(request.status, 200) << request.target;
        }
    }
    EXPECT_FALSE(icon->IsCountShown()) << "one slot left";
    icon->OnPointerClick(ui::PointerEventData{});
    EXPECT_TRUE(ready->ReadyViews().empty()) << "the last shipment takes the icon";
    EXPECT_FALSE(game->Logged("ShipProduct failed")) << game->LogText();
}

// A full warehouse turns a tap into the hint over the building and ships nothing; the production
// panel's filter and build mode hide the icons.
TEST_F(ProductionViewGameTest, AFullWarehouseShowsTheHintAndThePanelHidesTheIcons) {
    ASSERT_TRUE(TwoStonesReady()) << game->LogText();
    ReadyProductView* icon = StoneIcon();
    ASSERT_NE(icon, nullptr);
    engine::GameObject* root = icon->GetGameObject().GetChild(0).Name() == ReadyProductView::kProductRoot
                                   ? &icon->GetGameObject().GetChild(0)
                                   : nullptr;
    ASSERT_NE(root, nullptr);

    IPlayerResources& wallet = *game->Get<IPlayerResources>();
    wallet.InitProducts(std::nullopt, wallet.ProductsCount());
    icon->OnPointerClick(ui::PointerEventData{});
    game->RunFrames(10);
    EXPECT_EQ(canvas->HintsOverObjectsInUse(), 1u);
    EXPECT_EQ(Shipments(), 0u);
    EXPECT_EQ(icon->CountText(), "x2");

    ApplyFilterToReadyProducts& filter = *game->Get<ApplyFilterToReadyProducts>();
    filter.Dispatch(quarry->MapID(), true);
    EXPECT_FALSE(root->ActiveSelf());
    filter.Dispatch(quarry->MapID(), false);
    EXPECT_TRUE(root->ActiveSelf());
    game->RunFrames(150);
    EXPECT_EQ(canvas->HintsOverObjectsInUse(), 0u) << "the hint went back by itself";
}

}  // namespace world_space_items_game_tests
}  // namespace fd::test
