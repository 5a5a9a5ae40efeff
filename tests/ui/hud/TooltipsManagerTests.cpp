/*
 * Drives the tooltips manager through the signals the game uses and checks which tooltip answers,
 * what it shows and what its buttons do. The fixture starts the game's context, binds its doubles,
 * creates the manager and then dispatches the resources-loaded signal that builds the tooltips.
 * From there a test sets the doubles' answers, sends a request and reads the views recorded from
 * the manager's show signal or the parts of the tooltip itself. The tooltips live on between
 * requests of one test, so several tests also check that a new request undoes the state of the
 * last.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/Product.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "support/GameContext.h"
#include "support/OverlayUiManager.h"
#include "support/PlayerFakes.h"
#include "ui/hud/tooltips/SpecialItemsTooltip.h"
#include "ui/hud/tooltips/TooltipView.h"
#include "ui/hud/tooltips/TooltipsManager.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tooltips_manager_tests {

// Answers `canGoTo` for every product and counts the questions; names and describes products by id.
class Sources final : public IProductService {
public:
    // The default offers no way to a product, so a test that wants the special tooltip sets
    // another answer before its request.
    CanGoTo canGoTo = CanGoTo::CanNot;
    int asked = 0;
    std::vector<int> goTos;

    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    BuildingSignal& OnGoToProductionBuilding() override { return m_none; }
    BuildingSignal& OnGoToBuildingsShop() override { return m_none; }
    std::shared_ptr<Product> GetProduct(Id<Product> /*id*/) const override { return nullptr; }
    std::string GetProductName(Id<Product> id) const override {
        // Id 0 gives an empty text and other ids carry their number, so 5 gives "name 5" here and
        // "from 5" as the description. A check can tell from the text which id was asked for.
        return id.Value() != 0 ? "name " + std::to_string(id.Value()) : "";
    }
    std::string GetProductDescription(Id<Product> id) override {
        return id.Value() != 0 ? "from " + std::to_string(id.Value()) : "";
    }
    std::string GetProductGoToText(Id<Product> /*id*/) const override { return "go"; }
    // Records the id in place of moving anywhere, so a test can check both the product and the
    // number of calls.
    void GoToBuildingByProduct(Id<Product> id) override { goTos.push_back(id.Value()); }
    int CalculateHardPrice(int /*productId*/, int /*productCount*/) const override { return 0; }
    void GoToShop(int /*productId*/) override {}
    CanGoTo CanGoToBuildingByProduct(Id<Product> /*id*/) override {
        ++asked;
        return canGoTo;
    }
    ProductLocation GetProductLocation(Id<Product> /*id*/) override { return ProductLocation::Market; }

private:
    BuildingSignal m_none;
};

class Tutorial final : public IHardTutorial {
public:
    bool IsTutorialCompleted() const override { return completed; }
    // Completed by default, as requests are refused before that; the test of refusals sets it to
    // false.
    bool completed = true;
};

// With the default go-to id the go-to button can show; a test of the hidden button passes
// SpecialItemsTooltip::kNoGoToBuilding instead.
std::shared_ptr<Product> MakeProduct(int id, int hardPrice = 1, int goToId = 230) {
    auto product = std::make_shared<Product>();
    product->ProductTypeID = id;
    product->HardPrice = hardPrice;
    product->GoTo = GoToData{GoToType::Building, goToId};
    return product;
}

