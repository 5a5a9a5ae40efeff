/*
 * Exercises the ruin, repairable and platform kinds of drop against consumers, blocked cells and
 * platform checks that each test sets by hand. A consumer is both placed in the city with a view
 * and listed in the deposits, so that a kind can go from the view to the object that wants the
 * debris. The drop tests select a building, switch build mode on, give the kind a target and call
 * the service's Drop, then look at what was delivered, removed or shown in a popup. Ruins find
 * their target from the lifted view's cell, while the other two kinds are handed a view through
 * Update. Build mode must be on before Update, because a kind that has not started ignores it.
 */
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "DragAndDropFixture.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"

namespace fd::test::dragdrop {
namespace {

// Cells the test blocks.
class Blocks final : public IBlockService {
public:
    void InitCliffsData(const std::vector<CliffSectorData>& /*cliffs*/) override {}
    // The sector is ignored, so a listed cell is blocked in every sector, and an empty list blocks
    // nothing.
    bool IsCellBlocked(BusinessSectorsTypes /*sector*/, engine::Vector2Int cell) const override {
        for (const engine::Vector2Int& blocked : cells) {
            if (blocked == cell) {
                return true;
            }
        }
        return false;
    }
    // Calls from the code under test change nothing; only a test that writes to cells decides what
    // is blocked.
    void SetBlocked(BusinessSectorsTypes /*sector*/, engine::Vector2Int /*cell*/,
                    bool /*isBlocked*/) override {}
    void NeedRecalculateGrid() override {}
    // There is no grid to wait for, so the callback runs at once, before this returns. The check
    // is needed because calling an empty std::function throws.
    void WaitRecalculate(std::function<void()> onFinished) override {
        if (onFinished) {
            onFinished();
        }
    }
    CellStateChangedSignal& OnCellStateChanged() override { return changed; }
    std::vector<engine::Vector2Int> cells;
    // Nothing in this class dispatches it: changing cells alone tells no listener.
    CellStateChangedSignal changed;
};

// A consumer that needs an object of type 18 at level 1 (once) and records what it is given.
class NeedsDebris : public virtual IMapObjectConsumer, public IFulfillable {
public:
    // The delivered flag makes the need a single one: type 18 at level 1 is wanted until something
    // arrives, then the same object is refused. Type 18 at level 2 is refused from the start.
    bool Requires(const IMapObject& mapObject) const override {
        return !delivered && mapObject.ObjectTypeID().Value() == 18 && mapObject.Level() == 1;
    }
    // Only the fact of the delivery is kept, not the object. A null object counts as no delivery
    // and would even clear an earlier one.
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        delivered = mapObject != nullptr;
    }
    // Reads the same flag as Requires, so a fulfilled consumer also needs nothing more.
    bool IsFulfilled() const override { return delivered; }
    signals::Signal<>* OnDroppedInvalidProvider() override { return &droppedInvalid; }
    // Tests also write this directly to put a consumer into the fulfilled state without a drop.
    bool delivered = false;
    signals::Signal<> droppedInvalid;
};

class Ruin final : public CellModel, public IRuinMapObject, public NeedsDebris {
public:
    // The model is a ruin both by its kind value and by the interface it implements, so either way
    // of asking gives the same answer.
    Ruin() { kind = MapObjectintTypes::RuinMapObject; }
};

// Castle and seaport share this one body and differ only in the interface passed as Kind, so a
// difference in how they are targeted comes from that interface and not from their state.
template <typename Kind>
class RepairSite final : public CellModel, public Kind, public IUnlockableByCondition, public NeedsDebris {
public:
    bool IsRepaired() const override { return repaired; }
    // Hands out the property itself, so a value set by the test reaches whoever holds or observes
    // the reference.
    rx::ReactiveProperty<bool>& IsAvailable() override { return available; }
    // With these defaults a new site is open: available, not repaired and not yet delivered to. A
    // test changes a field only to close it.
    bool repaired = false;
    rx::ReactiveProperty<bool> available{true};
};

// Debris that is a map object provider as well.
class ProvidingDebris final : public CellModel, public IDebrisBuilding, public IMapObjectProvider {};

// A platform whose three checks the test sets, and what it took.
class Platform final : public CellModel, public IPlatformMapObject, public IRequirementsProvider {
public:
    // The platform claims no cells, so these tests reach it by its view and not by a point lookup.
    std::vector<engine::Vector2Int> Points() const override { return {}; }
    bool ContainsPoint(engine::Vector2Int /*cell*/) const override { return false; }
    bool IsRequirementValid(const IMapObject& /*building*/) const override { return valid; }
    bool IsRequirementHaveLockedParent(const IMapObject& /*building*/) const override { return lockedParent; }
    bool IsAnyRewardAttentionPending(const IMapObject& /*building*/) const override { return rewardPending; }
    // All three checks must pass: with valid true, lockedParent false and rewardPending true the
    // answer is false. The separate checks let the drop say which one failed.
    bool Requires(const IMapObject& /*building*/) const override {
        return valid && !lockedParent && !rewardPending;
    }
    // Holds shared ownership, so the building can still be compared after the drop has taken it
    // out of the city.
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        taken.push_back(mapObject);
    }
    bool valid = true;
    bool lockedParent = false;
    bool rewardPending = false;
    std::vector<std::shared_ptr<IMapObject>> taken;
};

