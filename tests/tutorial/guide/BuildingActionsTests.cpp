/*
 * Drives the tutorial's building actions (placing, moving, waiting for a construction, speeding
 * one up) and checks which signals complete them. A test makes an action, gives it its data, asks
 * PreActivateIsCompletedCheck where the step may already be done, activates it and then dispatches
 * the signals that the map, the touch input or a popup would send. Stub buildings reach an action
 * as a signal's argument, through the fixture's map stub, or as the model held by
 * BuildingConstructor. The fixture class records completions and window hides during the whole
 * test, so they can be read after the dispatches.
 */
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "city/map/BuildingConstructor.h"
#include "city/map/BusinessSectorExtensions.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "support/MapObjectStubs.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/BuildingActions.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "ui/hud/buildconfirm/ConstractConfirmPanelView.h"
#include "ui/hud/buildconfirm/ConstructConfirmPanelModel.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"
#include "views/map/MapViewSignals.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_actions_tests {

// The speed-up test expects kFarm's number in a logged text, so a new value here means a new text
// there.
constexpr int kHouse = 1;
constexpr int kFarm = 2;
constexpr BusinessSectorsTypes kTown = BusinessSectorsTypes::Town;
constexpr BusinessSectorsTypes kFarmSector = BusinessSectorsTypes::Farm;

// A building as the building kinds read it.
class Building final : public StubMapBuilding {
public:
    // The sector is turned into its id here, because SectorId hands out an id while the tests name
    // sectors by enum. The defaults give a confirmed building with map id 0; a test that tells
    // buildings apart by id passes its own, as the move lesson does with 77 and 78.
    Building(int typeId, BusinessSectorsTypes sector, Vector2F position, bool isVerified = true,
             int mapId = 0)
        : m_typeId(typeId),
          m_sector(BusinessSectorExtensions::GetBusinessSectorId(sector)),
          m_position(position),
          m_mapId(mapId),
          verified(isVerified) {}
    using StubMapBuilding::IsConstructed;
    using StubMapBuilding::IsVerificated;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;
    // An override hides the base overloads of the same name; the using-declarations above keep
    // those of StubMapBuilding visible.
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_typeId); }
    fd::Id<IBusinessSector> SectorId() const override { return m_sector; }
    Vector2F MapPosition() const override { return m_position; }
    bool IsVerificated() const override { return verified; }
    bool IsConstructed() const override { return constructed; }
    Id_IMapObject MapID() const override { return Id_IMapObject(m_mapId); }

private:
    int m_typeId;
    fd::Id<IBusinessSector> m_sector;
    Vector2F m_position;
    int m_mapId;

public:
    // Public and not const, so that a test can confirm the building while an action is already
    // waiting for it; IsVerificated reads the current value on each call.
    bool verified;
    // No test here sets it, so IsConstructed answers false even for a building whose
    // build-finished signal is sent.
    bool constructed = false;
};

class BuildingActionsTest : public GuideFixture {
public:
    // The connections go into a member, so that they last for the whole test and not just for this
    // call.
    void SetUp() override {
        GuideFixture::SetUp();
        m_listeners += Instance<TutorialActionCompleteSignal>().AddListener(
            [this](TutorialAction* action) { completed.push_back(action); });
        m_listeners += Instance<HideWindowSignal>().AddListener(
            [this](std::type_index type) { hidden.push_back(type); });
    }
    // The cell travels in the signal and the model's own MapPosition is left alone, so the two may
    // differ.
    void Move(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model) {
        Instance<SignalMoveMapObjectView>().Dispatch(cell, model, std::function<void()>());
    }
    // The object is switched off before the view is added, so the injection, the model and the
    // cell are set while it is inactive, and nothing here switches it on again. The view is filed
    // under the model's raw address, so the caller has to keep the model alive while the map stub
    // may look it up.
    MapObjectView& ViewOf(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell = {}) {
        engine::GameObject& object = engine.CreateGameObject("Building");
        object.SetActive(false);
        MapObjectView& view = object.AddComponent<MapObjectView>();
        context.GetInjectionBinder().InjectInto(view);
        view.MapObjectModel(model);
        view.SetGridPosition(cell);
        maps.viewsOf[model.get()] = &view;
        return view;
    }
    // The model is filed under the given sector and its own type id. The sector is not compared
    // with the model's, so the caller must pass the matching one; a second model with the same
    // pair is appended, not replaced.
    void AddToMap(const std::shared_ptr<IMapObject>& model, BusinessSectorsTypes sector) {
        maps.byTypeId[{sector, model->ObjectTypeID().Value()}].push_back(model);
    }

