#pragma once

#include <memory>

#include "city/mapobjects/production/FactoryObject.h"
#include "contracts/city/mapobjects/IMergeable.h"

namespace fd {

// An animal building: a factory with one fixed set of slots (finishing construction leaves them),
// needing no road; it merges only while no slot holds a recipe, and after a merge the server's
// first slot replaces its own. A tap opens the animals panel. Its kind is always Animals.
class AnimalBuilding final : public FactoryObject, public IAnimalBuilding, public IMergeable {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Animals; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool IsNeedRoad() const override { return false; }
    bool IsNeedWorker() const override { return m_isNeedWorker; }
    void IsNeedWorker(bool value) override { m_isNeedWorker = value; }
    bool HaveProductsForUpgrade() const override { return false; }
    int BuildingUnlockLevel() const override { return 0; }

    bool IsProducingProduct() const override { return m_isProducingProduct; }
    void OnBuildingTap() override;

    // IMergeable.
    bool MergeIsEnabled() const override { return !m_isProducingProduct; }
    bool IsMergeInProgress() const override { return m_isMergeInProgress; }
    void SetMergeInProgress(bool value) override;
    signals::Signal<>* EventOnMergeCompletedLocal() override { return &m_mergeCompletedLocal; }
    void DispatchMergeCompleted(SignalMergeCompleted& signal) override;
    // Raised with the new state when a merge into the building starts or ends.
    signals::Signal<bool>& IsMergeInProgressChanged() { return m_isMergeInProgressChanged; }
    signals::Signal<bool>* MergeInProgressChanged() override { return &m_isMergeInProgressChanged; }

    void InitializeBuildingTimers() override;
    void StartProduceGood(const std::shared_ptr<IProducingItemData>& recipe,
                          const std::shared_ptr<IProduceSlot>& slot,
                          std::function<void(int)> onSuccess) override;
    void SkipSlot(const std::shared_ptr<IProduceSlot>& slot, SlotCallback callback) override;
    void StartMerging(Id_IMapObject removeMapId, std::function<void()> callback) override;
    using ProductionBuilding::SyncServerModel;
    void SyncServerModel(IMapBuilding* model) override;
    std::shared_ptr<IMapObject> Clone() override;

protected:
    bool DisablesSlotUpdates() const override { return true; }
    void OnFinishProduceGoodLocal(const std::shared_ptr<IProduceSlot>& slot,
                                  const std::shared_ptr<IProducingItemData>& recipe) override;

private:
    void RefreshProducing();

    bool m_isProducingProduct = false;
    bool m_isMergeInProgress = false;
    bool m_isNeedWorker = false;
    bool m_syncAfterMerge = false;
    signals::Signal<bool> m_isMergeInProgressChanged;
    signals::Signal<> m_mergeCompletedLocal;
};

}  // namespace fd
