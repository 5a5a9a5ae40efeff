#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/PopulationLimitPopupSettings.h"
#include "platform/engine/Log.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "store/IBankView.h"
#include "store/IEnergyShopPanelView.h"
#include "support/GameManagerStub.h"
#include "support/MapServiceFakes.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/IBalancePanelView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/PopulationLimitPopupView.h"
#include "ui/popups/PopupSceneFixture.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/ThereIsNoVideoPanel.h"
#include "ui/popups/TutorialTipsPopup.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd {
namespace shortage_popups_tests {

// Records what the popups ask of the balance panel: the counters raised now, and every call.
class RecordingBalancePanel final : public IBalancePanelView {
public:
    void SetPanelElementHighlite(WorthType worthType, bool on) override {
        calls.emplace_back(worthType, on);
        if (on) {
            raised.push_back(worthType);
        } else {
            std::erase(raised, worthType);
        }
    }
    std::vector<WorthType> raised;
    std::vector<std::pair<WorthType, bool>> calls;
};

class FakeServicesBuildings final : public IServicesBuildingsService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    std::pair<MapObjectintTypes, int> CurrentPopulationLimit() const override { return limit; }
    void RecalculateLimits() override {}
    int GetLimitCountOfType(MapObjectintTypes) const override { return limit.second; }
    std::shared_ptr<IMapObject> FindServiceToInteract() override { return service; }

    std::pair<MapObjectintTypes, int> limit{MapObjectintTypes::Hospital, 120};
    std::shared_ptr<IMapObject> service;
};

class FakePopulation final : public ICityPopulation {
public:
    int CurrentDistinctionLimit() const override { return 150; }
    int GetPopulationCapacity() const override { return 200; }
    int GetTotalCityPopulation() const override { return 110; }
    bool CanBeBuilding(int) override { return false; }
    bool HasPopulation(int) const override { return true; }
};

class RecordingCamera final : public IGameCamera {
public:
    // The overloads this double does not record keep the interface's bodies.
    using IGameCamera::FocusOnMapObject;
    using IGameCamera::GetMapObjectPosition;
    using IGameCamera::SwipeTo;
    using IGameCamera::ZoomTo;
    void ZoomTo(const std::shared_ptr<IMapObject>&, CameraSwipeMode, float, std::optional<CameraDuration>,
                bool) override {}
    void ZoomTo(Vector2F, CameraSwipeMode, float, std::optional<CameraDuration>, bool, bool) override {}
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>& mapObject, std::optional<float> zoom,
                                    bool activeZoom) override {
        focused.push_back(mapObject);
        zooms.push_back(zoom);
        activeZooms.push_back(activeZoom);
        return {};
    }
    std::vector<std::shared_ptr<IMapObject>> focused;
    std::vector<std::optional<float>> zooms;
    std::vector<bool> activeZooms;
};

// A game manager that knows one view, of one map object.
class OneViewGameManager final : public fd::testing::GameManagerStub {
public:
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        return mapObject == object ? view : nullptr;
    }
    std::shared_ptr<IMapObject> object;
    MapObjectView* view = nullptr;
};

class ShortagePopupsTest : public testing::PopupSceneFixture {
protected:
    void SetUp() override {
        PopupSceneFixture::SetUp();
        UseEnglish({{"UICommon/NEED_SOFT", "You need more coins."},
                    {"UICommon/NEED_SOFT_HEADER", "Coins"},
                    {"UICommon/NEED_KEY", "You need more keys."},
                    {"UICommon/NEED_KEY_HEADER", "Keys"},
                    {std::string(PopulationLimitPopupView::kNotificationTerm),
                     "{PopulationDistinct} people need more {ServiceType}: {PopulationNeeded} too many."},
                    {std::string(PopulationLimitPopupView::kPopulationCountTerm),
                     "{CurrentPopulation}/{PopulationCap}"},
                    {std::string(ThereIsNoVideoPanelView::kNoAdsTerm), "No videos here."}});

        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IBalancePanelView>().ToValue(balance);
        Instance<IBuildSettings>().EnablePayments(true);
        WakePopups();

        opened = Instance<ShowWindowSignal>().AddListener(
            [this](std::type_index type, const std::any& argument) { windows.emplace_back(type, argument); });
        cancelled = Instance<SignalOnCancelConstruct>().AddListener([this] { ++cancels; });
    }

