/*
 * Exercises GridBlockerService, which counts the holders of each block reason per cell and sector
 * and tells listeners about changes. Each test builds its own service, drives it through
 * SetBlockedState and compares the queries, the stored counters and the order of calls with what
 * is expected. A cell is blocked while at least one reason has a holder, and a release that lowers
 * no count is silent. Listeners may watch one cell or a whole sector, and may leave during a call.
 */
#include <memory>
#include <utility>
#include <vector>

#include "city/map/GridBlockerService.h"

#include <gtest/gtest.h>

namespace fd {
namespace grid_blocker_service_tests {

using engine::Vector2Int;

const Id<IBusinessSector> kTown{1};

TEST(GridBlockerServiceTest, HoldersCountPerReasonAndListenersHearEveryCountedChange) {
    GridBlockerService blocker;
    std::vector<bool> heard;
    blocker.Subscribe(kTown, {2, 3}, [&heard](bool blocked) { heard.push_back(blocked); });

    // Two holders of one reason, one lets go: still blocked, one holder left.
    blocker.SetBlockedState(kTown, {2, 3}, BlockReason::CliffBlocker, true);
    // The count goes 1, 2 and, after the release below, 1. Listeners receive the state after each
    // change, so all three calls say true although the cell was blocked throughout.
    blocker.SetBlockedState(kTown, {2, 3}, BlockReason::CliffBlocker, true);
    blocker.SetBlockedState(kTown, {2, 3}, BlockReason::CliffBlocker, false);
    EXPECT_TRUE(blocker.IsBlocked(kTown, {2, 3}));
    // Kept as a reference and read again after later changes, so the checks below see the live
    // counters.
    const auto& counters = blocker.GridMap().at(kTown.Value()).PositionReasonCounter();
    EXPECT_EQ(counters.at({2, 3}).at(BlockReason::CliffBlocker), 1);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, true}));

    // Releasing a reason never held: nothing heard, nothing changed.
    blocker.SetBlockedState(kTown, {2, 3}, BlockReason::Connector, false);
    EXPECT_EQ(heard.size(), 3u);
    // The last holder goes: unblocked, the reason forgotten, the entry kept.
    blocker.SetBlockedState(kTown, {2, 3}, BlockReason::CliffBlocker, false);
    EXPECT_FALSE(blocker.IsBlocked(kTown, {2, 3}));
    EXPECT_EQ(heard.back(), false);
    EXPECT_TRUE(counters.at({2, 3}).empty());
    // Once at zero, a further release is ignored and counts never go below zero.
    blocker.SetBlockedState(kTown, {2, 3}, BlockReason::CliffBlocker, false);
    // Had the extra release taken the count to -1, this call would only bring it back to 0 and the
    // cell would stay unblocked; the expected count is 1.
    blocker.SetBlockedState(kTown, {2, 3}, BlockReason::CliffBlocker, true);
    EXPECT_TRUE(blocker.IsBlocked(kTown, {2, 3}));
    EXPECT_EQ(counters.at({2, 3}).at(BlockReason::CliffBlocker), 1);
}

TEST(GridBlockerServiceTest, ReleasingAReasonNeverSetLeavesAnEmptyEntryAndTellsNoOne) {
    GridBlockerService blocker;
    int heard = 0;
    blocker.Subscribe(kTown, {4, 4}, [&heard](bool) { ++heard; });
    // The release creates the cell's entry but puts no reason in it, so a stored entry alone does
    // not mean that a cell is blocked.
    blocker.SetBlockedState(kTown, {4, 4}, BlockReason::UnmovableBlockPath, false);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(blocker.IsBlocked(kTown, {4, 4}));
    const auto& counters = blocker.GridMap().at(kTown.Value()).PositionReasonCounter();
    ASSERT_EQ(counters.count({4, 4}), 1u);
    EXPECT_TRUE(counters.at({4, 4}).empty());
    int visited = 0;
    blocker.ForEachBlockedCell(kTown, [&visited](Vector2Int, BlockReasonMask) { ++visited; });
    EXPECT_EQ(visited, 0) << "an empty entry is not a blocked cell";
}

