#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/conditions/ICondition.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/RectTransform.h"
#include "player/IPlayerResources.h"
#include "quests/IQuest.h"
#include "quests/IQuestsService.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"
#include "ui/hud/worldspace/HintOverObjectUI.h"
#include "ui/hud/worldspace/ReadyProductView.h"
#include "ui/hud/worldspace/ReadyProductsComponent.h"
#include "ui/hud/worldspace/WorkInProgressEffect.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/ProductionComponents.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

#include <gtest/gtest.h>

namespace fd::test::production_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1700000000;
// The sample city's farm (a factory, one slot unlocked, the second at 5 premium coins) and its
// quarry (a mine, two slots unlocked); the farm turns one wheat into three in 30 s, the quarry
// makes stone in 45 s and iron ore in 90 s.
constexpr int kFarm = 501;
constexpr int kQuarry = 310;
constexpr int kWheat = 1;
constexpr int kStone = 5;
constexpr int kIronOre = 8;

std::string ParameterOf(const localserver::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.parameters) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

// The whole start against the local server at kServerTime, the game clock on the frames.
class ProductionGameTest : public ::testing::Test {
public:
    ProductionGameTest() {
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
        ASSERT_TRUE(game->StartUntilReady());
        resources = game->Get<IPlayerResources>();
        experience = game->Get<IPlayerExperience>();
        farm = Building(BusinessSectorsTypes::Farm, kFarm);
        quarry = Building(BusinessSectorsTypes::HeavyIndustry, kQuarry);
        ASSERT_NE(farm, nullptr);
        ASSERT_NE(quarry, nullptr);
        // At a happiness of 100 a recipe runs for its catalogue time, as the local server counts it.
        const std::shared_ptr<IUserCity> city = game->Get<IPlayerProfile>()->UserCity();
        ASSERT_NE(city, nullptr);
        city->Happiness(100);
    }

    std::shared_ptr<IProductionBuilding> Building(BusinessSectorsTypes sector, int mapId) const {
        ICityMap* map = game->Get<IGameManager>()->GetMap(sector);
        return map != nullptr
                   ? std::dynamic_pointer_cast<IProductionBuilding>(map->GetMapObject(Id_IMapObject(mapId)))
                   : nullptr;
    }

    // Runs the game clock on by `seconds`, the server's clock with it.
    void RunSeconds(int seconds) { game->RunServerSeconds(kServerTime, seconds); }

    // Runs frames of no time until `done` holds, so that the game clock stands still however long
    // the answers of real sockets take (a loaded machine); bounded by the wall clock and a frame
    // count.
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

    static std::shared_ptr<IProducingItemData> Recipe(const IProductionBuilding& building, int product) {
        for (const auto& recipe : building.AvailableProducingGoods()) {
            if (recipe->OutcomingProducts() == product) {
                return recipe;
            }
        }
        return nullptr;
    }
    static std::shared_ptr<IProduceSlot> Slot(const IProductionBuilding& building, int slotId) {
        for (const auto& slot : building.CurrentProduceSlots()) {
            if (slot->SlotId().Value() == slotId) {
                return slot;
            }
        }
        return nullptr;
    }

    nlohmann::json StoredProfile() const { return nlohmann::json::parse(game->Server().StoredProfile()); }

