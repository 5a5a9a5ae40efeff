#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "store/IBankView.h"
#include "store/StoreSignals.h"
#include "support/EditModeServiceStub.h"
#include "support/QueltAnalyticsStub.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/panels/HudPanelModel.h"
#include "ui/hud/panels/HudPanelTypes.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/hud/panels/HudView.h"
#include "ui/hud/panels/HudViewMediator.h"
#include "ui/hud/panels/HudViewTemplate.h"
#include "ui/hud/panels/IHudTerrainPanelView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace hud_view_tests {

// A panel that covers the city, as the game's full-screen panels do: its mediator asks the HUD to
// hide when it is shown and to come back once it has closed.
template <typename Self>
class CoverPanel : public engine::CloneableComponent<Self, UIPanelView> {};
class SettingsStandIn final : public CoverPanel<SettingsStandIn> {};
class SecondPanel final : public CoverPanel<SecondPanel> {};

template <typename View>
class CoverMediator final : public UIMediator<View> {
public:
    void Inject(ioc::Injector& in) override {
        UIMediator<View>::Inject(in);
        in(jOnHudBottomPanelIsVisibleSignal);
    }
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;

protected:
    void OnShown() override { jOnHudBottomPanelIsVisibleSignal->Dispatch(false); }
    void OnHidden() override { jOnHudBottomPanelIsVisibleSignal->Dispatch(true); }
};

// The second panel opens over the first without closing it.
template <typename View>
void RegisterCoverPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediators) {
    registry.Register(ioc::ShortTypeName(typeid(View)), [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>();
        View& view = root.AddComponent<View>();
        if constexpr (std::is_same_v<View, SecondPanel>) {
            view.SetOpenMode(PanelOpenMode::Simple);
        }
    });
    mediators.Bind<UIMediatorContainer>().To<CoverMediator<View>>();
}

class FakeTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
    bool DisableHudAppearance() const override { return disableHud; }
    bool BlockTapOnRoadButton() const override { return blockRoadButton; }
    bool disableHud = false;
    bool blockRoadButton = false;
};

class FakeEditMode final : public testing::EditModeServiceStub {
public:
    bool IsEditModeEnable() const override { return on; }
    bool on = false;
};

class FakeShop final : public IBuildingShopService {
public:
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    const BuildingItemData* GetAdornmentDataListById(int) const override { return nullptr; }
    MapObjectView* BuildingPanelViewTapped() const override { return nullptr; }
    void BuildingPanelViewTapped(MapObjectView*) override {}
    const std::map<BuildingsCategories, BuildingShopCategoryData>& GetShopDataByCategory() const override {
        return byCategory;
    }
    using IBuildingShopService::IsBuildingsUpdating;
    bool IsBuildingsUpdating() const override { return buildingsUpdating; }
    bool IsAdornmentsUpdating() const override { return adornmentsUpdating; }

    std::map<BuildingsCategories, BuildingShopCategoryData> byCategory;
    bool buildingsUpdating = false;
    bool adornmentsUpdating = false;
};

class RecordingAnalytics final : public testing::QueltAnalyticsStub {
public:
    void OnBuildingShopClicked() override { ++shopClicks; }
    int shopClicks = 0;
};