TEST(GridBlockerServiceTest, ReasonQueriesAskForTheListedReasonsOnly) {
    GridBlockerService blocker;
    blocker.SetBlockedState(kTown, {1, 1}, BlockReason::LockedArea, true);
    blocker.SetBlockedState(kTown, {2, 2}, BlockReason::CliffBlocker, true);
    // Gives cell {2, 2} two different reasons at once, which the query table and the mask check
    // below both rely on.
    blocker.SetBlockedState(kTown, {2, 2}, BlockReason::Connector, true);
    struct Case {
        Vector2Int cell;
        // An initializer_list only refers to its elements; the backing arrays live as long as the
        // cases array because they are bound in its own initialisation.
        std::initializer_list<BlockReason> reasons;
        bool held;
    };
    // One held reason from the list is enough, as {2, 2} shows with CliffBlocker. An empty list
    // matches nothing, even for the blocked cell {1, 1}.
    const Case cases[] = {
        {{1, 1}, {BlockReason::UnplayableArea, BlockReason::CliffBlocker}, false},
        {{1, 1}, {BlockReason::LockedArea}, true},
        {{1, 1}, {}, false},
        {{2, 2}, {BlockReason::UnplayableArea, BlockReason::CliffBlocker}, true},
        {{3, 3}, {BlockReason::LockedArea}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell.x) + "," + std::to_string(c.cell.y));
        EXPECT_EQ(blocker.GetBlockedState(kTown, c.cell, c.reasons), c.held);
    }
    EXPECT_TRUE(blocker.IsBlocked(kTown, {1, 1})) << "blocked, though not for the reasons asked";

    // Stays 0 if the cell is never visited, which would fail the comparison below.
    BlockReasonMask reasons = 0;
    blocker.ForEachBlockedCell(kTown, [&reasons](Vector2Int cell, BlockReasonMask mask) {
        if (cell == Vector2Int{2, 2}) {
            reasons = mask;
        }
    });
    // The mask carries one bit for each reason held, so two reasons give the two bits joined.
    EXPECT_EQ(reasons, BlockReasonBit(BlockReason::CliffBlocker) | BlockReasonBit(BlockReason::Connector));
}

TEST(GridBlockerServiceTest, AnUnseenSectorReadsUnblockedAndReadsMakeNoGrid) {
    GridBlockerService blocker;
    const Id<IBusinessSector> unseen{4242};
    EXPECT_FALSE(blocker.IsBlocked(unseen, {0, 0}));
    EXPECT_FALSE(blocker.GetBlockedState(unseen, {0, 0}, {BlockReason::LockedArea}));
    blocker.ForEachBlockedCell(unseen, [](Vector2Int, BlockReasonMask) { ADD_FAILURE() << "no cells"; });
    // Checked after all three kinds of read and before the first write, since SetBlockedState does
    // create the sector's grid.
    EXPECT_TRUE(blocker.GridMap().empty());
    // Negative coordinates are valid cells, so the grid cannot be indexed as an array starting at
    // zero.
    blocker.SetBlockedState(unseen, {-3, 9}, BlockReason::LockedArea, true);
    EXPECT_TRUE(blocker.IsBlocked(unseen, {-3, 9}));
    EXPECT_FALSE(blocker.IsBlocked(kTown, {-3, 9})) << "sectors are apart";
}

TEST(GridBlockerServiceTest, ListenersMayLeaveWhileToldAndOthersStillHear) {
    GridBlockerService blocker;
    std::vector<int> heard;
    // The handle is known only once Subscribe returns, so the callback captures this variable by
    // reference and reads it when it is called.
    int self = 0;
    self = blocker.Subscribe(kTown, {5, 5}, [&](bool) {
        heard.push_back(1);
        blocker.Unsubscribe(kTown, {5, 5}, self);
    });
    blocker.Subscribe(kTown, {5, 5}, [&heard](bool) { heard.push_back(2); });
    blocker.Subscribe(kTown, {6, 5}, [&heard](bool) { heard.push_back(3); });

    blocker.SetBlockedState(kTown, {5, 5}, BlockReason::LockedArea, true);
    blocker.SetBlockedState(kTown, {5, 5}, BlockReason::LockedArea, false);
    // Blocking tells 1 and then 2, although 1 removes itself in between; unblocking tells only 2.
    // Listener 3 watches {6, 5} and stays silent.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}))
        << "the first left after its call; other cells are not told";
    blocker.Unsubscribe(kTown, {7, 7}, 999);  // nothing to remove: ignored
}