// The game's context with the tooltips manager as the game's UI has it, its tooltips built by the
// resources-loaded signal, over an overlay canvas of 1000 x 800, a product service double and the
// opening tutorial completed.
class TooltipsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = engine.CreateGameObject("Overlay");
        ui::RectTransform& screen = canvas.AddComponent<ui::RectTransform>();
        // With the pivot in the corner, screen points run from 0 to 1000 across and from 0 to 800
        // up, and the centre is at 500, 400.
        screen.SetPivot({0.0f, 0.0f});
        screen.SetSizeDelta({1000.0f, 800.0f});
        uiManager.overlay = &screen;
        testing::StartGameContext(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The bound objects are the fixture's own members, so a test can change an answer after
        // the manager is built and the next request meets it.
        binder.Bind<IProductService>().ToValue(testing::Unowned(sources));
        binder.Bind<IHardTutorial>().ToValue(testing::Unowned(tutorial));
        binder.Bind<IUIManager>().ToValue(testing::Unowned(uiManager));
        binder.Bind<IPlayerProfile>().ToValue(testing::Unowned(profile));
        manager = &engine.CreateGameObject("Tooltips").AddComponent<TooltipsManager>();
        // The manager has to exist before this dispatch: it builds its tooltips on hearing the
        // signal, and the tests use them right away.
        binder.Get<GameResourcesLoadedSignal>().Dispatch();
        shown = manager->ShowTooltip.AddListener([this](TooltipView* view) { shownViews.push_back(view); });
        anchor = &engine.CreateGameObject("Card");
        anchor->AddComponent<ui::RectTransform>().SetSizeDelta({100.0f, 100.0f});
        anchor->GetComponent<ui::RectTransform>()->SetPivotScreenPoint({200.0f, 400.0f});
    }

    // Goes through the signal and not through a call on the manager, so each request also checks
    // that the manager listens.
    void Request(const TooltipData& data) {
        context.GetInjectionBinder().Get<SignalOnNeedToShowTooltip>().Dispatch(data);
    }
    // The product may be null, for one the catalogue lacks. The hide action only counts, which
    // lets a test see a refused request as well as a closed one.
    TooltipData ProductRequest(std::shared_ptr<Product> product, int amount = 1) {
        TooltipData data;
        data.Type = TooltipType::ProductItems;
        data.Product = std::move(product);
        data.Amount = amount;
        data.Anchor = anchor;
        data.OnHideAction = [this] { ++hideActions; };
        return data;
    }
    // The path has to name an existing part, as the result of the search is dereferenced at once.
    static std::string Text(const TooltipView& view, std::string_view path) {
        return ui::ShownText(*ui::FindDescendant(view.GetGameObject(), path));
    }
    static bool Active(const TooltipView& view, std::string_view path) {
        // Reads the part's own flag, not that of its parents, so the answer is about the part and
        // not about the tooltip around it.
        return ui::FindDescendant(view.GetGameObject(), path)->ActiveSelf();
    }

    engine::Engine engine;
    FarrowdaleGameContext context;
    Sources sources;
    Tutorial tutorial;
    OverlayUiManager uiManager;
    StockPlayerProfile profile;
    TooltipsManager* manager = nullptr;
    engine::GameObject* anchor = nullptr;
    std::vector<TooltipView*> shownViews;
    signals::ScopedConnection shown;
    int hideActions = 0;
};

TEST_F(TooltipsManagerTest, TheRequestPicksTheKindOfTooltip) {
    struct Row {
        const char* name;
        TooltipType type;
        bool onlySimple;
        CanGoTo canGoTo;
        bool asksTheService;
        // A function and not a pointer to a view, because the table needs no manager this way:
        // each row is resolved against the fixture's manager when it is checked.
        TooltipView* (*expected)(const TooltipsManager&);
    };
    const auto simple = [](const TooltipsManager& m) -> TooltipView* { return m.Simple(); };
    const auto described = [](const TooltipsManager& m) -> TooltipView* { return m.WithDescription(); };
    const auto special = [](const TooltipsManager& m) -> TooltipView* { return m.Special(); };
    const Row rows[] = {
        {"a message", TooltipType::Simple, false, CanGoTo::Can, false, simple},
        {"the short form never asks the service", TooltipType::ProductItems, true, CanGoTo::Can, false,
         described},
        {"no way to the product", TooltipType::ProductItems, false, CanGoTo::CanNot, true, described},
        {"a way to the product", TooltipType::ProductItems, false, CanGoTo::Can, true, special},
        {"a way shown but not open", TooltipType::ProductItems, false, CanGoTo::NotInteractable, true,
         special},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Hides what the earlier row left, so that each request starts with no tooltip shown, an
        // empty list and no questions counted.
        context.GetInjectionBinder().Get<SignalOnNeedToHideTooltip>().Dispatch();
        shownViews.clear();
        sources.asked = 0;
        sources.canGoTo = row.canGoTo;
        TooltipData data = ProductRequest(MakeProduct(5));
        // The message row keeps its product and a service that would answer Can. It must still get
        // the simple tooltip, so the type decides and not the presence of a product.
        data.Type = row.type;
        data.ShowOnlySimpleTool = row.onlySimple;
        data.Message = "hello";
        Request(data);
        ASSERT_EQ(shownViews.size(), 1u);
        EXPECT_EQ(shownViews[0], row.expected(*manager));
        EXPECT_TRUE(shownViews[0]->IsVisible());
        // Only whether the service was asked matters; the number of questions is left open.
        EXPECT_EQ(sources.asked > 0, row.asksTheService);
        // A message shows its text; a product its name.
        const bool buttons = shownViews[0] == manager->Special();
        EXPECT_EQ(Text(*shownViews[0], buttons ? SpecialItemsTooltip::kTitle : SimpleTooltip::kText),
                  row.type == TooltipType::Simple ? "hello" : "name 5");
    }
}

