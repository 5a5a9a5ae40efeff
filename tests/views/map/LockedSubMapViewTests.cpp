#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "city/map/CitySectors.h"
#include "contracts/city/map/CityMapSignals.h"
#include "views/map/locked/LockedSubMapView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace locked_sub_map_view_tests {

std::shared_ptr<CityLockedSector> Locked(int id, int x, int y, int width, int height) {
    auto record = std::make_shared<LockedSector>();
    record->Id = Id<ILockedSector>(id);
    record->X = x;
    record->Y = y;
    record->Width = width;
    record->Height = height;
    record->Init();
    auto sector = std::make_shared<CityLockedSector>();
    sector->BusinessSectorId = Id<IBusinessSector>(1);
    sector->LockedSector = record;
    return sector;
}

int IdAt(const LockedSubMapView& view, engine::Vector2Int cell) {
    const std::shared_ptr<ILockedSector> sector = view.GetLockedSectorByGridPoint(cell);
    return sector != nullptr ? sector->SectorId().Value() : 0;
}

// Which sector each cell reports as sectors come and go: the first added keeps a shared cell, an
// unlocked or cleared sector keeps its cells until they are removed, and removing one sector's
// cells leaves the cells the other holds.
TEST(LockedSubMapViewTest, TheCellLookupFollowsTheSectorsAddedAndRemoved) {
    LockedSubMapView view;
    const auto first = Locked(2, 0, 0, 4, 4);
    const auto second = Locked(3, 2, 2, 4, 4);
    view.Add(first);
    view.Add(second);
    view.Add(first);
    EXPECT_EQ(view.GetViews().size(), 2u);
    struct Cell {
        engine::Vector2Int cell;
        int sector;
    };
    const auto expect = [&view](const std::vector<Cell>& cells) {
        for (const Cell& c : cells) {
            EXPECT_EQ(IdAt(view, c.cell), c.sector) << c.cell.x << ", " << c.cell.y;
        }
    };
    expect({{{0, 0}, 2}, {{3, 3}, 2}, {{4, 4}, 3}, {{5, 5}, 3}, {{6, 6}, 0}, {{-1, 0}, 0}});

    view.UnlockSector(first);
    EXPECT_EQ(view.GetSectorView(2), nullptr);
    ASSERT_NE(view.GetSectorView(3), nullptr);
    expect({{{0, 0}, 2}, {{3, 3}, 2}});

    view.RemoveLockedSectorGridPositions(*first->LockedSector);
    expect({{{0, 0}, 0}, {{3, 3}, 0}, {{4, 4}, 3}});

    view.Clear();
    EXPECT_EQ(view.GetSectorView(3), nullptr);
    EXPECT_TRUE(view.GetViews().empty());
    expect({{{4, 4}, 3}});
}

// A refresh announces each view's change of state once; the state a cover gives wins.
TEST(LockedSubMapViewTest, ARefreshAnnouncesEachChangeOfStateOnce) {
    SignalLockedSectorChangedState changed;
    std::vector<LockedSectorState> heard;
    const signals::ScopedConnection listen =
        changed.AddListener([&heard](LockedSectorView* view) { heard.push_back(view->CurrentState()); });
    LockedSubMapView view;
    view.SetChangedStateSignal(&changed);
    view.Add(Locked(2, 0, 0, 4, 4));
    view.Add(Locked(3, 5, 0, 4, 4));
    view.GetSectorView(3)->SetCover([](const LockedSectorView&) { return LockedSectorState::Cloud; });
    view.UpdateMap();
    view.UpdateMap();
    EXPECT_EQ(heard,
              (std::vector<LockedSectorState>{LockedSectorState::Available, LockedSectorState::Cloud}));
    view.GetSectorView(3)->SetCover([](const LockedSectorView&) { return LockedSectorState::Veil; });
    view.UpdateMap();
    EXPECT_EQ(heard.back(), LockedSectorState::Veil);
    EXPECT_EQ(view.GetSectorView(3)->PrevState(), LockedSectorState::Cloud);
    EXPECT_EQ(heard.size(), 3u);
}

// The block service's worker reads the cells while the main thread adds sectors and removes
// their cells: every answer is a whole sector or none (ThreadSanitizer checks the access).
TEST(LockedSubMapViewConcurrencyTest, AWorkerReadsTheCellsWhileTheMainThreadWritesThem) {
    LockedSubMapView view;
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread reader([&view, &stop, &wrong] {
        while (!stop.load()) {
            for (int x = 0; x < 40; ++x) {
                const std::shared_ptr<ILockedSector> sector = view.GetLockedSectorByGridPoint({x, 1});
                if (sector != nullptr && !sector->Contains({x, 1})) {
                    ++wrong;
                }
            }
        }
    });
    for (int round = 0; round < 200; ++round) {
        const auto sector = Locked(round + 2, (round % 10) * 4, 0, 4, 4);
        view.Add(sector);
        view.RemoveLockedSectorGridPositions(*sector->LockedSector);
    }
    stop = true;
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace locked_sub_map_view_tests
}  // namespace fd::test