// A sector's listener hears every counted change of any cell of its sector, after the cell's own
// listeners, and nothing of other sectors or after it leaves, even when it leaves while told.
TEST(GridBlockerServiceTest, SectorListenersHearEveryCountedChangeOfTheirSector) {
    GridBlockerService blocker;
    const Id<IBusinessSector> farm{2};
    std::vector<std::pair<Vector2Int, bool>> heard;
    std::vector<int> order;
    blocker.Subscribe(kTown, {1, 2}, [&order](bool) { order.push_back(1); });
    int leaving = 0;
    // Leaves during its first call, so its 2 may appear once in the order, and the sector listener
    // behind it must still be told.
    leaving = blocker.SubscribeSector(kTown, [&](Vector2Int, bool) {
        order.push_back(2);
        blocker.UnsubscribeSector(kTown, leaving);
    });
    const int handle = blocker.SubscribeSector(kTown, [&](Vector2Int cell, bool blocked) {
        heard.emplace_back(cell, blocked);
        order.push_back(3);
    });

    blocker.SetBlockedState(kTown, {1, 2}, BlockReason::LockedArea, true);
    blocker.SetBlockedState(kTown, {1, 2}, BlockReason::CliffBlocker, true);
    // CliffBlocker still holds the cell, so this release is heard as true; only the last release
    // of {1, 2} is heard as false.
    blocker.SetBlockedState(kTown, {1, 2}, BlockReason::LockedArea, false);
    blocker.SetBlockedState(kTown, {9, 9}, BlockReason::Connector, false);  // never held: no change
    blocker.SetBlockedState(farm, {1, 2}, BlockReason::LockedArea, true);
    blocker.SetBlockedState(kTown, {-3, 40}, BlockReason::Connector, true);
    blocker.SetBlockedState(kTown, {1, 2}, BlockReason::CliffBlocker, false);
    EXPECT_EQ(heard, (std::vector<std::pair<Vector2Int, bool>>{
                         {{1, 2}, true}, {{1, 2}, true}, {{1, 2}, true}, {{-3, 40}, true}, {{1, 2}, false}}));
    // The first change gives 1, 2, 3 and the next two give 1, 3 each. The release of a reason
    // never held and the farm's change add nothing, {-3, 40} has no cell listener and adds a lone
    // 3, and the last release gives 1, 3.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3, 1, 3, 3, 1, 3}));

    blocker.UnsubscribeSector(kTown, handle);
    blocker.SetBlockedState(kTown, {1, 2}, BlockReason::LockedArea, true);
    // Still the five changes heard before leaving, although the call above did block the cell
    // again.
    EXPECT_EQ(heard.size(), 5u);
}

// Target listeners and function listeners of one cell are told in the order they came, a target
// listener only while its token lives; places freed by those that left are taken again without
// changing the order of those that stay.
TEST(GridBlockerServiceTest, TargetListenersHearInTurnWhileTheirTokenLives) {
    GridBlockerService blocker;
    std::vector<int> heard;
    struct Target {
        std::vector<int>* heard;
        int name;
    };
    // Captures nothing, so it can serve as a plain function; the state of each listener arrives
    // through the target pointer.
    const auto listen = [](void* target, bool) {
        // The cast is valid only because every target subscribed with this function is a Target.
        auto& one = *static_cast<Target*>(target);
        one.heard->push_back(one.name);
    };
    Target first{&heard, 1};
    Target third{&heard, 3};
    Target fifth{&heard, 5};
    // The number inside does not matter; only whether the shared object is still owned counts.
    auto token = std::make_shared<int>(0);
    auto shortLived = std::make_shared<int>(0);
    blocker.SubscribeTarget(kTown, {2, 2}, listen, &first, token);
    const int second = blocker.Subscribe(kTown, {2, 2}, [&heard](bool) { heard.push_back(2); });
    // Shares the function with the first target but has its own token, so it can fall silent
    // alone.
    blocker.SubscribeTarget(kTown, {2, 2}, listen, &third, shortLived);
    blocker.Subscribe(kTown, {2, 2}, [&heard](bool) { heard.push_back(4); });
    blocker.SubscribeTarget(kTown, {3, 2}, listen, &fifth, token);

    blocker.SetBlockedState(kTown, {2, 2}, BlockReason::LockedArea, true);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4}));

    heard.clear();
    // Dropping the last owner is all that silences the third listener; it is not unsubscribed.
    // This works only if the service does not own the token itself.
    shortLived.reset();
    blocker.Unsubscribe(kTown, {2, 2}, second);
    // Arrives after two listeners have gone, so it may take a freed place, but it must still be
    // told after 4, which came earlier.
    blocker.Subscribe(kTown, {2, 2}, [&heard](bool) { heard.push_back(6); });
    blocker.SetBlockedState(kTown, {2, 2}, BlockReason::LockedArea, false);
    EXPECT_EQ(heard, (std::vector<int>{1, 4, 6})) << "3's token is gone; 6 came last";

    heard.clear();
    // The fifth target was silent until now because it watches another cell; its token is still
    // alive, so it hears this change.
    blocker.SetBlockedState(kTown, {3, 2}, BlockReason::LockedArea, true);
    EXPECT_EQ(heard, (std::vector<int>{5}));
}

}  // namespace grid_blocker_service_tests
}  // namespace fd
