#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "DragAndDropFixture.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/merge/SignalDeactivateSplitService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd::test::dragdrop {
namespace {

// A kind of drop that records what the frame tells it, as "enter A", "exit A", "drop A", "end".
class Probe final : public DragAndDropBehaviourBase {
public:
    Probe(std::string name, bool casts, std::vector<std::string>& log)
        : m_name(std::move(name)), m_casts(casts), m_log(log) {}
    bool PreventsDeactivation() const override { return prevents; }
    bool UsesRayCasting() const override { return m_casts; }
    bool CanStart(MapObjectView& /*dragged*/) override { return starts; }
    bool CanDrop(MapObjectView& target) override { return accepted.contains(&target); }
    void InjectFrom(ioc::InjectionBinder& /*binder*/) override {}

    std::set<const MapObjectView*> accepted;
    std::map<const MapObjectView*, std::string> names;
    bool starts = true;
    bool prevents = false;

protected:
    void OnEnteredDropArea() override { Note("enter"); }
    void OnExitedDropArea() override { Note("exit"); }
    void OnDrop() override { Note("drop"); }
    void OnEnd() override { m_log.push_back(m_name + " end"); }

private:
    void Note(const char* what) {
        const auto found = names.find(TargetObjectView());
        m_log.push_back(m_name + " " + what + " " + (found != names.end() ? found->second : "?"));
    }
    std::string m_name;
    bool m_casts;
    std::vector<std::string>& m_log;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : ", ") + line;
    }
    return text;
}

// Enter and exit come in pairs: a new view is taken only when the kind accepts it, the old target
// is left first, the same target again changes nothing, a refused view leaves no target, and the
// end forgets the target without an exit. A dropped kind has no target any more.
TEST(DragAndDropBehaviourTest, TargetsComeAndGoInPairs) {
    struct Row {
        const char* name;
        std::string moves;  // A and B are accepted, R refused, - is none
        bool ends;
        std::string log;
    };
    const Row rows[] = {
        {"a target, then none", "A-", false, "p enter A, p exit A"},
        {"one target to another", "AB", false, "p enter A, p exit A, p enter B"},
        {"the same target again", "AA", false, "p enter A"},
        {"onto a refused view", "AR", false, "p enter A, p exit A"},
        {"a refused view, then an accepted one", "RA", false, "p enter A"},
        {"the end sends no exit", "A", true, "p enter A, p end"},
    };
    engine::Engine engine;
    std::map<char, MapObjectView*> views;
    for (const char name : {'A', 'B', 'R', 'L'}) {
        views[name] = &engine.CreateGameObject(std::string(1, name)).AddComponent<MapObjectView>();
    }
    for (const Row& row : rows) {
        std::vector<std::string> log;
        Probe probe("p", false, log);
        probe.accepted = {views['A'], views['B']};
        probe.names = {{views['A'], "A"}, {views['B'], "B"}};
        probe.Update(views['A']);
        EXPECT_TRUE(log.empty()) << row.name << ": an update before the start is ignored";
        probe.Start(*views['L']);
        for (const char move : row.moves) {
            probe.Update(move == '-' ? nullptr : views[move]);
        }
        if (row.ends) {
            probe.End();
            EXPECT_FALSE(probe.IsStarted()) << row.name;
            EXPECT_EQ(probe.DraggedObjectView(), nullptr) << row.name;
        }
        EXPECT_EQ(Joined(log), row.log) << row.name;
    }

    std::vector<std::string> log;
    Probe probe("p", false, log);
    probe.accepted = {views['A']};
    probe.Start(*views['L']);
    probe.Update(views['A']);
    ASSERT_TRUE(probe.HasTarget());
    probe.Drop();
    EXPECT_FALSE(probe.HasTarget()) << "a kind drops once";
}