    NotEnoughMoneyPopupView* ShowShortage(WorthType type, int amount = 25) {
        auto settings = std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(type, 0, amount));
        const std::string kind(settings->PopupKind());
        ShowPopup(settings);
        return dynamic_cast<NotEnoughMoneyPopupView*>(popups->GetActivePopupByType(kind));
    }
    bool Press(const BasePopupView& view, std::string_view path) {
        engine::GameObject* target = ui::FindDescendant(view.GetGameObject(), path);
        return target != nullptr && events.Click(*target);
    }

    RecordingBalancePanel balance;
    std::vector<std::pair<std::type_index, std::any>> windows;
    int cancels = 0;
    signals::ScopedConnection opened;
    signals::ScopedConnection cancelled;
};

// ---- the not-enough-money family ----

struct RouteRow {
    const char* name;
    WorthType worth;
    const std::type_info& view;
    // The panel get more opens, with the bank's tab; none for a currency nothing sells.
    std::optional<std::type_index> window;
    std::optional<BankTabType> tab;
};

class ShortageRouteTest : public ShortagePopupsTest, public ::testing::WithParamInterface<RouteRow> {};

TEST_P(ShortageRouteTest, EachCurrencyShowsItsViewAndGetMoreOpensWhatSellsIt) {
    const RouteRow& row = GetParam();
    engine::ScopedLogCapture log;
    NotEnoughMoneyPopupView* view = ShowShortage(row.worth);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::type_index(typeid(*view)), std::type_index(row.view));
    EXPECT_EQ(balance.raised, std::vector<WorthType>{row.worth}) << "the counter is raised while shown";
    FinishEffects();

    ASSERT_TRUE(Press(*view, NotEnoughMoneyPopupView::kGetMoreButton));

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(cancels, 0) << "get more does not cancel the construction";
    EXPECT_TRUE(balance.raised.empty());
    if (!row.window.has_value()) {
        EXPECT_TRUE(windows.empty());
        const std::vector<std::string> messages = log.PlainMessages();
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
            return message.find("Nothing sells the price type") != std::string::npos;
        })) << "said in the log";
        return;
    }
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, *row.window);
    if (row.tab.has_value()) {
        const auto* tab = std::any_cast<BankTabType>(&windows[0].second);
        ASSERT_NE(tab, nullptr) << "the bank's tab is its argument";
        EXPECT_EQ(*tab, *row.tab);
    } else {
        EXPECT_FALSE(windows[0].second.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Currencies, ShortageRouteTest,
    ::testing::Values(RouteRow{"Soft", WorthType::Soft, typeid(NotEnoughMoneyPopupView), typeid(IBankView),
                               BankTabType::Soft},
                      RouteRow{"Hard", WorthType::Hard, typeid(NotEnoughHardPopupView), typeid(IBankView),
                               BankTabType::Hard},
                      RouteRow{"Keys", WorthType::Key, typeid(NotEnoughKeysPopupView), typeid(IBankView),
                               BankTabType::Offers},
                      RouteRow{"Bricks", WorthType::Bricks, typeid(NotEnoughBricksPopupView),
                               typeid(IBankView), BankTabType::Hard},
                      RouteRow{"Workers", WorthType::Workers, typeid(NotEnoughMoneyPopupView),
                               typeid(IBankView), BankTabType::Hard},
                      RouteRow{"Energy", WorthType::Energy, typeid(NotEnoughEnergyPopupView),
                               typeid(IEnergyShopPanelView), std::nullopt},
                      RouteRow{"Products", WorthType::Products, typeid(NotEnoughMoneyPopupView), std::nullopt,
                               std::nullopt}),
    [](const ::testing::TestParamInfo<RouteRow>& row) { return std::string(row.param.name); });

TEST_F(ShortagePopupsTest, ClosingWithoutGetMoreCancelsTheConstructionAndOpensNothing) {
    NotEnoughMoneyPopupView* view = ShowShortage(WorthType::Soft);
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, NotEnoughMoneyPopupView::kClose));
    ASSERT_TRUE(Press(*view, NotEnoughMoneyPopupView::kClose)) << "a second press during the hide effect";

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(balance.raised.empty());
}