    // Both lists are declared before m_listeners and so are destroyed after it, since its
    // callbacks write into them.
    std::vector<TutorialAction*> completed;
    std::vector<std::type_index> hidden;

private:
    signals::ConnectionGroup m_listeners;
};

// The placement completes during the drag when the bought building of its type stands on its
// cell in its sector where it may be built; nothing else counts.
TEST_F(BuildingActionsTest, APlacementCompletesOnlyForItsTypeOnItsCellWhereItMayBeBuilt) {
    // The first row meets all the conditions and each later row breaks exactly one of them, so a
    // failing row names the condition that went wrong.
    const struct {
        const char* name;
        int type;
        BusinessSectorsTypes sector;
        engine::Vector2Int cell;
        bool available;
        bool completes;
    } rows[] = {
        {"the house on its cell", kHouse, kTown, {4, 5}, true, true},
        {"on its cell where it may not be built", kHouse, kTown, {4, 5}, false, false},
        {"on another cell", kHouse, kTown, {5, 5}, true, false},
        {"another type", kFarm, kTown, {4, 5}, true, false},
        {"another sector", kHouse, kFarmSector, {4, 5}, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The construction stub is shared by the rows, so each row writes the flag, also when it
        // is true.
        construction.available = row.available;
        auto action = Make<PlaceAndConstructBuildingTutorialAction>();
        action->Set(kTown, kHouse, Vector2F(4.0f, 5.0f));
        // With nothing held by the constructor the step is not done beforehand, so a completion
        // below must come from the move.
        ASSERT_FALSE(action->PreActivateIsCompletedCheck());
        action->Activate();
        // The model stands at (0, 0) in all rows, so the first row can complete only through the
        // cell (4, 5) sent with the signal.
        Move(row.cell, std::make_shared<Building>(row.type, row.sector, Vector2F()));
        EXPECT_EQ(action->IsCompleted, row.completes);
        // Ends this row's action before the next row sends the same signal.
        action->Deactivate();
    }
}

// A house already held on its cell makes the placement done before it starts.
TEST_F(BuildingActionsTest, APlacementWhoseBuildingIsAlreadyHeldOnItsCellIsSkipped) {
    auto& constructor = Instance<BuildingConstructor>();
    // The held house at (4.3, 5.8) counts as standing on cell (4, 5): the fractions are dropped.
    // Rounding would give (4, 6) and the first check would fail.
    constructor.SelectedModel(std::make_shared<Building>(kHouse, kTown, Vector2F(4.3f, 5.8f)));
    auto onCell = Make<PlaceAndConstructBuildingTutorialAction>();
    onCell->Set(kTown, kHouse, Vector2F(4.0f, 5.0f));
    EXPECT_TRUE(onCell->PreActivateIsCompletedCheck());
    auto elsewhere = Make<PlaceAndConstructBuildingTutorialAction>();
    // The same house is still held, so only the target cell makes the answer differ.
    elsewhere->Set(kTown, kHouse, Vector2F(6.0f, 5.0f));
    EXPECT_FALSE(elsewhere->PreActivateIsCompletedCheck());
    constructor.SelectedModel(nullptr);
}

// The move lesson: only the long tap until the right building is lifted, then only the drag; a
// release off the target cell keeps waiting; a release on it shows the construct confirm panel
// with its accept pointed at; the confirmation completes and closes the dialog and the panel.
TEST_F(BuildingActionsTest, AMoveLessonLiftsTheRightBuildingAndEndsAtTheConfirmation) {
    // The template has to be registered before the drag ends on the target cell, because the
    // action asks for the panel at that moment.
    RegisterConstractConfirmPanelTemplate(registry);
    // The two houses share type and sector and differ in map id and cell, so refusing the second
    // one shows that a matching type and sector are not enough.
    auto house = std::make_shared<Building>(kHouse, kTown, Vector2F(1.0f, 1.0f), true, 77);
    auto other = std::make_shared<Building>(kHouse, kTown, Vector2F(8.0f, 8.0f), true, 78);
    MapObjectView& houseView = ViewOf(house, {1, 1});
    MapObjectView& otherView = ViewOf(other, {8, 8});
    auto action = Make<ReplaceBuildingTutorialAction>();
    // The lesson is tied to map id 77 and leads that house from (1, 1) to (3, 3).
    action->Initialize(Id_IMapObject(77), Vector2F(3.0f, 3.0f), kTown, std::nullopt);
    action->Activate();
    // Reading an empty optional is undefined, so the test stops here if the activation set no
    // input state.
    ASSERT_TRUE(action->InputState.has_value());
    EXPECT_EQ(action->InputState->CurrentState, InputActionType::LongTap);
    auto& select = Instance<SignalOnMapObjectChangedSelect>();
    select.Dispatch(&otherView, true);
    EXPECT_FALSE(action->IsSelectedValidBuilding());
    EXPECT_EQ(action->InputState->CurrentState, InputActionType::LongTap) << "another building lifts nothing";
    select.Dispatch(&houseView, true);
    EXPECT_TRUE(action->IsSelectedValidBuilding());
    EXPECT_EQ(action->InputState->CurrentState, InputActionType::Drag);
    // The moved signal carries only the view, so the new cell must be set on it first. At (2, 3)
    // the y already matches the target and x is one short, so one matching coordinate does not
    // make the position valid.
    houseView.SetGridPosition({2, 3});
    Instance<SignalOnMapObjectViewMoved>().Dispatch(&houseView);
    Instance<SignalOnReleaseTouch>().Dispatch();
    EXPECT_FALSE(action->IsValidPosition());
    EXPECT_FALSE(action->IsCompleted);
    // The action is still listening after the failed release, so the same drag can go on to the
    // target without a new long tap.
    houseView.SetGridPosition({3, 3});
    Instance<SignalOnMapObjectViewMoved>().Dispatch(&houseView);
    EXPECT_TRUE(action->IsValidPosition());
    Instance<SignalOnReleaseTouch>().Dispatch();
    EXPECT_FALSE(action->IsCompleted) << "the release only leads to the confirmation";
    // The construct confirm panel stands over the move, its accept pointed at, its cancel off.
    auto* panel =
        dynamic_cast<ConstractConfirmPanelView*>(manager->GetActiveView(typeid(ConstractConfirmPanelView)));
    // The cast gives null both for no active view and for a view of another type; either way the
    // test ends before the panel is used.
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->Target(), &houseView);
    EXPECT_EQ(action->ObjectToHighlight.Get(), &panel->ConfirmButton()->GetGameObject());
    // The flag lives in a model shared through the context, not in the panel, so it would stay off
    // after the lesson if nobody turned it on again; the last check of this test covers that.
    EXPECT_FALSE(Instance<ConstructConfirmPanelModel>().isCancelButtonEnabled.Value());
    Instance<SignalOnConfirmConstructSucceed>().Dispatch();
    EXPECT_TRUE(action->IsCompleted);
    // The list holds the dialog alone, so the confirm panel does not leave through
    // HideWindowSignal; its going is checked separately through the manager.
    EXPECT_EQ(hidden, std::vector<std::type_index>{std::type_index(typeid(IDialogPanelView))});
    EXPECT_EQ(manager->GetActiveView(typeid(ConstractConfirmPanelView)), nullptr)
        << "the panel goes with the lesson";
    action->Deactivate();
    EXPECT_TRUE(Instance<ConstructConfirmPanelModel>().isCancelButtonEnabled.Value());
}