// The game's service: the seven kinds in their order, each found by its type; lifted debris starts
// every kind that takes it, the split (level 1 does not split) none.
TEST_F(DragAndDropFixture, TheGameMakesTheSevenKindsInTheirOrder) {
    const std::vector<std::type_index> expected = {typeid(SplitDragAndDropBehaviour),
                                                   typeid(DepositDragAndDropBehaviour),
                                                   typeid(RuinDragAndDropBehaviour),
                                                   typeid(DwellingDepositDragAndDropBehaviour),
                                                   typeid(DwellingRequirementsDragAndDropBehaviour),
                                                   typeid(RepairableDragAndDropBehaviour),
                                                   typeid(PlatformRequirementsDragAndDropBehaviour)};
    std::vector<std::type_index> made;
    for (const auto& behaviour : service->Behaviours()) {
        const DragAndDropBehaviourBase& kind = *behaviour;
        made.emplace_back(typeid(kind));
        EXPECT_EQ(service->GetBehavior(typeid(kind)), behaviour.get());
    }
    EXPECT_EQ(made, expected);
    EXPECT_EQ(&Kind<DepositDragAndDropBehaviour>(), service->Behaviours()[1].get());

    MapObjectView& debris = PlaceDebris();
    LiftOnto(debris, {3, 3});
    EXPECT_EQ(service->SelectedBuilding(), &debris);
    EXPECT_FALSE(Kind<SplitDragAndDropBehaviour>().IsStarted());
    EXPECT_TRUE(Kind<RuinDragAndDropBehaviour>().IsStarted());
    EXPECT_TRUE(Kind<RepairableDragAndDropBehaviour>().IsStarted());
    EXPECT_TRUE(Kind<PlatformRequirementsDragAndDropBehaviour>().IsStarted());
    EXPECT_TRUE(Kind<DepositDragAndDropBehaviour>().IsStarted());
    EXPECT_TRUE(Kind<DwellingRequirementsDragAndDropBehaviour>().IsStarted());
    SwitchBuildMode(false);
    EXPECT_EQ(service->SelectedBuilding(), nullptr);
    EXPECT_FALSE(Kind<DepositDragAndDropBehaviour>().IsStarted());
}

// A service of the game's class driving kinds of the test's own.
class DragAndDropFrameTest : public DragAndDropFixture {
public:
    void SetUp() override {
        DragAndDropFixture::SetUp();
        ASSERT_NE(service, nullptr);
        own = std::make_unique<DragAndDropService>([this] {
            DragAndDropService::BehaviourList kinds;
            for (const auto& [name, casts] : probeSpecs) {
                auto probe = std::make_unique<Probe>(name, casts, log);
                probes.push_back(probe.get());
                kinds.push_back(std::move(probe));
            }
            return kinds;
        });
        context.GetInjectionBinder().InjectInto(*own);
    }
    void TearDown() override {
        if (own != nullptr) {
            own->Dispose();
        }
        DragAndDropFixture::TearDown();
    }
    void Start(std::vector<std::pair<std::string, bool>> specs) {
        probeSpecs = std::move(specs);
        own->Init();
    }
    std::vector<std::pair<std::string, bool>> probeSpecs;
    std::vector<Probe*> probes;
    std::vector<std::string> log;
    std::unique_ptr<DragAndDropService> own;
};

// Of two kinds with a target at the release only the earlier drops; build mode's end ends both
// unless one keeps the service active, and the split's request deactivates it all the same.
TEST_F(DragAndDropFrameTest, TheEarlierKindDropsAndBuildModeEndsTheKinds) {
    Start({{"first", false}, {"second", false}});
    MapObjectView& lifted = Place(std::make_shared<StubMapBuilding>(), {1, 1}, false);
    MapObjectView& target = Place(std::make_shared<CellModel>(), {4, 4});
    for (Probe* probe : probes) {
        probe->accepted = {&target};
        probe->names = {{&target, "T"}};
    }
    LiftOnto(lifted, {4, 4});
    EXPECT_TRUE(own->IsActive());
    own->Drop();
    EXPECT_EQ(Joined(log), "first enter T, second enter T, first drop T");

    log.clear();
    probes[0]->prevents = true;
    SwitchBuildMode(false);
    EXPECT_TRUE(probes[0]->IsStarted() && probes[1]->IsStarted())
        << "a kind that prevents it keeps all running";
    context.GetInjectionBinder().GetInstance<SignalDeactivateSplitService>()->Dispatch();
    EXPECT_EQ(Joined(log), "first end, second end");
    EXPECT_EQ(own->SelectedBuilding(), nullptr);
}

