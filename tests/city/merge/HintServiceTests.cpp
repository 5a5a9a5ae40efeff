/*
 * Checks which merge pairs the hint service forms from the buildings on screen, and when its cue
 * starts looking for them. The fixture wires the service by hand to doubles and real signals. Pair
 * tests call the grouping and pairing steps directly, with a camera that sees everything left of
 * an edge. Timing tests start the service with Init, advance a manual frame clock and count how
 * often the service asks the game manager for a map. Each timing test or row ends with Dispose.
 */
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "city/map/BuildingConstructor.h"
#include "city/merge/HintService.h"
#include "city/merge/MergeService.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/CityMapStubs.h"
#include "support/ConstructionControllerStub.h"
#include "support/GameCameraStub.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "triggers/prompts/SignalOnShowMergePrompt.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace hint_service_tests {

// A mergeable building of a type at level 1, verified and constructed.
class Twin final : public StubMapBuilding, public IMergeable {
public:
    using StubMapBuilding::IsVerificated;
    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;

    Twin(int type, int mapId, bool blocked) : m_type(type), m_mapId(mapId), m_blocked(blocked) {}
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_type); }
    // Fixed at 1, so the next level the catalogue is asked about is 2; a type without an entry at
    // level 2 cannot merge.
    int Level() const override { return 1; }
    Id_IMapObject MapID() const override { return Id_IMapObject(m_mapId); }
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Decoration; }
    // Twins of one type return equal ids here; only MapID tells two of them apart.
    MapObjectId Id() override { return MapObjectId{m_type, 1, 0}; }
    bool IsVerificated() const override { return true; }
    bool IsConstructed() const override { return true; }
    bool IsBlocked() const override { return m_blocked; }
    bool MergeIsEnabled() const override { return true; }

private:
    int m_type;
    int m_mapId;
    bool m_blocked;
};

class Manager final : public testing::GameManagerStub {
public:
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& model) const override {
        // The lookup goes by the model's address, so a model that was never registered through Add
        // has no view and gives null.
        const auto found = views.find(model.get());
        return found != views.end() ? found->second : nullptr;
    }
    CityMapView* GetMapView(BusinessSectorsTypes /*sector*/) const override {
        // Counts the request and then returns no view, so a test learns that a collection was
        // tried without needing a real map view.
        ++mapViewAsked;
        return nullptr;
    }
    ICityMap* GetCurrentMapByCameraPosition() const override {
        // The count is how the tests see that the cue has become active. It is mutable because the
        // overridden method is const.
        ++asked;
        return map;
    }
    MapObjects objects;
    std::map<const IMapObject*, MapObjectView*> views;
    ICityMap* map = nullptr;
    mutable int asked = 0;
    mutable int mapViewAsked = 0;

protected:
    // The same list answers for any sector and kind, so grouping here depends on the buildings
    // alone.
    const MapObjects* FindSectorListByKind(BusinessSectorsTypes, MapObjectintTypes) const override {
        return &objects;
    }
};

// Shows the points with x below `edge`.
class Camera final : public testing::GameCameraStub {
public:
    // Strictly less: a point exactly on the edge is hidden. Height and depth play no part.
    bool IsVisible(const engine::Vector3& point) const override { return point.x < edge; }
    float edge = 100.0f;
};

// The using declaration keeps the base's other overloads callable, since the override below would
// otherwise hide them by name.
class Resources final : public FakePlayerResources {
public:
    using FakePlayerResources::IsEnoughForBuy;
    // The price is not looked at and the popup callback is never run; the flag alone decides for
    // every group.
    bool IsEnoughForBuy(const Price*, bool, PopupCallback) override { return affordable; }
    bool affordable = true;
};

class Tutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
    bool NeedDisableMergingCue() const override { return off; }
    bool off = false;
};

class Roads final : public testing::ConstructionControllerStub {
public:
    bool IsRoadBuildingMode() const override { return roadMode; }
    bool roadMode = false;
};