TEST_F(ShortagePopupsTest, ThePopupShowsTheMissingAmountAndTheCurrencysTexts) {
    NotEnoughMoneyPopupView* view = ShowShortage(WorthType::Key, 7);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentPriceType, PriceType::Key);
    EXPECT_EQ(TextOf(*view, NotEnoughMoneyPopupView::kResourceAmount), "7");
    EXPECT_EQ(TextOf(*view, NotEnoughMoneyPopupView::kHeaderText), "Keys");
    EXPECT_EQ(TextOf(*view, NotEnoughMoneyPopupView::kDescriptionText), "You need more keys.");
}

struct PaymentsRow {
    const char* name;
    WorthType worth;
    bool paymentsEnabled;
    bool interactable;
};

class GetMoreInteractableTest : public ShortagePopupsTest,
                                public ::testing::WithParamInterface<PaymentsRow> {};

TEST_P(GetMoreInteractableTest, KeysAndHardCurrencyNeedPaymentsOtherCurrenciesDoNot) {
    const PaymentsRow& row = GetParam();
    Instance<IBuildSettings>().EnablePayments(row.paymentsEnabled);
    NotEnoughMoneyPopupView* view = ShowShortage(row.worth);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetMoreButton(), nullptr);
    EXPECT_EQ(view->GetMoreButton()->Interactable(), row.interactable);
}

INSTANTIATE_TEST_SUITE_P(Payments, GetMoreInteractableTest,
                         ::testing::Values(PaymentsRow{"KeysWithout", WorthType::Key, false, false},
                                           PaymentsRow{"HardWithout", WorthType::Hard, false, false},
                                           PaymentsRow{"SoftWithout", WorthType::Soft, false, true},
                                           PaymentsRow{"BricksWithout", WorthType::Bricks, false, true},
                                           PaymentsRow{"KeysWith", WorthType::Key, true, true}),
                         [](const ::testing::TestParamInfo<PaymentsRow>& row) {
                             return std::string(row.param.name);
                         });

// ---- the energy popup ----

class EnergyShortageTest : public ShortagePopupsTest {
protected:
    // An energy shop that opens at once when asked, as a panel does.
    void OpenTheEnergyShopWhenAsked() {
        shop = Instance<ShowWindowSignal>().AddListener([this](std::type_index type, const std::any&) {
            if (type == std::type_index(typeid(IEnergyShopPanelView))) {
                Instance<WindowOpenedSignal>().Dispatch(typeid(IEnergyShopPanelView));
            }
        });
    }
    signals::ScopedConnection shop;
};

TEST_F(EnergyShortageTest, GetMoreOpensTheShopAndReportsOkOnce) {
    OpenTheEnergyShopWhenAsked();
    NotEnoughMoneyPopupView* view = ShowShortage(WorthType::Energy);
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, NotEnoughMoneyPopupView::kGetMoreButton));

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(cancels, 0);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IEnergyShopPanelView)));
}

