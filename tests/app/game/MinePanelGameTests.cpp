#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/MinePanel.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"
#include "trade/DraggableItem.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test::mine_panel_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1700000000;
// The sample quarry (building 40, a mine): slots 1 and 2 unlocked, slot 3 for 15 premium coins;
// stone in 45 s, iron ore in 90 s.
constexpr int kQuarry = 310;
constexpr int kStone = 5;

std::string ParameterOf(const localserver::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.parameters) {
        if (key == name) {
            return value;
        }
    }
    return "(none)";
}

// The whole start against the local server, the player at the level of both quarry products, the
// game clock on the frames; the quarry's panel opened as its view opens it.
class MinePanelGameTest : public ::testing::Test {
public:
    MinePanelGameTest() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        game->Server().SetPlayerLevel(3);
    }

    void SetUp() override {
        ASSERT_TRUE(game->StartUntilReady());
        game->RunFrames(60);
        ICityMap* map = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::HeavyIndustry);
        ASSERT_NE(map, nullptr);
        quarry = std::dynamic_pointer_cast<IMineObject>(map->GetMapObject(Id_IMapObject(kQuarry)));
        ASSERT_NE(quarry, nullptr);
    }

    MinePanelView* Open() {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(IMinePanelView),
                                                std::any(std::dynamic_pointer_cast<IMapBuilding>(quarry)));
        game->RunFrames(30);
        return Panel();
    }
    MinePanelView* Panel() const {
        auto* view =
            dynamic_cast<MinePanelView*>(game->Get<IUIManager>()->GetActiveView(typeid(IMinePanelView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }
    ui::EventSystem& Events() { return game->Platform().Events(); }
    static engine::Vector2 Centre(const engine::GameObject& object) {
        return object.GetComponent<ui::RectTransform>()->ScreenRect().Center();
    }
    std::size_t Sent(const std::string& method, const std::string& path) const {
        return game->RequestsTo(method, path).size();
    }
    ::testing::AssertionResult WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; frame < 20000 && std::chrono::steady_clock::now() < deadline; ++frame) {
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            game->Tick(0.0f);
        }
        return done() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << game->LogText();
    }
    std::shared_ptr<IProduceSlot> Slot(int slotId) const {
        for (const auto& slot : quarry->CurrentProduceSlots()) {
            if (slot->SlotId().Value() == slotId) {
                return slot;
            }
        }
        return nullptr;
    }
    // Presses the card and moves the finger over the slot view in steps, through the event system;
    // the finger stays down.
    void DragCardOver(DraggableProductItem& card, IProduceSlotView& slotView) {
        const engine::Vector2 from = Centre(card.GetGameObject());
        const engine::Vector2 to = Centre(slotView.SlotObject());
        Events().PointerDown(from);
        game->RunFrames(2);
        for (int step = 1; step <= 12; ++step) {
            Events().PointerMove(from + (to - from) * (static_cast<float>(step) / 12.0f));
            game->Tick();
        }
        game->RunFrames(2);
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::shared_ptr<IMineObject> quarry;
};

// A card dragged over an idle slot starts its product there before any drop, with one request
// naming the building, the slot and the product; the drop on that slot, now busy, starts nothing
// more. Every slot view is first in its queue.
TEST_F(MinePanelGameTest, ACardOverAnIdleSlotStartsItWithoutADropAndTheDropAddsNothing) {
    MinePanelView* panel = Open();
    ASSERT_NE(panel, nullptr) << game->LogText();
    ASSERT_EQ(panel->ProduceSlotViews().size(), 2u);
    for (IProduceSlotView* slotView : panel->ProduceSlotViews()) {
        EXPECT_TRUE(slotView->IsFirstInSlotQueue());
    }
    const std::vector<DraggableProductItem*> cards = panel->DraggableProductItems();
    ASSERT_FALSE(cards.empty());
    ASSERT_NE(cards[0]->ProducingItemData(), nullptr);
    EXPECT_EQ(cards[0]->ProducingItemData()->OutcomingProducts(), kStone);

    IProduceSlotView* first = panel->ProduceSlotViews()[0];
    DragCardOver(*cards[0], *first);
    ASSERT_TRUE(WaitFor([this] { return Sent("POST", "/v1/factory/production") == 1u; })) << game->LogText();
    const localserver::RecordedRequest request = game->RequestsTo("POST", "/v1/factory/production").front();
    EXPECT_EQ(ParameterOf(request, "building_id"), std::to_string(kQuarry));
    EXPECT_EQ(ParameterOf(request, "slot_id"), std::to_string(first->ProduceSlot()->SlotId().Value()));
    EXPECT_EQ(ParameterOf(request, "product_id"), std::to_string(kStone));
    EXPECT_NE(first->CurrentSlotCondition(), SlotCondition::Standby);

    Events().PointerUp(Centre(first->SlotObject()));
    game->RunFrames(30);
    EXPECT_EQ(Sent("POST", "/v1/factory/production"), 1u) << "the drop on the busy slot";
    EXPECT_TRUE(Slot(2)->IsEmpty()) << "nothing went to the other slot";
}

// Over a slot that produces nothing starts; with every slot busy the queue-full note shows, and it
// goes when the card leaves the slot.
TEST_F(MinePanelGameTest, BusySlotsStartNothingAndAllBusyShowsTheQueueFullNote) {
    for (int slotId : {1, 2}) {
        quarry->StartProduceGood(quarry->AvailableProducingGoods().front(), Slot(slotId), nullptr);
    }
    ASSERT_TRUE(WaitFor([this] { return Slot(1)->Id() != 0 && Slot(2)->Id() != 0; }));
    MinePanelView* panel = Open();
    ASSERT_NE(panel, nullptr) << game->LogText();
    ASSERT_EQ(panel->ProduceSlotViews().size(), 2u);
    IProduceSlotView* busy = panel->ProduceSlotViews()[1];
    EXPECT_EQ(busy->CurrentSlotCondition(), SlotCondition::MakingProduct);

    DragCardOver(*panel->DraggableProductItems()[0], *busy);
    EXPECT_TRUE(panel->IsProductionQueueFullMessageShown());
    const engine::Vector2 away = Centre(panel->DraggableProductItems()[0]->GetGameObject());
    Events().PointerMove(away);
    game->RunFrames(3);
    EXPECT_FALSE(panel->IsProductionQueueFullMessageShown()) << "left the slot";
    Events().PointerUp(away);
    game->RunFrames(30);
    EXPECT_EQ(Sent("POST", "/v1/factory/production"), 2u) << "only the test's two starts";
}

// With the third slot bought while the panel shows two slot views, one view is added and the three
// are bound to the three slots in the mine's order.
TEST_F(MinePanelGameTest, AThirdUnlockedSlotOverTwoViewsAddsOne) {
    game->Get<IPlayerResources>()->AddHardCurrency(20);
    MinePanelView* panel = Open();
    ASSERT_NE(panel, nullptr) << game->LogText();
    ASSERT_EQ(panel->ProduceSlotViews().size(), 2u);
    IProduceSlotView* before = panel->ProduceSlotViews()[0];
    ASSERT_TRUE(game->Press(panel->GetGameObject(), MinePanelView::kBuyNewSlotButton));
    auto* premium = game->Find<PurchaseByPremiumPopupView>();
    ASSERT_NE(premium, nullptr) << game->LogText();
    game->RunFrames(30);
    ASSERT_TRUE(game->Press(premium->GetGameObject(), PurchaseByPremiumPopupView::kYesButton));
    ASSERT_TRUE(WaitFor([this] { return Slot(3)->IsUnlocked(); }));
    game->RunFrames(5);
    ASSERT_EQ(panel->ProduceSlotViews().size(), 3u);
    EXPECT_EQ(panel->ProduceSlotViews()[0], before) << "the existing views are kept";
    for (int slotId : {1, 2, 3}) {
        IProduceSlotView* slotView = panel->ProduceSlotViews()[static_cast<std::size_t>(slotId - 1)];
        EXPECT_EQ(slotView->ProduceSlot(), Slot(slotId));
        EXPECT_TRUE(slotView->IsFirstInSlotQueue());
    }
}

// Losing the application's focus in the middle of a drag forgets the slot under the finger without
// the hover's own exit and cancels the drag: the slot is told once, by the cancel, that the card
// left, and nothing is dropped on it.
TEST_F(MinePanelGameTest, LosingFocusCancelsTheDragWithoutTheHoversExit) {
    MinePanelView* panel = Open();
    ASSERT_NE(panel, nullptr) << game->LogText();
    IProduceSlotView* first = panel->ProduceSlotViews()[0];
    auto* receiver = first->SlotObject().GetComponent<DragReceiver>();
    ASSERT_NE(receiver, nullptr);
    int exits = 0;
    int drops = 0;
    const signals::ScopedConnection exiting =
        receiver->jSignalOnDragObjectExit.AddListener([&](IDraggableItem*, DragReceiver*) { ++exits; });
    const signals::ScopedConnection dropping =
        receiver->jSignalOnDragObjectPutted.AddListener([&](IDraggableItem*, DragReceiver*) { ++drops; });
    DraggableProductItem* card = panel->DraggableProductItems()[0];
    DragCardOver(*card, *first);
    ASSERT_EQ(card->LastHoverTarget(), receiver);
    ASSERT_TRUE(card->IsDragNow);

    game->Engine().App().SetPaused(true);
    game->RunFrames(2);
    EXPECT_EQ(card->LastHoverTarget(), nullptr);
    EXPECT_FALSE(card->IsDragNow) << "the drag is cancelled";
    EXPECT_EQ(exits, 1) << "the cancel's, not the hover's as well";
    EXPECT_EQ(drops, 0);
    game->Engine().App().SetPaused(false);
}

}  // namespace fd::test::mine_panel_game_tests
