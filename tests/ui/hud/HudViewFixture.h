/*
 * Supplies the scene, doubles and signal records that the HUD view tests share. Opening a cover
 * panel makes its mediator dispatch false on the bottom panel signal and closing it dispatches
 * true, which is how the tests make the HUD hide and return. The doubles are plain objects with
 * public fields: a test changes a field and the HUD meets the new value the next time it asks.
 * What the HUD sends out is gathered by listeners that HudViewTest connects in SetUp.
 */
#pragma once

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

// The scene of the HUD view tests: a UI scene with the HUD, panels that cover the city, and the
// tutorial, edit mode, shop and analytics as doubles.
namespace fd::test::hud_view_fixture {

// A panel that covers the city, as the game's full-screen panels do: its mediator asks the HUD to
// hide when it is shown and to come back once it has closed.
template <typename Self>
class CoverPanel : public engine::CloneableComponent<Self, UIPanelView> {};
// Stands in for the settings panel: SetUp stores its type in HudPanelTypes, so the settings button
// opens it.
class SettingsStandIn final : public CoverPanel<SettingsStandIn> {};
// Differs from the first panel in its open mode, which RegisterCoverPanel sets by testing for this
// type.
class SecondPanel final : public CoverPanel<SecondPanel> {};

// Turns a panel's shown and hidden callbacks into the signal the HUD listens to. It holds no state
// and doesn't know about other panels, so with two panels open the closing of either one
// dispatches true, and it is left to the HUD to decide whether to come back.
template <typename View>
class CoverMediator final : public UIMediator<View> {
public:
    void Inject(ioc::Injector& in) override {
        // The base class has injections of its own, so it is called before the signal is added.
        UIMediator<View>::Inject(in);
        in(jOnHudBottomPanelIsVisibleSignal);
    }
    // Null until Inject has run; both callbacks use it unchecked.
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;

protected:
    void OnShown() override { jOnHudBottomPanelIsVisibleSignal->Dispatch(false); }
    void OnHidden() override { jOnHudBottomPanelIsVisibleSignal->Dispatch(true); }
};

// The second panel opens over the first without closing it.
template <typename View>
void RegisterCoverPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediators) {
    // Registers the template under the view's short type name. The lambda fills the root it is
    // handed and captures nothing, so it can outlive this call.
    registry.Register(ioc::ShortTypeName(typeid(View)), [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>();
        View& view = root.AddComponent<View>();
        if constexpr (std::is_same_v<View, SecondPanel>) {
            view.SetOpenMode(PanelOpenMode::Simple);
        }
    });
    // Mediators are bound to the container type, and SetUp does this before it adds the container.
    mediators.Bind<UIMediatorContainer>().To<CoverMediator<View>>();
}

// A tutorial with no current step. Two answers can be changed by a test: whether the HUD may
// appear and whether the road button is blocked.
class FakeTutorial final : public IGeneralTutorial {
public:
    FakeTutorial();
    ~FakeTutorial() override;
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
    using IGeneralTutorial::BlockTapOnRoadButton;
    using IGeneralTutorial::DisableHudAppearance;
    bool DisableHudAppearance() const override { return disableHud; }
    bool BlockTapOnRoadButton() const override { return blockRoadButton; }
    bool disableHud = false;
    bool blockRoadButton = false;
};

// Edit mode as a switch: setting the field sends no signal, so the HUD finds out only when it next
// asks.
class FakeEditMode final : public testing::EditModeServiceStub {
public:
    FakeEditMode();
    ~FakeEditMode() override;
    bool IsEditModeEnable() const override { return on; }
    bool on = false;
};

// An empty shop that reports its data as updated, so nothing waits for a load unless a test raises
// one of the updating flags.
class FakeShop final : public IBuildingShopService {
public:
    FakeShop();
    ~FakeShop() override;
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    const BuildingItemData* GetAdornmentDataListById(int) const override { return nullptr; }
    MapObjectView* BuildingPanelViewTapped() const override { return nullptr; }
    void BuildingPanelViewTapped(MapObjectView*) override {}
    // Returns a reference to the member, so the double has to outlive whoever keeps it.
    const std::map<BuildingsCategories, BuildingShopCategoryData>& GetShopDataByCategory() const override {
        return byCategory;
    }
    const std::vector<BuildingSectorData>& CurrentBuildingSectorData() const override { return sectors; }
    using IBuildingShopService::IsBuildingsUpdating;
    bool IsBuildingsUpdating() const override { return buildingsUpdating; }
    bool IsAdornmentsUpdating() const override { return adornmentsUpdating; }

