#pragma once

// A merge service and its state record for tests of the views that follow merges; free of the
// test framework. The test switches the service on and off, names the dragged building and the
// building it is merged into, steps the record's clock, and reads the merges that were asked for.
// Header-only.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/city/merge/IMergeStateInfo.h"

namespace fd::testing {

// The record of the pending pair, stamped by `now` (seconds; the test's clock).
class MergeStateInfoFake final : public IMergeStateInfo {
public:
    explicit MergeStateInfoFake(std::function<double()> clock) : now(std::move(clock)) {}

    void Clear() override {
        m_toUpgrade.reset();
        m_toRemove.reset();
        ++clears;
    }
    void Update(const std::shared_ptr<IMapObject>& buildingToUpgrade,
                const std::shared_ptr<IMapObject>& buildingToRemove) override {
        m_toUpgrade = buildingToUpgrade;
        m_toRemove = buildingToRemove;
        m_stamp = now();
    }
    bool HasObjectToMerge() const override {
        return m_toUpgrade != nullptr && m_toRemove != nullptr && !m_toRemove->IsRemovedBuilding() &&
               now() - m_stamp < kPendingSeconds;
    }
    std::shared_ptr<IMapObject> BuildingToUpgrade() const override { return m_toUpgrade; }
    std::shared_ptr<IMapObject> BuildingToRemove() const override { return m_toRemove; }
    MapObjectView* GetClosestMergeable() const override { return m_closest; }
    void SetClosestMergeable(MapObjectView* view) override { m_closest = view; }
    bool IsClosestMergeable(const MapObjectView* view) const override {
        return m_closest != nullptr && m_closest == view;
    }

    std::function<double()> now;
    int clears = 0;

private:
    std::shared_ptr<IMapObject> m_toUpgrade;
    std::shared_ptr<IMapObject> m_toRemove;
    double m_stamp = 0.0;
    MapObjectView* m_closest = nullptr;
};

// A merge service that only answers what the test set and records TryPerformMerge.
class MergeServiceFake final : public IMergeService {
public:
    struct MergeAsked {
        std::shared_ptr<IMapObject> toUpgrade;
        std::shared_ptr<IMapObject> toRemove;
    };

    explicit MergeServiceFake(std::function<double()> clock) : state(std::move(clock)) {}

    bool IsActive() const override { return active; }
    bool IsMergeServiceActive() const override { return active; }
    std::shared_ptr<IMapObject> BuildingToRemove() const override { return toRemove; }
    std::shared_ptr<IMapObject> BuildingToUpgrade() const override { return toUpgrade; }
    IMergeStateInfo* MergeStateInfo() const override { return &state; }
    void TryPerformMerge(const std::shared_ptr<IMapObject>& buildingToUpgrade,
                         const std::shared_ptr<IMapObject>& buildingToRemove) override {
        merges.push_back({buildingToUpgrade, buildingToRemove});
    }

    bool active = false;
    std::shared_ptr<IMapObject> toRemove;
    std::shared_ptr<IMapObject> toUpgrade;
    mutable MergeStateInfoFake state;
    std::vector<MergeAsked> merges;
};

}  // namespace fd::testing
