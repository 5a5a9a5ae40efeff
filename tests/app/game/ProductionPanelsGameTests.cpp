#include <any>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/Product.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/production/panels/Carousel.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/FactoryPanelMediators.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "contracts/views/map/IHighlightController.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/pools/IVantorPool.h"
#include "core/pools/VantorPool.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"
#include "ui/panels/items/BuildingHeaderViews.h"
#include "ui/panels/items/IngredientItem.h"
#include "ui/popups/ConfirmPopupView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"
#include "ui/popups/WarehousePopUpView.h"
#include "views/map/HighlightController.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test::production_panels_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1700000000;
// The sample Town's mill (building 3 at level 2, one slot unlocked, the next for 8 premium coins):
// hay from a wheat, flour from two wheat, bread from two flour and a wheat, in that order of their
// unlock levels. The player holds five wheat, one flour and ten premium coins.
constexpr int kMill = 230;
constexpr int kHay = 6;
constexpr int kFlour = 2;
constexpr int kBread = 3;

// What the panels ask of the map's highlights: "grey" greys the city around a view, "lift" lets
// the buildings animate again, "clear" takes the last highlight off.
class RecordingHighlights final : public IHighlightController {
public:
    void ChangeHighlightForProduct(MapObjectView& /*view*/, bool /*on*/) override {}
    void ChangeHighlightForQuest(MapObjectView& /*view*/, bool /*on*/) override {}
    void RemoveLastHighlight() override { calls.emplace_back("clear"); }
    void SetGrayscale(MapObjectView& /*view*/) override { calls.emplace_back("grey"); }
    void EnableBuildingsAnimation(MapObjectView& /*view*/) override { calls.emplace_back("lift"); }

    std::vector<std::string> calls;
};

// The whole start against the local server with the player at the level of every mill recipe and
// the game clock on the frames.
class ProductionPanelsGameTest : public ::testing::Test {
public:
    // `recordHighlights` puts the recording highlights in place of the game's controller.
    explicit ProductionPanelsGameTest(int cityScale = 1, bool recordHighlights = true) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.server.cityScale = cityScale;
        options.channels = options.channels | LoggingChannel::Ui;
        options.rebind = [this, recordHighlights](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
            if (recordHighlights) {
                context.GetInjectionBinder().Bind<IHighlightController>().ToValue(
                    std::static_pointer_cast<IHighlightController>(highlights));
            }
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        game->Server().SetPlayerLevel(3);
    }

    void SetUp() override {
        ASSERT_TRUE(game->StartUntilReady());
        game->RunFrames(120);
        resources = game->Get<IPlayerResources>();
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        mill = std::dynamic_pointer_cast<IFactoryObject>(town->GetMapObject(Id_IMapObject(kMill)));
        ASSERT_NE(mill, nullptr);
        listeners += game->Get<OnHudBottomPanelIsVisibleSignal>()->AddListener(
            [this](bool visible) { hudBottomVisible.push_back(visible); });
        listeners += game->Get<ApplyFilterToReadyProducts>()->AddListener(
            [this](Id_IMapObject mapId, bool on) { filters.emplace_back(mapId.Value(), on); });
        listeners += game->Get<AddRewardItemSignal>()->AddListener(
            [this](const AddItemSettings& item) { flown.push_back(item.Target()); });
    }

