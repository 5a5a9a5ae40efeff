#include <memory>
#include <string>
#include <vector>

#include "DragAndDropFixture.h"
#include "city/map/CitySectors.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd::test::dragdrop {
namespace {

constexpr const char* kTitle = "Localization/UNLOCK_W_VALUE_POINTS_POPUP_TITLE";

std::shared_ptr<DwellingModel> Dwelling(float total, int listedType) {
    auto dwelling = std::make_shared<DwellingModel>();
    dwelling->total = total;
    dwelling->remaining = total;
    dwelling->listedType = listedType;
    return dwelling;
}

// The deposit finds locked sectors open to unlocking on the lifted debris's cell: never one under a
// cloud or its veil, nor a complete one, nor with debris the server has not confirmed.
TEST_F(DragAndDropFixture, ADepositTargetsOnlyALockedSectorOpenToUnlocking) {
    struct Row {
        const char* name;
        LockedSectorState state;
        int debrisMapId;
        float remaining;
        bool target;
    };
    const Row rows[] = {
        {"open to unlocking", LockedSectorState::Available, 30, 3, true},
        {"under a cloud", LockedSectorState::Cloud, 30, 3, false},
        {"under a veil", LockedSectorState::Veil, 30, 3, false},
        {"debris not confirmed", LockedSectorState::Available, -4, 3, false},
        {"a complete sector", LockedSectorState::Available, 30, 0, false},
    };
    for (const Row& row : rows) {
        MapObjectView& sector = PlaceLockedSector(row.state);
        dynamic_cast<SectorModel&>(*sector.MapObjectModel()).remaining = row.remaining;
        MapObjectView& debris = PlaceDebris(1, row.debrisMapId);
        LiftOnto(debris, {11, 12});
        auto& deposit = Kind<DepositDragAndDropBehaviour>();
        EXPECT_EQ(deposit.HasTarget(), row.target) << row.name;
        EXPECT_EQ(deposit.Consumer.lock() == sector.MapObjectModel(), row.target) << row.name;
        EXPECT_EQ(service->IsActive(), row.target) << row.name;
        SwitchBuildMode(false);
        EXPECT_TRUE(deposit.Consumer.expired()) << row.name;
    }
}

// The drop pours the debris into the sector, takes it off the map and announces the deposit with
// the sector's view; the kind has no target afterwards, so a second release drops nothing.
TEST_F(DragAndDropFixture, ADepositDropPoursTheDebrisIntoTheSector) {
    MapObjectView& sector = PlaceLockedSector(LockedSectorState::Available);
    auto& model = dynamic_cast<SectorModel&>(*sector.MapObjectModel());
    MapObjectView& debris = PlaceDebris(1);
    const std::shared_ptr<IMapObject> debrisModel = debris.MapObjectModel();
    LiftOnto(debris, {10, 10});
    service->Drop();
    ASSERT_EQ(model.given.size(), 1u);
    EXPECT_EQ(model.given[0], dynamic_cast<IDepositProvider*>(debrisModel.get()));
    EXPECT_EQ(city->town->removed, std::vector<std::shared_ptr<IMapObject>>{debrisModel});
    EXPECT_EQ(depositsAdded, std::vector<IMapObjectView*>{&sector});
    EXPECT_FALSE(service->IsActive());
    service->Drop();
    EXPECT_EQ(model.given.size(), 1u) << "one drop only";
}

// A target that leaves the map while the debris hovers is left at once: no consumer, no target, and
// the release drops nowhere.
TEST_F(DragAndDropFixture, ATargetRemovedWhileHoveringTakesNoDrop) {
    MapObjectView& sector = PlaceLockedSector(LockedSectorState::Available);
    auto& model = dynamic_cast<SectorModel&>(*sector.MapObjectModel());
    MapObjectView& debris = PlaceDebris(1);
    LiftOnto(debris, {10, 10});
    ASSERT_TRUE(Kind<DepositDragAndDropBehaviour>().HasTarget());
    context.GetInjectionBinder().GetInstance<SignalOnMapObjectRemoved>()->Dispatch(sector.MapObjectModel());
    EXPECT_TRUE(Kind<DepositDragAndDropBehaviour>().Consumer.expired());
    EXPECT_FALSE(Kind<DepositDragAndDropBehaviour>().HasTarget());
    service->Drop();
    EXPECT_TRUE(model.given.empty());
    EXPECT_TRUE(city->town->removed.empty());
}

// Debris without points is refused with a popup, and stays: the message asks for more points only
// when a higher level of the debris gives a deposit.
TEST_F(DragAndDropFixture, DebrisWithoutPointsIsRefusedWithThePopupOfItsLevels) {
    struct Row {
        const char* name;
        int higherLevelAmount;  // 0: no higher level
        const char* message;
    };
    const Row rows[] = {
        {"a higher level gives a deposit", 2, "Localization/NEED_MORE_VALUE_POINTS_POPUP_MSG"},
        {"the higher level gives none", -1000, "Localization/UNLOCK_W_VALUE_POINTS_POPUP_MSG"},
        {"no higher level", 0, "Localization/UNLOCK_W_VALUE_POINTS_POPUP_MSG"},
    };
    for (const Row& row : rows) {
        catalogue->entries.clear();
        if (row.higherLevelAmount != 0) {
            auto higher = std::make_shared<AttentionDebris>();
            higher->depositAmount = row.higherLevelAmount;
            catalogue->entries[{18, 2}] = higher;
        }
        popupsShown.clear();
        MapObjectView& sector = PlaceLockedSector(LockedSectorState::Available);
        MapObjectView& debris = PlaceDebris(0);
        LiftOnto(debris, {10, 10});
        service->Drop();
        ASSERT_EQ(popupsShown.size(), 1u) << row.name;
        EXPECT_EQ(popupsShown[0].Title, kTitle) << row.name;
        EXPECT_EQ(popupsShown[0].Message, row.message) << row.name;
        EXPECT_TRUE(dynamic_cast<SectorModel&>(*sector.MapObjectModel()).given.empty()) << row.name;
        EXPECT_TRUE(city->town->removed.empty()) << row.name;
        SwitchBuildMode(false);
    }
}

// A tap on a locked sub-sector selects its view, a second tap deselects it, and the start of any
// drag deselects it too.
TEST_F(DragAndDropFixture, TappingALockedSubSectorTogglesItsSelection) {
    MapObjectView& sector = PlaceLockedSector(LockedSectorState::Available);
    auto& deposit = Kind<DepositDragAndDropBehaviour>();
    auto* tap = context.GetInjectionBinder().GetInstance<SignalOnLockedSubSectorTap>().get();
    tap->Dispatch(lockedSector);
    EXPECT_EQ(deposit.SelectedLockedSectorView.Get(), &sector);
    tap->Dispatch(lockedSector);
    EXPECT_EQ(deposit.SelectedLockedSectorView.Get(), nullptr);
    tap->Dispatch(lockedSector);
    context.GetInjectionBinder().GetInstance<SignalMapObjectViewDrag>()->Dispatch(&sector, engine::Vector3{});
    EXPECT_EQ(deposit.SelectedLockedSectorView.Get(), nullptr);
}

// Debris lifted highlights the deposit dwellings that list it; one that does not list it is no
// target; the drop on one that does adds the points, takes the debris off and announces it.
TEST_F(DragAndDropFixture, DebrisPaysIntoTheDepositDwellingsThatListIt) {
    auto listing = Dwelling(2, 18);
    auto other = Dwelling(2, 19);
    MapObjectView& listingView = Place(listing, {5, 5});
    MapObjectView& otherView = Place(other, {6, 6});
    deposits->depositConsumers = {{listing.get(), listing}, {other.get(), other}};
    MapObjectView& debris = PlaceDebris(1);
    const std::shared_ptr<IMapObject> debrisModel = debris.MapObjectModel();
    auto& dwellingDeposit = Kind<DwellingDepositDragAndDropBehaviour>();

    LiftOnto(debris, {6, 6});
    EXPECT_EQ(dwellingDeposit.HighlightedViews(), std::vector<MapObjectView*>{&listingView});
    EXPECT_FALSE(dwellingDeposit.HasTarget()) << "a dwelling that does not list the debris";
    EXPECT_FALSE(Kind<DwellingRequirementsDragAndDropBehaviour>().HasTarget())
        << "a dwelling collecting points takes no requirement";
    debris.SetGridPosition({5, 5});
    context.GetInjectionBinder().GetInstance<MapObjectMovedSignal>()->Dispatch(&debris);
    ASSERT_TRUE(dwellingDeposit.HasTarget());
    EXPECT_EQ(dwellingDeposit.Consumer.lock(), listing);
    service->Drop();
    EXPECT_EQ(listing->deposits, 1);
    EXPECT_EQ(other->deposits, 0);
    EXPECT_EQ(city->town->removed, std::vector<std::shared_ptr<IMapObject>>{debrisModel});
    EXPECT_EQ(depositsAdded, std::vector<IMapObjectView*>{&listingView});
    SwitchBuildMode(false);
    EXPECT_TRUE(dwellingDeposit.HighlightedViews().empty());
    (void)otherView;
}

// Any open dwelling that needs objects is a target of the lifted debris, and the ones that need it
// are highlighted; the drop on one that does not need it shows the popup and changes nothing, the
// drop on one that does delivers the debris and tells of its type and level.
TEST_F(DragAndDropFixture, DebrisFillsTheRequirementOfADwellingThatNeedsIt) {
    auto needing = Dwelling(0, 18);
    auto other = Dwelling(0, 19);
    MapObjectView& needingView = Place(needing, {5, 5});
    Place(other, {6, 6});
    deposits->mapObjectConsumers = {{needing.get(), needing}, {other.get(), other}};
    int invalid = 0;
    listeners += other->droppedInvalid.AddListener([&invalid] { ++invalid; });
    MapObjectView& debris = PlaceDebris(1);
    const std::shared_ptr<IMapObject> debrisModel = debris.MapObjectModel();
    auto& requirements = Kind<DwellingRequirementsDragAndDropBehaviour>();

    LiftOnto(debris, {6, 6});
    EXPECT_EQ(requirements.HighlightedViews(), std::vector<MapObjectView*>{&needingView});
    ASSERT_TRUE(requirements.HasTarget()) << "any open dwelling is a target";
    service->Drop();
    ASSERT_EQ(popupsShown.size(), 1u);
    EXPECT_EQ(popupsShown[0].Title, kTitle);
    EXPECT_EQ(popupsShown[0].Message, "Localization/UNLOCK_W_VALUE_POINTS_POPUP_MSG");
    EXPECT_EQ(invalid, 1);
    EXPECT_FALSE(other->delivered);
    EXPECT_TRUE(city->town->removed.empty()) << "the debris stays";
    SwitchBuildMode(false);
    EXPECT_TRUE(requirements.HighlightedViews().empty());

    LiftOnto(debris, {5, 5});
    service->Drop();
    EXPECT_TRUE(needing->delivered);
    EXPECT_EQ(city->town->removed, std::vector<std::shared_ptr<IMapObject>>{debrisModel});
    EXPECT_EQ(requirementsDragged, (std::vector<std::pair<int, int>>{{18, 1}}));
}

// A dwelling filled during the move refreshes its attention once build mode ends, and not before;
// a view that shows another object by then (a pooled view reused) is left alone.
TEST_F(DragAndDropFixture, AFilledDwellingRefreshesWhenBuildModeEnds) {
    for (const bool reused : {false, true}) {
        auto needing = Dwelling(0, 18);
        MapObjectView& view = Place(needing, {5, 5});
        deposits->mapObjectConsumers = {{needing.get(), needing}};
        MapObjectView& debris = PlaceDebris(1);
        LiftOnto(debris, {5, 5});
        service->Drop();
        ASSERT_TRUE(needing->delivered);
        const int before = AttentionOf(view).updates;
        auto stranger = std::make_shared<AttentionModelState>();
        if (reused) {
            models.push_back(stranger);
            view.MapObjectModel(stranger);
        }
        context.GetInjectionBinder().GetInstance<MapObjectMovedSignal>()->Dispatch(&debris);
        EXPECT_EQ(AttentionOf(view).updates, before) << "reused " << reused << ": not during the move";
        SwitchBuildMode(false);
        EXPECT_EQ(AttentionOf(view).updates, before + (reused ? 0 : 1)) << "reused " << reused;
        SwitchBuildMode(true);
        SwitchBuildMode(false);
        EXPECT_EQ(AttentionOf(view).updates, before + (reused ? 0 : 1)) << "reused " << reused << ": once";
        city->town->removed.clear();
    }
}

}  // namespace
}  // namespace fd::test::dragdrop
