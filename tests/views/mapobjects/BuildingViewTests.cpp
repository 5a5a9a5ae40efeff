/*
 * Puts a small concrete building view on fake building models and checks how it answers taps,
 * marker taps, game signals, construct mode and the end of its model's life. The fixture binds its
 * own signals and fakes into the binder before a view is made, so a test dispatches a fixture
 * signal and the view hears it. Results are read from what was recorded: opened panels, played
 * sounds, tap counts and the attention fake's updates. The larger behaviours are tables of cases,
 * each run on a fresh fixture.
 */
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IRewardMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/ICharacterPanelView.h"
#include "contracts/ui/panels/IRepairBuildingPanel.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/BuildingAttentionFake.h"
#include "support/MapModelFakes.h"
#include "support/PlayerFakes.h"
#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "vocabulary/MapCharacterData.h"

#include <gtest/gtest.h>

namespace fd {
namespace building_view_tests {

using testing::RecordingAttention;

// A building with the state the building view reads; each field is the test's to set.
class BuildingModel : public test::StubMapBuilding {
public:
    using StubMapBuilding::CharacterOrderData;
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::FreeRepair;
    using StubMapBuilding::InstantiateInvisibleView;
    using StubMapBuilding::IsLocked;
    using StubMapBuilding::MapID;
    using StubMapBuilding::SectorId;
    using StubMapBuilding::SetData;

    Id_IMapObject MapID() const override { return mapId; }
    Vector2F Dimensions() const override { return {1.0f, 1.0f}; }
    fd::Id<IBusinessSector> SectorId() const override { return fd::Id<IBusinessSector>(1); }
    bool IsBlocked() const override { return blocked; }
    bool IsConstructed() const override { return constructed; }
    bool IsLocked() const override { return locked; }
    int BuildingUnlockLevel() const override { return unlockLevel; }
    bool IsFunctional() const override { return functional; }
    bool FreeRepair() const override { return freeRepair; }
    bool InstantiateInvisibleView() const override { return invisible; }
    // Writes the field the getter reads, so a test can see whether the view has taken back the
    // request for an invisible view.
    void InstantiateInvisibleView(bool value) override { invisible = value; }
    std::shared_ptr<MapCharacterData> CharacterOrderData() const override { return order; }
    void SetData(std::shared_ptr<MapCharacterData> data) override { order = std::move(data); }

