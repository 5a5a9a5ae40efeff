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
#include "city/production/panels/Carousel.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/FactoryPanelMediators.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/MinePanel.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "contracts/ui/panels/UpgradeProductItems.h"
#include "core/clock/IClockEnvironment.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"
#include "trade/DraggableUpgradeItem.h"
#include "tutorial/guide/actions/AttentionActions.h"
#include "tutorial/guide/actions/GoodsActions.h"
#include "tutorial/guide/actions/ProductionActions.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/steps/TutorialViewBase.h"
#include "ui/panels/ProduceSlotInterfaces.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_production_lessons_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1700000000;
// The sample Town's mill (one slot unlocked): hay, flour (selected first) and bread, which needs
// two flour of the one the player holds. The sample quarry of the heavy industry is a mine.
constexpr int kMill = 230;
constexpr int kBread = 3;
constexpr int kQuarry = 310;

// A step the test fills with its actions.
class LessonStep final : public TutorialViewBase {};

// The whole start against the local server, the player at the level of every mill recipe, the game
// clock on the frames.
class TutorialProductionLessonsGameTest : public ::testing::Test {
public:
    TutorialProductionLessonsGameTest() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui | LoggingChannel::Tutorial;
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
        game->RunFrames(120);
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ICityMap* industry = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::HeavyIndustry);
        ASSERT_NE(town, nullptr);
        ASSERT_NE(industry, nullptr);
        mill = std::dynamic_pointer_cast<IFactoryObject>(town->GetMapObject(Id_IMapObject(kMill)));
        quarry = std::dynamic_pointer_cast<IMineObject>(industry->GetMapObject(Id_IMapObject(kQuarry)));
        ASSERT_NE(mill, nullptr);
        ASSERT_NE(quarry, nullptr);
        game->Context()->GetInjectionBinder().Bind<LessonStep>().To<LessonStep>();
        step = game->Get<LessonStep>();
        step->BaseInit(false);
        canvas = game->Find<TutorialCanvas>();
        ASSERT_NE(canvas, nullptr);
    }

    FactoryPanelView* OpenMill() {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(IFactoryPanelView),
                                                std::any(std::dynamic_pointer_cast<IMapBuilding>(mill)));
        game->RunFrames(30);
        return dynamic_cast<FactoryPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IFactoryPanelView)));
    }
    engine::GameObject* Pointed() const {
        return canvas->ActivePanel() != nullptr ? canvas->ActivePanel()->Target() : nullptr;
    }
    static engine::Vector2 Centre(const engine::GameObject& object) {
        return object.GetComponent<ui::RectTransform>()->ScreenRect().Center();
    }
    // The selected card picked out of the wheel by a sideways move, dragged onto the building and
    // let go, through the event system.
    void DragSelectedCardOntoTheBuilding(FactoryPanelView& panel) {
        ui::EventSystem& events = game->Platform().Events();
        CarouselScrollView& wheel = *panel.Carousel();
        const engine::Vector2 from = Centre(wheel.GetSlot(wheel.Value())->GetGameObject());
        const engine::Vector2 to =
            Centre(*ui::FindDescendant(panel.GetGameObject(), FactoryPanelView::kDropArea));
        events.PointerDown(from);
        events.PointerMove(from + engine::Vector2(40, 0));
        game->RunFrames(2);
        for (int move = 1; move <= 10; ++move) {
            const float t = static_cast<float>(move) / 10.0f;
            events.PointerMove(from + engine::Vector2(40, 0) + (to - from - engine::Vector2(40, 0)) * t);
            game->Tick();
        }
        events.PointerUp(to);
        game->RunFrames(2);
    }
    ::testing::AssertionResult WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; frame < 20000 && std::chrono::steady_clock::now() < deadline; ++frame) {
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            game->Tick(1.0f / 60.0f);
        }
        return done() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << game->LogText();
    }
    MapObjectintTypes MillKind() const { return mill->MapObjectType(); }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::shared_ptr<IFactoryObject> mill;
    std::shared_ptr<IMineObject> quarry;
    std::shared_ptr<LessonStep> step;
    TutorialCanvas* canvas = nullptr;
};