class HintServiceTest : public ::testing::Test {
protected:
    HintServiceTest() {
        // Only types 1 and 2 have a level 2 entry. A building of type 3 therefore has no next
        // level, which the pair test uses.
        catalogue.entries[{1, 2}] = std::make_shared<Twin>(1, 0, false);
        catalogue.entries[{2, 2}] = std::make_shared<Twin>(2, 0, false);
        hints.jBuildSettings = &settings;
        hints.jMergeService = &merge;
        hints.jGameManager = &manager;
        hints.jGameCamera = &camera;
        hints.jConstructionController = &roads;
        hints.jBuildingConstructor = &constructor;
        hints.jPlayerProfile = &player;
        hints.jMapObjectsData = &catalogue;
        hints.jFrameHooks = &frames;
        hints.jSignalOnMapObjectViewTap = &tap;
        hints.jSignalOnStartLongTapMapObjectView = &longTap;
        hints.jSignalOnCameraSwiped = &swiped;
        hints.jSignalOnMapObjectBuildFinished = &buildFinished;
        hints.jSignalOnConstructControllerChangeState = &constructorChanged;
        hints.jSignalOnShowMergePrompt = &prompt;
        hints.jGeneralTutorial = &tutorial;
        // The idle time of 10 seconds is what the timing test steps around: it checks just before
        // it, at 9.5, and just after it, at 10.5.
        settings.MergingCueTimeToStart(10.0f);
        settings.MergingCueTimeToHighlight(3.0f);
        settings.MergingCueTimeToRepeat(5.0f);
    }

    // A building of `type` whose view stands at x.
    MapObjectView& Add(int type, float x, bool blocked = false) {
        // Map ids follow the list size, so the first building gets 1, and numbering starts again
        // at 1 when a test clears the list.
        auto model = std::make_shared<Twin>(type, static_cast<int>(manager.objects.size()) + 1, blocked);
        auto& view = engine.CreateGameObject("Twin").AddComponent<MapObjectView>();
        view.GetTransform().SetPosition({x, 0.0f, 0.0f});
        view.MapObjectModel(model);
        // The key is the model's bare address, so this map and the list of objects have to be
        // cleared together, or a key could outlive its model.
        manager.views[model.get()] = &view;
        manager.objects.push_back(model);
        views.push_back(&view);
        return view;
    }
    void Pairs() {
        // Grouping has to come first, as the pairs are computed from the groups. A test that moves
        // the camera edge or changes what is affordable calls both again to get fresh pairs.
        hints.CollectGroups(views, BusinessSectorsTypes::Town);
        hints.ComputeVisiblePairs();
    }
    void Run(float seconds) {
        // Steps of a tenth of a second: Run(9.5) gives 95 frames and Run(1) gives 10. The added
        // half rounds to the nearest count, so a product slightly below a whole number does not
        // lose a frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 10.0f + 0.5f); ++frame) {
            frames.Tick(0.1f);
        }
    }

    engine::Engine engine;
    // Time moves only when a test ticks this clock, so the idle checks do not depend on how fast
    // the test runs.
    engine::ManualFrameHooks frames;
    BuildSettings settings;
    MergeService merge;
    Manager manager;
    Camera camera;
    Roads roads;
    BuildingConstructor constructor;
    Resources resources;
    Tutorial tutorial;
    StubMapObjectsData catalogue;
    SignalOnMapObjectViewTap tap;
    SignalOnStartLongTapMapObjectView longTap;
    SignalOnCameraSwiped swiped;
    SignalOnMapObjectBuildFinished buildFinished;
    SignalOnConstructControllerChangeState constructorChanged;
    SignalOnShowMergePrompt prompt;
    HintService hints;
    std::vector<MapObjectView*> views;

    // The profile whose resources answer `resources`.
    struct Player final : public FakePlayerProfile {
        explicit Player(IPlayerResources& own) : mine(own) {}
        IPlayerResources& PlayerResources() override { return mine; }
        IPlayerResources& mine;
    } player{resources};
};