    // Starts `product` in the slot and runs until the server gave the run its id.
    ::testing::AssertionResult StartAndAnswer(IProductionBuilding& building, int product, int slotId) {
        const auto slot = Slot(building, slotId);
        if (slot == nullptr || Recipe(building, product) == nullptr) {
            return ::testing::AssertionFailure() << "no slot " << slotId << " or recipe of " << product;
        }
        building.StartProduceGood(Recipe(building, product), slot, nullptr);
        return WaitFor([&] { return slot->Id() != 0 && !slot->IsWaitingResponse(); });
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::shared_ptr<IPlayerResources> resources;
    std::shared_ptr<IPlayerExperience> experience;
    std::shared_ptr<IProductionBuilding> farm;
    std::shared_ptr<IProductionBuilding> quarry;
};

// The slot configuration comes with the balance, before the city map, so that the sample city's
// production buildings are made with their slot prices.
TEST_F(ProductionGameTest, TheSlotConfigurationLoadsWithTheBalanceBeforeTheCity) {
    int slots = -1;
    int city = -1;
    const auto requests = game->Requests();
    for (int i = 0; i < static_cast<int>(requests.size()); ++i) {
        if (requests[i].path == "/v1/game/factory-slots" && slots < 0) {
            slots = i;
        }
        if (requests[i].path == "/v1/user/map" && city < 0) {
            city = i;
        }
    }
    ASSERT_GE(slots, 0);
    ASSERT_GE(city, 0);
    EXPECT_LT(slots, city);
    EXPECT_EQ(farm->MaximalSlotsCount(), 3);
    EXPECT_EQ(farm->AvailableSlotsCount(), 1);
    ASSERT_EQ(farm->CurrentProduceSlots().size(), 2u);
    EXPECT_FALSE(Slot(*farm, 2)->IsUnlocked());
    EXPECT_EQ(Slot(*farm, 2)->UnlockPremiumPrice(), 5);
    EXPECT_FALSE(game->Logged("WRONG CONFIG!")) << game->LogText();
}

// A recipe takes its inputs, runs on the server's id for its time on the clock, is confirmed and
// shipped: the stock and the experience are the server's, and the sample quest's production
// condition counts the shipped wheat.
TEST_F(ProductionGameTest, ARecipeRunsWithTheServerAndIsShippedIntoTheWarehouse) {
    const int wheat = resources->GetProductCount(Id<Product>(kWheat));
    const int experienceBefore = experience->CurrentExperience();
    const int storedExperienceBefore = StoredProfile().value("experience", 0);
    ASSERT_GE(wheat, 1);
    ASSERT_TRUE(StartAndAnswer(*farm, kWheat, 1)) << game->LogText();
    EXPECT_EQ(resources->GetProductCount(Id<Product>(kWheat)), wheat - 1);

    const auto starts = game->RequestsTo("POST", "/v1/factory/production");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(ParameterOf(starts[0], "building_id"), "501");
    EXPECT_EQ(ParameterOf(starts[0], "slot_id"), "1");
    EXPECT_EQ(ParameterOf(starts[0], "product_id"), "1");
    const auto slot = Slot(*farm, 1);
    const std::string runId = std::to_string(slot->Id());
    EXPECT_EQ(StoredProfile()["user_products"].value("1", 0), wheat - 1) << "the server took the input too";

    RunSeconds(29);
    EXPECT_TRUE(game->RequestsTo("GET", "/v1/factory/production").empty());
    RunSeconds(2);
    ASSERT_TRUE(WaitFor([&] { return slot->IsFinishedProduce(); })) << game->LogText();
    const auto verifies = game->RequestsTo("GET", "/v1/factory/production");
    ASSERT_EQ(verifies.size(), 1u);
    EXPECT_EQ(ParameterOf(verifies[0], "id"), runId);

    farm->ShipProduct(slot, nullptr);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(kWheat)), wheat + 2);
    ASSERT_TRUE(WaitFor([&] { return slot->Id() == 0; })) << game->LogText();
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/factory/warehouse/" + runId).size(), 1u);
    const nlohmann::json stored = StoredProfile();
    EXPECT_EQ(stored["user_products"].value("1", 0), resources->GetProductCount(Id<Product>(kWheat)));
    EXPECT_EQ(experience->CurrentExperience() - experienceBefore,
              stored.value("experience", 0) - storedExperienceBefore);
    EXPECT_EQ(experience->CurrentExperience() - experienceBefore, 1) << "the wheat's experience";

    const auto quest = game->Get<IQuestsService>()->GetQuestById(1004);
    ASSERT_NE(quest, nullptr);
    ASSERT_FALSE(quest->AchiveConditionsStates().empty());
    EXPECT_EQ(quest->AchiveConditionsStates().front()->GetConditionRequirement().CurrentCount, 3);
    EXPECT_FALSE(game->Logged("StartProduceGood failed")) << game->LogText();
}