// The start of production in the open mill panel: a product the panel has no card for is logged and
// not added; the bread's card is pointed at; short of flour, the drop's shortage popup moves the
// pointer to its buy button, the next shortage popup leaves it; the bought flour starts the bread
// and the action completes.
TEST_F(TutorialProductionLessonsGameTest, TheStartOfProductionPointsAtTheCardThenAtTheFirstShortagePopup) {
    FactoryPanelView* panel = OpenMill();
    ASSERT_NE(panel, nullptr) << game->LogText();
    EXPECT_EQ(step->AddStartProductionAction(999, 0, MillKind(), BusinessSectorsTypes::Town), nullptr);
    EXPECT_TRUE(step->ActionsToDoList.empty());
    EXPECT_TRUE(game->Logged("The production panel has no card for product 999")) << game->LogText();

    auto start = step->AddStartProductionAction(kBread, 0, MillKind(), BusinessSectorsTypes::Town);
    ASSERT_NE(start, nullptr) << game->LogText();
    ASSERT_EQ(step->ActionsToDoList.size(), 1u);
    DraggableProductItem* card = nullptr;
    for (DraggableProductItem* item : panel->DraggableProductItems()) {
        if (item != nullptr && item->ProducingItemData() != nullptr &&
            item->ProducingItemData()->OutcomingProducts() == kBread) {
            card = item;
        }
    }
    ASSERT_NE(card, nullptr);
    ASSERT_FALSE(card->IsProductsEnoughtForProduction) << "one flour of two";
    // The wheel turned to the bread before the lesson's veil is up.
    ASSERT_TRUE(game->Press(panel->Carousel()->ButtonDown()->GetGameObject()));
    game->RunFrames(30);
    step->ProcessNextTutorialAction();
    game->RunFrames(10);
    ASSERT_FALSE(start->IsCompleted);
    EXPECT_EQ(Pointed(), card->GetGameObject().Parent()) << "the bread's card";

    DragSelectedCardOntoTheBuilding(*panel);
    auto* popup = game->Find<NotEnoughResourcesPopupView>();
    ASSERT_NE(popup, nullptr) << game->LogText();
    game->RunFrames(30);
    engine::GameObject* buy =
        ui::FindDescendant(popup->GetGameObject(), NotEnoughResourcesPopupView::kBuyButton);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(Pointed(), buy) << "the first shortage popup";

    // A later shortage popup is not pointed at: the pointer stays where the lesson put it.
    engine::GameObject& elsewhere = card->GetGameObject();
    start->SwitchHighlight(&elsewhere, true, fd::VeilParams());
    game->Get<SignalOnShownPanel>()->Dispatch(popup);
    EXPECT_EQ(Pointed(), &elsewhere) << "the second shortage popup";

    ASSERT_TRUE(game->Press(popup->GetGameObject(), NotEnoughResourcesPopupView::kBuyButton));
    ASSERT_TRUE(WaitFor([&] { return start->IsCompleted; }));
    EXPECT_EQ(mill->CurrentProduceSlots().front()->ItemDataIsProducing()->OutcomingProducts(), kBread);
}

// A target slot already producing (here the flour the panel starts) completes the start at once,
// whatever it makes.
TEST_F(TutorialProductionLessonsGameTest, AStartWhoseSlotAlreadyProducesCompletesAtOnce) {
    FactoryPanelView* panel = OpenMill();
    ASSERT_NE(panel, nullptr) << game->LogText();
    DragSelectedCardOntoTheBuilding(*panel);
    ASSERT_TRUE(WaitFor([&] { return !mill->CurrentProduceSlots().front()->IsEmpty(); }));
    auto start = step->AddStartProductionAction(kBread, 0, MillKind(), BusinessSectorsTypes::Town);
    ASSERT_NE(start, nullptr) << game->LogText();
    step->ProcessNextTutorialAction();
    game->RunFrames(2);
    EXPECT_TRUE(start->IsCompleted);
}

// The finish-production lesson opens the quarry's closed mine panel (its stone running) and points
// at the skip button of the slot that finishes first.
TEST_F(TutorialProductionLessonsGameTest, TheFinishLessonOpensTheClosedMinePanelAtTheFirstSlotsSkipButton) {
    IUIManager& ui = *game->Get<IUIManager>();
    const std::shared_ptr<IProduceSlot> running = quarry->CurrentProduceSlots().front();
    quarry->StartProduceGood(quarry->AvailableProducingGoods().front(), running, nullptr);
    ASSERT_TRUE(WaitFor([&] { return running->Id() != 0; }));
    ASSERT_FALSE(ui.IsViewVisible(typeid(IMinePanelView)));
    auto finish = step->CreateActionAndAdd<TutorialActionFinishFactoryOrMineProduction>();
    finish->Init(static_cast<engine::GameObject*>(nullptr), true);
    finish->ProductionBuilding = quarry;
    step->ProcessNextTutorialAction();
    ASSERT_TRUE(WaitFor([&] { return ui.IsViewVisible(typeid(IMinePanelView)); }));
    game->RunFrames(30);
    auto& panel = ui.GetView<MinePanelView>(typeid(IMinePanelView));
    IProduceSlotView* first = panel.FirstSlotView();
    ASSERT_NE(first, nullptr);
    auto* controls = first->SlotObject().GetComponent<IProduceControlsView>();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(controls->SkipButton(), nullptr);
    EXPECT_EQ(Pointed(), &controls->SkipButton()->GetGameObject());
    EXPECT_FALSE(finish->IsCompleted);
    step->Deactivate();
}

