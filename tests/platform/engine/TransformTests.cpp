/*
 * Checks the vector and quaternion arithmetic first, then the transforms that are built on it, so
 * a failure in the early tests explains failures further down. The transform tests cover how local
 * values compose into world values, how setting world values works back to local ones, and what
 * changing the parent keeps or refuses. The watch tests attach counting listeners to a transform
 * and check which changes in the hierarchy reach them and when they stop. The last tests reorder
 * children and read the order back as a string of their names.
 */
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd::engine::test {
namespace {

// Meant for results that pass through a rotation, where rounding keeps floats from matching
// exactly. Sums of small whole numbers are compared with EXPECT_EQ instead.
constexpr float kTolerance = 1e-4f;

// Each axis is checked on its own, so a failure names the component that is off. The reported line
// is the one in this helper, not the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// ---- Math ------------------------------------------------------------------------------------

TEST(MathTypesTest, VectorOperators) {
    EXPECT_EQ(Vector3(1, 2, 3) + Vector3(4, 5, 6), Vector3(5, 7, 9));
    EXPECT_EQ(Vector3(1, 2, 3) - Vector3(4, 5, 6), Vector3(-3, -3, -3));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3), Vector3(2, 4, 6));
    // Fixes the handedness of the axes: right (1, 0, 0) crossed with up (0, 1, 0) gives forward
    // (0, 0, 1). Swapping the operands would give the opposite sign.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).Magnitude(), 5.0f);
    // Zero has no direction, and dividing by its length would give NaN, so it has to come back as
    // zero.
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(1, 2) - Vector2(3, 5), Vector2(-2, -3));
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
}

struct RotationCase {
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// GoogleTest finds this function by argument lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const RotationCase& row, std::ostream* out) {
    *out << row.name;
}

class QuaternionEulerTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(QuaternionEulerTest, RotatesTheVector) {
    ExpectNear(Quaternion::Euler(GetParam().euler) * GetParam().input, GetParam().expected);
}