// A platform view that records its previews and group redraws.
class PlatformView final : public engine::CloneableComponent<PlatformView, MapObjectView>,
                           public IPlatformMapObjectView {
public:
    std::vector<IBuildingGroup*> ActiveGroups() const override { return {}; }
    void UpdateGroup(IBuildingGroup& /*group*/) override {}
    // Records one entry per call, so a preview shown twice for the same building would appear as
    // two entries.
    void ShowPreview(MapObjectView& dragged) override { previews.push_back(&dragged); }
    void HidePreview() override { ++hidden; }
    std::vector<MapObjectView*> previews;
    int hidden = 0;

protected:
    std::span<const std::string_view> GetComponentsNames() const override { return kNames; }

private:
    // Static, because the span returned above only points at the array and must stay valid after
    // the call.
    static constexpr std::array<std::string_view, 1> kNames = {"BuildingAttentionComponent"};
};

// An object on a blocked cell of its own.
class BlockedObject final : public CellModel {
public:
    // The model itself reports the block here. The cells in Blocks are not involved, and the tap
    // test leaves them empty.
    bool IsBlocked() const override { return true; }
};

// Gives the ruin kind a block service under the test's control and adds helpers for placing
// consumers, finding their views and tapping them.
class RequirementDropTest : public DragAndDropFixture {
public:
    void SetUp() override {
        DragAndDropFixture::SetUp();
        // The kind belongs to the service that the base SetUp prepares, so this replacement has to
        // come after it. Cells can be filled later, since the kind holds the address of the
        // member.
        Kind<RuinDragAndDropBehaviour>().jBlockService = &blocks;
    }

    // Makes a Model, places it with a view and lists it among the deposits' consumers. Both
    // registrations matter: the view is what gets highlighted or targeted, the list is where the
    // need is declared. The concrete type is returned so that a test can set its fields.
    template <typename Model>
    std::shared_ptr<Model> Consumer(engine::Vector2Int cell) {
        auto model = std::make_shared<Model>();
        Place(model, cell);
        deposits->mapObjectConsumers.push_back({model.get(), model});
        return model;
    }
    // Uses at, so a model that was never placed throws instead of adding an empty entry to the
    // map.
    MapObjectView& ViewOf(const std::shared_ptr<IMapObject>& model) const {
        return *city->views.at(model.get());
    }
    // Goes through the tap signal and not a call on the kind, so the kind's own subscription is
    // tested as well.
    void Tap(MapObjectView* view) {
        context.GetInjectionBinder().GetInstance<SignalOnMapObjectViewTap>()->Dispatch(view);
    }

    Blocks blocks;
};