    // The marker tap cases rely on this default: id 7 is the shown building, id 8 another one.
    Id_IMapObject mapId{7};
    // These defaults describe a building whose tap reaches its kind's handler: not blocked,
    // constructed, unlocked, functional, and with unlock level 1 below the fixture player's level
    // 3. A test changes only the state it is about.
    bool blocked = false;
    bool constructed = true;
    bool locked = false;
    int unlockLevel = 1;
    bool functional = true;
    bool freeRepair = false;
    bool invisible = false;
    // Null stands for a building without an order.
    std::shared_ptr<MapCharacterData> order;
};

// A building of a kind whose tap handler runs even while the building is not functional.
template <typename Kind>
class KindModel final : public BuildingModel, public Kind {};
// Specialised to give this kind's own methods empty bodies. The crop kind does without, so it uses
// the general template.
template <>
class KindModel<IDwellingHouseMapObject> final : public BuildingModel, public IDwellingHouseMapObject {
public:
    void TryClaimReward() override {}
    void UpdateUiPiece() override {}
};
// Remove drops its callback without calling it, so nothing that waits for onSuccess would go on
// with this model.
template <>
class KindModel<IDecorationMapObject> final : public BuildingModel, public IDecorationMapObject {
public:
    int Direction() const override { return 0; }
    int PreviewDirection() const override { return 0; }
    void UpdateUiPiece() override {}
    void Rotate() override {}
    void SyncRotation() override {}
    void Remove(std::function<void()> /*onSuccess*/) override {}
    void InitRewardsAfterMerge() override {}
    void ShowRewards() override {}
};

// A reward chest whose animation state nobody reads here.
class RewardModel final : public BuildingModel, public IRewardMapObject {
public:
    void UpdateAnimationState() override {}
};

// The text has to equal the name the fixture binds RecordingAttention to, as the view's component
// is looked up by it. The array has static storage, so the span returned by GetComponentsNames
// stays valid.
inline constexpr std::array<std::string_view, 1> kAttentionOnly = {"BuildingAttentionComponent"};

// A building view kind whose tap handler counts and whose attention tap the test can make.
class TappedBuildingView final : public engine::CloneableComponent<TappedBuildingView, AMapBuildingView> {
public:
    // Calls the protected handler directly, so a test can tap the marker without building one.
    void TapAttention() { OnBuildingAttentionTap(0); }
    int buildingTaps = 0;

protected:
    std::span<const std::string_view> GetComponentsNames() const override { return kAttentionOnly; }
    void OnBuildingTap() override { ++buildingTaps; }
};

// One window request as it was dispatched. The argument stays a std::any, so a test has to name
// the exact stored type to read it.
struct OpenedPanel {
    std::type_index type;
    std::any argument;
};

// Holds every signal as a member and binds those members, which lets a test dispatch straight on
// the fixture. The members are public because the refresh table's functions reach them from
// outside the class.
class BuildingViewTest : public testing::ViewFixture {
public:
    BuildingViewTest() {
        // Bound by type, not by value, so each view gets its own recorder; the refresh cases count
        // updates for two views separately.
        binder.Bind<IMapObjectViewComponent>().To<RecordingAttention>().ToName("BuildingAttentionComponent");
        binder.Bind<ISoundManager>().ToValue(sound);
        binder.Bind<IPlayerProfile>().ToValue(profile);
        binder.Bind<ShowWindowSignal>().ToValue(showWindow);
        binder.Bind<SignalOnConstructControllerChangeState>().ToValue(constructMode);
        binder.Bind<PostLoadingActionsCompleteSignal>().ToValue(postLoading);
        binder.Bind<SignalOnDwellingHouseAttentionTap>().ToValue(orderAttentionTap);
        binder.Bind<SignalOnBuildingUpgradeAttentionTap>().ToValue(upgradeAttentionTap);
        binder.Bind<SignalOnMovedMapObjectOnServer>().ToValue(movedOnServer);
        binder.Bind<SignalOnMapBuildingsUpgradeStarted>().ToValue(upgradeStarted);
        binder.Bind<SignalOnBuildingRepaired>().ToValue(repaired);
        binder.Bind<UserLevelUpSignal>().ToValue(levelUp);
        binder.Bind<SignalOnProductsStateChanged>().ToValue(productsChanged);
        binder.Bind<SignalOnTaxesCollection>().ToValue(taxes);
        // The level the tap cases are measured against: unlock level 3 is open to this player,
        // level 4 is not.
        profile->experience.level = 3;
    }

    // A view of the kind showing `model`, as the map shows one.
    template <typename View = TappedBuildingView>
    View& Shown(const std::shared_ptr<IMapObject>& model, const std::string& name = "Building") {
        // The model may be null, which gives a view that shows no building. Showing a view leaves
        // the attention's update count at 0, and the refresh tests count from there.
        View& view = MakeView<View>(name);
        view.InitializeView(model);
        view.SetGridPosition({2, 3});
        view.OnPositionSet();
        return view;
    }

    static RecordingAttention& AttentionOf(const MapObjectView& view) {
        // A cast to a reference throws std::bad_cast if the component is of another type, so a
        // wrong binding fails here and not in a later count.
        return dynamic_cast<RecordingAttention&>(*view.AttentionComponent());
    }

    std::shared_ptr<test::RecordingSoundManager> sound = std::make_shared<test::RecordingSoundManager>();
    std::shared_ptr<test::FakePlayerProfile> profile = std::make_shared<test::FakePlayerProfile>();
    ShowWindowSignal showWindow;
    SignalOnConstructControllerChangeState constructMode;
    PostLoadingActionsCompleteSignal postLoading;
    SignalOnDwellingHouseAttentionTap orderAttentionTap;
    SignalOnBuildingUpgradeAttentionTap upgradeAttentionTap;
    SignalOnMovedMapObjectOnServer movedOnServer;
    SignalOnMapBuildingsUpgradeStarted upgradeStarted;
    SignalOnBuildingRepaired repaired;
    UserLevelUpSignal levelUp;
    SignalOnProductsStateChanged productsChanged;
    SignalOnTaxesCollection taxes;

