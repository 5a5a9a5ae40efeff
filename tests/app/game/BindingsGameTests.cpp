/*
 * Starts the whole game in each test, asks its context for services and signals by type, and
 * checks what the bindings lead to. The quality and buy tests swap the popup manager for a
 * recording one through the rebind option, so the test itself decides when and how a popup is
 * answered. They then dispatch a signal and look for its effect in the log, the recorded requests
 * or the player's resources. The binding tests at the end compare the objects that repeated
 * requests hand out. Each test makes sure that the server is up before it drives the start-up.
 */
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/loader/LoaderPanelView.h"
#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/CityBuildings.h"
#include "city/mapobjects/Product.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/ui/popups/BuyActionSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "contracts/ui/popups/QualityPopupSettings.h"
#include "core/clock/ITimer.h"
#include "core/clock/TimeTimer.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "ui/framework/FullscreenCanvasView.h"
#include "ui/framework/UIFilter.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Price.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace bindings_game_tests {

// The quality test knows the reload only by this log text. If the game's wording changes, the Ok
// row fails, while the Cancel row would go on passing without proving anything.
constexpr std::string_view kReloadLine = "[Reload] Loading the scene";

// Keeps each popup that wants an answer waiting until the test answers it; shows nothing.
class AnsweringPopupManager final : public IPopupManager {
public:
    // Both answers are fixed, even while a callback is waiting, so code that asks first is told
    // that no popup is open.
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    // The result callback is dropped here: whoever shows a popup this way gets its kind recorded
    // but never hears an answer.
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        kinds.emplace_back(settings->PopupKind());
    }
    // There is one slot for the callback. A second request before the first is answered overwrites
    // it, and the first caller is then never answered.
    void ShowForResult(std::shared_ptr<PopupSettings> settings, PopupResultCallback onResult) override {
        kinds.emplace_back(settings->PopupKind());
        waiting = std::move(onResult);
    }

    // Kinds from both ways of showing, in order of arrival, so the last entry is the latest popup.
    std::vector<std::string> kinds;
    // Set while a popup wants an answer. Tests empty it before they call the answer, because the
    // answer may itself open a popup and store a new callback here.
    IPopupManager::PopupResultCallback waiting;
};

// One answer and whether it must lead to a reload. The name becomes part of the test's name, so it
// must be unique and made of characters GoogleTest accepts there.
struct QualityRow {
    const char* name;
    PopupResult answer;
    bool reloads;
};

class GraphicQualityGameTest : public ::testing::TestWithParam<QualityRow> {};