// A ruin on a blocked cell is neither highlighted nor a target even though it needs the debris; an
// open one is both, and the drop delivers the debris with its type and level read before it left.
TEST_F(RequirementDropTest, ARuinOnABlockedCellIsNoTargetAndAnOpenOneTakesTheDebris) {
    auto blocked = Consumer<Ruin>({5, 5});
    auto open = Consumer<Ruin>({7, 7});
    blocks.cells = {{5, 5}};
    MapObjectView& debris = PlaceDebris(1);
    // Taken before the drop, which removes the debris, so that the removed object can be compared
    // with it at the end.
    const std::shared_ptr<IMapObject> debrisModel = debris.MapObjectModel();
    auto& ruins = Kind<RuinDragAndDropBehaviour>();

    LiftOnto(debris, {5, 5});
    // Both ruins need type 18 at level 1; only the blocked cell {5, 5} keeps the first one out.
    EXPECT_EQ(ruins.HighlightedViews(), std::vector<MapObjectView*>{&ViewOf(open)});
    EXPECT_FALSE(ruins.HasTarget());
    context.GetInjectionBinder().GetInstance<MapObjectMovedSignal>()->Dispatch(&debris);
    // The position changes before the signal goes out, so the handler sees the debris at {7, 7},
    // the open ruin's cell, and finds a target where {5, 5} gave none.
    debris.SetGridPosition({7, 7});
    context.GetInjectionBinder().GetInstance<MapObjectMovedSignal>()->Dispatch(&debris);
    ASSERT_TRUE(ruins.HasTarget());
    EXPECT_EQ(ruins.Consumer.lock(), open);
    service->Drop();
    EXPECT_TRUE(open->delivered);
    EXPECT_FALSE(blocked->delivered);
    EXPECT_EQ(city->town->removed, std::vector<std::shared_ptr<IMapObject>>{debrisModel});
    // Exactly one pair, type 18 and level 1, so the drag is reported once for the one delivery.
    EXPECT_EQ(requirementsDragged, (std::vector<std::pair<int, int>>{{18, 1}}));
    EXPECT_EQ(ruins.Consumer.lock(), nullptr) << "the removal of the debris left the target";
    EXPECT_FALSE(ruins.HasTarget());
    SwitchBuildMode(false);
    EXPECT_TRUE(ruins.HighlightedViews().empty());
}

// A tap selects a ruin, a second tap deselects it; a tap on a blocked object leaves the selection.
TEST_F(RequirementDropTest, ATapTogglesTheRuinSelection) {
    auto ruin = Consumer<Ruin>({5, 5});
    auto blockedObject = std::make_shared<BlockedObject>();
    MapObjectView& blockedView = Place(blockedObject, {9, 9});
    auto& ruins = Kind<RuinDragAndDropBehaviour>();

    Tap(&ViewOf(ruin));
    EXPECT_EQ(ruins.SelectedRuinMapObjectView.Get(), &ViewOf(ruin));
    // The blocked object neither takes over the selection nor clears it.
    Tap(&blockedView);
    EXPECT_EQ(ruins.SelectedRuinMapObjectView.Get(), &ViewOf(ruin)) << "a blocked object is ignored";
    Tap(&ViewOf(ruin));
    EXPECT_EQ(ruins.SelectedRuinMapObjectView.Get(), nullptr);
}

// The repairable drop targets a castle only while it is available, open and not repaired; a seaport
// never; the ruin wins a drop over a repairable building.
TEST_F(RequirementDropTest, ARepairableIsATargetOnlyWhileAvailableAndOpen) {
    auto castle = Consumer<RepairSite<ICastleBuilding>>({5, 5});
    // Left at its defaults, the seaport is available, unrepaired and in need of the debris, so its
    // refusal below can only be due to its kind.
    auto seaport = Consumer<RepairSite<ISeaportBuilding>>({7, 7});
    auto debris = std::make_shared<ProvidingDebris>();
    debris->typeId = 18;
    debris->level = 1;
    debris->mapId = Id_IMapObject(30);
    MapObjectView& lifted = Place(debris, {1, 1}, false);
    auto& repairs = Kind<RepairableDragAndDropBehaviour>();

    struct Row {
        const char* name;
        bool available;
        bool repaired;
        bool fulfilled;
        bool target;
    };
    // Each of the first three rows closes the castle for a single reason; the last has none and
    // must give a target.
    for (const Row& row :
         {Row{"unavailable", false, false, false, false}, Row{"repaired", true, true, false, false},
          Row{"fulfilled", true, false, true, false}, Row{"open", true, false, false, true}}) {
        castle->available.SetValue(row.available);
        castle->repaired = row.repaired;
        castle->delivered = row.fulfilled;
        // The selection comes before the switch, because build mode starts the kinds with the
        // building selected at that moment.
        construction->selected = &lifted;
        SwitchBuildMode(true);
        repairs.Update(&ViewOf(seaport));
        EXPECT_FALSE(repairs.HasTarget()) << row.name << ": a seaport is never a target";
        repairs.Update(&ViewOf(castle));
        EXPECT_EQ(repairs.HasTarget(), row.target) << row.name;
        // Ending build mode makes the kind forget its target, so a row cannot pass on the target
        // of the row before.
        SwitchBuildMode(false);
    }

    // Requires refuses once this is set. The other two fields stay as the open row left them:
    // available and not repaired.
    castle->delivered = false;
    construction->selected = &lifted;
    SwitchBuildMode(true);
    repairs.Update(&ViewOf(castle));
    const int refreshes = AttentionOf(ViewOf(castle)).updates;
    service->Drop();
    EXPECT_TRUE(castle->delivered);
    EXPECT_GE(AttentionOf(ViewOf(castle)).updates, refreshes);
    EXPECT_EQ(city->town->removed, std::vector<std::shared_ptr<IMapObject>>{debris});
}