    // Declared before the connection below and so destroyed after it: the listener writes into
    // this vector and must not outlive it.
    std::vector<OpenedPanel> opened;
    signals::ScopedConnection recording =
        showWindow.AddListener([this](std::type_index type, const std::any& argument) {
            opened.push_back({type, argument});
        });
};

// --- Taps ---

enum class Kind { Production, Decoration, Crop, Dwelling, Reward };

// One row of the tap table: the building's state first, then what the tap should cause. The rows
// fix an order of checks. Blocked or not interactable stops everything, even for an unconstructed,
// locked building of level 9. Next, an unfinished building plays the construction sound, locked or
// not. Only a finished one that is locked or above the player's level opens the repair panel.
struct TapCase {
    const char* name;
    Kind kind;
    bool constructed;
    bool locked;
    int unlockLevel;  // the player is at level 3
    bool functional;
    bool blocked;
    bool interactable;
    // What the tap does.
    bool punch;
    // Expected for unfinished buildings only; such a tap neither opens a panel nor reaches the
    // kind's handler.
    bool constructionSound;
    bool repairPanel;
    // Whether OnBuildingTap runs. It is never expected together with the sound or the repair
    // panel.
    bool kindsTap;
};

// The switch has no default label, so a compiler can warn when a new kind gets no case. Production
// leaves the switch and takes the plain model, which has none of the kind interfaces.
std::shared_ptr<BuildingModel> ModelOf(Kind kind) {
    switch (kind) {
        case Kind::Decoration: return std::make_shared<KindModel<IDecorationMapObject>>();
        case Kind::Crop: return std::make_shared<KindModel<ICropBuilding>>();
        case Kind::Dwelling: return std::make_shared<KindModel<IDwellingHouseMapObject>>();
        case Kind::Reward: return std::make_shared<RewardModel>();
        case Kind::Production: break;
    }
    return std::make_shared<BuildingModel>();
}

// Adds the table row to the common fixture. GoogleTest builds a new fixture for each case, so no
// sound, panel or signal listener carries over.
class BuildingViewTapTest : public BuildingViewTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(BuildingViewTapTest, TheBuildingsStateDecidesWhatATapDoes) {
    const TapCase& tap = GetParam();
    const std::shared_ptr<BuildingModel> model = ModelOf(tap.kind);
    model->constructed = tap.constructed;
    model->locked = tap.locked;
    model->unlockLevel = tap.unlockLevel;
    model->functional = tap.functional;
    model->blocked = tap.blocked;
    TappedBuildingView& view = Shown(model);
    ASSERT_TRUE(view.Appear);
    // Set after the view is shown, so that nothing done while showing it can replace the case's
    // value.
    view.Interactable = tap.interactable;

    view.OnMapObjectViewTap();