// Each row rotates one vector by angles in degrees, given in x, y, z order. The single-axis rows
// fix the sign of each turn; the rows with several angles fix the order in which the turns are
// applied.
const RotationCase kRotationCases[] = {
    {"IdentityKeepsTheVector", {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    {"YawTurnsForwardRight", {0, 90, 0}, Vector3::Forward(), Vector3::Right()},
    {"YawTurnsRightBack", {0, 90, 0}, Vector3::Right(), -Vector3::Forward()},
    {"PitchTurnsForwardDown", {90, 0, 0}, Vector3::Forward(), -Vector3::Up()},
    {"RollTurnsRightUp", {0, 0, 90}, Vector3::Right(), Vector3::Up()},
    // Z, then X, then Y: X leaves right alone, Y then turns it back. The other order gives up.
    {"PitchBeforeYaw", {90, 90, 0}, Vector3::Right(), -Vector3::Forward()},
    // Z turns right up, X then turns up forward, Y turns forward right.
    {"RollPitchYaw", {90, 90, 90}, Vector3::Right(), Vector3::Right()},
    {"HalfTurn", {0, 180, 0}, {1, 0, 1}, {-1, 0, -1}},
};

// The row name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Engine, QuaternionEulerTest, ::testing::ValuesIn(kRotationCases),
                         [](const ::testing::TestParamInfo<RotationCase>& row) { return row.param.name; });

TEST(MathTypesTest, QuaternionProductAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // No component is zero, so a mistake along any one axis shows up in the result.
    const Vector3 v{0.3f, -1.2f, 2.0f};
    // The product must equal pitching first and yawing second. World rotations depend on this
    // order, with the parent's rotation on the left of the child's.
    ExpectNear((yaw * pitch) * v, yaw * (pitch * v));
    ExpectNear(yaw.Inverse() * (yaw * v), v);
    // Rotations made from angles already have unit length, so normalizing must leave their effect
    // unchanged.
    ExpectNear(Quaternion::Euler(10, 20, 30).Normalized() * v, Quaternion::Euler(10, 20, 30) * v);
}

// ---- TransformTest ------------------------------------------------------------------------------

class TransformTest : public ::testing::Test, protected Harness {};

TEST_F(TransformTest, WorldValuesComposeThroughTheParents) {
    GameObject& root = engine.CreateGameObject("root");
    root.GetTransform().SetLocalPosition({10, 0, 0});
    root.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    root.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& middle = root.CreateChild("middle");
    middle.GetTransform().SetLocalPosition({0, 0, 1});
    GameObject& leaf = middle.CreateChild("leaf");
    leaf.GetTransform().SetLocalPosition({0, 1, 0});
    leaf.GetTransform().SetLocalScale({1, 3, 1});

    // Forward 1 in the root's space is right 2 in the world.
    ExpectNear(middle.GetTransform().Position(), {12, 0, 0});
    // The middle object sits at (12, 0, 0) without a rotation or scale of its own. The leaf's
    // local height of 1 is doubled by the root's scale, and the yaw leaves the vertical axis
    // alone, which gives (12, 2, 0).
    ExpectNear(leaf.GetTransform().Position(), {12, 2, 0});
    ExpectNear(leaf.GetTransform().Rotation() * Vector3::Forward(), Vector3::Right());
    // Scales multiply down the chain axis by axis: 2 times 1 times 3 gives 6 in y, and 2 in x and
    // z.
    ExpectNear(leaf.GetTransform().LossyScale(), {2, 6, 2});
    const Vector3 point{0.5f, -1, 4};
    // The inverse has to undo scale, rotation and position in the reverse order. The leaf's uneven
    // scale and the root's yaw would expose a step that is left out or swapped.
    ExpectNear(leaf.GetTransform().InverseTransformPoint(leaf.GetTransform().TransformPoint(point)), point);
}

TEST_F(TransformTest, SettingWorldValuesAdjustsLocalOnes) {
    GameObject& parent = engine.CreateGameObject("parent");
    parent.GetTransform().SetLocalPosition({5, 0, 0});
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    GameObject& child = parent.CreateChild("child");
    // Seen from the parent, the target is (0, 0, -3) away. The parent's yaw of 90 turns right into
    // back, so a local offset of 3 to the right lands there.
    child.GetTransform().SetPosition({5, 0, -3});
    ExpectNear(child.GetTransform().LocalPosition(), {3, 0, 0});
    // To face the world's forward under a parent yawed by 90, the child needs a local yaw of -90,
    // which turns its forward to the left.
    child.GetTransform().SetRotation(Quaternion::Identity());
    ExpectNear(child.GetTransform().LocalRotation() * Vector3::Forward(), -Vector3::Right());
}

// Takes a bool as its parameter and so does not derive from Harness; the test makes one of its
// own.
class SetParentTest : public ::testing::TestWithParam<bool> {};

TEST_P(SetParentTest, KeepsWorldOrLocalValues) {
    const bool worldPositionStays = GetParam();
    Harness h;
    GameObject& target = h.engine.CreateGameObject("target");
    // Position, rotation and scale all differ from their defaults, so a move that ignores one of
    // them cannot pass.
    target.GetTransform().SetLocalPosition({0, 10, 0});
    target.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    target.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& moved = h.engine.CreateGameObject("moved");
    moved.GetTransform().SetLocalPosition({1, 2, 3});

    ASSERT_TRUE(moved.SetParent(&target, worldPositionStays));
    EXPECT_EQ(moved.Parent(), &target);
    // A parented object is no longer a root of the scene, which leaves target alone in the root
    // list.
    EXPECT_EQ(h.engine.Scenes().ActiveScene().RootCount(), 1u);
    if (worldPositionStays) {
        ExpectNear(moved.GetTransform().Position(), {1, 2, 3});
        ExpectNear(moved.GetTransform().Rotation() * Vector3::Right(), Vector3::Right());
        // To keep a world scale of 1 under a parent scaled by 2, the move has to bring the local
        // scale down to one half.
        ExpectNear(moved.GetTransform().LossyScale(), {1, 1, 1});
    } else {
        ExpectNear(moved.GetTransform().LocalPosition(), {1, 2, 3});
        // The local values stay and the world ones follow the new parent: (1, 2, 3) doubles to (2,
        // 4, 6), the roll of 90 turns that into (-4, 2, 6), and the offset lifts it to (-4, 12,
        // 6).
        ExpectNear(moved.GetTransform().Position(), target.GetTransform().TransformPoint({1, 2, 3}));
    }

    // A null parent makes the object a root again, so the scene is back to two.
    ASSERT_TRUE(moved.SetParent(nullptr, worldPositionStays));
    EXPECT_EQ(moved.Parent(), nullptr);
    EXPECT_EQ(h.engine.Scenes().ActiveScene().RootCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engine, SetParentTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return row.param ? "WorldPositionStays" : "LocalValuesStay";
                         });

TEST_F(TransformTest, ReparentingChangesActivityAndRefusesCycles) {
    GameObject& off = engine.CreateGameObject("off");
    off.SetActive(false);
    GameObject& mover = engine.CreateGameObject("mover");
    Record(mover, "m");
    GameObject& child = mover.CreateChild("child");
    TakeEvents();

    // Under an inactive parent the object stops being active in the hierarchy while its own flag
    // stays set. Moving it out again therefore enables it without a call to SetActive, and each
    // move sends exactly one callback.
    ASSERT_TRUE(mover.SetParent(&off));
    EXPECT_FALSE(mover.ActiveInHierarchy());
    EXPECT_TRUE(mover.ActiveSelf());
    ASSERT_TRUE(mover.SetParent(nullptr));
    EXPECT_THAT(TakeEvents(), ::testing::ElementsAre("m.OnDisable", "m.OnEnable"));

    // Making an object a child of its own child, or of itself, would close a loop in the
    // hierarchy. Both calls return false, log one error each and leave the parents as they were.
    EXPECT_FALSE(mover.SetParent(&child));
    EXPECT_FALSE(mover.SetParent(&mover));
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(child.Parent(), &mover);
}

TEST_F(TransformTest, ObjectsCannotMoveBetweenScenesOrOutOfTemplates) {
    // Constructed directly rather than through the engine, this object belongs to no scene and
    // acts as a template.
    GameObject prefab("prefab");
    GameObject& part = prefab.CreateChild("part");
    GameObject& live = engine.CreateGameObject("live");
    // Tries the four crossings: a template's part into the scene, a scene object into the
    // template, a part out to the top level, and the whole template into the scene. Each is
    // refused with one error.
    EXPECT_FALSE(part.SetParent(&live));
    EXPECT_FALSE(live.SetParent(&part));
    EXPECT_FALSE(part.SetParent(nullptr));
    EXPECT_FALSE(prefab.SetParent(&live));
    EXPECT_EQ(Errors().size(), 4u);
    EXPECT_EQ(part.Parent(), &prefab);
}

}  // namespace
}  // namespace fd::engine::test