// The construction wait accepts, at the zero cell, any confirmed building of its type in its
// sector; with a cell, only one standing exactly there.
TEST_F(BuildingActionsTest, AConstructionWaitAcceptsTheConfirmedBuildingOfItsTypeSectorAndCell) {
    // Each building stands at (9, 2), the cell that the added signal names as well, so in the last
    // two rows waitCell alone decides: (9, 2) matches and (9, 3) does not.
    const struct {
        const char* name;
        Vector2F waitCell;
        std::shared_ptr<Building> built;
        bool completes;
    } rows[] = {
        {"zero cell, any cell", {}, std::make_shared<Building>(kHouse, kTown, Vector2F(9.0f, 2.0f)), true},
        {"zero cell, not confirmed",
         {},
         std::make_shared<Building>(kHouse, kTown, Vector2F(9.0f, 2.0f), false),
         false},
        {"zero cell, another sector",
         {},
         std::make_shared<Building>(kHouse, kFarmSector, Vector2F(9.0f, 2.0f)),
         false},
        {"zero cell, another type",
         {},
         std::make_shared<Building>(kFarm, kTown, Vector2F(9.0f, 2.0f)),
         false},
        {"its cell", {9.0f, 2.0f}, std::make_shared<Building>(kHouse, kTown, Vector2F(9.0f, 2.0f)), true},
        {"another cell",
         {9.0f, 3.0f},
         std::make_shared<Building>(kHouse, kTown, Vector2F(9.0f, 2.0f)),
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto wait = Make<WaitFinishConstructionTutorialAction>();
        // This call takes the sector as the enum's number, unlike Set of the placement action,
        // hence the cast.
        wait->InitConstructionData(static_cast<int>(kTown), kHouse, row.waitCell);
        ASSERT_FALSE(wait->PreActivateIsCompletedCheck());
        wait->Activate();
        // For the matching rows the added signal is enough by itself, although the stub still
        // answers false to IsConstructed.
        Instance<MapObjectAddedSignal>().Dispatch({9, 2}, row.built, std::function<void()>());
        EXPECT_EQ(wait->IsCompleted, row.completes);
        wait->Deactivate();
        // The other signal that can end a wait is sent after the deactivation, and the result must
        // stay as it was, completed or not.
        Instance<SignalOnMapObjectBuildFinished>().Dispatch(row.built);
        EXPECT_EQ(wait->IsCompleted, row.completes) << "nothing is heard after the deactivation";
    }
}

// A building finished here while the server has still to confirm its finish completes the wait
// once it is confirmed, not before.
TEST_F(BuildingActionsTest, AConstructionWaitHoldsUntilTheFinishIsConfirmed) {
    auto house = std::make_shared<Building>(kHouse, kTown, Vector2F(9.0f, 2.0f), false);
    auto wait = Make<WaitFinishConstructionTutorialAction>();
    wait->InitConstructionData(static_cast<int>(kTown), kHouse, Vector2F(9.0f, 2.0f));
    wait->Activate();
    // The finish is announced once, while the building is unconfirmed, so the wait has to remember
    // it.
    Instance<SignalOnMapObjectBuildFinished>().Dispatch(house);
    Run(0.3f);
    EXPECT_FALSE(wait->IsCompleted);
    // No further signal follows the change. The wait must look at the building again by itself as
    // time runs, and the next 0.1 seconds have to be enough for that.
    house->verified = true;
    Run(0.1f);
    EXPECT_TRUE(wait->IsCompleted);
    // The repeated looking must still report one completion.
    EXPECT_EQ(completed.size(), 1u);
}

// The speed-up lesson confirms the premium popup for the player and completes when its building's
// construction ends; a type without a building is skipped, logged.
TEST_F(BuildingActionsTest, ASpeedUpConfirmsThePremiumPopupAndCompletesAtTheBuildsEnd) {
    // No farm was put on the map, so the lookup by type finds nothing and the check answers true,
    // which lets the tutorial pass over the step.
    auto missing = Make<TutorialActionSkipConstructionTime>();
    missing->Init(kFarm, true);
    EXPECT_TRUE(missing->PreActivateIsCompletedCheck());
    EXPECT_TRUE(Logged("There is no map object model with building type id: 2"));

    auto house = std::make_shared<Building>(kHouse, kTown, Vector2F(1.0f, 1.0f));
    // The house and its view must be in the map stub before the check below, which would otherwise
    // skip this step like the one above.
    AddToMap(house, kTown);
    ViewOf(house, {1, 1});
    auto skip = Make<TutorialActionSkipConstructionTime>();
    skip->Init(kHouse, true);
    ASSERT_FALSE(skip->PreActivateIsCompletedCheck());
    skip->Activate();

    engine::GameObject& popupObject = engine.CreateGameObject("Popup");
    auto& popup = popupObject.AddComponent<PurchaseByPremiumPopupView>();
    // The button is found by its name under the popup, so it has to exist, with its listener
    // attached, before the panel is reported as shown.
    engine::GameObject& yesObject = Child(popupObject, std::string(PurchaseByPremiumPopupView::kYesButton));
    auto& yes = yesObject.AddComponent<ui::Button>();
    int confirmations = 0;
    signals::ScopedConnection counted = yes.OnClick().AddListener([&confirmations] { ++confirmations; });
    Instance<SignalOnShownPanel>().Dispatch(&popup);
    EXPECT_EQ(confirmations, 1) << "the popup is confirmed for the player";
    EXPECT_FALSE(skip->IsCompleted);
    // This house has the same type, sector and map id 0 as the awaited one but is another object
    // at (0, 0), so those three values together must not be enough to complete the step.
    Instance<SignalOnMapObjectBuildFinished>().Dispatch(
        std::make_shared<Building>(kHouse, kTown, Vector2F()));
    EXPECT_FALSE(skip->IsCompleted) << "another house";
    Instance<SignalOnMapObjectBuildFinished>().Dispatch(house);
    EXPECT_TRUE(skip->IsCompleted);
    skip->Deactivate();
}

}  // namespace building_actions_tests
}  // namespace fd::test