    EXPECT_EQ(view.ScaleTween().IsActive(), tap.punch);
    using Effect = std::pair<SfxSoundTypes, SoundChannel>;
    // The whole list is compared, so a second sound, another sound type or another channel fails
    // the case as well.
    const std::vector<Effect> played = {{SfxSoundTypes::BuildingConstruction, SoundChannel::SoundFX}};
    EXPECT_EQ(sound->effects, tap.constructionSound ? played : std::vector<Effect>{});
    // An assertion rather than an expectation, because opened[0] is read next and does not exist
    // when the list is empty.
    ASSERT_EQ(opened.size(), tap.repairPanel ? 1u : 0u);
    if (tap.repairPanel) {
        EXPECT_EQ(opened[0].type, std::type_index(typeid(IRepairBuildingPanel)));
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
        // match is exact: a stored shared_ptr to BuildingModel would not be found as a shared_ptr
        // to IMapBuilding.
        const auto* argument = std::any_cast<std::shared_ptr<IMapBuilding>>(&opened[0].argument);
        ASSERT_NE(argument, nullptr) << "the panel gets the building";
        // Both sides are compared as IMapBuilding pointers, since an object with several bases can
        // have a different address for each of them.
        EXPECT_EQ(argument->get(), static_cast<IMapBuilding*>(model.get()));
    }
    EXPECT_EQ(view.buildingTaps, tap.kindsTap ? 1 : 0);
}

// The level pair shows the boundary for a player at level 3: unlock level 3 reaches the kind's
// tap, level 4 opens the repair panel. The non-functional rows show the exception by kind: a
// production building only punches, while decoration, crop, dwelling and reward still run their
// tap. The row's name becomes part of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingViewTapTest,
    ::testing::Values(
        // name, kind, constructed, locked, unlock level, functional, blocked, interactable;
        // punch, sound, repair panel, kind's tap
        TapCase{"UnderConstruction", Kind::Production, false, false, 1, true, false, true, true, true, false,
                false},
        TapCase{"UnderConstructionAndLocked", Kind::Decoration, false, true, 9, false, false, true, true,
                true, false, false},
        TapCase{"Locked", Kind::Production, true, true, 1, true, false, true, true, false, true, false},
        TapCase{"AboveThePlayersLevel", Kind::Dwelling, true, false, 4, true, false, true, true, false, true,
                false},
        TapCase{"AtThePlayersLevel", Kind::Production, true, false, 3, true, false, true, true, false, false,
                true},
        TapCase{"NonFunctionalProduction", Kind::Production, true, false, 1, false, false, true, true, false,
                false, false},
        TapCase{"NonFunctionalDecoration", Kind::Decoration, true, false, 1, false, false, true, true, false,
                false, true},
        TapCase{"NonFunctionalCrop", Kind::Crop, true, false, 1, false, false, true, true, false, false,
                true},
        TapCase{"NonFunctionalDwelling", Kind::Dwelling, true, false, 1, false, false, true, true, false,
                false, true},
        TapCase{"NonFunctionalReward", Kind::Reward, true, false, 1, false, false, true, true, false, false,
                true},
        TapCase{"Blocked", Kind::Decoration, false, true, 9, true, true, true, false, false, false, false},
        TapCase{"NotInteractable", Kind::Production, false, true, 9, true, false, false, false, false, false,
                false}),
    [](const ::testing::TestParamInfo<TapCase>& param) { return std::string(param.param.name); });

// A tap on the attention marker counts as a tap on the building; a view without a model ignores
// taps.
TEST_F(BuildingViewTest, AnAttentionTapIsATapOnTheBuilding) {
    const auto model = std::make_shared<BuildingModel>();
    TappedBuildingView& view = Shown(model);
    // One marker tap has to give both the punch and the kind's tap, exactly as a tap on the
    // building itself would.
    view.TapAttention();
    EXPECT_EQ(view.buildingTaps, 1);
    EXPECT_TRUE(view.ScaleTween().IsActive());

    TappedBuildingView& empty = Shown(nullptr, "Empty");
    empty.TapAttention();
    EXPECT_EQ(empty.buildingTaps, 0);
    EXPECT_FALSE(empty.ScaleTween().IsActive());
}

// --- Attention taps ---

struct AttentionTapCase {
    const char* name;
    bool upgradeMarker;  // else the order marker
    int tappedMapId;     // the view shows map id 7
    bool freeRepair;
    int orderObjectId;  // 0: the building has no order
    // The panel opened, or none.
    std::optional<std::type_index> panel;
};

// Runs each marker row on a new fixture, so the opened list holds only what this row's tap caused.
class BuildingViewAttentionTapTest : public BuildingViewTest,
                                     public ::testing::WithParamInterface<AttentionTapCase> {};

TEST_P(BuildingViewAttentionTapTest, AMarkerTapOfThisBuildingOpensItsPanel) {
    const AttentionTapCase& tap = GetParam();
    const auto model = std::make_shared<BuildingModel>();
    model->freeRepair = tap.freeRepair;
    // With 0 the model's order stays null, which is the row where an order tap finds nothing to
    // show.
    if (tap.orderObjectId != 0) {
        model->order = std::make_shared<MapCharacterData>();
        model->order->ObjectID = tap.orderObjectId;
    }
    // The returned view is not needed, because the marker taps reach it through the bound signals.
    Shown(model);
    // A separate model that shares at most the id with the shown one, so a match can only come
    // from comparing ids. Its freeRepair stays false, so the free repair row opens the repair
    // panel only if the view asks its own model.
    const auto tapped = std::make_shared<BuildingModel>();
    tapped->mapId = Id_IMapObject(tap.tappedMapId);

    if (tap.upgradeMarker) {
        upgradeAttentionTap.Dispatch(tapped);
    } else {
        orderAttentionTap.Dispatch(tapped);
    }

    ASSERT_EQ(opened.size(), tap.panel.has_value() ? 1u : 0u);
    if (!tap.panel.has_value()) {
        return;
    }
    EXPECT_EQ(opened[0].type, *tap.panel);
    // The argument's type depends on the panel: the character panel gets the order, the upgrade
    // and repair panels get the building.
    if (*tap.panel == std::type_index(typeid(ICharacterPanelView))) {
        const auto* order = std::any_cast<std::shared_ptr<MapCharacterData>>(&opened[0].argument);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->get(), model->order.get());
    } else {
        const auto* building = std::any_cast<std::shared_ptr<IMapBuilding>>(&opened[0].argument);
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->get(), static_cast<IMapBuilding*>(model.get()))
            << "this view's building, not the tapped copy";
    }
}

