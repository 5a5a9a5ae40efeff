/*
 * Lets a test drive the animation components by hand and look at what they did. Model state sits
 * in public fields, and setting one notifies nobody: the test raises the matching signal itself,
 * after the fields hold the values a listener should see. FakeBlockService::Change is the
 * exception, as it stores the cell and dispatches in one call. PlacedModel gives the road, ruin
 * and chest their common placement answers. What the components ask for in return is collected in
 * counters and lists, such as holds, taps and calls.
 */
#pragma once

// Doubles of what the object animation components talk to: a block service whose cells the test
// sets and changes, map models of the highway, ruin and reward chest kinds, and the highway and
// chest views. Header-only.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "contracts/city/map/IBlockService.h"
#include "contracts/city/mapobjects/IHighwayRoad.h"
#include "contracts/city/mapobjects/IRewardMapObject.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "support/MapObjectStubs.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/IHighwayRoadObjectView.h"
#include "views/mapobjects/kinds/IRewardMapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Price.h"
#include "vocabulary/Vector2F.h"

namespace fd::test {

// A block service over the cells the test marks blocked; Change also tells the listeners, as a
// recalculation does. It records the holds it is asked for.
class FakeBlockService final : public IBlockService {
public:
    // One SetBlocked call. The defaulted equality compares all three fields, so a test can compare
    // the whole list of holds with an expected one.
    struct Hold {
        BusinessSectorsTypes sector;
        engine::Vector2Int cell;
        bool blocked;
        friend bool operator==(const Hold&, const Hold&) = default;
    };

    void InitCliffsData(const std::vector<CliffSectorData>&) override {}
    // A cell that was never marked counts as free.
    bool IsCellBlocked(BusinessSectorsTypes sector, engine::Vector2Int cell) const override {
        return blocked.contains({sector, cell.x, cell.y});
    }
    // Only records the request. The blocked set stays as it was and no listener is told, so
    // IsCellBlocked gives the same answer after a hold as before it.
    void SetBlocked(BusinessSectorsTypes sector, engine::Vector2Int cell, bool isBlocked) override {
        holds.push_back({sector, cell, isBlocked});
    }
    void NeedRecalculateGrid() override {}
    // Runs the callback before returning, so a component sees the recalculation as finished at
    // once. The callback must not be empty, since calling an empty std::function throws.
    void WaitRecalculate(std::function<void()> onFinished) override { onFinished(); }
    CellStateChangedSignal& OnCellStateChanged() override { return m_cellStateChanged; }

    // Marks the cell silently, which suits the state a component should find when it starts.
    // Marking a cell twice has no further effect.
    void Block(BusinessSectorsTypes sector, engine::Vector2Int cell) {
        blocked.insert({sector, cell.x, cell.y});
    }
    // Sets the cell's state and tells the listeners.
    void Change(BusinessSectorsTypes sector, engine::Vector2Int cell, bool isBlocked) {
        if (isBlocked) {
            Block(sector, cell);
        } else {
            blocked.erase({sector, cell.x, cell.y});
        }
        // Dispatched after the set is updated, so a listener that calls IsCellBlocked gets the new
        // state. It is sent even when the cell already had that state.
        m_cellStateChanged.Dispatch(Id<IBusinessSector>(static_cast<int>(sector)), cell, isBlocked);
    }

    // Cells are kept as separate x and y because std::set needs an ordering, which a tuple
    // provides.
    std::set<std::tuple<BusinessSectorsTypes, int, int>> blocked;
    std::vector<Hold> holds;

private:
    CellStateChangedSignal m_cellStateChanged;
};

// A building with a footprint, a level and a map id the test sets.
class PlacedModel : public virtual StubMapBuilding {
public:
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::IsNeedWorker;
    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::SectorId;
    int Level() const override { return level; }
    Id_IMapObject MapID() const override { return mapId; }
    Vector2F MapPosition() const override { return position; }
    Vector2F Dimensions() const override { return dimensions; }
    // The id is the enum's number, the same conversion FakeBlockService::Change uses, so a model
    // and a cell signal for one sector carry equal ids.
    fd::Id<IBusinessSector> SectorId() const override {
        return fd::Id<IBusinessSector>(static_cast<int>(sector));
    }
    // The far edges are excluded. At position (3, 4) with dimensions (2, 1) the building covers
    // cells (3, 4) and (4, 4), but not (5, 4) or (3, 5).
    bool HasPosition(engine::Vector2Int cell) const override {
        return position.intX() <= cell.x && cell.x < position.intX() + dimensions.intX() &&
               position.intY() <= cell.y && cell.y < position.intY() + dimensions.intY();
    }
    bool IsNeedWorker() const override { return needWorker; }