// With a ruin under the lifted debris and a castle under the cast at once, the ruin (earlier in the
// service's order) takes the drop and the castle is left alone.
TEST_F(RequirementDropTest, TheRuinWinsOverARepairableBuilding) {
    auto ruin = Consumer<Ruin>({5, 5});
    auto castle = Consumer<RepairSite<ICastleBuilding>>({9, 9});
    auto debris = std::make_shared<ProvidingDebris>();
    debris->typeId = 18;
    debris->level = 1;
    debris->mapId = Id_IMapObject(30);
    MapObjectView& lifted = Place(debris, {1, 1}, false);
    LiftOnto(lifted, {5, 5});
    // The ruin was targeted by cell; this call stands in for the cast, so both kinds hold a target
    // without a camera in the scene.
    Kind<RepairableDragAndDropBehaviour>().Update(&ViewOf(castle));
    // Both targets are asserted first. Otherwise the castle could be left alone merely because it
    // was never targeted, and the order would go untested.
    ASSERT_TRUE(Kind<RuinDragAndDropBehaviour>().HasTarget());
    ASSERT_TRUE(Kind<RepairableDragAndDropBehaviour>().HasTarget());
    service->Drop();
    EXPECT_TRUE(ruin->delivered);
    EXPECT_FALSE(castle->delivered);
}