// An order tap has to pass two checks: the tapped id is the view's 7, and the order's ObjectID is
// 7 too. Tapped 7 with an order for 8 opens nothing. Tapped 8 with an order for 8 opens nothing
// either, although those two agree with each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingViewAttentionTapTest,
    ::testing::Values(AttentionTapCase{"UpgradeOpensTheUpgradePanel", true, 7, false, 0,
                                       std::type_index(typeid(IUpgradeWithProductsPanelView))},
                      AttentionTapCase{"UpgradeWithFreeRepairOpensTheRepairPanel", true, 7, true, 0,
                                       std::type_index(typeid(IRepairBuildingPanel))},
                      AttentionTapCase{"UpgradeOfAnotherBuildingIsIgnored", true, 8, true, 0, std::nullopt},
                      AttentionTapCase{"OrderOpensTheCharacterPanel", false, 7, false, 7,
                                       std::type_index(typeid(ICharacterPanelView))},
                      AttentionTapCase{"OrderOfAnotherBuildingIsIgnored", false, 8, false, 8, std::nullopt},
                      AttentionTapCase{"OrderBelongingToAnotherBuildingIsIgnored", false, 7, false, 8,
                                       std::nullopt},
                      AttentionTapCase{"NoOrderIsIgnored", false, 7, false, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<AttentionTapCase>& param) { return std::string(param.param.name); });

// --- Attention refreshes ---

struct RefreshCase {
    const char* name;
    // Whether every shown building hears it (else only the one of the model).
    bool everyBuilding;
    // Takes the fixture as an argument because the table is built before any fixture exists; the
    // signal to dispatch is known only when the case runs.
    std::function<void(BuildingViewTest&, BuildingModel&)> happen;
};

class BuildingViewRefreshCaseTest : public BuildingViewTest,
                                    public ::testing::WithParamInterface<RefreshCase> {
protected:
    // Runs the row's event on this fixture. The test calls it twice, once while the view is shown
    // and once after its disposal.
    void Happen(BuildingModel& model) { GetParam().happen(*this, model); }
};

// Everything that can change the attention refreshes the marker of every shown building, once; a
// disposed view hears none of it.
TEST_P(BuildingViewRefreshCaseTest, RefreshesTheMarkerWhileShown) {
    const auto model = std::make_shared<BuildingModel>();
    const auto other = std::make_shared<BuildingModel>();
    // Differs from the default 7, so the two shown buildings are distinct to any check by id.
    other->mapId = Id_IMapObject(8);
    TappedBuildingView& view = Shown(model);
    TappedBuildingView& second = Shown(other, "Second");
    RecordingAttention& attention = AttentionOf(view);
    RecordingAttention& secondAttention = AttentionOf(second);

    Happen(*model);
    // Exactly one update: a view that listened twice to the same signal would show 2 here.
    EXPECT_EQ(attention.updates, 1);
    EXPECT_EQ(secondAttention.updates, GetParam().everyBuilding ? 1 : 0);

    view.DisposeView();
    // The same event again, now with the first view disposed. Its count has to stay at 1, which
    // shows that its listeners are gone, including the one on the model's own event.
    Happen(*model);
    EXPECT_EQ(attention.updates, 1);
}