// A skip grants the run at once; the premium price is the answer's, charged once.
TEST_F(ProductionGameTest, ASkipGrantsAtOnceAndChargesTheAnswersPrice) {
    const int wheat = resources->GetProductCount(Id<Product>(kWheat));
    const int hard = resources->HardCurrency();
    ASSERT_TRUE(StartAndAnswer(*farm, kWheat, 1)) << game->LogText();
    RunSeconds(5);
    const auto slot = Slot(*farm, 1);
    farm->SkipSlot(slot, nullptr);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(kWheat)), wheat + 2);
    EXPECT_EQ(resources->HardCurrency(), hard) << "nothing is charged before the answer";
    ASSERT_TRUE(WaitFor([&] { return !slot->IsWaitingResponse(); })) << game->LogText();
    const auto skips = game->RequestsTo("GET", "/v1/factory/production-skip/extra/501");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(ParameterOf(skips[0], "slot"), "1");
    EXPECT_EQ(resources->HardCurrency(), hard - 1) << "one premium coin for the minute left";
    EXPECT_EQ(StoredProfile().value("premium_coins", 0), resources->HardCurrency());
    EXPECT_EQ(StoredProfile()["user_products"].value("1", 0),
              resources->GetProductCount(Id<Product>(kWheat)));
    RunSeconds(30);
    EXPECT_TRUE(game->RequestsTo("GET", "/v1/factory/production").empty()) << "a skipped run is not verified";
}

// An unlock charges the slot's price, on the client as on the server; the mine's slots run side by
// side without inputs while the factory's second run waits behind its first.
TEST_F(ProductionGameTest, AnUnlockChargesItsPriceAndTheMineRunsBesideTheFactorysQueue) {
    const int hard = resources->HardCurrency();
    farm->UnlockSlot(Slot(*farm, 2));
    EXPECT_EQ(resources->HardCurrency(), hard - 5);
    ASSERT_TRUE(WaitFor([&] { return !game->RequestsTo("PUT", "/v1/user/product/501").empty(); }));
    EXPECT_EQ(StoredProfile().value("premium_coins", 0), hard - 5);
    EXPECT_EQ(farm->AvailableSlotsCount(), 2);
    EXPECT_FALSE(Slot(*farm, 3)->IsUnlocked());

    ASSERT_TRUE(StartAndAnswer(*farm, kWheat, 1));
    const float first = Slot(*farm, 1)->CurrentProducingTime();
    farm->StartProduceGood(Recipe(*farm, kWheat), Slot(*farm, 2), nullptr);
    EXPECT_FLOAT_EQ(Slot(*farm, 2)->CurrentProducingTime(), first + 30.0f) << "queued behind the first";
    quarry->StartProduceGood(Recipe(*quarry, kStone), Slot(*quarry, 1), nullptr);
    quarry->StartProduceGood(Recipe(*quarry, kIronOre), Slot(*quarry, 2), nullptr);
    EXPECT_FLOAT_EQ(Slot(*quarry, 1)->CurrentProducingTime(), 45.0f) << "side by side";
    EXPECT_FLOAT_EQ(Slot(*quarry, 2)->CurrentProducingTime(), 90.0f);
    ASSERT_TRUE(WaitFor([&] { return Slot(*quarry, 2)->Id() != 0 && Slot(*farm, 2)->Id() != 0; }));
    EXPECT_EQ(resources->GetProductCount(Id<Product>(kStone)), 0);

    RunSeconds(46);
    const auto stone = Slot(*quarry, 1);
    ASSERT_TRUE(WaitFor([&] { return stone->IsFinishedProduce(); })) << game->LogText();
    EXPECT_FALSE(Slot(*quarry, 2)->IsFinishedProduce());
    quarry->ShipProduct(stone, nullptr);
    ASSERT_TRUE(WaitFor([&] { return stone->Id() == 0; })) << game->LogText();
    EXPECT_EQ(resources->GetProductCount(Id<Product>(kStone)), 2);
    EXPECT_EQ(StoredProfile()["user_products"].value("5", 0), 2);
    EXPECT_FALSE(game->Logged("ShipProduct failed")) << game->LogText();
    // Every production request kept the wire rules.
    for (const localserver::RecordedRequest& request : game->Requests()) {
        if (request.path.starts_with("/v1/factory/") || request.path.starts_with("/v1/user/product/")) {
            EXPECT_TRUE(request.problems.empty())
                << request.target << ": " << ::testing::PrintToString(request.problems);
            EXPECT_EQ(request.status, 200) << request.target;
        }
    }
}