TEST_F(EnergyShortageTest, TheShopOpeningFromElsewhereClosesThePopupWithCancel) {
    NotEnoughMoneyPopupView* view = ShowShortage(WorthType::Energy);
    ASSERT_NE(view, nullptr);
    Instance<WindowOpenedSignal>().Dispatch(typeid(IBankView));
    EXPECT_TRUE(results.empty()) << "another panel leaves it open";

    Instance<WindowOpenedSignal>().Dispatch(typeid(IEnergyShopPanelView));
    FinishEffects();
    Instance<WindowOpenedSignal>().Dispatch(typeid(IEnergyShopPanelView));

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(windows.empty());
}

// ---- the tips of the keys and bricks popups ----

struct TipRow {
    const char* name;
    WorthType worth;
    TutorialTipType tip;
};

class ShortageTipTest : public ShortagePopupsTest, public ::testing::WithParamInterface<TipRow> {};

TEST_P(ShortageTipTest, TheInfoButtonOpensTheTipAboveThePopupWhichStaysOpen) {
    const TipRow& row = GetParam();
    NotEnoughMoneyPopupView* view = ShowShortage(row.worth);
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, NotEnoughWithTipPopupView::kInfoButton));
    FinishEffects();

    auto* tips =
        dynamic_cast<TutorialTipsPopup*>(popups->GetActivePopupByType(TutorialTipsPopupSettings::kPopupKind));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->ShownTip(), row.tip);
    const std::string tipsPath = std::string(TutorialTipsPopup::kTips) + "/";
    engine::GameObject* shown = ui::FindDescendant(
        tips->GetGameObject(), tipsPath + std::string(TutorialTipsPopup::TipName(row.tip)));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(ui::FindDescendant(tips->GetGameObject(), tipsPath + "Deco")->ActiveSelf())
        << "one tip at a time";
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(popups->GetActivePopupByType(view->Kind()), view) << "the shortage popup stays beneath";

    ASSERT_TRUE(Press(*tips, TutorialTipsPopup::kCloseButton));
    FinishEffects();
    EXPECT_EQ(popups->GetActivePopupByType(TutorialTipsPopupSettings::kPopupKind), nullptr);
    EXPECT_EQ(popups->GetActivePopupByType(view->Kind()), view);
    EXPECT_TRUE(results.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tips, ShortageTipTest,
    ::testing::Values(TipRow{"Keys", WorthType::Key, TutorialTipType::Keys},
                      TipRow{"Bricks", WorthType::Bricks, TutorialTipType::HighwaysBricksCars}),
    [](const ::testing::TestParamInfo<TipRow>& row) { return std::string(row.param.name); });

// ---- the population limit popup ----

class PopulationLimitTest : public ShortagePopupsTest {
protected:
    void SetUp() override {
        ShortagePopupsTest::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IServicesBuildingsService>().ToValue(services);
        binder.Bind<ICityPopulation>().ToValue(population);
        binder.Bind<IGameManager>().ToValue(gameManager);
        binder.Bind<IGameCamera>().ToValue(camera);
        building = std::make_shared<test::FakeBuilding>(41, 1, engine::Vector2Int{2, 2});
        services.service = building;
        tapped = Instance<SignalOnMapObjectViewTap>().AddListener(
            [this](MapObjectView* view) { taps.push_back(view); });
    }

    PopulationLimitPopupView* ShowLimit() {
        ShowPopup(std::make_shared<PopulationLimitPopupSettings>());
        return dynamic_cast<PopulationLimitPopupView*>(
            popups->GetActivePopupByType(PopulationLimitPopupSettings::kPopupKind));
    }

    FakeServicesBuildings services;
    FakePopulation population;
    OneViewGameManager gameManager;
    RecordingCamera camera;
    std::shared_ptr<test::FakeBuilding> building;
    std::vector<MapObjectView*> taps;
    signals::ScopedConnection tapped;
};

TEST_F(PopulationLimitTest, ThePopupTellsThePopulationAndTheLimitingService) {
    PopulationLimitPopupView* view = ShowLimit();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ServiceBuilding(), building);
    EXPECT_EQ(TextOf(*view, PopulationLimitPopupView::kNotificationText),
              "150 people need more Hospital: 30 too many.");
    EXPECT_EQ(TextOf(*view, PopulationLimitPopupView::kPopulationCountText), "110/120");
}

