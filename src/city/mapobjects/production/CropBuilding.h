#pragma once

#include <memory>
#include <optional>
#include <string>

#include "city/mapobjects/Mergeable.h"
#include "city/mapobjects/rewards/ICollectable.h"
#include "contracts/city/mapobjects/IInteractable.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "platform/signals/Signal.h"

namespace fd {

// A planted field (kind AgriculturalField) that carries one product reward ("product":
// "product_id", "amount"). It grows by being merged into its next level; at its last level a tap
// harvests it: the product goes to the warehouse (its icon flying from the field's view, when it
// has one), the field leaves the map and the server is told with the current city's id. A full
// warehouse shows the full-warehouse popup instead, whose confirm opens the warehouse panel. During
// an active general tutorial the harvest request waits for the current step's end. Whether a next
// level exists is the catalogue's answer. Main thread only.
class CropBuilding final : public Mergeable, public ICropBuilding, public IInteractable, public ICollectable {
public:
    CropBuilding();
    ~CropBuilding() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::AgriculturalField; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool Discoverable() const override { return true; }
    void Discoverable(bool /*value*/) override {}
    int BuildingUnlockLevel() const override { return 0; }
    bool HaveProductsForUpgrade() const override { return false; }

    // ICropBuilding.
    std::optional<CurrentProducingGood> Reward() const override { return m_reward; }
    void Reward(std::optional<CurrentProducingGood> value) { m_reward = value; }
    bool IsNextLevelExist() const override;
    // Nothing without a reward; with ShowPickButton the pick button over the field's view; else a
    // field at its last level is harvested, and one that can still grow ignores the tap.
    void OnBuildingTap() override;

    // IInteractable: false while the harvest request is out.
    bool Interactable() const override { return !m_requestSent; }

    // ICollectable.
    bool IsCollectable() const override { return m_reward.has_value(); }
    bool ShowPickButton() const override { return m_showPickButton; }
    void ShowPickButton(bool value) override { m_showPickButton = value; }
    bool IsPickButtonVisible() const override { return false; }
    bool ShouldShowRewardButton() const override { return m_shouldShowRewardButton; }
    void ShouldShowRewardButton(bool value) override { m_shouldShowRewardButton = value; }
    // Harvests the field (the position is not used).
    void CollectMapBuilding(Vector3F position) override;
    // The field's reward is its catalogue's: nothing to draw.
    void RecalculateReward() override {}

    // Overrides of the building.
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;
    using MapBuilding::SyncServerModel;
    void SyncServerModel(IMapBuilding* model) override;
    void FinishBuildingLocal() override;
    void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition) override;
    std::shared_ptr<IMapObject> Clone() override;

protected:
    // The crop text of the type and level.
    std::string GetNameLocalization() const override;

private:
    // Tells the sector's map where the field stands now.
    void DispatchBuildOrMove(Vector2F cell);
    // Flies the product's icon from the field's view to the warehouse; nothing without a view.
    void FlyReward(const CurrentProducingGood& reward);
    // The harvest request, with the current city's id.
    void SendHarvest();
    // The harvest's report: the collected signal and analytics.
    void ReportCollected();

    std::optional<CurrentProducingGood> m_reward;  // "product"
    bool m_showPickButton = false;
    bool m_shouldShowRewardButton = false;
    bool m_requestSent = false;
    signals::ScopedConnection m_tutorialStepFinished;
};

}  // namespace fd
