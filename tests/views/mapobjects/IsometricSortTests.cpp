#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/FrameTime.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "views/mapobjects/IIsometryObject.h"
#include "views/mapobjects/IsometricDepthSorter.h"
#include "views/mapobjects/IsometryUtils.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewTestFixture.h"

#include <gtest/gtest.h>

namespace fd {
namespace isometric_sort_tests {

// An isometric object with a box at a position and size, counting how often it was placed.
class IsoObject final : public IIsometryObject {
public:
    IsoObject(engine::Vector3 position, engine::Vector3 size, bool ignored = false, float depth = -1.0f)
        : m_depth(depth), m_ignored(ignored) {
        MoveTo(position, size);
    }

    void MoveTo(engine::Vector3 position, engine::Vector3 size) {
        m_position = position;
        m_size = size;
        m_box = fd::IsoBox::Of(position, size);
        m_hexagon = fd::IsoHexagon::Of(position, size);
    }

    engine::Vector3 IsoPosition() const override { return m_position; }
    engine::Vector3 IsoSize() const override { return m_size; }
    const fd::IsoBox& IsoBox() const override { return m_box; }
    const fd::IsoHexagon& IsoHexagon() const override { return m_hexagon; }
    float IsoDepth() const override { return m_depth; }
    void IsoDepth(float value) override { m_depth = value; }
    bool IsVisited() const override { return m_visited; }
    void IsVisited(bool value) override { m_visited = value; }
    std::vector<IIsometryObject*>& ObjectsBehind() override { return m_behind; }
    bool IgnoreDepthSort() const override { return m_ignored; }
    void IgnoreDepthSort(bool value) override { m_ignored = value; }
    void SortObject() override { ++placed; }

    int placed = 0;

private:
    engine::Vector3 m_position;
    engine::Vector3 m_size;
    fd::IsoBox m_box;
    fd::IsoHexagon m_hexagon;
    float m_depth;
    bool m_visited = false;
    bool m_ignored;
    std::vector<IIsometryObject*> m_behind;
};

struct ObjectSpec {
    engine::Vector3 position;
    engine::Vector3 size;
    bool ignored = false;
    float depth = -1.0f;
};

std::vector<std::unique_ptr<IsoObject>> Make(const std::vector<ObjectSpec>& specs) {
    std::vector<std::unique_ptr<IsoObject>> objects;
    for (const ObjectSpec& spec : specs) {
        objects.push_back(std::make_unique<IsoObject>(spec.position, spec.size, spec.ignored, spec.depth));
    }
    return objects;
}

std::vector<IIsometryObject*> Pointers(const std::vector<std::unique_ptr<IsoObject>>& objects) {
    std::vector<IIsometryObject*> pointers;
    for (const std::unique_ptr<IsoObject>& object : objects) {
        pointers.push_back(object.get());
    }
    return pointers;
}

std::vector<float> Depths(const std::vector<IIsometryObject*>& objects) {
    std::vector<float> depths;
    for (const IIsometryObject* object : objects) {
        depths.push_back(object->IsoDepth());
    }
    return depths;
}

// What the single-threaded sort gives the same shapes, on copies: the depths and the counter.
struct OracleResult {
    std::vector<float> depths;
    int counter = 0;
};

OracleResult Oracle(const std::vector<IIsometryObject*>& objects) {
    std::vector<std::unique_ptr<IsoObject>> copies;
    for (const IIsometryObject* object : objects) {
        copies.push_back(std::make_unique<IsoObject>(object->IsoPosition(), object->IsoSize(),
                                                     object->IgnoreDepthSort(), object->IsoDepth()));
    }
    const std::vector<IIsometryObject*> pointers = Pointers(copies);
    const int counter = IsometryUtils::SortObjects(pointers);
    return {Depths(pointers), counter};
}

// A map's objects sorted by an IsometricDepthSorter over a manual pool: the test runs the pass and
// drains the dispatcher, and changes the map in between.
class SorterTest : public ::testing::Test {
protected:
    void SetUp() override { MakeSorter(&pool); }

    void MakeSorter(tasks::WorkerPool* workers) {
        IsometricDepthSorter::Hooks sorterHooks;
        sorterHooks.Objects = [this](std::vector<IIsometryObject*>& out) { out = map; };
        sorterHooks.OnStarted = [this] { events.push_back("started"); };
        sorterHooks.OnSorted = [this](int counter) {
            events.push_back("sorted " + std::to_string(counter));
            counters.push_back(counter);
        };
        sorter = std::make_unique<IsometricDepthSorter>(std::move(sorterHooks), workers, &dispatcher);
    }