// The rows marked true dispatch signals shared by all views. BuildStarted is an event of the
// single model, so the second view, which shows another model, stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingViewRefreshCaseTest,
    ::testing::Values(
        RefreshCase{"PostLoading", true,
                    [](BuildingViewTest& fixture, BuildingModel&) { fixture.postLoading.Dispatch(); }},
        RefreshCase{
            "MovedOnServer", true,
            [](BuildingViewTest& fixture, BuildingModel&) { fixture.movedOnServer.Dispatch(nullptr); }},
        RefreshCase{
            "UpgradeStarted", true,
            [](BuildingViewTest& fixture, BuildingModel&) { fixture.upgradeStarted.Dispatch(nullptr); }},
        RefreshCase{"Repaired", true,
                    [](BuildingViewTest& fixture, BuildingModel&) {
                        // Id 99 belongs to neither shown building (7 and 8), yet both refresh: the
                        // view does not filter this signal by id.
                        fixture.repaired.Dispatch(Id_IMapObjectType(3), Id_IMapObject(99));
                    }},
        RefreshCase{"LevelUp", true,
                    [](BuildingViewTest& fixture, BuildingModel&) { fixture.levelUp.Dispatch(); }},
        RefreshCase{"ProductsChanged", true,
                    [](BuildingViewTest& fixture, BuildingModel&) {
                        fixture.productsChanged.Dispatch({{4, 2}});
                    }},
        RefreshCase{"TaxesCollected", true,
                    [](BuildingViewTest& fixture, BuildingModel&) { fixture.taxes.Dispatch(15); }},
        RefreshCase{"BuildStarted", false,
                    [](BuildingViewTest&, BuildingModel& model) {
                        // Dispatched on the model itself and not on a fixture signal, so only a
                        // view that shows this model can hear it.
                        model.EventOnMapObjectBuildStarted().Dispatch(model);
                    }}),
    [](const ::testing::TestParamInfo<RefreshCase>& param) { return std::string(param.param.name); });

// The order data goes to the building and the marker is refreshed; a view without a building logs
// the error and changes nothing.
TEST_F(BuildingViewTest, SetDataGivesTheOrderToTheBuildingAndRefreshes) {
    const auto model = std::make_shared<BuildingModel>();
    TappedBuildingView& view = Shown(model);
    const auto order = std::make_shared<MapCharacterData>();
    view.SetData(order);
    EXPECT_EQ(model->order, order);
    // Storing the order is not enough: the marker has to be refreshed in the same call, as no
    // signal follows to do it.
    EXPECT_EQ(AttentionOf(view).updates, 1);

    // A view without a model still has its attention component, so the missing refresh can be
    // checked on it.
    TappedBuildingView& empty = Shown(nullptr, "Empty");
    empty.SetData(order);
    EXPECT_EQ(AttentionOf(empty).updates, 0);
    // The message carries the view's name, here the one given to Shown, so a log tells which view
    // was empty.
    EXPECT_EQ(Logged("[AMapBuildingView] Empty shows no building to take the order data of."), 1);
}

// --- Construct mode ---