constexpr std::string_view kShipPath = "/v1/factory/warehouse/";

// The same game with the quarry's view on the heavy industry's map and the world-space canvas.
class ProductionViewsGameTest : public ProductionGameTest {
public:
    void SetUp() override {
        ProductionGameTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        canvas = std::dynamic_pointer_cast<WorldSpaceCanvas>(game->Get<IWorldSpaceCanvas>());
        ASSERT_NE(canvas, nullptr);
        CityMapView* industry = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::HeavyIndustry);
        ASSERT_NE(industry, nullptr);
        for (MapObjectView* shown : industry->Objects()) {
            if (shown->MapObjectModel() != nullptr && shown->MapObjectModel()->MapID().Value() == kQuarry) {
                view = shown;
            }
        }
        ASSERT_NE(view, nullptr);
    }

    // Both slots make stone (those still empty start) and run until both are finished.
    ::testing::AssertionResult TwoStonesReady() {
        for (const int slotId : {1, 2}) {
            if (Slot(*quarry, slotId)->ItemDataIsProducing() == nullptr) {
                quarry->StartProduceGood(Recipe(*quarry, kStone), Slot(*quarry, slotId), nullptr);
            }
        }
        if (auto started =
                WaitFor([&] { return Slot(*quarry, 1)->Id() != 0 && Slot(*quarry, 2)->Id() != 0; });
            !started) {
            return started;
        }
        RunSeconds(46);
        return WaitFor(
            [&] { return Slot(*quarry, 1)->IsFinishedProduce() && Slot(*quarry, 2)->IsFinishedProduce(); });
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

    // A finger's tap on `target` where the camera shows it (WholeGame::Tap), the camera first
    // moved, as a player's swipe would, so that it shows on the screen.
    bool TapShown(const engine::GameObject& target) {
        input::Camera* camera = input::Camera::Main();
        const auto* rect = target.GetComponent<ui::RectTransform>();
        const std::optional<engine::Vector2> shown =
            rect != nullptr ? ui::ShownScreenCenter(*rect) : std::nullopt;
        if (camera == nullptr || !shown) {
            return false;
        }
        const engine::Vector2 middle{static_cast<float>(camera->pixelWidth) / 2.0f,
                                     static_cast<float>(camera->pixelHeight) / 2.0f};
        engine::Transform& eye = camera->GetTransform();
        eye.SetPosition(eye.Position() + camera->ScreenToWorldPoint({shown->x, shown->y, 10.0f}) -
                        camera->ScreenToWorldPoint({middle.x, middle.y, 10.0f}));
        game->RunFrames(2);
        const std::optional<engine::Vector2> moved = ui::ShownScreenCenter(*rect);
        return moved && (*moved - middle).Magnitude() < 1.0f && game->Tap(target);
    }

    std::shared_ptr<WorldSpaceCanvas> canvas;
    MapObjectView* view = nullptr;
};