// The cast from the main camera through the lifted view: of the views hit, the one of the least
// priority, the nearest of equals; the lifted view's own collider and colliders without a view
// never count; the layers outside the cast's three are not seen.
TEST_F(DragAndDropFrameTest, TheCastTakesTheViewOfTheLeastPriority) {
    struct Hit {
        char kind;  // b building, r road, u ruin, s locked sector, o the lifted view itself, x no view
        const char* layer;
    };
    struct Row {
        const char* name;
        std::vector<Hit> nearestFirst;
        const char* target;  // the kind letter of the target, or "-" for none
    };
    const Row rows[] = {
        {"a building over a road", {{'r', "Buildings"}, {'b', "Buildings"}}, "b"},
        {"a ruin over a locked sector", {{'s', "LockedSubSector"}, {'u', "Buildings"}}, "u"},
        {"the own collider never", {{'o', "Buildings"}}, "-"},
        {"the own collider before a building", {{'o', "Buildings"}, {'b', "Buildings"}}, "b"},
        {"a collider without a view", {{'x', "Character"}, {'b', "Buildings"}}, "b"},
        {"a building on another layer", {{'b', "Default"}}, "-"},
    };
    input::LayerMask::SetLayerName(8, "Buildings");
    input::LayerMask::SetLayerName(9, "LockedSubSector");
    input::LayerMask::SetLayerName(10, "Character");
    engine::GameObject& cameraObject = engine.CreateGameObject("Camera");
    cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<input::Camera>();
    Start({{"cast", true}});

    for (const Row& row : rows) {
        std::vector<engine::GameObject*> made;
        MapObjectView& lifted = Place(std::make_shared<StubMapBuilding>(), {1, 1}, false);
        lifted.GetTransform().SetPosition({0, 0, 0});
        made.push_back(&lifted.GetGameObject());
        probes[0]->accepted.clear();
        probes[0]->names.clear();
        float z = 2.0f;
        for (const Hit& hit : row.nearestFirst) {
            engine::GameObject* object = &lifted.GetGameObject();
            if (hit.kind != 'o') {
                std::shared_ptr<IMapObject> model;
                if (hit.kind == 'u') {
                    model = std::make_shared<AttentionRuin>();
                } else if (hit.kind == 's') {
                    model = std::make_shared<SectorModel>();
                } else {
                    auto building = std::make_shared<AttentionModelState>();
                    building->kind = hit.kind == 'r' ? MapObjectintTypes::Road : MapObjectintTypes::Factory;
                    model = building;
                }
                if (hit.kind == 'x') {
                    object = &engine.CreateGameObject("Bare");
                } else {
                    MapObjectView& view = Place(model, {2, 2}, false);
                    probes[0]->accepted.insert(&view);
                    probes[0]->names[&view] = std::string(1, hit.kind);
                    object = &view.GetGameObject();
                }
                object->GetTransform().SetPosition({0, 0, z});
                made.push_back(object);
                z += 2.0f;
            }
            object->SetLayer(input::LayerMask::NameToLayer(hit.layer));
            object->AddComponent<input::SphereCollider>().radius = 0.5f;
        }
        log.clear();
        LiftOnto(lifted, {1, 1});
        lifted.GetTransform().SetPosition({0, 0, 0});  // on the camera's axis, where the cells are not
        engine.Tick(1.0f / 60.0f);
        const std::string expected =
            std::string(row.target) == "-" ? "" : std::string("cast enter ") + row.target;
        EXPECT_EQ(Joined(log), expected) << row.name;
        SwitchBuildMode(false);
        for (engine::GameObject* object : made) {
            object->SetActive(false);
        }
    }
    input::LayerMask::ResetNames();
}

}  // namespace
}  // namespace fd::test::dragdrop
