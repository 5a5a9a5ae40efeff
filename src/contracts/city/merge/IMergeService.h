#pragma once

#include <memory>

#include "platform/engine/Vector2Int.h"

namespace fd {

class IMapObject;
class IMergeStateInfo;
class MapObjectView;

// Pairs a dragged building with its identical twins and merges them. Declared as far as the code
// built so far uses it.
class IMergeService {
public:
    IMergeService() = default;
    IMergeService(const IMergeService&) = delete;
    IMergeService& operator=(const IMergeService&) = delete;
    virtual ~IMergeService() = default;

    // Whether merging is on (a building is being dragged in build mode).
    virtual bool IsActive() const = 0;

    // The members below are answered by the merge service of the running game; the defaults serve
    // doubles that do not need them.

    // Whether the service follows a dragged building, and whether a merge is being performed.
    virtual bool IsMergeServiceActive() const { return false; }
    virtual bool IsMergingStarted() const { return false; }
    // The building the merge under way removes, or none.
    virtual std::shared_ptr<IMapObject> BuildingToRemove() const { return nullptr; }
    // The building the dragged one is being merged into, or none.
    virtual std::shared_ptr<IMapObject> BuildingToUpgrade() const { return nullptr; }
    // The pending pair and the closest twin of the current round; null when the service keeps none.
    virtual IMergeStateInfo* MergeStateInfo() const { return nullptr; }
    // Clears the pending pair, checks the pair and the player's limits, and then carries out the
    // merge (SignalOnMergePerform, then the upgraded model's merge completion), cancels it
    // (SignalOnMergeCancel) or refuses it with a popup.
    virtual void TryPerformMerge(const std::shared_ptr<IMapObject>& /*buildingToUpgrade*/,
                                 const std::shared_ptr<IMapObject>& /*buildingToRemove*/) {}
    // Build mode switched on or off: with construction enabled the service looks for merge twins
    // of the held building (`allowAutoMergeInCaseNoFreeSpace`: it may merge when no cell is free).
    virtual void ExecuteMergeService(bool /*isEnabledConstruct*/, bool /*allowAutoMergeInCaseNoFreeSpace*/) {}
    // Whether the view (or the model's view) is one of the marked twins of the current drag.
    virtual bool ObjectContainsInList(const std::shared_ptr<IMapObject>& /*mapObject*/) const {
        return false;
    }
    virtual bool ObjectContainsInList(const MapObjectView* /*view*/) const { return false; }
    // Whether a cell of a marked twin lies in the rectangle of `gridSize` cells at `gridPosition`
    // (false for a negative corner).
    virtual bool CheckGridPositionInList(engine::Vector2Int /*gridPosition*/,
                                         engine::Vector2Int /*gridSize*/) const {
        return false;
    }
    // Arms the release handler again (once, however often it is called).
    virtual void OnDragBegin() {}
    // The pair test of two buildings, without the state of the current drag.
    virtual bool IsMergeable(const std::shared_ptr<IMapObject>& /*buildingToUpgrade*/,
                             const std::shared_ptr<IMapObject>& /*buildingToRemove*/) const {
        return false;
    }
    // The part of the pair test that looks at the building to upgrade alone: false when no
    // building could be merged into it (a scan of merge pairs skips it without trying partners).
    virtual bool CanBeMergeTarget(const std::shared_ptr<IMapObject>& /*buildingToUpgrade*/) const {
        return true;
    }
};

}  // namespace fd