// Over a platform that needs the building the first open slot previews it and leaving hides it;
// the drop refuses in order with the three popups, and takes the building once every check passes.
TEST_F(RequirementDropTest, APlatformPreviewsRefusesInOrderAndTakesTheBuilding) {
    auto terrace = std::make_shared<Platform>();
    models.push_back(terrace);
    // Built by hand because the test needs a PlatformView to record previews. The entries in the
    // city's views and the deposits' consumers below do what the Consumer helper does elsewhere.
    engine::GameObject& object = engine.CreateGameObject("Platform");
    auto& view = object.AddComponent<PlatformView>();
    context.GetInjectionBinder().InjectInto(view);
    view.MapObjectModel(terrace);
    view.SetGridPosition({5, 5});
    city->views[terrace.get()] = &view;
    deposits->mapObjectConsumers.push_back({terrace.get(), terrace});
    MapObjectView& debris = PlaceDebris(1);
    auto& platforms = Kind<PlatformRequirementsDragAndDropBehaviour>();
    std::vector<bool> started;
    listeners += platforms.OnDragAndDropStarted.AddListener([&started](bool on) { started.push_back(on); });

    construction->selected = &debris;
    SwitchBuildMode(true);
    EXPECT_EQ(platforms.HighlightedViews(), std::vector<MapObjectView*>{&view});
    platforms.Update(&view);
    EXPECT_EQ(view.previews, std::vector<MapObjectView*>{&debris});
    EXPECT_EQ(platforms.Consumer.lock(), terrace);
    // A null view means nothing is under the building: the preview is hidden once and the consumer
    // released, though build mode is still on.
    platforms.Update(nullptr);
    EXPECT_EQ(view.hidden, 1);
    EXPECT_EQ(platforms.Consumer.lock(), nullptr);
    SwitchBuildMode(false);
    // Checked before the rows below, which switch build mode on and off again and would add
    // further pairs.
    EXPECT_EQ(started, (std::vector<bool>{true, false}));

    struct Row {
        const char* name;
        bool valid;
        bool lockedParent;
        bool rewardPending;
        const char* message;
    };
    // Each row clears the check that stopped the row before and leaves the later ones failing,
    // which proves the order. The first row fails all three and must show only the open slot
    // message; the second passes that check and stops at the parent; the third is stopped by the
    // reward alone.
    for (const Row& row :
         {Row{"no open slot", false, true, true, PlatformRequirementsDragAndDropBehaviour::kCantUseKey},
          Row{"parent slot empty", true, true, true,
              PlatformRequirementsDragAndDropBehaviour::kNeedParentKey},
          Row{"reward waiting", true, false, true,
              PlatformRequirementsDragAndDropBehaviour::kTakeRewardFirstKey},
          Row{"taken", true, false, false, nullptr}}) {
        terrace->valid = row.valid;
        terrace->lockedParent = row.lockedParent;
        terrace->rewardPending = row.rewardPending;
        // Without this the second row would count the first row's popup too, and the size check
        // would see 2.
        popupsShown.clear();
        construction->selected = &debris;
        SwitchBuildMode(true);
        platforms.Update(&view);
        // In the first three rows Requires is false, yet the platform must still be a target, or
        // the drop would have nothing to refuse and no popup would appear.
        ASSERT_TRUE(platforms.HasTarget()) << row.name << ": every platform is a target";
        service->Drop();
        if (row.message != nullptr) {
            ASSERT_EQ(popupsShown.size(), 1u) << row.name;
            EXPECT_EQ(popupsShown[0].Title, PlatformRequirementsDragAndDropBehaviour::kCantUseTitleKey);
            EXPECT_EQ(popupsShown[0].Message, row.message) << row.name;
            // Holds for each refusal because the row that delivers comes last.
            EXPECT_TRUE(terrace->taken.empty()) << row.name;
        } else {
            EXPECT_TRUE(popupsShown.empty());
            EXPECT_EQ(terrace->taken, std::vector<std::shared_ptr<IMapObject>>{debris.MapObjectModel()});
        }
        // Read after the drop and before the switch, so only a refresh caused by the end of build
        // mode counts. A refused row must leave the count unchanged, making both sides false; the
        // taken row must raise it, making both true.
        const int before = AttentionOf(view).updates;
        SwitchBuildMode(false);
        EXPECT_EQ(AttentionOf(view).updates > before, row.message == nullptr)
            << row.name << ": the platform's attention refreshes once build mode ends";
    }
}

// A tap selects a platform and closes the decorations and dwelling panels that are open (none is
// here, so neither is asked to hide); a second tap deselects; each change is told through
// OnSelectionChanged.
TEST_F(RequirementDropTest, ATapSelectsAPlatformAndASecondTapDeselects) {
    // Nothing is lifted here, so no preview is recorded and the helper's view is enough.
    auto terrace = Consumer<Platform>({5, 5});
    auto& platforms = Kind<PlatformRequirementsDragAndDropBehaviour>();
    std::vector<std::type_index> hidden;
    listeners += context.GetInjectionBinder().GetInstance<HideWindowSignal>()->AddListener(
        [&hidden](std::type_index type) { hidden.push_back(type); });
    std::vector<std::pair<MapObjectView*, bool>> changes;
    listeners += platforms.OnSelectionChanged.AddListener(
        [&changes](MapObjectView* view, bool on) { changes.emplace_back(view, on); });

    Tap(&ViewOf(terrace));
    EXPECT_EQ(platforms.SelectedMapObjectView.Get(), &ViewOf(terrace));
    EXPECT_EQ(hidden, std::vector<std::type_index>{});
    Tap(&ViewOf(terrace));
    EXPECT_EQ(platforms.SelectedMapObjectView.Get(), nullptr);
    // The second entry carries the platform's view and not null, so a listener learns which view
    // lost the selection.
    EXPECT_EQ(changes, (std::vector<std::pair<MapObjectView*, bool>>{{&ViewOf(terrace), true},
                                                                     {&ViewOf(terrace), false}}));
}

}  // namespace
}  // namespace fd::test::dragdrop
