#pragma once

#include <memory>
#include <optional>

#include "city/mapobjects/IUnlockableByCondition.h"
#include "city/mapobjects/consumers/RepairConsumer.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace fd {

// The repair half of the global buildings that start broken (the castle, the seaport): the
// buildings its requirement list names are delivered to it, then its repair timer (UpgradeTimer,
// keyed by its map id) runs, and picking it up raises it one level and repairs it. Its start price
// is never set, so a free repair needs only its last delivery and, when its timer needs one, a
// worker. Main thread only.
class RepairableBuilding : public RepairConsumer,
                           public virtual IRepairableBuilding,
                           public IUnlockableByCondition {
public:
    RepairableBuilding();
    ~RepairableBuilding() override;

    bool IsNeedRoad() const override { return false; }
    // The map object's step, then the repaired flag from the lock (through SetRepairedOnInit).
    void OnInitOnMap(IMapObject& prototype) override;
    // One level up, then the finish from the new level's catalogue record; the building's own
    // upgrade steps do not run.
    void UpgradeMapObject() override;
    // The building's step; a repairable target also takes the repaired flag and the availability.
    // The requirement list goes with SetData and with CopyRequirementsTo, as a copy.
    void CopyMembersTo(IMapObject& target) const override;
    // The record's requirements (a copy), then the building's step.
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;

    // IRepairableBuilding.
    bool IsRepaired() const override { return m_isRepaired; }
    // The seaport dispatches SignalSeaportRepaired on every true it is given.
    virtual void IsRepaired(bool value) { m_isRepaired = value; }

    // IUnlockableByCondition.
    rx::ReactiveProperty<bool>& IsAvailable() override { return m_isAvailable; }

    // IRequirementsProvider.
    // Marks the first open requirement of the building's type id and level delivered and reports
    // it; once fulfilled, a free repair starts at once, otherwise the repair bubble opens on the
    // next frame. Nothing (logged) for no building or one no open requirement names. Taking the
    // building off its map is the caller's part.
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) override;

    // IBaseConsumer.
    std::optional<Price> StartTimerPrice() const override { return m_startTimerPrice; }
    // Confirms the timer, raises the level on its map and clears the lock; then the kind's signals.
    void Unlock() override;

protected:
    // `emptyIsFulfilled`: whether an empty requirement list counts as fulfilled.
    explicit RepairableBuilding(bool emptyIsFulfilled);
    // The repaired flag set as the object is placed: the castle writes the field, the seaport the
    // property.
    virtual void SetRepairedOnInit(bool repaired) { m_isRepaired = repaired; }
    // After the repair: the kind's signals in its order.
    virtual void DispatchRepaired() = 0;
    void DispatchRepairAction();
    // This object's requirement list into `target`'s, as a copy of its own.
    void CopyRequirementsTo(RepairableBuilding& target) const;

private:
    void ShowRepairBubbleNextFrame();

    bool m_isRepaired = false;
    rx::ReactiveProperty<bool> m_isAvailable{false};
    std::optional<Price> m_startTimerPrice;
    rx::SerialDisposable m_bubbleWait;
};

}  // namespace fd