TEST_F(PopulationLimitTest, GoToOnAFinishedBuildingFliesTheCameraThereAndTapsItsView) {
    building->IsConstructFinished(true);
    engine::GameObject& house = engine.CreateGameObject("Hospital");
    gameManager.object = building;
    gameManager.view = &house.AddComponent<MapObjectView>();
    PopulationLimitPopupView* view = ShowLimit();
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, PopulationLimitPopupView::kGoToButton));

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    ASSERT_EQ(camera.focused.size(), 1u);
    EXPECT_EQ(camera.focused[0], building);
    EXPECT_EQ(camera.zooms[0], std::nullopt);
    EXPECT_TRUE(camera.activeZooms[0]);
    EXPECT_EQ(taps, std::vector<MapObjectView*>{gameManager.view});
    EXPECT_TRUE(windows.empty());
}

TEST_F(PopulationLimitTest, GoToOnABuildingOnlyInTheShopOpensTheShopAtIt) {
    PopulationLimitPopupView* view = ShowLimit();
    ASSERT_NE(view, nullptr);
    FinishEffects();

    ASSERT_TRUE(Press(*view, PopulationLimitPopupView::kGoToButton));

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_TRUE(camera.focused.empty());
    EXPECT_TRUE(taps.empty());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IBuildingsShopPanelView)));
    const auto* argument = std::any_cast<std::shared_ptr<IMapObject>>(&windows[0].second);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(*argument, building);
}

TEST_F(PopulationLimitTest, WithoutAServiceBuildingThePopupLogsAndClosesWithCancel) {
    services.service = nullptr;
    engine::ScopedLogCapture log;

    ShowLimit();
    FinishEffects();

    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_EQ(popups->GetActivePopupByType(PopulationLimitPopupSettings::kPopupKind), nullptr);
    bool logged = false;
    for (const std::string& message : log.PlainMessages()) {
        logged = logged || message.find("There is no service building to interact with") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(PopulationLimitTest, TheCloseAndOverlayButtonsCloseWithCancel) {
    for (const std::string_view button :
         {PopulationLimitPopupView::kCloseButton, PopulationLimitPopupView::kOverlayButton}) {
        results.clear();
        PopulationLimitPopupView* view = ShowLimit();
        ASSERT_NE(view, nullptr);
        FinishEffects();
        ASSERT_TRUE(Press(*view, button)) << button;
        FinishEffects();
        EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel}) << button;
    }
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(camera.focused.empty());
}

// ---- the no-video panel ----

TEST_F(ShortagePopupsTest, TheNoVideoPanelTellsItsShowingAndItsCloseButtonHidesIt) {
    MakeManager();
    RegisterThereIsNoVideoPanel(registry, context.GetMediationBinder());
    engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
    int shown = 0;
    signals::ScopedConnection listening =
        Instance<SignalShowThereIsNoVideoPanel>().AddListener([&shown] { ++shown; });

    Instance<ShowWindowSignal>().Dispatch(typeid(ThereIsNoVideoPanelView), std::any());
    FinishEffects();

    auto* panel =
        dynamic_cast<ThereIsNoVideoPanelView*>(manager->GetActiveView(typeid(ThereIsNoVideoPanelView)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(TextOf(*panel, ThereIsNoVideoPanelView::kTextField), "No videos here.");

    ASSERT_TRUE(
        events.Click(*ui::FindDescendant(panel->GetGameObject(), ThereIsNoVideoPanelView::kCloseButton)));
    FinishEffects();
    EXPECT_EQ(manager->GetActiveView(typeid(ThereIsNoVideoPanelView)), nullptr);
    EXPECT_EQ(shown, 1);
}

}  // namespace shortage_popups_tests
}  // namespace fd