// The upgrade lesson over the mill's upgrade panel: a 0.2 s wait, then one fill action per card
// still waiting for its product (neither empty nor delivered), each on its card and dragging to
// the panel's receiver, then a 3 s wait.
TEST_F(TutorialProductionLessonsGameTest, TheUpgradeLessonAddsOneFillPerWaitingCardThenThreeSeconds) {
    ASSERT_NE(OpenMill(), nullptr) << game->LogText();
    auto* mediator = game->Find<FactoryPanelMediator>();
    ASSERT_NE(mediator, nullptr);
    mediator->OnUpgradeBuildingClick();
    IUIManager& ui = *game->Get<IUIManager>();
    ASSERT_TRUE(WaitFor([&] { return ui.IsViewVisible(typeid(IUpgradeWithProductsPanelView)); }));
    game->RunFrames(30);
    auto& panel = ui.GetView<UpgradeWithProductsPanelView>(typeid(IUpgradeWithProductsPanelView));
    std::vector<engine::GameObject*> waiting;
    for (DraggableUpgradeItem* item : panel.UpgradeItems()) {
        if (item != nullptr && item->CardStatus() != DraggableUpgradeItemStatus::Empty &&
            item->CardStatus() != DraggableUpgradeItemStatus::Loaded) {
            waiting.push_back(item->GetGameObject().Parent());
        }
    }
    ASSERT_FALSE(waiting.empty()) << "the mill's upgrade asks for products";
    ASSERT_LT(waiting.size(), panel.UpgradeItems().size())
        << "the panel also has cards that wait for nothing";

    auto first = step->AddUpgradeBuildingActions();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Seconds, 0.2f);
    // What the fill actions point at as the wait ends (they run right after it).
    std::vector<engine::GameObject*> pointed;
    first->OnComplete
        .AddListener([&] {
            for (std::size_t i = 1; i < step->ActionsToDoList.size(); ++i) {
                pointed.push_back(step->ActionsToDoList[i]->ObjectToHighlight.Get());
            }
        })
        .Forget();
    step->ProcessNextTutorialAction();
    ASSERT_TRUE(WaitFor([&] { return first->IsCompleted; }));
    ASSERT_EQ(step->ActionsToDoList.size(), waiting.size() + 2) << game->LogText();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        auto fill = std::dynamic_pointer_cast<TutorialActionFillUpgradeProduct>(step->ActionsToDoList[i + 1]);
        ASSERT_NE(fill, nullptr) << i;
        ASSERT_LT(i, pointed.size());
        EXPECT_EQ(pointed[i], waiting[i]) << i;
        EXPECT_EQ(fill->VeilParams.PointerMode, PointerMode::Drag) << i;
        EXPECT_FALSE(fill->IsBuildingsNotInteractable) << i;
    }
    auto last = std::dynamic_pointer_cast<TutorialActionWaitForSecond>(step->ActionsToDoList.back());
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->Seconds, 3.0f);

    // The first fill finds the panel's own card as its slot: it waits for that card's push, not
    // another's, and completes on it.
    auto fill = std::dynamic_pointer_cast<TutorialActionFillUpgradeProduct>(step->ActionsToDoList[1]);
    game->RunFrames(2);
    EXPECT_FALSE(fill->IsCompleted) << game->LogText();
    DraggableUpgradeItem* own = nullptr;
    DraggableUpgradeItem* other = nullptr;
    for (DraggableUpgradeItem* item : panel.UpgradeItems()) {
        if (item != nullptr && item->GetGameObject().Parent() == waiting[0]) {
            own = item;
        } else if (item != nullptr && other == nullptr) {
            other = item;
        }
    }
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    const auto pushed = game->Get<SignalOnUpgradeProductPushed>();
    pushed->Dispatch(other);
    game->RunFrames(2);
    EXPECT_FALSE(fill->IsCompleted) << "another card's push";
    pushed->Dispatch(own);
    EXPECT_TRUE(WaitFor([&] { return fill->IsCompleted; })) << game->LogText();
    step->Deactivate();
}

}  // namespace tutorial_production_lessons_game_tests
}  // namespace fd::test