TEST_F(TooltipsManagerTest, ARefusedRequestOnlyRunsItsHideAction) {
    struct Row {
        const char* name;
        bool locked;
        bool tutorialCompleted;
    };
    const Row rows[] = {{"while locked", true, true}, {"before the opening tutorial ends", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same signal locks with true and unlocks with false. The second row sends false, so
        // there only the unfinished tutorial can refuse the request.
        context.GetInjectionBinder().Get<SignalOnNeedToDisableTooltip>().Dispatch(row.locked);
        tutorial.completed = row.tutorialCompleted;
        hideActions = 0;
        shownViews.clear();
        TooltipData data = ProductRequest(MakeProduct(5));
        data.Type = TooltipType::Simple;
        Request(data);
        // The hide action runs although nothing was shown, so a requester that waits for the end
        // of its tooltip still gets it, and once.
        EXPECT_EQ(hideActions, 1);
        EXPECT_TRUE(shownViews.empty());
        EXPECT_FALSE(manager->Simple()->IsVisible());
    }
}

TEST_F(TooltipsManagerTest, UnlockingStillHidesWhatIsShownAndHidingTwiceWarns) {
    TooltipData data;
    data.Message = "m";
    data.Anchor = anchor;
    // The type is left at its default, which brings up the simple tooltip.
    Request(data);
    ASSERT_TRUE(manager->Simple()->IsVisible());
    std::vector<TooltipView*> hidden;
    signals::ScopedConnection hides =
        manager->HideTooltip.AddListener([&hidden](TooltipView* view) { hidden.push_back(view); });
    // No lock was set before, so the hiding comes from the signal itself and not from a change of
    // the lock.
    context.GetInjectionBinder().Get<SignalOnNeedToDisableTooltip>().Dispatch(false);
    EXPECT_FALSE(manager->Simple()->IsVisible());
    EXPECT_EQ(hidden, std::vector<TooltipView*>{manager->Simple()});

    const engine::ScopedLogCapture log;
    // Called on the view directly, past the manager: the tooltip is already hidden, so the one log
    // entry is the view's own warning.
    manager->Simple()->Hide();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, TooltipView::kUnexpectedHide);
}