// The UI scene with the game's bindings, the HUD registered as the UI group registers it, two
// covering panels, and doubles for the tutorial, the edit mode, the shop and the analytics.
class HudViewTest : public testing::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IGeneralTutorial>().ToValue(std::static_pointer_cast<IGeneralTutorial>(tutorial));
        binder.Bind<IEditModeService>().ToValue(std::static_pointer_cast<IEditModeService>(editMode));
        binder.Bind<IBuildingShopService>().ToValue(std::static_pointer_cast<IBuildingShopService>(shop));
        binder.Bind<IQueltAnalytics>().ToValue(std::static_pointer_cast<IQueltAnalytics>(analytics));
        MakeManager();
        RegisterHudView(registry, context.GetMediationBinder());
        RegisterCoverPanel<SettingsStandIn>(registry, context.GetMediationBinder());
        RegisterCoverPanel<SecondPanel>(registry, context.GetMediationBinder());
        Instance<HudPanelTypes>().Settings = typeid(SettingsStandIn);
        container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
        mediator = container->GetGameObject().GetComponent<HudViewMediator>();
        ASSERT_NE(mediator, nullptr);

        listeners += Instance<ShowWindowSignal>().AddListener(
            [this](std::type_index type, const std::any& argument) { windows.emplace_back(type, argument); });
        listeners += Instance<RoadConstructSetActiveSignal>().AddListener(
            [this](bool active) { roadSwitches.push_back(active); });
        listeners += Instance<PlayerOpenedPanelSignal>().AddListener([this] { ++panelsOpened; });
        listeners += Instance<SwitchHudPanelButtonVisibleStateSignal>().AddListener(
            [this](HudType type, bool visible) { switches.emplace_back(type, visible); });
        listeners += Instance<SignalHudIsInitialized>().AddListener([this] { ++hudInitialized; });
    }

    HudView& ShowHud() {
        Instance<ShowWindowSignal>().Dispatch(typeid(HudView), std::any());
        auto* view = dynamic_cast<HudView*>(manager->GetActiveView(typeid(HudView)));
        EXPECT_NE(view, nullptr);
        hud = view;
        windows.clear();
        return *view;
    }

    template <typename View>
    void Open() {
        Instance<ShowWindowSignal>().Dispatch(typeid(View), std::any());
    }
    template <typename View>
    void Close() {
        Instance<HideWindowSignal>().Dispatch(typeid(View));
    }

    engine::GameObject& Part(std::string_view name) const {
        engine::GameObject* part = nullptr;
        for (const HudView::HudObject& object : hud->HidingElements()) {
            if (object.HudElement.Get() != nullptr && object.HudElement->Name() == name) {
                part = object.HudElement.Get();
            }
        }
        if (part == nullptr) {
            part = hud->NewItemMarker();
        }
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }

    // The names of the listed elements that are active themselves, in list order.
    std::vector<std::string> ActiveElements() const {
        std::vector<std::string> names;
        for (const HudView::HudObject& object : hud->HidingElements()) {
            if (object.HudElement->ActiveSelf()) {
                names.push_back(object.HudElement->Name());
            }
        }
        return names;
    }

    bool HudLayerShown() const { return hud->HidingUIHolder()->ActiveSelf(); }

    void Press(std::string_view name) {
        engine::GameObject& button = Part(name);
        ASSERT_TRUE(events.Click(button)) << name << " is not hit";
    }

    void ConstructionMode(bool on) { Instance<SignalOnConstructControllerChangeState>().Dispatch(on); }

    std::shared_ptr<FakeTutorial> tutorial = std::make_shared<FakeTutorial>();
    std::shared_ptr<FakeEditMode> editMode = std::make_shared<FakeEditMode>();
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    UIMediatorContainer* container = nullptr;
    HudViewMediator* mediator = nullptr;
    HudView* hud = nullptr;

    std::vector<std::pair<std::type_index, std::any>> windows;
    std::vector<bool> roadSwitches;
    int panelsOpened = 0;
    int hudInitialized = 0;
    std::vector<std::pair<HudType, bool>> switches;
    signals::ConnectionGroup listeners;
};

const std::vector<std::string> kShownAfterStart = {
    "HudRoadPanel",       "SettingsButton",       "AchievementsButtons", "QuestButton",
    "StoryQuestsButtons", "EditButton",           "MarketButton",        "CityOrderButton",
    "FarmOrderButton",    "HideMapObjectsButton", "TerrainButton",       "BuildingShopButton",
};

// ---- showing the HUD ----

TEST_F(HudViewTest, AShownHudHidesTheGroupsItsMediatorSwitchesOffAndTellsTheLiveEvent) {
    HudView& view = ShowHud();
    EXPECT_EQ(hudInitialized, 1);
    EXPECT_TRUE(HudLayerShown());
    // The buildings fold-out, the offers, energy and workers shop groups are off; the live event's
    // button waits for the live event.
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
    EXPECT_TRUE(view.ActiveHidingElements().empty());

    Instance<SignalEnableEventButton>().Dispatch(true);
    EXPECT_TRUE(Part("TheEventButton").ActiveSelf());
    Instance<SignalSetEventTimerOnHud>().Dispatch("2d 4h");
    EXPECT_EQ(ui::ShownText(Part("TheEventButton")), "2d 4h");
}

// ---- full-screen panels ----