namespace fd::engine::test {
namespace {

// ---- Change watches -----------------------------------------------------------------------------

// Counts the notices one watch hears.
struct Notices {
    // A watch takes a plain function and an untyped pointer, so this static function casts the
    // pointer back to the object it was started with.
    static void Count(void* notices) { ++static_cast<Notices*>(notices)->heard; }
    // The watch keeps the address of this object, so a Notices must stay where it is while it is
    // watching.
    void Watch(ChangeSource& source) { watch.Start(source, &Notices::Count, this); }
    // Whether a notice came since the last call (a change may bring more than one).
    bool Take() { return std::exchange(heard, 0) > 0; }

    ChangeWatch watch;
    // Goes up with each notice and is set back to zero by Take, so every check covers only what
    // came after the one before.
    int heard = 0;
};

// One change and whether the watched transform should hear it. The changes are lambdas without
// captures, which convert to the plain function pointer, so they can work only on the four objects
// passed in.
struct WatchRow {
    const char* name;
    void (*change)(GameObject& parent, GameObject& watched, GameObject& child, GameObject& other);
    bool heard;
};

// root > parent > watched > child, and other beside root. A watch of `watched` hears what changes
// its world values: its own writes, its parents', a move of it or of a parent; not its child's,
// not another tree's, not a write of the value already there.
const WatchRow kWatchRows[] = {
    {"its own position",
     [](GameObject&, GameObject& w, GameObject&, GameObject&) {
         w.GetTransform().SetLocalPosition({1, 0, 0});
     },
     true},
    {"its own rotation",
     [](GameObject&, GameObject& w, GameObject&, GameObject&) {
         w.GetTransform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
     },
     true},
    {"its own scale",
     [](GameObject&, GameObject& w, GameObject&, GameObject&) {
         w.GetTransform().SetLocalScale({2, 2, 2});
     },
     true},
    {"its world position",
     [](GameObject&, GameObject& w, GameObject&, GameObject&) {
         w.GetTransform().SetPosition({4, 0, 0});
     },
     true},
    {"the parent's position",
     [](GameObject& p, GameObject&, GameObject&, GameObject&) {
         p.GetTransform().SetLocalPosition({0, 3, 0});
     },
     true},
    {"the root's scale",
     [](GameObject& p, GameObject&, GameObject&, GameObject&) {
         // The root is not passed in, so it is reached through the parent. The notice has to
         // travel down two levels to the watched object.
         p.Parent()->GetTransform().SetLocalScale({3, 3, 3});
     },
     true},
    {"the value it already has",
     [](GameObject& p, GameObject& w, GameObject&, GameObject&) {
         // A new transform already has a zero position and a scale of 1, so both calls write what
         // is there and no notice may follow.
         w.GetTransform().SetLocalPosition({});
         p.GetTransform().SetLocalScale({1, 1, 1});
     },
     false},
    {"its child",
     [](GameObject&, GameObject&, GameObject& c, GameObject&) {
         c.GetTransform().SetLocalPosition({5, 0, 0});
     },
     false},
    {"another tree",
     [](GameObject&, GameObject&, GameObject&, GameObject& o) {
         o.GetTransform().SetLocalPosition({5, 0, 0});
     },
     false},
    {"moved keeping the world values",
     [](GameObject&, GameObject& w, GameObject&, GameObject& o) { w.SetParent(&o, true); }, true},
    {"moved keeping the local values",
     [](GameObject&, GameObject& w, GameObject&, GameObject& o) { w.SetParent(&o, false); }, true},
    {"the parent moved to a root",
     [](GameObject& p, GameObject&, GameObject&, GameObject&) { p.SetParent(nullptr, false); }, true},
    {"its child moved away",
     [](GameObject&, GameObject&, GameObject& c, GameObject& o) { c.SetParent(&o, false); }, false},
};

TEST_F(TransformTest, AWatchHearsWhatChangesItsWorldValues) {
    for (const WatchRow& row : kWatchRows) {
        // Every row gets a new tree, because the changes move and reparent objects and would spoil
        // the starting state of the next row.
        GameObject& root = engine.CreateGameObject("root");
        GameObject& parent = root.CreateChild("parent");
        GameObject& watched = parent.CreateChild("watched");
        GameObject& child = watched.CreateChild("child");
        GameObject& other = engine.CreateGameObject("other");
        // Puts other away from the origin so that moving the watched object there with its local
        // values kept really shifts it in the world, from x 0 to 7.
        other.GetTransform().SetLocalPosition({7, 0, 0});
        // Created inside the loop, so the watch ends with its row and later rows cannot add to its
        // count.
        Notices notices;
        notices.Watch(watched.GetTransform().Changes());
        row.change(parent, watched, child, other);
        // Take is asked whether anything was heard, not how often, since one change may send
        // several notices.
        EXPECT_EQ(notices.Take(), row.heard) << row.name;
    }
}

// The counts of watches move with the objects: after a move the old parents hear nothing, the new
// ones are heard; a stopped watch, a watch of a destroyed object and one restarted elsewhere hear
// nothing more, and two watches of one transform both hear.
TEST_F(TransformTest, WatchesFollowMovesAndEndWithEitherSide) {
    GameObject& first = engine.CreateGameObject("first");
    GameObject& second = engine.CreateGameObject("second");
    GameObject& watched = first.CreateChild("watched");
    Notices a;
    Notices b;
    a.Watch(watched.GetTransform().Changes());
    b.Watch(watched.GetTransform().Changes());
    // The move is itself a change, so both watches hear it. Taking those notices here keeps them
    // from being mistaken for news from the old parent below.
    ASSERT_TRUE(watched.SetParent(&second));
    EXPECT_TRUE(a.Take());
    EXPECT_TRUE(b.Take());
    first.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_FALSE(a.Take()) << "the old parent";
    second.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(a.Take()) << "the new parent";
    EXPECT_TRUE(b.Take());

    b.watch.Stop();
    EXPECT_FALSE(b.watch.Watching());
    second.GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_TRUE(a.Take());
    EXPECT_FALSE(b.Take()) << "stopped";

    // A stopped watch can be started again on another source. From here on b follows first and no
    // longer hears second.
    b.Watch(first.GetTransform().Changes());
    second.GetTransform().SetLocalPosition({3, 0, 0});
    EXPECT_FALSE(b.Take()) << "restarted on another transform";
    first.GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_TRUE(b.Take());

    {
        // The inner scope ends this listener while its source lives on. The next write to second
        // would call Count with a dead pointer if the watch did not detach itself on destruction.
        Notices gone;
        gone.Watch(second.GetTransform().Changes());
    }
    second.GetTransform().SetLocalPosition({4, 0, 0});  // reaches no watcher that went
    EXPECT_TRUE(a.Take());

    // The source ends before its watch this time. The watch drops out by itself, and as the later
    // Take shows, destruction does not count as a notice.
    DestroyImmediate(&watched);
    EXPECT_FALSE(a.watch.Watching()) << "its transform went";
    second.GetTransform().SetLocalPosition({5, 0, 0});
    EXPECT_FALSE(a.Take());
    a.watch.Stop();  // stopping a watch whose source went does nothing
}

class SiblingIndexTest : public ::testing::Test, protected Harness {};

TEST_F(SiblingIndexTest, MovesOneChildAndKeepsTheOthersInOrder) {
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject* children[4] = {&parent.CreateChild("a"), &parent.CreateChild("b"), &parent.CreateChild("c"),
                               &parent.CreateChild("d")};
    // Reads the children in their current order and joins their one-letter names, while the array
    // above keeps pointing at the same objects wherever they move.
    const auto names = [&parent] {
        std::string order;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            order += parent.GetChild(i).Name();
        }
        return order;
    };
    // The index is the child's place after the move. Taking d out of abcd and putting it in at 1
    // gives adbc; taking a out then leaves dbc, and putting it in at 2 gives dbac.
    children[3]->SetSiblingIndex(1);
    EXPECT_EQ(names(), "adbc");
    EXPECT_EQ(children[3]->GetSiblingIndex(), 1U);
    children[0]->SetSiblingIndex(2);
    EXPECT_EQ(names(), "dbac");
    children[1]->SetSiblingIndex(99);
    EXPECT_EQ(names(), "dacb") << "past the end goes last";
    // At this point c already stands at index 2 of dacb, so the call must leave the order alone.
    children[2]->SetSiblingIndex(2);
    EXPECT_EQ(names(), "dacb");
    // This call has no effect on an object without a parent, and its sibling index reads as 0.
    parent.SetSiblingIndex(3);  // a scene root: nothing
    EXPECT_EQ(parent.GetSiblingIndex(), 0U);
}

TEST_F(SiblingIndexTest, ChildrenOrderPutsTheListedFirstAndKeepsTheRestInOrder) {
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& other = engine.CreateGameObject("other");
    GameObject* a = &parent.CreateChild("a");
    GameObject* b = &parent.CreateChild("b");
    GameObject* c = &parent.CreateChild("c");
    GameObject* d = &parent.CreateChild("d");
    GameObject* stranger = &other.CreateChild("x");
    // The list names d, a child of another parent, b, and d again. The valid entries d and b come
    // first, then a and c follow in the order they had, which gives dbac.
    parent.SetChildrenOrder(std::vector<GameObject*>{d, stranger, b, d});
    std::string order;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        order += parent.GetChild(i).Name();
    }
    EXPECT_EQ(order, "dbac") << "strangers and repeats are skipped";
    EXPECT_EQ(a->GetSiblingIndex(), 2U);
    EXPECT_EQ(c->GetSiblingIndex(), 3U);
    // The stranger named in the list must not be taken over by parent; it stays where it was.
    EXPECT_EQ(other.ChildCount(), 1U);
}

}  // namespace
}  // namespace fd::engine::test