// Construct mode on hides the marker; off shows it again and refreshes it. A marker that is
// showing is only told to show, and a building without a marker is told the mode's visibility.
TEST_F(BuildingViewTest, TheConstructModeHidesTheMarkerAndItsEndShowsItRefreshed) {
    const auto model = std::make_shared<BuildingModel>();
    TappedBuildingView& view = Shown(model);
    RecordingAttention& attention = AttentionOf(view);
    engine::GameObject& marker = engine.CreateGameObject("Attention");
    // The recorder is given a real object, whose active state the view then reads to decide
    // whether the marker is in sight.
    attention.marker = &marker;

    constructMode.Dispatch(true);
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_EQ(attention.updates, 0);
    // The marker is hidden at this point, so ending the mode both shows and refreshes it: updates
    // goes from 0 to 1.
    constructMode.Dispatch(false);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_EQ(attention.updates, 1);
    // The mode ends a second time with the marker already visible. The view sends another show,
    // the third entry in the list, but no update.
    constructMode.Dispatch(false);
    EXPECT_EQ(attention.updates, 1) << "a marker in sight is not refreshed";
    EXPECT_EQ(attention.shown, (std::vector<bool>{false, true, true}));

    // Without a marker there is no hidden state to come back from. The view still passes on false
    // and then true, and the update count stays at 1.
    attention.marker = nullptr;
    constructMode.Dispatch(true);
    constructMode.Dispatch(false);
    EXPECT_EQ(attention.shown, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_EQ(attention.updates, 1);
}

// --- Use ---

// The view takes the template's custom scale; a model that asks for an invisible view gets one
// inactive view and its next view is active again.
TEST_F(BuildingViewTest, InitialisingScalesTheViewAndHidesItOnceWhenAsked) {
    const auto model = std::make_shared<BuildingModel>();
    model->invisible = true;
    // Built by hand instead of through Shown, because the custom scale has to be set before
    // InitializeView applies it.
    engine::GameObject& object = engine.CreateGameObject("Scaled");
    TappedBuildingView& view = object.AddComponent<TappedBuildingView>();
    view.CustomScale(1.5f);
    // Has to come before InitializeView, which works with what the binder supplies.
    binder.InjectInto(view);
    view.InitializeView(model);
    EXPECT_EQ(view.MapBuildingModel(), model);
    EXPECT_FALSE(object.ActiveSelf());
    // The view clears the request once it has obeyed it. If the flag stayed set, the next view of
    // this model would be hidden as well.
    EXPECT_FALSE(model->invisible);
    const engine::Vector3 scale = view.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 1.5f);
    EXPECT_FLOAT_EQ(scale.y, 1.5f);
    EXPECT_FLOAT_EQ(scale.z, 1.5f);

    // Shows the same model in a second view, which proves that the request was used up by the
    // first.
    TappedBuildingView& next = Shown(model, "Next");
    EXPECT_TRUE(next.GetGameObject().ActiveSelf());

    next.DisposeView();
    EXPECT_EQ(next.MapBuildingModel(), nullptr);
}

// The view reads its one model as a map object and as a building while the model lives (a handle
// it hands out owns the model) and reads nothing once the model is gone. Disposed, the building
// view reads no building, while the base still reads it for the disappear clip's components.
TEST_F(BuildingViewTest, TheModelIsReadAsAMapObjectAndABuildingWhileItLives) {
    // Not const, unlike in the other tests, because the test has to give up its own ownership
    // below.
    auto model = std::make_shared<BuildingModel>();
    TappedBuildingView& view = Shown(model, "Reader");
    EXPECT_EQ(view.MapObjectModel(), model);
    EXPECT_EQ(view.MapBuildingModel(), model);
    EXPECT_EQ(view.Model(), model);

    // Observes the model without owning it, so it tells whether anything else still keeps the
    // model alive.
    const std::weak_ptr<BuildingModel> watch = model;
    std::shared_ptr<IMapBuilding> held = view.MapBuildingModel();
    // From here the handle taken from the view is the only known owner, and the model has to
    // survive through it.
    model.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(view.MapObjectModel(), held);
    // Drops the last owner. The model can expire now only if the view itself holds no owning
    // pointer, so a view that kept one would fail the next check.
    held.reset();
    EXPECT_TRUE(watch.expired());
    // All three ways of reading the model have to give null, not a dangling pointer, once it is
    // gone.
    EXPECT_EQ(view.MapObjectModel(), nullptr);
    EXPECT_EQ(view.MapBuildingModel(), nullptr);
    EXPECT_EQ(view.Model(), nullptr);

    // Kept alive to the end of the test, so a null below comes from the disposal and not from an
    // expired model.
    const auto next = std::make_shared<BuildingModel>();
    TappedBuildingView& other = Shown(next, "Disposed");
    other.DisposeView();
    EXPECT_EQ(other.MapBuildingModel(), nullptr);
    // The qualified name calls the base class's version and passes by the building view's own,
    // which already answers null.
    EXPECT_EQ(other.MapObjectView::MapBuildingModel(), next);
}

}  // namespace building_view_tests
}  // namespace fd