// The resources group binds the quality change; the reload at the end of its chain is bound by the
// application's own group. Confirming the change reloads the game; declining ends the chain.
TEST_P(GraphicQualityGameTest, TheConfirmedChangeEndsInTheReload) {
    const QualityRow row = GetParam();
    // Declared before the game, so it is destroyed after the game whose binder refers to it.
    AnsweringPopupManager popups;
    fd::testing::WholeGame::Options options;
    options.rebind = [&popups](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
    };
    fd::testing::WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    // The start-up must not have written the line itself, or a later match would prove nothing
    // about the signal.
    ASSERT_EQ(game.LogCount(kReloadLine), 0u);

    game.Get<GraphicQualityChangedSignal>()->Dispatch(false);
    ASSERT_TRUE(game.RunUntil([&] { return static_cast<bool>(popups.waiting); }, 600));
    ASSERT_FALSE(popups.kinds.empty());
    EXPECT_EQ(popups.kinds.back(), QualityPopupSettings::kPopupKind);
    // A moved-from callback is not guaranteed to be empty, so it is cleared explicitly, and before
    // the call rather than after it.
    IPopupManager::PopupResultCallback answer = std::move(popups.waiting);
    popups.waiting = nullptr;
    answer(row.answer);

    if (row.reloads) {
        EXPECT_TRUE(game.RunUntil([&] { return game.Logged(kReloadLine); })) << game.LogText();
    } else {
        // An absence cannot be waited for, so the declined change gets a fixed run of frames in
        // which a reload could still show.
        game.RunFrames(120);
        EXPECT_EQ(game.LogCount(kReloadLine), 0u) << game.LogText();
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, GraphicQualityGameTest,
                         ::testing::Values(QualityRow{"Ok", PopupResult::Ok, true},
                                           QualityRow{"Cancel", PopupResult::Cancel, false}),
                         [](const ::testing::TestParamInfo<QualityRow>& row) {
                             // Names the cases by their answer, as in
                             // Answers/GraphicQualityGameTest.TheConfirmedChangeEndsInTheReload/Ok,
                             // instead of by index.
                             return std::string(row.param.name);
                         });

// The buy actions run their commands in the game. Buying resources books products the player can
// pay for in hard currency at once and tells the server; one the player cannot pay for shows the
// shortage and buys nothing. Buying products asks through the not-enough-resources popup.
class BuyActionsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        fd::testing::WholeGame::Options options;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
        };
        options.startUpStopsBefore = fd::testing::WholeGame::kWholeStart;
        game = std::make_unique<fd::testing::WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        // The resources are fetched only after the ready line. A failed assertion in the set-up
        // makes GoogleTest skip the test body, so the tests can use the game and resources without
        // checking them.
        ASSERT_TRUE(game->StartUntil([this] { return game->Logged(fd::testing::WholeGame::kGameReadyLine); }))
            << game->LogText();
        resources = game->Get<IPlayerResources>();
        ASSERT_NE(resources, nullptr);
    }

    // A price counted in products, given as pairs of product id and amount: {{1, 3}, {2, 1}} is
    // three of product 1 and one of product 2.
    static Price Products(Price::ProductAmounts products) {
        Price price;
        price.PriceType = PriceType::ListResources;
        price.ProductsPrice = std::move(products);
        return price;
    }

    // Members are destroyed in reverse order: the resources, then the game, then the popup manager
    // that the game was bound to. Keep the manager first.
    AnsweringPopupManager popups;
    std::unique_ptr<fd::testing::WholeGame> game;
    std::shared_ptr<IPlayerResources> resources;
};

TEST_F(BuyActionsGameTest, BuyingResourcesPaysTheHardPriceOrShowsTheShortage) {
    // The balances are read instead of assumed, and later checks compare differences. The first
    // purchase costs 3 x 1 + 1 x 2 = 5, hence the lower bound.
    const int hard = resources->HardCurrency();
    const int wheat = resources->GetProductCount(Id<Product>(1));
    ASSERT_GE(hard, 5);
    std::vector<PopupResult> results;
    const auto heard = [&results](PopupResult result) { results.push_back(result); };

    // Wheat (hard price 1) three times and flour (2) once: 5.
    game->Get<BuyResoursesActionSignal>()->Dispatch(Products({{1, 3}, {2, 1}}), heard);
    // No frame has run since the dispatch, so this also checks that the command answers within it.
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(resources->HardCurrency(), hard - 5);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), wheat + 3);
    // The request goes out later than the booking. Waiting for it here makes the count at the end
    // mean that the second purchase added none.
    ASSERT_TRUE(game->RunUntil([&] { return !game->RequestsTo("POST", "/v1/purchase/product").empty(); }));

    // More than is left: the shortage shows, nothing is bought or sent.
    game->Get<BuyResoursesActionSignal>()->Dispatch(Products({{1, 100}}), heard);
    EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Ok, PopupResult::Cancel}));
    ASSERT_FALSE(popups.kinds.empty());
    // Only the kind is compared. The popup manager keeps nothing else of the settings, so the
    // missing amount that the popup would show is not checked.
    EXPECT_EQ(popups.kinds.back(),
              NotEnoughMoneyPopupSettings(WorthData(WorthType::Hard, 0, 95)).PopupKind());
    EXPECT_EQ(resources->HardCurrency(), hard - 5);
    game->RunFrames(30);
    EXPECT_EQ(game->RequestsTo("POST", "/v1/purchase/product").size(), 1u);
}

