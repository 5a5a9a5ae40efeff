/*
 * Drives triggers for merges, discoveries, characters and orbs through scripted steps and checks
 * the running total of firings after each one. A table row gives a type number, parameter strings
 * and events; the parameterised test turns the first two into a condition, makes the trigger and
 * hands every event to Run, which calls the trigger, changes a service double or dispatches a
 * signal. The doubles are fixture members shared with the game's context, so their state can
 * change in the middle of a test. Signals go through the context and not to a chosen trigger, so
 * two active triggers can hear the same one. The last test leaves the doubles out and uses the
 * assembled game's own bindings.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "citylife/IOrbView.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "support/MapObjectStubs.h"
#include "triggers/TriggerFixture.h"
#include "triggers/kinds/MergeTriggers.h"

namespace fd::test {
namespace merge_triggers_tests {

// Held as int because a kind is used in two forms: as a number in an Event, cast back to the enum
// by Building, and as text in a row's parameters through std::to_string.
constexpr int kFactory = static_cast<int>(MapObjectintTypes::Factory);
constexpr int kDecoration = static_cast<int>(MapObjectintTypes::Decoration);

// A building whose blocked state the test sets.
class TestBuilding final : public MapBuilding {
public:
    bool IsBlocked() const override { return blocked; }
    bool blocked = false;
};

// Every call makes a new object, so two merges of id 12 in a row are two different buildings that
// agree only in their type id. A trigger that counts both must therefore go by the id, not by the
// object.
std::shared_ptr<TestBuilding> Building(int typeId, int level, int kind, bool blocked) {
    auto building = std::make_shared<TestBuilding>();
    building->ObjectTypeID(Id_IMapObjectType(typeId));
    building->Level(level);
    building->MapObjectType(static_cast<MapObjectintTypes>(kind));
    building->blocked = blocked;
    return building;
}

// Type ids 10 to 19 are Common, 20 to 29 Vip; the others have no sub-category.
class Catalogue final : public StubMapObjectsData {
public:
    BuildingSubCategories GetSubCategoryByBuildingId(int buildingId) override {
        // Integer division drops the last digit: 12 and 15 give 1 (Common), 21 gives 2 (Vip), and
        // 51 gives 5, which falls to None. Ids below 10 give 0 and are None too.
        switch (buildingId / 10) {
            case 1: return BuildingSubCategories::Common;
            case 2: return BuildingSubCategories::Vip;
            default: return BuildingSubCategories::None;
        }
    }
};

class Discovery final : public IDiscoveryService {
public:
    // Matches the exact pair: with only (12, 2) stored, level 3 of building 12 is not discovered,
    // although the overload without a level says that building 12 is.
    bool IsDiscovered(Id_IMapObjectType buildingId, int level) const override {
        return discovered.contains({buildingId.Value(), level});
    }
    bool IsDiscovered(Id_IMapObjectType buildingId) const override {
        return std::any_of(discovered.begin(), discovered.end(),
                           [&](const auto& entry) { return entry.first == buildingId.Value(); });
    }
    // Turns true with the first stored pair, whichever it is. A row that marks (12, 2) and then
    // waits for (12, 3) thus runs against a service that reports itself initialised but lacks the
    // wanted pair.
    bool IsInitialized() const override { return !discovered.empty(); }
    std::set<std::pair<int, int>> discovered;
};

class Characters final : public IMapCharacterService {
public:
    // Apart from the visibility query, the answers here are neutral: no booster, no view, no type.
    // UpdateCharacterData drops its callback without calling it, so a test must not wait for that
    // callback.
    std::optional<CharacterActiveBooster> GetActiveBooster() const override { return std::nullopt; }
    IMapCharacterView* GetObjectView(int) override { return nullptr; }
    void UpdateCharacterAttention(int) override {}
    void UpdateCharacterData(std::function<void()>) override {}
    void InitCharacters() override {}
    bool IsVisibilityCharacter(int id) const override { return visible.contains(id); }
    MapCharacterData::Type GetCharacterTypeById(int) const override { return MapCharacterData::Type::None; }
    std::set<int> visible;
};

class CharacterView final : public IMapCharacterView {
public:
    explicit CharacterView(int characterId) : id(characterId) {}
    void PlayFx(bool) override {}
    int CharacterId() const override { return id; }
    int id;
};

class Orb final : public IOrbView {
public:
    explicit Orb(std::string artId) : art(std::move(artId)) {}
    // Returns a reference into this object, so the text is good only while the orb lives.
    const std::string& ArtId() const override { return art; }
    std::string art;
};

// What a step of a row does: to the trigger, to the state the services report, or through the
// signal the kinds hear.
struct Event {
    // A new value needs a case in Run as well: the switch there has no default, so an unhandled
    // event would do nothing and its step would merely see the old total.
    enum class What {
        Activate,
        Deactivate,
        Merge,           // SignalMergeCompleted: id, level, kind, blocked
        LevelFound,      // SignalMapObjectLevelDiscovered: id, level, kind, blocked
        TypeFound,       // SignalMapObjectTypeDiscovered: id, level, kind, blocked
        MarkDiscovered,  // the discovery service knows (id, level)
        MarkVisible,     // the character service shows character id
        ShowCharacter,   // SignalSwitchVisibleCharacter: id
        TapCharacter,    // SignalOnCharacterAttentionTap: the view of character id, or null for 0
        CatchOrb,        // OrbCollectedSignal: an orb of the art id
    };
    What what = What::Activate;
    // Read according to the event: a building type id for merges and discoveries, a character id
    // for the character events, and ignored for activation, deactivation and orbs.
    int id = 0;
    int level = 1;
    int kind = kFactory;
    bool blocked = false;
    std::string art;
};

Event Of(Event::What what, int id = 0, int level = 1, int kind = kFactory, bool blocked = false,
         std::string art = {}) {
    // Aggregate initialisation goes by position, so this list must keep the order in which Event
    // declares its fields. Level and kind are both int, and swapping them would still compile.
    return {what, id, level, kind, blocked, std::move(art)};
}
Event Activate() {
    return Of(Event::What::Activate);
}
// What a second activation does differs by kind. In the rows, type 76 with amount 3 adds one to
// its count each time, type 84 with its amount reached fires again at once, and type 81 stays
// silent until the next orb.
Event Deactivate() {
    return Of(Event::What::Deactivate);
}
// Types 75 and 76 count activation as one merge, type 125 does not. With amount 2, type 75 fires
// at the first matching merge, while type 125 needs both (11, 3) and (15, 3).
Event Merge(int id, int level = 1, int kind = kFactory, bool blocked = false) {
    return Of(Event::What::Merge, id, level, kind, blocked);
}
// The kind stays at factory because the rows using this event tell buildings apart by id, level
// and blocked state. For type 84 with id 12 and amount 2, levels 1 and 2 of building 12 count as
// two discoveries, so the second one fires.
Event LevelFound(int id, int level, bool blocked = false) {
    return Of(Event::What::LevelFound, id, level, kFactory, blocked);
}
// The second argument is the kind, where Merge and LevelFound take the level. The level is fixed
// at 1.
Event TypeFound(int id, int kind, bool blocked = false) {
    return Of(Event::What::TypeFound, id, 1, kind, blocked);
}
// Changes only what the service answers and sends no signal, so a trigger learns of it when it
// next asks. Marking (12, 3) leaves the total at 0, and the activation after it fires.
Event MarkDiscovered(int id, int level) {
    return Of(Event::What::MarkDiscovered, id, level);
}
Event MarkVisible(int id) {
    return Of(Event::What::MarkVisible, id);
}
// Announces the character without adding it to the visible set. A row that marks 7 visible
// therefore fires once at activation and once more for each later showing of 7.
Event ShowCharacter(int id) {
    return Of(Event::What::ShowCharacter, id);
}
Event TapCharacter(int id) {
    return Of(Event::What::TapCharacter, id);
}
Event CatchOrb(std::string art) {
    return Of(Event::What::CatchOrb, 0, 1, kFactory, false, std::move(art));
}

// An event and how many times the trigger has fired in all once it has run.
struct Step {
    Event event;
    // A running total, not the firings of this step alone. Repeating the previous number asserts
    // that the step fired nothing: totals 0, 0, 1, 2 mean that only the third and fourth steps
    // fired.
    int fired;
};

struct KindCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits, as GoogleTest requires of generated parameter names.
    const char* name;
    int type;
    std::vector<std::string> values;  // "value_1", "value_2", ... (empty: left out)
    std::vector<Step> steps;
};

// The game's context with the catalogue, discovery and character services as doubles.
class MergeTriggersFixture : public TriggerFixture {
protected:
    void SetUp() override {
        // Assigned before the base SetUp is called, because a hook stored afterwards would come
        // too late for whatever that call starts.
        values.rebind = [this](FarrowdaleGameContext& started) {
            ioc::InjectionBinder& binder = started.GetInjectionBinder();
            // The three doubles are handed over unowned: the fixture keeps them and the binder
            // must not delete them. The triggers see the same objects that the test edits, so a
            // pair inserted later into discovery counts at once.
            binder.Bind<IMapObjectsData>().ToValue(testing::Unowned(catalogue));
            binder.Bind<IDiscoveryService>().ToValue(testing::Unowned(discovery));
            binder.Bind<IMapCharacterService>().ToValue(testing::Unowned(characters));
        };
        TriggerFixture::SetUp();
    }

    // The trigger argument matters only for Activate and Deactivate. Every other event ignores it,
    // so passing one trigger with a merge does not keep the signal from other active triggers.
    void Run(const Event& event, IConditionTrigger& trigger) {
        using What = Event::What;
        switch (event.what) {
            case What::Activate: trigger.Activate(); break;
            case What::Deactivate: trigger.Deactivate(); break;
            case What::Merge:
                Instance<SignalMergeCompleted>().Dispatch(
                    Building(event.id, event.level, event.kind, event.blocked));
                break;
            case What::LevelFound:
                Instance<SignalMapObjectLevelDiscovered>().Dispatch(
                    Building(event.id, event.level, event.kind, event.blocked));
                break;
            case What::TypeFound:
                Instance<SignalMapObjectTypeDiscovered>().Dispatch(
                    Building(event.id, event.level, event.kind, event.blocked));
                break;
            case What::MarkDiscovered: discovery.discovered.insert({event.id, event.level}); break;
            case What::MarkVisible: characters.visible.insert(event.id); break;
            case What::ShowCharacter: Instance<SignalSwitchVisibleCharacter>().Dispatch(event.id); break;
            case What::TapCharacter: {
                // The view lives on the stack and is gone after this case, so its pointer holds
                // only during the dispatch. Id 0 sends null instead, which lets a row check that a
                // tap without a view fires nothing.
                CharacterView view(event.id);
                Instance<SignalOnCharacterAttentionTap>().Dispatch(event.id != 0 ? &view : nullptr);
                break;
            }
            case What::CatchOrb: {
                Orb orb(event.art);
                Instance<OrbCollectedSignal>().Dispatch(&orb);
                break;
            }
        }
    }

    Catalogue catalogue;
    Discovery discovery;
    Characters characters;
};

// The parameter interface is added here and not in the fixture, so that the plain TEST_F cases
// below can share the same doubles without needing a row.
class MergeTriggerKindsTest : public MergeTriggersFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MergeTriggerKindsTest, FiresAsItsEventsSay) {
    const KindCase& row = GetParam();
    ConditionData data = Condition(row.type);
    int index = 1;
    for (const std::string& value : row.values) {
        if (!value.empty()) {
            data.ServerParams.push_back({"value_" + std::to_string(index), value});
        }
        // Advances for skipped values too, so that later ones keep their number: {"", "2", "007"}
        // sends value_2 and value_3 and no value_1.
        ++index;
    }
    const std::shared_ptr<IConditionTrigger> trigger = Make(data);
    // Must be an ASSERT, since the loop dereferences the trigger. The check inside the loop is an
    // EXPECT, so a wrong total is reported and the remaining steps still run.
    ASSERT_NE(trigger, nullptr);
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
        Run(row.steps[i].event, *trigger);
        EXPECT_EQ(Fired(trigger), row.steps[i].fired) << "after step " << i + 1;
    }
}

// Trace for type 76 with id 12 and amount 3: activation makes the count 1, a merge of 12 makes it
// 2, 13 is ignored, and the next 12 reaches 3 and fires. Later merges of 12 fire again, since the
// count stays at or past the amount. Text that is no number, or a number too large such as
// 4294967296, acts as if the parameter had its default. The closing lambda names each test after
// its row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MergeTriggerKindsTest,
    ::testing::Values(
        // Activation counts as one merge (kept from the original behaviour, see the kind).
        KindCase{"MergeByIdOneFiresAtActivation", 76, {"12", "1"}, {{Activate(), 1}, {Merge(12), 2}}},
        KindCase{"MergeByIdThreeFiresAtTheSecondMerge",
                 76,
                 {"12", "3"},
                 {{Activate(), 0}, {Merge(12), 0}, {Merge(13), 0}, {Merge(12), 1}, {Merge(12), 2}}},
        KindCase{"MergeByIdZeroTakesEveryBuilding",
                 76,
                 {"0", "3"},
                 {{Activate(), 0}, {Merge(5), 0}, {Merge(7), 1}}},
        // Merges while inactive are not heard; each activation adds one.
        KindCase{"MergeByIdCountsEachActivation",
                 76,
                 {"12", "3"},
                 {{Activate(), 0}, {Deactivate(), 0}, {Merge(12), 0}, {Activate(), 0}, {Merge(12), 1}}},
        KindCase{"MergeByIdBadParametersAreDefaults",
                 76,
                 {"twelve", "4294967296"},
                 {{Activate(), 1}, {Merge(99), 2}}},
        KindCase{"MergeByTypeCountsMergesOfTheKind",
                 75,
                 {std::to_string(kDecoration), "3"},
                 {{Activate(), 0},
                  {Merge(12, 1, kFactory), 0},
                  {Merge(12, 1, kDecoration), 0},
                  {Merge(40, 2, kDecoration), 1}}},
        KindCase{"MergeByTypeCountsEachActivation",
                 75,
                 {std::to_string(kDecoration), "3"},
                 {{Activate(), 0}, {Deactivate(), 0}, {Activate(), 0}, {Deactivate(), 0}, {Activate(), 1}}},
        KindCase{
            "MergeByTypeZeroTakesEveryKind", 75, {"0", "2"}, {{Activate(), 0}, {Merge(12, 1, kFactory), 1}}},
        // Common (1), two merges at level 3, unblocked.
        KindCase{"MergeBySubcategoryCountsUnblockedMergesAtTheLevel",
                 125,
                 {"1", "2", "3"},
                 {{Activate(), 0},
                  {Merge(11, 3), 0},
                  {Merge(11, 4), 0},
                  {Merge(12, 3, kFactory, true), 0},
                  {Merge(21, 3), 0},
                  {Merge(15, 3), 1}}},
        KindCase{"MergeBySubcategoryZeroWaitsForAMerge",
                 125,
                 {"1", "0", "3"},
                 {{Activate(), 0}, {Merge(11, 3), 1}}},
        KindCase{"MergeBySubcategoryNoneTakesBuildingsWithout",
                 125,
                 {"0", "1", "2"},
                 {{Activate(), 0}, {Merge(11, 2), 0}, {Merge(51, 2), 1}}},
        KindCase{"DiscoverByIdLevelFiresAtActivationWhenDiscovered",
                 92,
                 {"12", "3"},
                 {{MarkDiscovered(12, 3), 0}, {Activate(), 1}}},
        KindCase{"DiscoverByIdLevelWaitsForThatPairUnblocked",
                 92,
                 {"12", "3"},
                 {{MarkDiscovered(12, 2), 0},
                  {Activate(), 0},
                  {LevelFound(12, 3, true), 0},
                  {LevelFound(12, 2), 0},
                  {LevelFound(13, 3), 0},
                  {LevelFound(12, 3), 1}}},
        KindCase{"DiscoveryByIdFiresAtTheSecondDiscovery",
                 84,
                 {"12", "2"},
                 {{Activate(), 0},
                  {LevelFound(13, 1), 0},
                  {LevelFound(12, 1), 0},
                  {LevelFound(12, 2), 1},
                  {LevelFound(12, 3), 2}}},
        KindCase{"DiscoveryByIdAmountZeroFiresAtActivation", 84, {"12"}, {{Activate(), 1}}},
        KindCase{"DiscoveryByIdReachedFiresAtTheNextActivation",
                 84,
                 {"12", "1"},
                 {{Activate(), 0}, {LevelFound(12, 1), 1}, {Deactivate(), 1}, {Activate(), 2}}},
        KindCase{"DiscoveryByTypeCountsUnblockedObjectsOfTheKind",
                 91,
                 {std::to_string(kDecoration), "2"},
                 {{Activate(), 0},
                  {TypeFound(12, kFactory), 0},
                  {TypeFound(13, kDecoration, true), 0},
                  {TypeFound(14, kDecoration), 0},
                  {TypeFound(15, kDecoration), 1}}},
        KindCase{"FindCharacterFiresForAVisibleCharacterAndEachShowing",
                 103,
                 {"7"},
                 {{MarkVisible(7), 0},
                  {Activate(), 1},
                  {ShowCharacter(8), 1},
                  {ShowCharacter(7), 2},
                  {ShowCharacter(7), 3}}},
        KindCase{"FindCharacterWaitsForTheCharacter",
                 103,
                 {"7"},
                 {{MarkVisible(8), 0}, {Activate(), 0}, {ShowCharacter(7), 1}}},
        KindCase{"ClickOnCharacterAttentionFiresAtEachTapOnIt",
                 67,
                 {"7"},
                 {{Activate(), 0},
                  {TapCharacter(8), 0},
                  {TapCharacter(0), 0},
                  {TapCharacter(7), 1},
                  {TapCharacter(7), 2}}},
        // "007" is the art id "7".
        KindCase{"CatchOrbCountsOrbsOfTheArtId",
                 81,
                 {"", "2", "007"},
                 {{Activate(), 0},
                  {CatchOrb("007"), 0},
                  {CatchOrb("8"), 0},
                  {CatchOrb("7"), 0},
                  {CatchOrb("7"), 1}}},
        KindCase{"CatchOrbWithoutAnArtIdTakesEveryOrb",
                 81,
                 {"", "2"},
                 {{Activate(), 0}, {CatchOrb("3"), 0}, {CatchOrb(""), 1}}},
        KindCase{
            "CatchOrbBadArtIdTakesEveryOrb", 81, {"", "1", "blue"}, {{Activate(), 0}, {CatchOrb("5"), 1}}},
        KindCase{"CatchOrbAmountZeroFiresAtActivation", 81, {}, {{Activate(), 1}}},
        // Reached, deactivated and activated again: only the next orb fires.
        KindCase{
            "CatchOrbReachedWaitsForTheNextOrb",
            81,
            {"", "1"},
            {{Activate(), 0}, {CatchOrb("1"), 1}, {Deactivate(), 1}, {Activate(), 1}, {CatchOrb("1"), 2}}}),
    [](const ::testing::TestParamInfo<KindCase>& row) { return std::string(row.param.name); });

// The clouds label a cloud with these parameters.
TEST_F(MergeTriggersFixture, OwnersReadTheParametersOfTheCharacterAndDiscoveryKinds) {
    // The cast to the concrete kind is needed because IdCharacter, and likewise BuildingId and
    // Level below, are read from that type. Neither trigger is activated, so the parameters must
    // be readable straight after making.
    const auto find = std::dynamic_pointer_cast<FindCharacterConditionTrigger>(Make(Condition(103, {"7"})));
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->IdCharacter(), 7);
    const auto discover = std::dynamic_pointer_cast<DiscoverBuildingByIdLevelConditionTrigger>(
        Make(Condition(92, {"12", "3"})));
    ASSERT_NE(discover, nullptr);
    EXPECT_EQ(discover->BuildingId(), 12);
    EXPECT_EQ(discover->Level(), 3);
    EXPECT_FALSE(discover->IsCompleted());
    // No signal is sent and the trigger is still inactive: IsCompleted turns true because it asks
    // the service anew at each call.
    discovery.discovered.insert({12, 3});
    EXPECT_TRUE(discover->IsCompleted());
}

// Parameter "0" accepts any kind and the amount is 2. The count is 0 when made, 1 after activation
// and 2 after the merge, so completion comes only at the last check.
TEST_F(MergeTriggersFixture, MergeByTypeIsCompletedOnceTheCountReachesTheAmount) {
    const auto trigger = Make(Condition(75, {"0", "2"}));
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->IsCompleted());
    trigger->Activate();
    EXPECT_FALSE(trigger->IsCompleted());
    Run(Merge(12), *trigger);
    EXPECT_TRUE(trigger->IsCompleted());
}

// A new trigger made from the same record starts from nothing.
TEST_F(MergeTriggersFixture, ProgressBelongsToTheTriggerNotTheRecord) {
    const ConditionData data = Condition(76, {"12", "3"});
    const auto first = Activated(data);
    Run(Merge(12), *first);
    const auto second = Activated(data);
    // Both triggers are active and hear this merge. The first goes from 2 to 3 and fires; the
    // second, activated after the earlier merge, goes from 1 to 2 and stays short of 3.
    Run(Merge(12), *first);
    EXPECT_EQ(Fired(first), 1);
    EXPECT_EQ(Fired(second), 0);
}

// In the assembled game, whose discoveries are not loaded here and which has no character service
// yet: every kind is made with what it hears bound, and the two that ask those services judge
// nothing as holding.
class MergeTriggersInTheGameTest : public TriggerFixture {};

// The class names pin which type number makes which kind, so changing the mapping or renaming a
// class shows up here.
TEST_F(MergeTriggersInTheGameTest, EveryKindIsMadeWithWhatItHearsBound) {
    struct Made {
        int type;
        const char* className;
    };
    for (const Made made :
         {Made{67, "OnCharacterAttentionClick"}, Made{75, "MergedByTypeConditionTrigger"},
          Made{76, "MergedByIdConditionTrigger"}, Made{81, "CatchOrbConditionTrigger"},
          Made{84, "DiscoveryByIdConditionTrigger"}, Made{91, "DiscoveryByTypeConditionTrigger"},
          Made{92, "DiscoverBuildingByIdLevelConditionTrigger"}, Made{103, "FindCharacterConditionTrigger"},
          Made{125, "MergeBuildingBySubcategoryConditionTrigger"}}) {
        const auto trigger = Activated(Condition(made.type, {"12", "5"}));
        ASSERT_NE(trigger, nullptr) << made.type;
        EXPECT_EQ(trigger->ClassName(), made.className);
        EXPECT_TRUE(trigger->IsActivated());
    }

    const auto discover = Activated(Condition(92, {"12", "3"}));
    const auto find = Activated(Condition(103, {"7"}));
    EXPECT_FALSE(discover->IsCompleted());
    EXPECT_EQ(Fired(discover), 0);
    EXPECT_EQ(Fired(find), 0);
    // The signals alone are enough to fire: the building matches id 12 at level 3 and the
    // character is 7, though neither condition was judged to hold at activation.
    Instance<SignalMapObjectLevelDiscovered>().Dispatch(Building(12, 3, kFactory, false));
    Instance<SignalSwitchVisibleCharacter>().Dispatch(7);
    EXPECT_EQ(Fired(discover), 1);
    EXPECT_EQ(Fired(find), 1);
}

}  // namespace merge_triggers_tests
}  // namespace fd::test
