#pragma once

#include <memory>
#include <string>

#include "city/mapobjects/rewards/Collectable.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/merge/ICommonDepositProvider.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/city/merge/IMapObjectProvider.h"

namespace fd {

// Debris lying on the map (kind Debris): collected for its rewards, merged with equal debris, and a
// deposit that a consumer needing deposits can take ("deposit_value"), which takes it off the map.
// A tap offers it to a waiting consumer, or shows its pick button, or collects it, or shows its info
// button. Main thread only.
class DebrisBuilding final : public Collectable,
                             public IDebrisBuilding,
                             public IDepositProvider,
                             public IMapObjectProvider,
                             public ICommonDepositProvider {
public:
    DebrisBuilding();
    ~DebrisBuilding() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Debris; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool Discoverable() const override { return true; }
    void Discoverable(bool /*value*/) override {}
    int BuildingUnlockLevel() const override { return 0; }
    bool HaveProductsForUpgrade() const override { return false; }
    void InitializeBuildingTimers() override {}
    // The building's upgrade (not the merge's), then the experience of the debris's experience type.
    void UpgradeMapObject() override;

    bool Interactable() const override { return true; }
    bool MergeIsEnabled() const override { return !HasUnclaimedRewards(); }
    bool CanBeMergedDependsOnConnectToRoad() const override { return true; }

    // IDepositProvider: the catalogue entry's deposit, -1000 when the entry is no deposit provider.
    int DepositAmount() const override { return m_depositAmount; }
    void DepositAmount(int value) { m_depositAmount = value; }
    // A deposit of at least 1 and a consumer of deposits still waiting.
    bool HasAvailableConsumers() const;
    // Hands the debris to the first waiting deposit consumer and takes it off its map.
    void SendToConsumer();
    // IMapObjectProvider: a consumer on the map requires this debris now.
    bool HasAvailableMapObjectConsumers() const override;
    // Hands the debris to the first waiting consumer that requires it (the use-deposit button) and
    // takes it off its map; false when none takes it.
    bool SendToMapObjectConsumer() override;

    // The tap at `position`: nothing while the build confirm panel is active; a consumer that
    // requires the debris gets the use-deposit button; then the pick button, the collect or the
    // info button.
    void OnBuildingTap(Vector3F position) override;
    // The collectable flag, for the object's view too.
    using Collectable::IsCollectable;
    bool IsCollectable() const override { return Collectable::IsCollectable(); }

    // ICommonDepositProvider.
    IUseDepositButton* UseDepositButtonView() const override { return m_useDepositButton; }
    void UseDepositButtonView(IUseDepositButton* button) override { m_useDepositButton = button; }

    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;
    using MapBuilding::SyncServerModel;
    void SyncServerModel(IMapBuilding* model) override;
    void CopyMembersTo(IMapObject& target) const override;
    std::shared_ptr<IMapObject> Clone() override;

protected:
    std::string GetNameLocalization() const override;

private:
    void UpdateDepositValue(const IMapObject& from);

    int m_depositAmount = 0;  // "deposit_value"
    IUseDepositButton* m_useDepositButton = nullptr;
};

}  // namespace fd