TEST_F(BuyActionsGameTest, BuyingProductsAsksThroughTheNotEnoughResourcesPopup) {
    std::vector<bool> results;
    game->Get<BuyProductsActionSignal>()->Dispatch(Products({{1, 50}}),
                                                   [&results](bool ok) { results.push_back(ok); });
    // The callback must be there as soon as the dispatch returns, without a frame. It also means
    // that a kind was recorded, so reading the last one below is valid.
    ASSERT_TRUE(static_cast<bool>(popups.waiting));
    EXPECT_EQ(popups.kinds.back(), NotEnoughResourcesPopupSettings::kPopupKind);
    EXPECT_TRUE(results.empty()) << "the command waits for the popup";
    IPopupManager::PopupResultCallback answer = std::move(popups.waiting);
    popups.waiting = nullptr;
    answer(PopupResult::Ok);
    EXPECT_EQ(results, std::vector<bool>{true});
}

// The loader panel, an application class, has its place in the filter the UI group binds: the
// loader on top resets the background.
TEST(BindingGroupsGameTest, TheLoaderPanelIsInTheUiFiltersBackgroundResettingSet) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    // The set is searched by type, so no loader panel has to be open.
    EXPECT_TRUE(game.Get<UIFilter>()->BackgroundResetting.contains(typeid(LoaderPanelView)));
}

// What the game makes when asked: a timer of the requester's own that runs on the game's frames,
// the one full-screen canvas, and a city hall model whose limit and clone come through its key.
TEST(BindingGroupsGameTest, TimersCanvasAndCityHallAreMadeAsTheirBindingsSay) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const auto timer = game.Get<ITimer>();
    const auto other = game.Get<ITimer>();
    ASSERT_NE(std::dynamic_pointer_cast<TimeTimer>(timer), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<TimeTimer>(other), nullptr);
    EXPECT_NE(timer, other);
    bool finished = false;
    timer->StartRealTimer(
        0.2f, [&finished] { finished = true; }, nullptr, 0.1f);
    EXPECT_TRUE(game.RunUntil([&] { return finished; }, 600)) << "the timer runs on the game's frames";
    // This timer was never started. If both requests shared one state, the first timer's end would
    // show here.
    EXPECT_FALSE(other->IsFinished()) << "the other timer is its own";

    const auto canvas = game.Get<IFullscreenCanvas>();
    ASSERT_NE(std::dynamic_pointer_cast<FullscreenCanvasView>(canvas), nullptr);
    // Unlike the timers, a second request gives back the same object.
    EXPECT_EQ(game.Get<IFullscreenCanvas>(), canvas);

    const auto hall = std::dynamic_pointer_cast<MCityHall>(game.Get<ICityHall>());
    ASSERT_NE(hall, nullptr);
    // The first model is still held here, so a new one cannot turn up at the same address and look
    // equal.
    EXPECT_NE(std::static_pointer_cast<ICityHall>(hall), game.Get<ICityHall>()) << "a new model per request";
    // The time comes first and the population second, as the clone's values below show.
    hall->SetLimits(3600, 40);
    EXPECT_EQ(hall->MaxPopulation(), 40);
    EXPECT_EQ(hall->MapObjectType(), MapObjectintTypes::CityHall);
    const int capacity = game.Get<ICityPopulation>()->GetPopulationCapacity();
    EXPECT_EQ(hall->PopulationCapacity(), capacity);
    // The limit itself still fits. With a capacity of 10, 30 more people reach 40 and are
    // accepted, while 31 would make 41 and are refused.
    EXPECT_EQ(hall->CanFitMorePeople(40 - capacity), true);
    EXPECT_EQ(hall->CanFitMorePeople(41 - capacity), false);
    // The limits were set on this model after it was made, so finding them on the clone shows that
    // cloning carries them over.
    const auto clone = std::dynamic_pointer_cast<ICityHall>(hall->Clone());
    ASSERT_NE(clone, nullptr) << "the clone is asked of the game by the city hall's key";
    EXPECT_EQ(clone->LimitOfPopulation(), 40);
    EXPECT_EQ(clone->MaxTimeToGenerateTaxes(), 3600);
}

}  // namespace bindings_game_tests
}  // namespace fd::test