    int level = 1;
    Id_IMapObject mapId{7};
    Vector2F position;
    Vector2F dimensions{1.0f, 1.0f};
    BusinessSectorsTypes sector = BusinessSectorsTypes::Town;
    bool needWorker = false;
};

// A highway whose style and upgrade signals belong to the test. Level and signals are independent:
// an upgrade is played by raising `level` and then dispatching `upgraded` or `finishedUpgrade`.
class FakeHighwayRoad final : public PlacedModel, public IHighwayRoad {
public:
    using StubMapBuilding::MapObjectType;
    signals::Signal<>& OnUpgraded() override { return upgraded; }
    signals::Signal<>& OnFinishedUpgrade() override { return finishedUpgrade; }
    const std::string& StyleId() const override { return style; }
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::IntercityRoad; }
    void OnBuildingTap() override { ++taps; }
    signals::Signal<> upgraded;
    signals::Signal<> finishedUpgrade;
    std::string style;
    int taps = 0;
};

// A ruin: a consumer of drops whose timer states the test sets.
class FakeRuin final : public PlacedModel,
                       public IBaseConsumer,
                       public IMapObjectConsumer,
                       public IFulfillable {
public:
    using StubMapBuilding::StartTimer;
    void Unlock() override {}
    // Always empty, as nothing sets m_price.
    std::optional<Price> StartTimerPrice() const override { return m_price; }
    signals::Signal<>* OnTimerStarted() override { return &timerStarted; }
    signals::Signal<>* OnTimerEnded() override { return &timerEnded; }
    signals::Signal<>* OnUnlocked() override { return &unlocked; }
    bool ReadyToPickUp() const override { return readyToPickUp; }
    bool IsConstructionInProgress() const override { return inProgress; }
    // Does not raise timerStarted or set inProgress; the test does both, in the order it wants to
    // examine.
    void StartTimer() override {}
    bool IsNeedAndCanDecreaseWorkers() override { return true; }
    // Reads the same field as PlacedModel::IsNeedWorker, so the two answers cannot disagree.
    // IsNeedAndCanDecreaseWorkers ignores the field and is true throughout.
    bool IsNeedWorkers() const override { return needWorker; }
    bool Requires(const IMapObject&) const override { return false; }
    bool HasAvailableProviders() const override { return false; }
    signals::Signal<>* OnDroppedProvider() override { return &droppedProvider; }
    signals::Signal<>* OnDroppedInvalidProvider() override { return &droppedInvalidProvider; }
    bool IsFulfilled() const override { return fulfilled; }

    bool readyToPickUp = false;
    bool inProgress = false;
    bool fulfilled = false;
    signals::Signal<> timerStarted;
    signals::Signal<> timerEnded;
    signals::Signal<> unlocked;
    signals::Signal<> droppedProvider;
    signals::Signal<> droppedInvalidProvider;

private:
    std::optional<Price> m_price;
};

// Counts the requests to refresh the animation state instead of acting on them.
class FakeRewardChest final : public PlacedModel, public IRewardMapObject {
public:
    void UpdateAnimationState() override { ++stateUpdates; }
    int stateUpdates = 0;
};

// A view of the component names it is given (string literals).
class ListedNamesView : public MapObjectView {
public:
    explicit ListedNamesView(std::vector<std::string_view> names) : m_names(std::move(names)) {}

protected:
    // The span points into m_names, so it is valid only while the view lives.
    std::span<const std::string_view> GetComponentsNames() const override { return m_names; }

private:
    std::vector<std::string_view> m_names;
};

// A highway view whose upgrade template the test builds.
class HighwayRoadTestView final : public ListedNamesView, public IHighwayRoadObjectView {
public:
    using ListedNamesView::ListedNamesView;
    const engine::GameObject* UpgradeTemplate() const override { return upgradeTemplate; }
    // Not owned: the test keeps the template alive for as long as the view may hand it out. Null
    // means there is no template.
    const engine::GameObject* upgradeTemplate = nullptr;
};

// A chest view that records the animations it is asked for.
class RewardChestTestView final : public ListedNamesView, public IRewardMapObjectView {
public:
    using ListedNamesView::ListedNamesView;
    void StopAttentionAnimation() override { calls.emplace_back("stop attention"); }
    // Shares one list with StopAttentionAnimation, so the order of the two can be checked: a stop
    // followed by playing "open" leaves "stop attention", "play open". The name is copied because
    // a string_view may not outlive the call.
    void PlayAnimation(std::string_view name) override { calls.push_back("play " + std::string(name)); }
    std::vector<std::string> calls;
};

}  // namespace fd::test