// Two visible twins make a pair; a group with one visible member is paired with its nearest
// other member, but only while no group has two; blocked and unaffordable groups give none.
TEST_F(HintServiceTest, PairsAreFormedFromTheGroupsOnScreen) {
    // With the edge at 100, both a and b are visible. The blocked twin stands at 500, and type 2
    // has one visible member at 3 and two hidden ones.
    MapObjectView& a = Add(1, 1.0f);
    MapObjectView& b = Add(1, 2.0f);
    Add(1, 500.0f, true);
    Add(2, 3.0f);
    Add(2, 900.0f);
    Add(2, 400.0f);
    Pairs();
    ASSERT_EQ(hints.BothVisiblePairs().size(), 1u);
    const HintService::Pair& pair = hints.BothVisiblePairs().front();
    EXPECT_TRUE(pair.Contains(&a) && pair.Contains(&b));
    EXPECT_TRUE(hints.OneVisiblePairs().empty()) << "a group with two visible members came first";

    camera.edge = 1.5f;  // only a is on screen
    Pairs();
    EXPECT_TRUE(hints.BothVisiblePairs().empty());
    ASSERT_EQ(hints.OneVisiblePairs().size(), 1u) << "type 1: a with its nearest twin b";
    EXPECT_TRUE(hints.OneVisiblePairs().front().Contains(&a));
    EXPECT_TRUE(hints.OneVisiblePairs().front().Contains(&b));

    camera.edge = 3.5f;  // a and b of type 1, one of type 2
    // It stands at 0 and is visible, so its absence from the groups can only come from the missing
    // next level, not from the camera.
    Add(3, 0.0f);        // a type without a next level: never grouped
    Pairs();
    ASSERT_EQ(hints.BothVisiblePairs().size(), 1u);
    EXPECT_TRUE(hints.OneVisiblePairs().empty()) << "no one-visible pair after a two-visible group";
    EXPECT_EQ(hints.MergeableObjects().count(3), 0u);

    camera.edge = 3.5f;
    resources.affordable = false;
    Pairs();
    EXPECT_TRUE(hints.BothVisiblePairs().empty()) << "the player cannot afford the next level";
    EXPECT_TRUE(hints.OneVisiblePairs().empty());

    resources.affordable = true;
    camera.edge = 10.0f;  // one of type 2 on screen: its partner is the nearest, not the first
    // Starts from an empty map, so the earlier type 1 pair cannot take precedence over the
    // one-visible pair tested here.
    manager.views.clear();
    manager.objects.clear();
    views.clear();
    MapObjectView& visible = Add(2, 3.0f);
    // Added before the nearer one on purpose: it lies 897 away from the visible building and the
    // other only 397, so taking the first member found would fail.
    Add(2, 900.0f);
    MapObjectView& nearest = Add(2, 400.0f);
    Pairs();
    ASSERT_EQ(hints.OneVisiblePairs().size(), 1u);
    EXPECT_TRUE(hints.OneVisiblePairs().front().Contains(&visible));
    EXPECT_TRUE(hints.OneVisiblePairs().front().Contains(&nearest));
}

struct IdleRow {
    const char* name;
    bool roadMode;
    bool tutorialOff;
    bool looks;
};

// Past the idle time the cue looks at the map the camera shows, unless the road constructor draws
// or the tutorial keeps the cue off.
TEST_F(HintServiceTest, TheCueWaitsInRoadModeAndWhileTheTutorialKeepsItOff) {
    const IdleRow rows[] = {
        {"idle", false, false, true},
        {"road mode", true, false, false},
        {"tutorial", false, true, false},
    };
    for (const IdleRow& row : rows) {
        // Both switches are set for each row, so nothing carries over from the row before.
        roads.roadMode = row.roadMode;
        tutorial.off = row.tutorialOff;
        manager.asked = 0;
        hints.Init();
        // The tap comes right after Init with no time in between, so the idle time counts from the
        // same moment whichever of the two starts it.
        tap.Dispatch(nullptr);
        Run(9.5f);
        EXPECT_EQ(manager.asked, 0) << row.name << ": within the idle time";
        Run(1.0f);
        // Compared with zero and not with an exact count, because how often the cue asks once it
        // is active is not what this test fixes.
        EXPECT_EQ(manager.asked > 0, row.looks) << row.name;
        // Ends this row's run before the next Init, so the counts of one row do not come from a
        // cue started in another.
        hints.Dispose();
    }
}

// A camera over the global map at start collects nothing until a building finishes.
TEST_F(HintServiceTest, AGlobalMapAtStartCollectsNothingUntilABuildingFinishes) {
    StubCityMap global;
    global.sector = BusinessSectorsTypes::Global;
    manager.map = &global;
    Add(1, 1.0f);
    Add(1, 2.0f);
    hints.Init();
    Run(1.0f);
    // Shows that the service did look at the map during this second; without it, the zero below
    // could simply mean that nothing ran.
    EXPECT_GT(manager.asked, 0);
    EXPECT_EQ(manager.mapViewAsked, 0) << "the cached sector is the global one already";
    buildFinished.Dispatch(nullptr);
    Run(1.0f);
    // Ten frames have passed since the signal, so a count of one also shows that the collection is
    // not repeated on every frame.
    EXPECT_EQ(manager.mapViewAsked, 1) << "collected once a building finished";
    // Stops the service before the local map that the manager points to goes out of scope.
    hints.Dispose();
}

}  // namespace hint_service_tests
}  // namespace fd::test