    std::map<BuildingsCategories, BuildingShopCategoryData> byCategory;
    std::vector<BuildingSectorData> sectors;
    bool buildingsUpdating = false;
    bool adornmentsUpdating = false;
};

// Counts the shop button reports; the rest of the analytics is left to the stub.
class RecordingAnalytics final : public testing::QueltAnalyticsStub {
public:
    RecordingAnalytics();
    ~RecordingAnalytics() override;
    void OnBuildingShopClicked() override { ++shopClicks; }
    int shopClicks = 0;
};

// The UI scene with the game's bindings, the HUD registered as the UI group registers it, two
// covering panels, and doubles for the tutorial, the edit mode, the shop and the analytics.
class HudViewTest : public testing::UiSceneFixture {
protected:
    HudViewTest();
    ~HudViewTest() override;
    void SetUp() override;
    // Where a derived fixture binds more doubles: the HUD is made (and injected) right after.
    virtual void BeforeHud() {}

    // Opens the HUD through the window signal, as the game does, and stores it in hud for the
    // helpers below.
    HudView& ShowHud();

    template <typename View>
    void Open() {
        // The empty any means the panel is opened without an argument.
        Instance<ShowWindowSignal>().Dispatch(typeid(View), std::any());
    }
    template <typename View>
    void Close() {
        Instance<HideWindowSignal>().Dispatch(typeid(View));
    }

    // Finds an element by its object name, whether or not it is active. Needs a HUD that ShowHud
    // has shown.
    engine::GameObject& Part(std::string_view name) const;

    // The names of the listed elements that are active themselves, in list order.
    std::vector<std::string> ActiveElements() const;

    // Reads the holder above the elements. The layer and the elements are switched separately, so
    // tests check both.
    bool HudLayerShown() const { return hud->HidingUIHolder()->ActiveSelf(); }

    // Clicks through the event system, so an element that can't be hit fails the test.
    void Press(std::string_view name);

    // Only announces the change of state; no construction is really begun.
    void ConstructionMode(bool on) { Instance<SignalOnConstructControllerChangeState>().Dispatch(on); }

    // The doubles exist before SetUp runs and are shared with the binder, so a test can still
    // change their fields after the HUD has been injected.
    std::shared_ptr<FakeTutorial> tutorial = std::make_shared<FakeTutorial>();
    std::shared_ptr<FakeEditMode> editMode = std::make_shared<FakeEditMode>();
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    UIMediatorContainer* container = nullptr;
    HudViewMediator* mediator = nullptr;
    // Null until ShowHud; the scene owns the view.
    HudView* hud = nullptr;

    // Requests to show a window, as type and argument, in the order sent. ShowHud empties the
    // list.
    std::vector<std::pair<std::type_index, std::any>> windows;
    std::vector<bool> roadSwitches;
    int panelsOpened = 0;
    int hudInitialized = 0;
    // Group switches in the order sent. ShowHud doesn't clear them, so those of the first show
    // stay for a test to check.
    std::vector<std::pair<HudType, bool>> switches;
    signals::ConnectionGroup listeners;
};

// The twelve elements active after a plain start, in the order of the HUD's hiding list, since
// ActiveElements is compared with it as a whole. BuildingsPane and TheEventButton are absent
// because they start hidden.
const std::vector<std::string> kShownAfterStart = {
    "HudRoadPanel",       "SettingsButton",       "AchievementsButtons", "QuestButton",
    "StoryQuestsButtons", "EditButton",           "MarketButton",        "CityOrderButton",
    "FarmOrderButton",    "HideMapObjectsButton", "TerrainButton",       "BuildingShopButton",
};

}  // namespace fd::test::hud_view_fixture