TEST_F(TooltipsManagerTest, AnUnknownTypeIsLoggedWithTheRequest) {
    TooltipData data;
    // A value that the manager has no tooltip for; the cast is the only way to put it into a
    // request.
    data.Type = static_cast<TooltipType>(7);
    data.Message = "odd";
    const engine::ScopedLogCapture log;
    Request(data);
    EXPECT_TRUE(shownViews.empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    // A search with rfind from position 0 can match only at the start, so this checks that the
    // message begins with the constant. The request's text may then stand anywhere after it.
    EXPECT_EQ(log.Entries()[0].message.rfind(std::string(TooltipsManager::kCannotShow), 0), 0u);
    EXPECT_NE(log.Entries()[0].message.find("odd"), std::string::npos) << log.Entries()[0].message;
}

TEST_F(TooltipsManagerTest, AProductTheCatalogueLacksGetsEmptyTexts) {
    sources.canGoTo = CanGoTo::CanNot;
    // The request still has the product type, so it takes the product path with a null pointer. It
    // must end in a shown tooltip with empty texts, not in a refusal.
    TooltipData data = ProductRequest(nullptr);
    Request(data);
    ASSERT_EQ(shownViews.size(), 1u);
    EXPECT_EQ(shownViews[0], manager->WithDescription());
    EXPECT_EQ(Text(*manager->WithDescription(), SimpleTooltip::kText), "");
    EXPECT_EQ(Text(*manager->WithDescription(), SimpleTooltipWithDescription::kDescription), "");
}

TEST_F(TooltipsManagerTest, TheSpecialTooltipOffersTheBuyOutOfWhatIsMissing) {
    sources.canGoTo = CanGoTo::Can;
    struct Row {
        const char* name;
        int stock;
        bool buyShown;
        std::string cost;
    };
    // The price covers only what is missing: 5 wanted less 3 in stock leaves 2, and 2 at 4 each
    // cost 8. With 5 in stock nothing is missing, the button is hidden and its cost is not
    // checked.
    const Row rows[] = {{"3 of 5 at 4 each", 3, true, "8"}, {"5 of 5", 5, false, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The stock is keyed by product id, so the 5 here has to match the id given to MakeProduct
        // below.
        profile.stockResources.stock[5] = row.stock;
        // Nothing is hidden between the rows, so the second request meets the buy button the first
        // one left shown and has to turn it off.
        Request(ProductRequest(MakeProduct(5, /*hardPrice=*/4), /*amount=*/5));
        const SpecialItemsTooltip& special = *manager->Special();
        EXPECT_EQ(Active(special, SpecialItemsTooltip::kBuyButton), row.buyShown);
        if (row.buyShown) {
            EXPECT_EQ(Text(special, SpecialItemsTooltip::kHardCost), row.cost);
        }
        EXPECT_EQ(Text(special, SpecialItemsTooltip::kDescription), "from 5");
    }
}

TEST_F(TooltipsManagerTest, TheGoToButtonFollowsTheProductService) {
    struct Row {
        const char* name;
        CanGoTo canGoTo;
        int goToId;
        bool shown;
        bool interactable;
    };
    // The order matters, as the same tooltip serves all three rows: the second has to take back
    // the first one's open button, and the third has to hide it although the service says Can. The
    // last flag of a hidden button is not checked.
    const Row rows[] = {
        {"a way", CanGoTo::Can, 230, true, true},
        {"a way shown but not open", CanGoTo::NotInteractable, 230, true, false},
        {"building type 140", CanGoTo::Can, SpecialItemsTooltip::kNoGoToBuilding, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sources.canGoTo = row.canGoTo;
        Request(ProductRequest(MakeProduct(5, 1, row.goToId)));
        const ui::Button* goTo = manager->Special()->GoToButton();
        EXPECT_EQ(goTo->GetGameObject().ActiveSelf(), row.shown);
        if (row.shown) {
            EXPECT_EQ(goTo->Interactable(), row.interactable);
        }
    }
    // The go-to runs the request's action, hides, then goes to the product's source.
    sources.canGoTo = CanGoTo::Can;
    int actions = 0;
    TooltipData data = ProductRequest(MakeProduct(5));
    data.OnGoToClickAction = [&actions] { ++actions; };
    Request(data);
    // The handler is called directly, so this checks what a press leads to and not the button's
    // wiring.
    manager->Special()->OnGoToButtonClick();
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(manager->Special()->IsVisible());
    // Exactly one entry: the rows above only showed the button, and showing it must send the
    // player nowhere.
    EXPECT_EQ(sources.goTos, std::vector<int>{5});
}

TEST_F(TooltipsManagerTest, TheSpecialTooltipStandsOnTheSideOfTheScreensCentre) {
    struct Row {
        const char* name;
        float x;
        engine::Vector2 pivot;
        bool leftArrow;
    };
    // The centre is at 500, so 200 is left of it and 800 right. A pivot of -0.2 lies a fifth of
    // the tooltip's width outside its left edge, so the tooltip stands to the right of that point
    // with a gap; 1.2 mirrors this on the other side.
    const Row rows[] = {{"left of the centre", 200.0f, {-0.2f, 0.5f}, true},
                        {"right of the centre", 800.0f, {1.2f, 0.5f}, false}};
    sources.canGoTo = CanGoTo::Can;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        anchor->GetComponent<ui::RectTransform>()->SetPivotScreenPoint({row.x, 400.0f});
        Request(ProductRequest(MakeProduct(5)));
        const SpecialItemsTooltip& special = *manager->Special();
        const ui::RectTransform* rect = special.GetGameObject().GetComponent<ui::RectTransform>();
        EXPECT_FLOAT_EQ(rect->Pivot().x, row.pivot.x);
        EXPECT_FLOAT_EQ(rect->Pivot().y, row.pivot.y);
        EXPECT_EQ(Active(special, SpecialItemsTooltip::kLeftCorner), row.leftArrow);
        // Only one of the two corners shows, so the second row also has to turn off the one the
        // first row left on.
        EXPECT_EQ(Active(special, SpecialItemsTooltip::kRightCorner), !row.leftArrow);
    }
}

TEST_F(TooltipsManagerTest, TheLanternsBuyShowsOnlyWithABricksCost) {
    sources.canGoTo = CanGoTo::Can;
    int bought = 0;
    TooltipData data = ProductRequest(MakeProduct(5));
    // No bricks cost is set yet, and a product with a way to it is not enough to bring up this
    // button.
    Request(data);
    EXPECT_FALSE(Active(*manager->Special(), SpecialItemsTooltip::kBuyForLanternsButton));
    data.BricksCost = 3;
    data.OnBuyForLanterns = [&bought] { ++bought; };
    // The same request is sent again while its tooltip is still shown, so the new cost has to
    // reach a tooltip that is already open.
    Request(data);
    EXPECT_TRUE(Active(*manager->Special(), SpecialItemsTooltip::kBuyForLanternsButton));
    EXPECT_EQ(Text(*manager->Special(), SpecialItemsTooltip::kLanternCost), "3");
    manager->Special()->OnBuyForLanternsClick();
    EXPECT_EQ(bought, 1);
    // The buy closes the tooltip as well as running the request's action.
    EXPECT_FALSE(manager->Special()->IsVisible());
}

}  // namespace tooltips_manager_tests
}  // namespace fd::test