TEST_F(HudViewTest, TheSettingsPanelHidesExactlyTheVisibleElementsAndItsClosingRestoresExactlyThem) {
    HudView& view = ShowHud();
    Instance<SignalEnableEventButton>().Dispatch(true);
    std::vector<std::string> before = ActiveElements();
    ASSERT_FALSE(Part("HudBuildingsPanel").ActiveSelf());

    Press(HudView::kSettingsButton);
    ASSERT_NE(manager->GetActiveView(typeid(SettingsStandIn)), nullptr);
    EXPECT_EQ(roadSwitches, std::vector<bool>{false});
    EXPECT_EQ(panelsOpened, 1);
    EXPECT_FALSE(HudLayerShown());
    EXPECT_TRUE(ActiveElements().empty());
    ASSERT_EQ(view.ActiveHidingElements().size(), 1u);
    std::vector<std::string> recorded;
    for (const HudView::HudObject& object : view.ActiveHidingElements().front()) {
        recorded.push_back(object.HudElement->Name());
    }
    EXPECT_EQ(recorded, before);

    Close<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    EXPECT_EQ(ActiveElements(), before);
    EXPECT_FALSE(Part("HudBuildingsPanel").ActiveSelf()) << "hidden before, it stays hidden";
    EXPECT_TRUE(view.ActiveHidingElements().empty());
}

TEST_F(HudViewTest, NestedPanelsRestoreTheHudOnlyWhenTheLastCloses) {
    HudView& view = ShowHud();
    Open<SettingsStandIn>();
    Open<SecondPanel>();
    EXPECT_FALSE(HudLayerShown());
    EXPECT_EQ(view.ActiveHidingElements().size(), 1u) << "the second hide finds the layer hidden";

    Close<SecondPanel>();
    EXPECT_FALSE(HudLayerShown()) << "the first panel is still up";
    EXPECT_TRUE(ActiveElements().empty());

    Close<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
    EXPECT_TRUE(view.ActiveHidingElements().empty());
}

TEST_F(HudViewTest, ConstructionModeIgnoresHideAndShowAndItsEndShowsTheHud) {
    HudView& view = ShowHud();
    ConstructionMode(true);
    Open<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    Close<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    ConstructionMode(false);
    EXPECT_EQ(ActiveElements(), kShownAfterStart);

    // Hidden by a panel, the HUD stays hidden through a placement that starts meanwhile; once the
    // panel has closed, the end of the placement brings it back.
    Open<SettingsStandIn>();
    ConstructionMode(true);
    Close<SettingsStandIn>();
    EXPECT_FALSE(HudLayerShown());
    ConstructionMode(false);
    EXPECT_TRUE(HudLayerShown());
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
    EXPECT_TRUE(view.ActiveHidingElements().empty());
}

TEST_F(HudViewTest, EditModeIgnoresHideAndShow) {
    ShowHud();
    editMode->on = true;
    Open<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
    Close<SettingsStandIn>();

    editMode->on = false;
    Open<SettingsStandIn>();
    editMode->on = true;
    Close<SettingsStandIn>();
    EXPECT_FALSE(HudLayerShown());
}

TEST_F(HudViewTest, TheTutorialCanHoldTheHudBack) {
    ShowHud();
    Open<SettingsStandIn>();
    tutorial->disableHud = true;
    Close<SettingsStandIn>();
    EXPECT_FALSE(HudLayerShown());
    tutorial->disableHud = false;
    Instance<OnHudBottomPanelIsVisibleSignal>().Dispatch(true);
    EXPECT_EQ(ActiveElements(), kShownAfterStart);
}

TEST_F(HudViewTest, TheLiveEventButtonStaysHiddenOnRestoreAfterTheEventEnded) {
    ShowHud();
    Instance<SignalEnableEventButton>().Dispatch(true);
    Open<SettingsStandIn>();
    Instance<SignalEnableEventButton>().Dispatch(false);
    Close<SettingsStandIn>();
    EXPECT_TRUE(HudLayerShown());
    EXPECT_FALSE(Part("TheEventButton").ActiveSelf());
    EXPECT_TRUE(Part("SettingsButton").ActiveSelf());
}