    void Add(const std::vector<ObjectSpec>& specs) {
        for (std::unique_ptr<IsoObject>& object : Make(specs)) {
            map.push_back(object.get());
            owned.push_back(std::move(object));
        }
    }

    // Runs the queued pass and delivers its result, as a frame would.
    void Complete() {
        pool.RunQueued();
        dispatcher.Drain();
    }

    void Remove(const IIsometryObject* object) { std::erase(map, object); }

    IsoObject& At(std::size_t index) { return *owned[index]; }

    engine::ManualFrameHooks hooks;
    rx::MainThreadDispatcher dispatcher{hooks};
    tasks::WorkerPool pool{tasks::WorkerPool::kManual};
    std::vector<std::unique_ptr<IsoObject>> owned;
    std::vector<IIsometryObject*> map;
    std::vector<std::string> events;
    std::vector<int> counters;
    std::unique_ptr<IsometricDepthSorter> sorter;
};

// --- The order: one table, sorted by the single-threaded sort and by the worker sort ---

struct OrderCase {
    const char* name;
    std::vector<ObjectSpec> objects;
    std::vector<float> depths;
    int counter;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class IsometricOrderTest : public SorterTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(IsometricOrderTest, SingleThreadedSortNumbersBackToFront) {
    const OrderCase& c = GetParam();
    const std::vector<std::unique_ptr<IsoObject>> objects = Make(c.objects);
    const std::vector<IIsometryObject*> pointers = Pointers(objects);
    EXPECT_EQ(IsometryUtils::SortObjects(pointers), c.counter);
    EXPECT_EQ(Depths(pointers), c.depths);
    for (const std::unique_ptr<IsoObject>& object : objects) {
        EXPECT_EQ(object->placed, 1) << "every object is placed once, ignored ones too";
    }
}

TEST_P(IsometricOrderTest, WorkerSortAppliesTheSameOrderAfterItsPass) {
    const OrderCase& c = GetParam();
    Add(c.objects);
    const std::vector<float> before = Depths(map);
    sorter->RequestSort();
    EXPECT_TRUE(sorter->IsSorting());
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    pool.RunQueued();
    EXPECT_EQ(Depths(map), before) << "nothing is applied before the dispatcher delivers the pass";
    dispatcher.Drain();
    EXPECT_FALSE(sorter->IsSorting());
    EXPECT_EQ(Depths(map), c.depths);
    EXPECT_EQ(counters, std::vector<int>{c.counter});
    for (std::size_t i = 0; i < owned.size(); ++i) {
        EXPECT_EQ(At(i).placed, 1) << i;
    }
}

const engine::Vector3 kOne{1, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, IsometricOrderTest,
    ::testing::Values(
        // x ranges [0, 1] and [1, 2] touch: the first is in front; 1x1 footprints add nothing.
        OrderCase{"NeighboursOnX", {{{0, 0, 0}, kOne}, {{1, 0, 0}, kOne}}, {0, 0}, 0},
        // The 2x1 behind is numbered first and adds 1.
        OrderCase{"TwoByOneAddsOne", {{{0, 0, 0}, kOne}, {{1, 0, 0}, {2, 1, 1}}}, {1, 0}, 1},
        OrderCase{"ThreeByThreeAddsTwo", {{{0, 0, 0}, kOne}, {{1, 0, 0}, {3, 3, 1}}}, {2, 0}, 2},
        // In no relation: list order.
        OrderCase{"FarApartKeepListOrder", {{{0, 0, 0}, {2, 2, 1}}, {{10, 10, 0}, {2, 2, 1}}}, {0, 1}, 2},
        OrderCase{"FarApartReversed", {{{10, 10, 0}, {2, 2, 1}}, {{0, 0, 0}, {2, 2, 1}}}, {0, 1}, 2},
        // Same cell, stacked: the lower one is in front.
        OrderCase{"StackedInHeight", {{{0, 0, 0}, {2, 2, 1}}, {{0, 0, 1}, {2, 2, 1}}}, {1, 0}, 2},
        // Interpenetrating boxes have no order between them.
        OrderCase{"Interpenetrating", {{{0, 0, 0}, {2, 2, 1}}, {{1, 1, 0}, {2, 2, 1}}}, {0, 1}, 2},
        // The ignored 3x3 would be behind the first; it keeps its depth and takes no part.
        OrderCase{"IgnoredKeepsItsDepth",
                  {{{0, 0, 0}, kOne}, {{1, 0, 0}, {3, 3, 1}, true, 7.0f}, {{5, 5, 0}, {2, 2, 1}}},
                  {0, 7, 0},
                  1},
        // Each is in front of the next and the last in front of the first: the walk ends.
        OrderCase{"ThreeViewCycleEnds",
                  {{{0, 0, 2}, {3, 3, 1}}, {{0, 3, 2}, {2, 1, 2}}, {{2, 1, 1}, {1, 3, 1}}},
                  {2, 1, 0},
                  4}),
    [](const ::testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.name); });

TEST(IsometryUtilsTest, FrontAndBehindListsOfNeighbours) {
    IsoObject first({0, 0, 0}, kOne);
    IsoObject second({1, 0, 0}, kOne);
    const IsoSortEntry a{first.IsoBox(), first.IsoHexagon(), false};
    const IsoSortEntry b{second.IsoBox(), second.IsoHexagon(), false};
    EXPECT_EQ(IsometryUtils::GetFrontObject(a, b), IsometryUtils::Front::First);
    EXPECT_EQ(IsometryUtils::GetFrontObject(b, a), IsometryUtils::Front::Second);

    std::vector<std::vector<std::uint32_t>> behind{{99}, {99}, {99}};
    IsometryUtils::ComparePairs({a, b}, behind);
    EXPECT_EQ(behind, (std::vector<std::vector<std::uint32_t>>{{1}, {}})) << "lists emptied and resized";

    const std::vector<IIsometryObject*> objects{&first, &second};
    IsometryUtils::SortObjects(objects);
    // The numbering consumes the list it walked.
    ASSERT_EQ(first.ObjectsBehind().size(), 1U);
    EXPECT_EQ(first.ObjectsBehind()[0], nullptr);
}

TEST(IsometryUtilsTest, TouchingSilhouettesDoNotOverlap) {
    const fd::IsoHexagon a = fd::IsoHexagon::Of({0, 0, 0}, kOne);
    EXPECT_TRUE(IsometryUtils::DoObjectsOverlap(a, fd::IsoHexagon::Of({1, 0, 0}, kOne)));
    // X of the first ends at 2, where the second's begins.
    EXPECT_FALSE(IsometryUtils::DoObjectsOverlap(a, fd::IsoHexagon::Of({1, 0, 1}, kOne)));
    EXPECT_FALSE(IsometryUtils::DoObjectsOverlap(a, fd::IsoHexagon::Of({5, 5, 0}, kOne)));
}

TEST(IsometryUtilsTest, DepthStepRoundsHalvesToEven) {
    struct Row {
        float x, y;
        int step;
    };
    for (const Row& row : {Row{1, 1, 0}, Row{2, 1, 1}, Row{2, 2, 1}, Row{3, 3, 2}, Row{4, 4, 2}, Row{5, 5, 2},
                           Row{7, 7, 4}, Row{0, 0, 0}}) {
        EXPECT_EQ(IsometryUtils::DepthStep({row.x, row.y, 1}), row.step) << row.x << "x" << row.y;
    }
}

// --- The worker sort's life ---

TEST_F(SorterTest, EmptyMapAnnouncesTheStartAndNeverCallsBack) {
    EXPECT_EQ(IsometryUtils::SortObjects(map), 0);
    sorter->RequestSort();
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    EXPECT_FALSE(sorter->IsSorting());
    EXPECT_EQ(pool.QueuedCount(), 0U);
    Complete();
    EXPECT_TRUE(counters.empty());
}

TEST_F(SorterTest, RequestsDuringASortAddExactlyOneMoreSort) {
    Add({{{0, 0, 0}, kOne}, {{1, 0, 0}, {2, 1, 1}}});
    sorter->RequestSort();
    sorter->RequestSort();
    sorter->RequestSort();
    EXPECT_TRUE(sorter->IsDirty());
    EXPECT_EQ(pool.QueuedCount(), 1U) << "one pass at a time";

    Complete();
    EXPECT_EQ(events, (std::vector<std::string>{"started", "sorted 1", "started"}));
    EXPECT_TRUE(sorter->IsSorting());
    EXPECT_FALSE(sorter->IsDirty());
    Complete();
    EXPECT_EQ(events, (std::vector<std::string>{"started", "sorted 1", "started", "sorted 1"}));
    EXPECT_FALSE(sorter->IsSorting());
    EXPECT_EQ(pool.QueuedCount(), 0U);
    Complete();
    EXPECT_EQ(counters.size(), 2U) << "and no more";
}

// The pass works on the copy taken at the request; objects removed meanwhile are never touched
// again, moved ones take the copy's order, added ones wait; the next sort then equals the
// single-threaded sort of the map as it is.
TEST_F(SorterTest, ObjectsChangedDuringASortAreSortedByTheNext) {
    Add({{{0, 0, 0}, kOne}, {{1, 0, 0}, {2, 1, 1}}, {{3, 0, 0}, {3, 3, 1}}, {{0, 3, 0}, {2, 2, 1}}});
    sorter->RequestSort();

    IsoObject& removed = At(1);
    Remove(&removed);
    At(2).MoveTo({0, 1, 0}, {3, 3, 1});
    Add({{{2, 2, 0}, {2, 2, 1}}});
    IsoObject& added = At(4);
    sorter->RequestSort();

    Complete();
    EXPECT_EQ(removed.placed, 0);
    EXPECT_EQ(removed.IsoDepth(), -1.0f);
    EXPECT_EQ(added.placed, 0);
    EXPECT_EQ(added.IsoDepth(), -1.0f);
    EXPECT_EQ(At(0).placed, 1);
    ASSERT_TRUE(sorter->IsSorting()) << "the dirty map is sorted again";

    const OracleResult oracle = Oracle(map);
    Complete();
    EXPECT_EQ(Depths(map), oracle.depths);
    EXPECT_EQ(counters.back(), oracle.counter);
    EXPECT_EQ(added.placed, 1);
    EXPECT_EQ(removed.placed, 0);
}

// An object that starts or stops being dragged during the pass is numbered by its flag of the
// moment; it is placed in both cases.
TEST_F(SorterTest, IgnoreFlagChangedDuringThePassIsReadWhenNumbering) {
    Add({{{0, 0, 0}, kOne}, {{1, 0, 0}, {2, 1, 1}, false, 5.0f}});
    sorter->RequestSort();
    At(1).IgnoreDepthSort(true);
    Complete();
    EXPECT_EQ(At(1).IsoDepth(), 5.0f);
    EXPECT_EQ(At(1).placed, 1);
    EXPECT_EQ(At(0).IsoDepth(), 0.0f);
    EXPECT_EQ(counters, std::vector<int>{0});
}

TEST_F(SorterTest, SorterGoneBeforeTheResultAppliesNothing) {
    Add({{{0, 0, 0}, kOne}, {{1, 0, 0}, {2, 1, 1}}});
    sorter->RequestSort();
    sorter.reset();
    Complete();
    EXPECT_EQ(At(0).placed, 0);
    EXPECT_EQ(At(1).IsoDepth(), -1.0f);
    EXPECT_TRUE(counters.empty());
}

TEST_F(SorterTest, WithoutAPoolTheWholeSortRunsAtOnce) {
    MakeSorter(nullptr);
    Add({{{0, 0, 0}, kOne}, {{1, 0, 0}, {3, 3, 1}}});
    sorter->RequestSort();
    EXPECT_EQ(events, (std::vector<std::string>{"started", "sorted 2"}));
    EXPECT_EQ(Depths(map), (std::vector<float>{2, 0}));
    EXPECT_FALSE(sorter->IsSorting());
}

// Random maps (footprints 1 to 4, heights 1 to 3, some ignored) as the city has them: the worker
// sort equals the single-threaded one, object for object.
class SorterRandomMapTest : public SorterTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SorterRandomMapTest, EqualsTheSingleThreadedSort) {
    std::mt19937 random(GetParam());
    std::uniform_int_distribution<int> cell(0, 14);
    std::uniform_int_distribution<int> footprint(1, 4);
    std::uniform_int_distribution<int> height(1, 3);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<ObjectSpec> specs;
    for (int i = 0; i < 120; ++i) {
        specs.push_back({{static_cast<float>(cell(random)), static_cast<float>(cell(random)), 0},
                         {static_cast<float>(footprint(random)), static_cast<float>(footprint(random)),
                          static_cast<float>(height(random))},
                         percent(random) < 5,
                         3.0f});
    }
    Add(specs);
    const OracleResult oracle = Oracle(map);
    sorter->RequestSort();
    Complete();
    EXPECT_EQ(Depths(map), oracle.depths);
    EXPECT_EQ(counters, std::vector<int>{oracle.counter});
}

INSTANTIATE_TEST_SUITE_P(Seeds, SorterRandomMapTest, ::testing::Values(1U, 2U, 3U, 27U, 1000U));

// On real workers, the main thread moves, removes and adds objects while the pass runs; after the
// follow-up sort the order equals the single-threaded sort's. Run under ThreadSanitizer too.
TEST(IsometricDepthSorterConcurrency, MainThreadChangesTheMapDuringThePass) {
    engine::ManualFrameHooks hooks;
    rx::MainThreadDispatcher dispatcher{hooks};
    tasks::WorkerPool workers{2};
    std::vector<std::unique_ptr<IsoObject>> owned;
    std::vector<IIsometryObject*> map;
    for (int i = 0; i < 400; ++i) {
        owned.push_back(std::make_unique<IsoObject>(
            engine::Vector3{static_cast<float>(i % 20), static_cast<float>(i / 20), 0},
            engine::Vector3{1.0f + static_cast<float>(i % 3), 1.0f, 1.0f}));
        map.push_back(owned.back().get());
    }
    int sorted = 0;
    int lastCounter = -1;
    IsometricDepthSorter::Hooks sorterHooks;
    sorterHooks.Objects = [&map](std::vector<IIsometryObject*>& out) { out = map; };
    sorterHooks.OnSorted = [&](int counter) {
        ++sorted;
        lastCounter = counter;
    };
    IsometricDepthSorter sorter(std::move(sorterHooks), &workers, &dispatcher);

    sorter.RequestSort();
    for (int i = 0; i < 400; i += 7) {
        owned[static_cast<std::size_t>(i)]->MoveTo(
            {static_cast<float>((i * 3) % 20), static_cast<float>(i % 11), 0}, {2, 2, 1});
    }
    std::erase(map, owned[5].get());
    std::erase(map, owned[123].get());
    owned.push_back(std::make_unique<IsoObject>(engine::Vector3{4, 4, 0}, engine::Vector3{3, 3, 2}));
    map.insert(map.begin() + 50, owned.back().get());
    sorter.RequestSort();

    for (int step = 0; step < 100 && (sorter.IsSorting() || sorted < 2); ++step) {
        ASSERT_TRUE(workers.WaitIdleFor(std::chrono::seconds(10)));
        dispatcher.Drain();
    }
    ASSERT_EQ(sorted, 2);
    const OracleResult oracle = Oracle(map);
    EXPECT_EQ(Depths(map), oracle.depths);
    EXPECT_EQ(lastCounter, oracle.counter);
}

// Map object views sort by the box their cell and footprint give (the height is the footprint's
// x): the 1x1 at (0, 0) is in front of the 2x1 at (1, 0), and a sort writes their Depth.
class SorterOnViewsTest : public testing::ViewFixture {};

TEST_F(SorterOnViewsTest, ViewsTakeTheDepthOfTheirCellsAndFootprints) {
    engine::ManualFrameHooks frame;
    rx::MainThreadDispatcher dispatcher{frame};
    tasks::WorkerPool pool{tasks::WorkerPool::kManual};
    std::vector<std::shared_ptr<testing::ViewModel>> models;
    std::vector<MapObjectView*> views;
    for (const auto& [cell, footprint] : {std::pair{engine::Vector2Int{0, 0}, Vector2F{1, 1}},
                                          std::pair{engine::Vector2Int{1, 0}, Vector2F{2, 1}}}) {
        models.push_back(std::make_shared<testing::ViewModel>());
        models.back()->dimensions = footprint;
        MapObjectView& view = MakeView<MapObjectView>("View");
        view.InitializeView(models.back());
        view.SetGridPosition(cell);
        view.Depth = -1.0f;
        views.push_back(&view);
    }
    int counter = -1;
    IsometricDepthSorter::Hooks sorterHooks;
    sorterHooks.Objects = [&views](std::vector<IIsometryObject*>& out) {
        out.assign(views.begin(), views.end());
    };
    sorterHooks.OnSorted = [&counter](int value) { counter = value; };
    IsometricDepthSorter sorter(std::move(sorterHooks), &pool, &dispatcher);
    sorter.RequestSort();
    pool.RunQueued();
    dispatcher.Drain();
    EXPECT_EQ(views[0]->Depth, 1.0f);
    EXPECT_EQ(views[1]->Depth, 0.0f);
    EXPECT_EQ(counter, 1);
}

}  // namespace isometric_sort_tests
}  // namespace fd