    ::testing::AssertionResult WaitFor(const std::function<bool()>& done, int maxFrames = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; frame < maxFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            game->Tick(1.0f / 60.0f);
        }
        return done() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << game->LogText();
    }

    // Opens the panel as the factory's view will, and lets the wheel settle.
    FactoryPanelView* Open(const std::shared_ptr<IFactoryObject>& building) {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(IFactoryPanelView),
                                                std::any(std::dynamic_pointer_cast<IMapBuilding>(building)));
        game->RunFrames(30);
        return Panel();
    }
    FactoryPanelView* Panel() const {
        return dynamic_cast<FactoryPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IFactoryPanelView)));
    }
    ui::EventSystem& Events() { return game->Platform().Events(); }
    static engine::Vector2 Centre(const engine::GameObject& object) {
        return object.GetComponent<ui::RectTransform>()->ScreenRect().Center();
    }

    // The selected card picked out of the wheel by a sideways move, dragged onto the building (the
    // drop area) and let go, through the event system.
    void DragSelectedCardOntoTheBuilding(FactoryPanelView& panel) {
        CarouselScrollView& wheel = *panel.Carousel();
        const engine::Vector2 from = Centre(wheel.GetSlot(wheel.Value())->GetGameObject());
        const engine::Vector2 to =
            Centre(*ui::FindDescendant(panel.GetGameObject(), FactoryPanelView::kDropArea));
        Events().PointerDown(from);
        Events().PointerMove(from + engine::Vector2(40, 0));
        game->RunFrames(2);
        for (int step = 1; step <= 10; ++step) {
            const float t = static_cast<float>(step) / 10.0f;
            Events().PointerMove(from + engine::Vector2(40, 0) + (to - from - engine::Vector2(40, 0)) * t);
            game->Tick();
        }
        Events().PointerUp(to);
        game->RunFrames(2);
    }
    // Forward to the bread, which needs two flour of the one held: dropped, it asks to buy the
    // missing flour; bought, the bread starts.
    void StartBreadBuyingTheMissingFlour(FactoryPanelView& panel) {
        ASSERT_TRUE(game->Press(panel.Carousel()->ButtonDown()->GetGameObject()));
        game->RunFrames(30);
        ASSERT_EQ(panel.Carousel()->Value(), 2);
        DragSelectedCardOntoTheBuilding(panel);
        auto* popup = game->Find<NotEnoughResourcesPopupView>();
        ASSERT_NE(popup, nullptr) << game->LogText();
        EXPECT_EQ(Sent("POST", "/v1/factory/production"), 0u);
        game->RunFrames(30);
        ASSERT_TRUE(game->Press(popup->GetGameObject(), NotEnoughResourcesPopupView::kBuyButton));
        ASSERT_TRUE(WaitFor([this] { return Sent("POST", "/v1/factory/production") == 1u; }))
            << game->LogText();
        EXPECT_EQ(Sent("POST", "/v1/purchase/product"), 1u);
        ASSERT_NE(FirstSlot()->ItemDataIsProducing(), nullptr);
        EXPECT_EQ(FirstSlot()->ItemDataIsProducing()->OutcomingProducts(), kBread);
    }
    std::size_t Sent(const std::string& method, const std::string& pathPrefix) const {
        std::size_t count = 0;
        for (const localserver::RecordedRequest& request : game->Requests()) {
            count += request.method == method && request.path.rfind(pathPrefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
    std::shared_ptr<IProduceSlot> FirstSlot() const { return mill->CurrentProduceSlots().front(); }
    FactoryProduceSlotView* HeadSlotView() const {
        return dynamic_cast<FactoryProduceSlotView*>(Panel()->ProduceSlotViews().front());
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::shared_ptr<RecordingHighlights> highlights = std::make_shared<RecordingHighlights>();
    std::shared_ptr<IPlayerResources> resources;
    std::shared_ptr<IFactoryObject> mill;
    signals::ConnectionGroup listeners;
    std::vector<bool> hudBottomVisible;
    std::vector<std::pair<int, bool>> filters;
    std::vector<FlyDestinationType> flown;
};

// The panel opens over the building: the HUD's bottom panel hides, the podium stands on the
// building's view, the wheel shows the mill's three recipes with the second selected and the
// ingredients panel its inputs; closing undoes all of it and returns every slot view to the pool.
TEST_F(ProductionPanelsGameTest, TheFactoryPanelOpensOverTheBuildingWithTheSecondRecipeSelected) {
    FactoryPanelView* panel = Open(mill);
    ASSERT_NE(panel, nullptr) << game->LogText();
    // The panel hides the HUD's bottom panel, as the camera's grey-out and highlight around the
    // building do.
    EXPECT_EQ(hudBottomVisible, std::vector<bool>(hudBottomVisible.size(), false));
    ASSERT_FALSE(hudBottomVisible.empty());
    hudBottomVisible.clear();
    EXPECT_EQ(filters, (std::vector<std::pair<int, bool>>{{kMill, true}}));
    EXPECT_EQ(highlights->calls, std::vector<std::string>{"grey"}) << "the city greys around the mill";
    MapObjectView* view = game->Get<IGameManager>()->GetMapObjectView(mill);
    ASSERT_NE(view, nullptr);
    engine::GameObject* podium = nullptr;
    std::function<void(engine::GameObject&)> find = [&](engine::GameObject& at) {
        for (std::size_t i = 0; i < at.ChildCount(); ++i) {
            if (at.GetChild(i).Name() == FactoryPanelView::kPodium) {
                podium = &at.GetChild(i);
            }
            find(at.GetChild(i));
        }
    };
    find(view->GetGameObject());
    ASSERT_NE(podium, nullptr) << "the podium stands on the building";
    EXPECT_TRUE(podium->ActiveInHierarchy());

    CarouselScrollView& wheel = *panel->Carousel();
    EXPECT_EQ(wheel.Count(), 3);
    EXPECT_EQ(wheel.Value(), 1);
    EXPECT_FALSE(wheel.IsRelaxing());
    const std::vector<int> outputs = {panel->GetItem(0)->ProducingItemData()->OutcomingProducts(),
                                      panel->GetItem(1)->ProducingItemData()->OutcomingProducts(),
                                      panel->GetItem(2)->ProducingItemData()->OutcomingProducts()};
    EXPECT_EQ(outputs, (std::vector<int>{kHay, kFlour, kBread}));
    IngredientsPanel& ingredients = *panel->Ingredients();
    ASSERT_TRUE(ingredients.GetGameObject().ActiveSelf());
    ASSERT_EQ(ingredients.Cards().size(), 1u);
    EXPECT_EQ(ingredients.Cards().front()->Model().NeedProductsCount, 2);
    EXPECT_EQ(ingredients.Cards().front()->Model().CurrentProductsCount, 5);
    EXPECT_EQ(panel->ProduceSlotViews().size(), 1u);

    // The camera flies to the building: it ends near the middle of the screen.
    game->RunFrames(300);
    const engine::Vector3 onScreen =
        game->Get<IGameCamera>()->WorldToScreenPoint(view->GetTransform().Position());
    const auto* canvas = panel->GetGameObject().GetComponent<ui::RectTransform>();
    const ui::Rect screen = canvas->ScreenRect();
    EXPECT_LT(std::abs(onScreen.x - screen.Center().x), screen.Width() * 0.25f) << onScreen.x;
    EXPECT_LT(std::abs(onScreen.y - screen.Center().y), screen.Height() * 0.25f) << onScreen.y;

    auto pool = game->Get<IVantorPool<FactoryProduceSlotView>>();
    auto* concrete = dynamic_cast<VantorPool<FactoryProduceSlotView>*>(pool.get());
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(concrete->InUseCount(), 1u);
    game->Get<HideWindowSignal>()->Dispatch(typeid(IFactoryPanelView));
    game->RunFrames(2);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(concrete->InUseCount(), 0u);
    ASSERT_FALSE(hudBottomVisible.empty());
    EXPECT_TRUE(hudBottomVisible.back()) << "shown again when the panel closes";
    EXPECT_EQ(filters, (std::vector<std::pair<int, bool>>{{kMill, true}, {kMill, false}}));
    EXPECT_FALSE(podium->ActiveInHierarchy());
    EXPECT_EQ(panel->RelayListenerCount(), 0u);
    EXPECT_EQ(highlights->calls, (std::vector<std::string>{"grey", "lift", "clear"})) << "ungreyed";

    // Opened again: one listener per relay.
    panel = Open(mill);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RelayListenerCount(), 6u);
}

// A card picked out of the wheel and dropped on the building starts the first empty slot; the head
// slot shows its time and the price of its seconds left; a skip is asked through the premium popup
// and flies the product to the warehouse.
TEST_F(ProductionPanelsGameTest, ADroppedCardStartsTheSlotWhichSkipsAtItsPrice) {
    FactoryPanelView* panel = Open(mill);
    ASSERT_NE(panel, nullptr) << game->LogText();
    DragSelectedCardOntoTheBuilding(*panel);
    ASSERT_TRUE(WaitFor([this] { return Sent("POST", "/v1/factory/production") == 1u; }, 300))
        << game->LogText();
    ASSERT_NE(FirstSlot()->ItemDataIsProducing(), nullptr);
    EXPECT_EQ(FirstSlot()->ItemDataIsProducing()->OutcomingProducts(), kFlour);
    ASSERT_TRUE(WaitFor([this] { return FirstSlot()->Id() != 0; }));
    game->RunFrames(70);  // past the first-start animation

    FactoryProduceSlotView* head = HeadSlotView();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->IsFirstInSlotQueue());
    EXPECT_EQ(head->CurrentSlotCondition(), SlotCondition::MakingProduct);
    EXPECT_FALSE(head->TimeText().empty());
    // The sample's price table: one premium coin up to 60 s left, five up to an hour.
    const int price = head->ShownSkipPrice();
    EXPECT_EQ(price, FirstSlot()->CurrentProducingTime() > 60.0f ? 5 : 1);
    EXPECT_EQ(head->SkipCostText(), std::to_string(price));

    ASSERT_TRUE(game->Press(head->GetGameObject(), FactoryProduceSlotView::kSkipButton));
    if (price > 0) {
        auto* premium = game->Find<PurchaseByPremiumPopupView>();
        ASSERT_NE(premium, nullptr) << "a skip that costs is asked";
        EXPECT_EQ(Sent("GET", "/v1/factory/production-skip/extra/"), 0u);
        game->RunFrames(30);
        ASSERT_TRUE(game->Press(premium->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    }
    ASSERT_TRUE(WaitFor([this] { return Sent("GET", "/v1/factory/production-skip/extra/") == 1u; }));
    EXPECT_EQ(flown, std::vector<FlyDestinationType>{FlyDestinationType::Warehouse});
    // Answered, the slot is free for the next run.
    ASSERT_TRUE(WaitFor([this] { return !FirstSlot()->IsWaitingResponse(); }, 300)) << game->LogText();
    EXPECT_TRUE(FirstSlot()->IsEmpty());
}

// A run left to finish is confirmed by the server; the finished slot's collect button ships it.
TEST_F(ProductionPanelsGameTest, AFinishedSlotCollectsIntoTheWarehouse) {
    FactoryPanelView* panel = Open(mill);
    ASSERT_NE(panel, nullptr) << game->LogText();
    DragSelectedCardOntoTheBuilding(*panel);
    ASSERT_TRUE(WaitFor([this] { return FirstSlot()->Id() != 0; }, 300)) << game->LogText();
    // The run's time passes on the server's clock and on the game's frames.
    game->Server().SetServerTime(kServerTime + 3600);
    ASSERT_TRUE(WaitFor([this] { return FirstSlot()->IsFinishedProduce(); })) << game->LogText();
    FactoryProduceSlotView* head = HeadSlotView();
    ASSERT_TRUE(WaitFor([&] { return head->CurrentSlotCondition() == SlotCondition::Finished; }, 600));
    const int flour = resources->GetProductCount(Id<Product>(kFlour));
    ASSERT_TRUE(game->Press(head->GetGameObject(), FactoryProduceSlotView::kCollectButton));
    ASSERT_TRUE(WaitFor([this] { return Sent("PUT", "/v1/factory/warehouse/") == 1u; }, 600))
        << game->LogText();
    EXPECT_EQ(resources->GetProductCount(Id<Product>(kFlour)), flour + 1);
}

// Two runs of one recipe in two slots, both left to finish: the head slot's collect button ships
// one, the other finished slot moves up to the head and its collect ships the second, each with
// its own PUT.
TEST_F(ProductionPanelsGameTest, TwoFinishedSlotsCollectOneAfterTheOther) {
    FactoryPanelView* panel = Open(mill);
    ASSERT_NE(panel, nullptr) << game->LogText();
    ASSERT_TRUE(game->Press(panel->AddNewSlotButton()->GetGameObject()));
    auto* premium = game->Find<PurchaseByPremiumPopupView>();
    ASSERT_NE(premium, nullptr) << game->LogText();
    game->RunFrames(30);
    ASSERT_TRUE(game->Press(premium->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    ASSERT_TRUE(WaitFor([this] { return mill->AvailableSlotsCount() == 2; })) << game->LogText();
    game->RunFrames(30);
    for (int run = 1; run <= 2; ++run) {
        DragSelectedCardOntoTheBuilding(*Panel());
        ASSERT_TRUE(WaitFor(
            [&] { return Sent("POST", "/v1/factory/production") == static_cast<std::size_t>(run); }, 300))
            << game->LogText();
    }
    const auto both = [this](const std::function<bool(const IProduceSlot&)>& test) {
        const auto& slots = mill->CurrentProduceSlots();
        return slots.size() >= 2 && test(*slots[0]) && test(*slots[1]);
    };
    ASSERT_TRUE(WaitFor([&] { return both([](const IProduceSlot& slot) { return slot.Id() != 0; }); }, 300))
        << game->LogText();
    // The runs' time passes on the server's clock and on the game's frames, second by second (the
    // second run starts when the first ends).
    const auto finished = [&] {
        return both([](const IProduceSlot& slot) { return slot.IsFinishedProduce(); });
    };
    for (int second = 1; second <= 600 && !finished(); ++second) {
        game->Server().SetServerTime(kServerTime + second);
        game->Tick(1.0f);
    }
    ASSERT_TRUE(WaitFor(finished, 600)) << game->LogText();
    const int flour = resources->GetProductCount(Id<Product>(kFlour));
    for (int shipped = 1; shipped <= 2; ++shipped) {
        FactoryProduceSlotView* head = HeadSlotView();
        ASSERT_NE(head, nullptr);
        ASSERT_TRUE(WaitFor([&] { return head->CurrentSlotCondition() == SlotCondition::Finished; }, 600));
        ASSERT_TRUE(game->Press(head->GetGameObject(), FactoryProduceSlotView::kCollectButton)) << shipped;
        ASSERT_TRUE(WaitFor(
            [&] { return Sent("PUT", "/v1/factory/warehouse/") == static_cast<std::size_t>(shipped); }, 600))
            << game->LogText();
        game->RunFrames(5);
        EXPECT_EQ(resources->GetProductCount(Id<Product>(kFlour)), flour + shipped);
    }
    EXPECT_TRUE(both([](const IProduceSlot& slot) { return slot.IsEmpty(); }));
}

// A recipe whose input is short opens the not-enough-resources popup; production starts only
// after its purchase.
TEST_F(ProductionPanelsGameTest, AMissingInputIsBoughtBeforeProductionStarts) {
    FactoryPanelView* panel = Open(mill);
    ASSERT_NE(panel, nullptr);
    StartBreadBuyingTheMissingFlour(*panel);
}

// The next slot costs 8 premium coins: one coin short opens the not-enough-money popup with 1;
// with enough, the premium popup asks and the slot unlocks.
TEST_F(ProductionPanelsGameTest, AnUnlockOneCoinShortShowsTheShortfallAndAnAffordableOneAsks) {
    FactoryPanelView* panel = Open(mill);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(mill->CalculateSlotUnlockPrice(), 8);
    ASSERT_TRUE(resources->RemoveHardCurrency(resources->HardCurrency() - 7));
    ASSERT_TRUE(game->Press(panel->AddNewSlotButton()->GetGameObject()));
    auto* money = game->Find<NotEnoughHardPopupView>();
    ASSERT_NE(money, nullptr) << game->LogText();
    EXPECT_EQ(
        ui::ShownText(*ui::FindDescendant(money->GetGameObject(), NotEnoughMoneyPopupView::kResourceAmount)),
        "1");
    money->Hide();
    ASSERT_TRUE(game->RunUntil([this] { return game->Find<NotEnoughHardPopupView>() == nullptr; }, 300));

    resources->AddHardCurrency(1);
    ASSERT_TRUE(game->Press(panel->AddNewSlotButton()->GetGameObject()));
    auto* premium = game->Find<PurchaseByPremiumPopupView>();
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(Sent("PUT", "/v1/user/product/"), 0u);
    game->RunFrames(30);
    ASSERT_TRUE(game->Press(premium->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    ASSERT_TRUE(WaitFor([this] { return Sent("PUT", "/v1/user/product/") == 1u; })) << game->LogText();
    EXPECT_EQ(mill->AvailableSlotsCount(), 2);
    game->RunFrames(5);
    EXPECT_EQ(Panel()->ProduceSlotViews().size(), 2u);
}

// A full warehouse opens the full-warehouse popup and leaves the skip button clickable.
TEST_F(ProductionPanelsGameTest, AFullWarehouseKeepsTheSkipButtonClickable) {
    FactoryPanelView* panel = Open(mill);
    ASSERT_NE(panel, nullptr);
    DragSelectedCardOntoTheBuilding(*panel);
    ASSERT_TRUE(WaitFor([this] { return FirstSlot()->Id() != 0; }));
    game->RunFrames(70);
    resources->InitProducts(std::nullopt, resources->ProductsCount());
    ASSERT_FALSE(resources->IsCanPlaceToWarehouse(1));
    FactoryProduceSlotView* head = HeadSlotView();
    ASSERT_TRUE(game->Press(head->GetGameObject(), FactoryProduceSlotView::kSkipButton));
    game->RunFrames(5);
    EXPECT_NE(game->Find<WarehousePopUpView>(), nullptr) << game->LogText();
    EXPECT_TRUE(head->SkipButton()->IsInteractable());
    EXPECT_EQ(Sent("GET", "/v1/factory/production-skip/extra/"), 0u);
}

// The head slot's skip price follows the seconds left from frame to frame: the bread's run, longer
// than a minute, costs five premium coins until a minute is left, then one.
TEST_F(ProductionPanelsGameTest, TheHeadSlotsSkipPriceFollowsTheSecondsLeft) {
    FactoryPanelView* panel = Open(mill);
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartBreadBuyingTheMissingFlour(*panel));
    ASSERT_TRUE(WaitFor([this] { return FirstSlot()->Id() != 0; }, 300)) << game->LogText();
    game->RunFrames(70);
    FactoryProduceSlotView* head = HeadSlotView();
    ASSERT_NE(head, nullptr);
    ASSERT_GT(FirstSlot()->CurrentProducingTime(), 61.0f);
    EXPECT_EQ(head->SkipCostText(), "5");
    const std::string before = head->TimeText();
    // The seconds pass on the server's clock and on the game's frames.
    for (int second = 1; second <= 300 && FirstSlot()->CurrentProducingTime() > 59.0f; ++second) {
        game->Server().SetServerTime(kServerTime + second);
        game->Tick(1.0f);
    }
    ASSERT_LE(FirstSlot()->CurrentProducingTime(), 60.0f);
    game->RunFrames(2);
    EXPECT_EQ(head->SkipCostText(), "1");
    EXPECT_EQ(head->ShownSkipPrice(), 1);
    EXPECT_NE(head->TimeText(), before);
}

// An upgrade asked while a slot runs: the error popup, then the premium popup priced at what
// skipping the unfinished slots costs now (not "free"); paid, every unfinished slot is skipped and
// the upgrade panel stays closed.
TEST_F(ProductionPanelsGameTest, AnUpgradeWhileProducingSkipsTheRunningSlotsAtTheirPrice) {
    FactoryPanelView* panel = Open(mill);
    ASSERT_NE(panel, nullptr);
    DragSelectedCardOntoTheBuilding(*panel);
    ASSERT_TRUE(WaitFor([this] { return FirstSlot()->Id() != 0; }, 300)) << game->LogText();
    ASSERT_TRUE(mill->IsProduced());
    game->RunFrames(70);  // past the first-start animation
    const int hard = resources->HardCurrency();
    int upgradePanels = 0;
    listeners +=
        game->Get<ShowWindowSignal>()->AddListener([&upgradePanels](std::type_index type, const std::any&) {
            upgradePanels += type == std::type_index(typeid(IUpgradeWithProductsPanelView)) ? 1 : 0;
        });
    auto* mediator = game->Find<FactoryPanelMediator>();
    ASSERT_NE(mediator, nullptr);
    mediator->OnUpgradeBuildingClick();
    game->RunFrames(30);
    auto* error = game->Find<ConfirmPopupView>();
    ASSERT_NE(error, nullptr) << game->LogText();
    ASSERT_TRUE(game->Press(error->GetGameObject(), ConfirmPopupView::kConfirmButton));
    game->RunFrames(30);
    auto* premium = game->Find<PurchaseByPremiumPopupView>();
    ASSERT_NE(premium, nullptr) << game->LogText();
    // What the head slot shows for its seconds left, and never "free".
    ASSERT_NE(HeadSlotView(), nullptr);
    EXPECT_GT(premium->CurrentPrice(), 0);
    EXPECT_EQ(premium->CurrentPrice(), HeadSlotView()->ShownSkipPrice());
    EXPECT_EQ(Sent("GET", "/v1/factory/production-skip/extra/"), 0u);
    ASSERT_TRUE(game->Press(premium->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    ASSERT_TRUE(WaitFor([this] { return Sent("GET", "/v1/factory/production-skip/extra/") == 1u; }))
        << game->LogText();
    ASSERT_TRUE(WaitFor([this] { return !FirstSlot()->IsWaitingResponse(); }, 300)) << game->LogText();
    EXPECT_TRUE(FirstSlot()->IsEmpty());
    EXPECT_LT(resources->HardCurrency(), hard) << "the skips are paid";
    EXPECT_EQ(upgradePanels, 0);

    // Idle now, the same press opens the upgrade panel with the building.
    mediator->OnUpgradeBuildingClick();
    EXPECT_EQ(upgradePanels, 1);
}

// With the sample grown three times the Town has three mills and the heavy industry three
// cowsheds: the factory header and the animals panel's arrows step among them, wrapping at the
// ends; the animals' food dragged onto the building produces the selected recipe.
class ThreeOfAKindGameTest : public ProductionPanelsGameTest {
public:
    ThreeOfAKindGameTest() : ProductionPanelsGameTest(3) {}

    AnimalsPanelView* AnimalsPanel() const {
        return dynamic_cast<AnimalsPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IAnimalsPanelView)));
    }
};

TEST_F(ThreeOfAKindGameTest, TheHeaderAndTheArrowsStepAmongThreeBuildingsWrappingAtTheEnds) {
    ASSERT_NE(Open(mill), nullptr);
    auto* mediator = game->Find<FactoryPanelMediator>();
    ASSERT_NE(mediator, nullptr);
    ASSERT_EQ(mediator->ProductionBuildings().size(), 3u);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(Panel(), nullptr);
        shown.push_back(Panel()->GetTarget()->MapID().Value());
        engine::GameObject& header = Panel()->HeaderPanel()->GetGameObject();
        ASSERT_TRUE(game->Press(header, BuildingNameInfoPanelView::kRightArrow));
        game->RunFrames(30);
    }
    EXPECT_EQ(shown.front(), kMill);
    EXPECT_EQ(shown[3], shown[0]) << "after the last comes the first";
    EXPECT_NE(shown[1], shown[0]);
    EXPECT_NE(shown[2], shown[1]);
    // The last press went on to the second: back to the first, then before the first is the last.
    mediator->OnPreviousMinePressed();
    game->RunFrames(30);
    EXPECT_EQ(Panel()->GetTarget()->MapID().Value(), shown[0]);
    mediator->OnPreviousMinePressed();
    game->RunFrames(30);
    EXPECT_EQ(Panel()->GetTarget()->MapID().Value(), shown[2]) << "before the first comes the last";
    game->Get<HideWindowSignal>()->Dispatch(typeid(IFactoryPanelView));
    game->RunFrames(5);

    ICityMap* industry = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::HeavyIndustry);
    ASSERT_NE(industry, nullptr);
    auto cowshed = std::dynamic_pointer_cast<IAnimalBuilding>(industry->GetMapObject(Id_IMapObject(311)));
    ASSERT_NE(cowshed, nullptr);
    cowshed->OnBuildingTap();
    game->RunFrames(30);
    ASSERT_NE(AnimalsPanel(), nullptr) << game->LogText();
    std::vector<int> animals;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(AnimalsPanel(), nullptr);
        animals.push_back(AnimalsPanel()->GetTarget()->MapID().Value());
        ASSERT_TRUE(game->Press(AnimalsPanel()->SelectAnimalArrowRight()->GetGameObject()));
        game->RunFrames(30);
    }
    EXPECT_EQ(animals.front(), 311);
    EXPECT_EQ(animals[3], animals[0]);
    EXPECT_NE(animals[1], animals[0]);
    EXPECT_NE(animals[2], animals[1]);
}

TEST_F(ThreeOfAKindGameTest, TheAnimalsFoodDraggedOntoTheBuildingProducesTheSelectedRecipe) {
    ICityMap* industry = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::HeavyIndustry);
    ASSERT_NE(industry, nullptr);
    auto cowshed = std::dynamic_pointer_cast<IAnimalBuilding>(industry->GetMapObject(Id_IMapObject(311)));
    ASSERT_NE(cowshed, nullptr);
    cowshed->OnBuildingTap();
    game->RunFrames(30);
    AnimalsPanelView* panel = AnimalsPanel();
    ASSERT_NE(panel, nullptr) << game->LogText();
    IngredientsPanel& ingredients = *panel->Ingredients();
    ASSERT_TRUE(ingredients.GetGameObject().ActiveSelf());
    ASSERT_NE(ingredients.Food(), nullptr);
    EXPECT_TRUE(ingredients.Food()->IsAvailable);
    const engine::Vector2 from = Centre(ingredients.Food()->GetGameObject());
    const engine::Vector2 to =
        Centre(*ui::FindDescendant(panel->GetGameObject(), FactoryPanelView::kDropArea));
    Events().Drag(from, to, 8);
    game->RunFrames(2);
    // The cowshed's milk needs two hay, which the player has not: bought first.
    auto* popup = game->Find<NotEnoughResourcesPopupView>();
    ASSERT_NE(popup, nullptr) << game->LogText();
    game->RunFrames(30);
    ASSERT_TRUE(game->Press(popup->GetGameObject(), NotEnoughResourcesPopupView::kBuyButton));
    ASSERT_TRUE(WaitFor([this] { return Sent("POST", "/v1/factory/production") == 1u; })) << game->LogText();
    const auto slot = cowshed->CurrentProduceSlots().front();
    ASSERT_NE(slot->ItemDataIsProducing(), nullptr);
    EXPECT_EQ(slot->ItemDataIsProducing()->OutcomingProducts(), 7);

    // Closed, the animals panel undoes what it did, as the factory's does.
    auto* pool = dynamic_cast<VantorPool<FactoryProduceSlotView>*>(
        game->Get<IVantorPool<FactoryProduceSlotView>>().get());
    ASSERT_NE(pool, nullptr);
    EXPECT_GT(pool->InUseCount(), 0u);
    highlights->calls.clear();
    game->Get<HideWindowSignal>()->Dispatch(typeid(IAnimalsPanelView));
    game->RunFrames(2);
    EXPECT_EQ(AnimalsPanel(), nullptr);
    EXPECT_EQ(pool->InUseCount(), 0u);
    ASSERT_FALSE(hudBottomVisible.empty());
    EXPECT_TRUE(hudBottomVisible.back());
    ASSERT_FALSE(filters.empty());
    EXPECT_EQ(filters.back(), (std::pair<int, bool>{311, false}));
    EXPECT_EQ(highlights->calls, (std::vector<std::string>{"lift", "clear"}));
}

// The game's own highlight controller: the factory panel greys the city around its building and
// highlights it, and closing the panel leaves the city ungreyed with no building highlighted.
class RealHighlightsGameTest : public ProductionPanelsGameTest {
public:
    RealHighlightsGameTest() : ProductionPanelsGameTest(1, false) {}

    bool Greyed() const { return game->Get<IGameCameraModel>()->GrayscaleActive(); }
    bool Highlighted() const { return game->Get<IGameCameraModel>()->HighlightActive(); }
    ColorHighlightComponent* MillHighlight() const {
        MapObjectView* view = game->Get<IGameManager>()->GetMapObjectView(mill);
        return view != nullptr ? view->GetCachedComponent<ColorHighlightComponent>() : nullptr;
    }
};

TEST_F(RealHighlightsGameTest, ClosingTheFactoryPanelLeavesTheCityUngreyed) {
    ASSERT_NE(std::dynamic_pointer_cast<HighlightController>(game->Get<IHighlightController>()), nullptr)
        << "the game's controller";
    ASSERT_FALSE(Greyed());
    ASSERT_NE(Open(mill), nullptr) << game->LogText();
    EXPECT_TRUE(Greyed()) << "the city greys around the mill";
    EXPECT_TRUE(Highlighted());
    ColorHighlightComponent* highlight = MillHighlight();
    ASSERT_NE(highlight, nullptr) << "the mill's view has its colour highlight";
    EXPECT_TRUE(highlight->IsHighlightActive());

    game->Get<HideWindowSignal>()->Dispatch(typeid(IFactoryPanelView));
    game->RunFrames(30);
    ASSERT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Greyed()) << "ungreyed";
    EXPECT_FALSE(highlight->IsHighlightActive());

    // Opened again, it greys again; closed, the same.
    ASSERT_NE(Open(mill), nullptr);
    EXPECT_TRUE(Greyed());
    EXPECT_TRUE(highlight->IsHighlightActive());
    game->Get<HideWindowSignal>()->Dispatch(typeid(IFactoryPanelView));
    game->RunFrames(30);
    ASSERT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Greyed());
    EXPECT_FALSE(highlight->IsHighlightActive());
}

}  // namespace fd::test::production_panels_game_tests

namespace fd::test::production_panels_game_tests {

// Quitting with the panel open: the podium stands on the mill's view and idle factories hold
// downtime effects from the world-space pools; all of it goes with the scene, and nothing is moved
// into an object that is already being destroyed.
TEST_F(ProductionPanelsGameTest, EndingTheSceneWithTheFactoryPanelOpenMovesNothingThatIsGoing) {
    ASSERT_NE(Open(mill), nullptr) << game->LogText();
    game->ClearLog();
    game->Engine().App().Quit();
    // The game scene goes as at the end of the process: unloaded for another (an empty one here).
    engine::SceneManager& scenes = game->Engine().Scenes();
    ASSERT_TRUE(scenes.LoadScene(scenes.RegisterScene("AfterTheGame", [](engine::Scene&) {})));
    game->RunFrames(2);
    ASSERT_EQ(game->Find<FactoryPanelView>(true), nullptr) << "the game scene is gone";
    EXPECT_EQ(game->LogCount("being destroyed"), 0u) << game->LogText();
    EXPECT_EQ(game->LogCount("[Error]"), 0u) << game->LogText();
}

}  // namespace fd::test::production_panels_game_tests
