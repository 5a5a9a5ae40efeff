#pragma once

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IMergeable.h"

namespace fd {

// The base of the building kinds whose level grows by merging two equal buildings and whose
// upgrade stays at the building's own catalogue level (decorations, rocks). Each local update
// raises the level by one: a merge into the building and a finished construction or upgrade
// timer each add a level; the server's later copy does not add it again, since the copy only
// raises a level that is below its own. Main thread only.
class Mergeable : public MapBuilding, public IMergeable {
public:
    // IMergeable: a mergeable building always takes a merge; a timed merge marks it until its
    // timer ends.
    bool MergeIsEnabled() const override { return true; }
    bool IsMergeInProgress() const override { return m_isMergeInProgress; }
    void SetMergeInProgress(bool value) override { m_isMergeInProgress = value; }
    // Raised by the merge service once a merge into this building has been applied locally.
    signals::Signal<>* EventOnMergeCompletedLocal() override { return &m_mergeCompletedLocal; }
    void DispatchMergeCompleted(SignalMergeCompleted& signal) override;

    // Starts the upgrade timer at the building's own level (no next level needed, no request).
    void UpgradeMapObject() override;
    // Raises the level by one, then takes the new level's catalogue entry as a building does.
    void LocalUpdateBuilding(bool addRewardAfterServerCallback) override;
    // Whether any product was delivered toward the upgrade; the unlock service is not asked.
    bool HaveProductsForUpgrade() const override;
    // Always shows the upgrade on the building's view, then upgrades.
    void UpgradeWithProducts() override;

protected:
    // Only the kinds are made.
    Mergeable() = default;

private:
    bool m_isMergeInProgress = false;
    signals::Signal<> m_mergeCompletedLocal;
};

}  // namespace fd