// The shipped mine view lists the production components: the quarry's road attention, once it is
// off the road, wins over the effects; without it a start shows the work effect; two finished
// slots of one product show one icon counting "x2" and no effect; a finger's tap on the icon ships a slot
// with the server, and the last shipment takes the icon away.
TEST_F(ProductionViewsGameTest, TheMineShowsItsWorkAndItsReadyProducts) {
    ASSERT_NE(view->FindComponent<ProductionBuildingAnimationComponent>(), nullptr);
    engine::Animator* animator = view->Animator();
    ASSERT_NE(animator, nullptr) << "the shipped mine view carries the work states";
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    auto* effects = view->FindComponent<ProductionInProgressComponent>();
    auto* ready = view->FindComponent<ReadyProductsComponent>();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(ready, nullptr);
    // Taken off the road (the sample's quarry is on it), the quarry's attention shows, and wins over
    // both effects.
    quarry->IsConnectedToGeneralRoad(false);
    game->RunFrames(2);
    IBuildingAttentionComponent* attention = view->AttentionComponent();
    ASSERT_NE(attention, nullptr);
    ASSERT_NE(attention->AttentionView(), nullptr);
    EXPECT_TRUE(attention->AttentionView()->ActiveInHierarchy());
    EXPECT_EQ(effects->DowntimeEffect(), nullptr);
    EXPECT_EQ(effects->WorkInProgressEffect(), nullptr);
    EXPECT_TRUE(ready->ReadyViews().empty());
    // With the marker gone, a start shows the work effect.
    attention->FreeView(true);
    quarry->StartProduceGood(Recipe(*quarry, kStone), Slot(*quarry, 1), nullptr);
    ASSERT_TRUE(WaitFor([&] { return Slot(*quarry, 1)->Id() != 0; }));
    ASSERT_NE(effects->WorkInProgressEffect(), nullptr);
    EXPECT_EQ(effects->DowntimeEffect(), nullptr);
    auto* gears = dynamic_cast<WorkInProgressEffect*>(effects->WorkInProgressEffect());
    ASSERT_NE(gears, nullptr) << "the canvas's effect";
    ASSERT_NE(gears->GearsAnimator(), nullptr);
    EXPECT_EQ(gears->GearsAnimator()->CurrentStateName(), WorkInProgressEffect::kGearsState);
    EXPECT_TRUE(gears->GearsAnimator()->IsEnabled());
    EXPECT_TRUE(gears->GetGameObject().ActiveSelf());
    game->RunFrames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Work");

    ASSERT_TRUE(TwoStonesReady()) << game->LogText();
    game->RunFrames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "nothing left producing";
    EXPECT_EQ(effects->WorkInProgressEffect(), nullptr) << "products to collect win";
    EXPECT_FALSE(gears->GearsAnimator()->IsEnabled()) << "stopped and back in the canvas's pool";
    EXPECT_FALSE(gears->GetGameObject().ActiveSelf());
    EXPECT_EQ(effects->DowntimeEffect(), nullptr);
    ASSERT_EQ(ready->ReadyViews().size(), 1u);
    ReadyProductView* icon = StoneIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->CountText(), "x2");
    EXPECT_TRUE(icon->IsCountShown());
    EXPECT_EQ(icon->TargetView(), view);
    EXPECT_TRUE(icon->GetGameObject().IsChildOf(*canvas->ReadyProductsParent()));

    ASSERT_TRUE(TapShown(icon->GetGameObject())) << "the icon takes the touch where the camera shows it";
    ASSERT_TRUE(WaitFor([&] {
        return Shipments() == 1 && (Slot(*quarry, 1)->Id() == 0 || Slot(*quarry, 2)->Id() == 0);
    })) << "answered";
    for (const localserver::RecordedRequest& request : game->Requests()) {
        if (request.path.starts_with(kShipPath)) {
            EXPECT_EQ(request.method, "PUT");
            EXPECT_EQ(request.status, 200) << request.target;
        }
    }
    EXPECT_FALSE(icon->IsCountShown()) << "one slot left";
    ASSERT_TRUE(TapShown(icon->GetGameObject()));
    EXPECT_TRUE(ready->ReadyViews().empty()) << "the last shipment takes the icon";
    EXPECT_FALSE(game->Logged("ShipProduct failed")) << game->LogText();
}

// A full warehouse turns a tap into the hint over the building and ships nothing; the production
// panel's filter and build mode hide the icons.
TEST_F(ProductionViewsGameTest, AFullWarehouseShowsTheHintAndThePanelHidesTheIcons) {
    ASSERT_TRUE(TwoStonesReady()) << game->LogText();
    ReadyProductView* icon = StoneIcon();
    ASSERT_NE(icon, nullptr);
    engine::GameObject* root = icon->GetGameObject().GetChild(0).Name() == ReadyProductView::kProductRoot
                                   ? &icon->GetGameObject().GetChild(0)
                                   : nullptr;
    ASSERT_NE(root, nullptr);

    IPlayerResources& wallet = *game->Get<IPlayerResources>();
    wallet.InitProducts(std::nullopt, wallet.ProductsCount());
    ASSERT_TRUE(TapShown(icon->GetGameObject()));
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

}  // namespace fd::test::production_game_tests