TEST_F(HudViewTest, HidingResetsTheScaleAndColourOfTheHudButtons) {
    ShowHud();
    engine::GameObject& settings = Part("SettingsButton");
    settings.GetTransform().SetLocalScale({1.3f, 1.3f, 1.0f});
    settings.GetComponent<ui::Image>()->SetColor(engine::Color{0.5f, 0.5f, 0.5f, 0.2f});
    Open<SettingsStandIn>();
    EXPECT_EQ(settings.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(settings.GetComponent<ui::Image>()->GetColor().a, 1.0f);
    EXPECT_EQ(settings.GetComponent<ui::Image>()->GetColor().r, 1.0f);
}

// ---- groups and sub-panels ----

TEST_F(HudViewTest, SwitchingAGroupOffHidesItAtOnceWhileTheHudIsVisible) {
    HudView& view = ShowHud();
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Marketplace, false);
    EXPECT_FALSE(Part("MarketButton").ActiveSelf());
    EXPECT_TRUE(HudLayerShown());
    EXPECT_TRUE(view.ActiveHidingElements().empty());
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Orders, false);
    EXPECT_FALSE(Part("CityOrderButton").ActiveSelf());
    EXPECT_FALSE(Part("FarmOrderButton").ActiveSelf()) << "every element of the group";
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Marketplace, true);
    EXPECT_TRUE(Part("MarketButton").ActiveSelf());
}

TEST_F(HudViewTest, ASubPanelKeepsItsOwnGroupAndItsShowLeavesNoListBehind) {
    HudView& view = ShowHud();
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Buildings, true);
    auto& withoutPanel = Instance<OnHudBottomPanelWithoutPanelVisibleSignal>();
    withoutPanel.Dispatch(HudType::Buildings, false);
    EXPECT_EQ(ActiveElements(), std::vector<std::string>{"HudBuildingsPanel"});
    EXPECT_TRUE(HudLayerShown());

    withoutPanel.Dispatch(HudType::Buildings, true);
    std::vector<std::string> expected = kShownAfterStart;
    expected.insert(expected.begin(), "HudBuildingsPanel");
    EXPECT_EQ(ActiveElements(), expected);
    EXPECT_TRUE(view.ActiveHidingElements().empty()) << "the restored list leaves the stack";

    // A later show restores nothing: what a tutorial hid since stays hidden.
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Settings, false);
    withoutPanel.Dispatch(HudType::Buildings, true);
    EXPECT_FALSE(Part("SettingsButton").ActiveSelf());
}

TEST_F(HudViewTest, TheMediatorAppliesTheModelInItsOrderOnShowAndOnEveryNotification) {
    ShowHud();
    using S = std::pair<HudType, bool>;
    const std::vector<S> onShow = {
        S{HudType::Buildings, false},     S{HudType::Terrain, true},     S{HudType::Settings, true},
        S{HudType::HideMapObjects, true}, S{HudType::EnergyShop, false}, S{HudType::WorkersShop, false},
        S{HudType::StoryQuest, true},     S{HudType::Marketplace, true}, S{HudType::Orders, true},
        S{HudType::Offers, false},
    };
    EXPECT_EQ(switches, onShow);

    switches.clear();
    HudPanelModel& model = Instance<HudPanelModel>();
    model.TerrainModel.IsActive = false;
    model.Orders.IsActive = false;
    model.RoadPanelModel.IsActive = false;
    model.EnergyShop.IsActive = true;  // not read: the energy shop stays off
    model.SetChangedAndNotify();
    std::vector<S> afterTutorial = onShow;
    afterTutorial[1].second = false;
    afterTutorial[8].second = false;
    EXPECT_EQ(switches, afterTutorial);
    EXPECT_FALSE(Part("HudRoadPanel").ActiveSelf());
    EXPECT_FALSE(Part("TerrainButton").ActiveSelf());
    EXPECT_FALSE(Part("EnergyShopButton").ActiveSelf());
}

// ---- buttons ----

TEST_F(HudViewTest, TheTerrainButtonOpensTheTerrainPanelUnlessTheTutorialBlocksIt) {
    ShowHud();
    tutorial->blockRoadButton = true;
    Press(HudView::kTerrainButton);
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(roadSwitches.empty());
    EXPECT_EQ(panelsOpened, 0);

    tutorial->blockRoadButton = false;
    Press(HudView::kTerrainButton);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IHudTerrainPanelView)));
    EXPECT_EQ(roadSwitches, std::vector<bool>{false});
    EXPECT_EQ(panelsOpened, 1);
}

struct ShopButtonRow {
    const char* name;
    bool buildingsUpdating;
    bool adornmentsUpdating;
    bool opens;
};

class HudShopButtonTest : public HudViewTest, public ::testing::WithParamInterface<ShopButtonRow> {};

TEST_P(HudShopButtonTest, TheShopButtonOpensTheShopOnlyWhileItsDataAreNotBeingRebuilt) {
    const ShopButtonRow& row = GetParam();
    ShowHud();
    shop->buildingsUpdating = row.buildingsUpdating;
    shop->adornmentsUpdating = row.adornmentsUpdating;
    Press(HudView::kBuildingShopButton);
    if (!row.opens) {
        EXPECT_TRUE(windows.empty());
        EXPECT_EQ(analytics->shopClicks, 0);
        EXPECT_TRUE(roadSwitches.empty());
        EXPECT_EQ(panelsOpened, 0);
        return;
    }
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IBuildingsShopPanelView)));
    EXPECT_FALSE(windows[0].second.has_value());
    EXPECT_EQ(analytics->shopClicks, 1);
    EXPECT_EQ(roadSwitches, std::vector<bool>{false});
    EXPECT_EQ(panelsOpened, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, HudShopButtonTest,
                         ::testing::Values(ShopButtonRow{"Idle", false, false, true},
                                           ShopButtonRow{"BuildingsUpdating", true, false, false},
                                           ShopButtonRow{"AdornmentsUpdating", false, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HudViewTest, TheOffersButtonOpensTheBankOnItsOffersTab) {
    ShowHud();
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Offers, true);
    Press(HudView::kOffersButton);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IBankView)));
    ASSERT_NE(std::any_cast<BankTabType>(&windows[0].second), nullptr);
    EXPECT_EQ(std::any_cast<BankTabType>(windows[0].second), BankTabType::Offers);
    EXPECT_EQ(roadSwitches, std::vector<bool>{false});
}

TEST_F(HudViewTest, TheButtonsAreDetachedWhileTheViewIsDisabled) {
    ShowHud();
    ui::Button* terrain = hud->TerrainButton();
    ASSERT_NE(terrain, nullptr);
    hud->GetGameObject().SetActive(false);
    terrain->OnClick().Dispatch();
    EXPECT_TRUE(windows.empty());
    hud->GetGameObject().SetActive(true);
    terrain->OnClick().Dispatch();
    EXPECT_EQ(windows.size(), 1u);
}

// ---- the shop button's new-item marker ----

struct NewItemRow {
    const char* name;
    std::map<BuildingsCategories, bool> hasNewItems;
    bool marker;
};

class HudNewItemTest : public HudViewTest, public ::testing::WithParamInterface<NewItemRow> {};

TEST_P(HudNewItemTest, TheMarkerShowsWhetherAnAllowedCategoryHasNewItems) {
    const NewItemRow& row = GetParam();
    ShowHud();
    for (const auto& [category, hasNew] : row.hasNewItems) {
        shop->byCategory[category].HasNewItems = hasNew;
    }
    Instance<SignalEnableNewItemOnHudShopButton>().Dispatch();
    EXPECT_EQ(hud->NewItemMarker()->ActiveSelf(), row.marker);

    shop->byCategory.clear();
    Instance<SignalEnableNewItemOnHudShopButton>().Dispatch();
    EXPECT_FALSE(hud->NewItemMarker()->ActiveSelf()) << "the marker goes with the new items";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HudNewItemTest,
    ::testing::Values(
        NewItemRow{"NoCategories", {}, false},
        NewItemRow{"AnimalsNew", {{BuildingsCategories::Animals, true}}, true},
        NewItemRow{"FactoriesNewBehindOthers",
                   {{BuildingsCategories::Animals, false}, {BuildingsCategories::Factories, true}},
                   true},
        NewItemRow{"OnlyCategoriesOutsideTheList",
                   {{BuildingsCategories::Roads, true}, {BuildingsCategories::Energy, true}},
                   false},
        NewItemRow{"AllowedWithoutNewItems",
                   {{BuildingsCategories::Residential, false}, {BuildingsCategories::Crops, false}},
                   false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace hud_view_tests
}  // namespace fd::test
