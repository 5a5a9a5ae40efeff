#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "contracts/quests/awards/IAwardActionKinds.h"
#include "quests/awards/AwardAction.h"

namespace fd {

// Buildings as a reward: BuildingAmount buildings of BuildingID at BuildingLevel. Read from
// "value_1" (strict, the building), "value_2" and "value_3" (lenient, amount and level).
//
// The award needs the map's services (the catalogue, the placement service, the game manager,
// the building service, the temporary map ids, the bubbles), which the game may not have: each
// is resolved when the award is checked or granted. Without one, CanExecute answers false and
// Execute logs an error and grants nothing (the map path still calls back, with the buildings it
// placed, so a caller waiting for the callback is not left waiting).
//
// The catalogue prototype is never changed: every building placed is a copy of it.
class BuildingAwardAction final : public AwardAction, public IBuildingAwardAction {
public:
    BuildingAwardAction() : AwardAction(AwardActionTypes::Buildings) {}

    int BuildingAmount() const override { return m_amount; }
    void BuildingAmount(int value) override { m_amount = value; }
    int BuildingLevel() const override { return m_level; }
    void BuildingLevel(int value) override { m_level = value; }
    int BuildingID() const override { return m_buildingId; }
    void BuildingID(int value) override { m_buildingId = value; }
    BusinessSectorsTypes Sector() const override { return m_sector; }
    void Sector(BusinessSectorsTypes value) override { m_sector = value; }
    std::optional<engine::Vector2Int> StartPosition() const override { return m_startPosition; }
    void StartPosition(std::optional<engine::Vector2Int> value) override { m_startPosition = value; }
    std::shared_ptr<IMapObject> MapObject() const override { return m_mapObject; }

    int AwardCount() const override { return m_amount; }
    void InitServerData() override;
    std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() override;
    // Whether all the buildings fit on the town map, searched one after another in a local grid
    // (the map is not changed). False when the catalogue has no such building.
    void CanExecute(std::function<void(bool)> onResult) override;
    // Grants nothing: buildings are granted through the form with a callback.
    void Execute(AwardSourcePlace /*source*/) override {}
    // From the seaport order desk and chain rewards the buildings are placed on the map, one
    // after the other, and `callback` gets them; from anywhere else they go into a gift bubble and
    // `callback` is not called.
    void Execute(AwardSourcePlace source, SpawnedCallback callback) override;
    std::string GetAwardDescriptionText(IAwardActionDescription& description) override;

private:
    struct Spawn;

    void SpawnOnMap(SpawnedCallback callback);
    void PutIntoBubble();

    int m_amount = 0;
    int m_level = 0;
    int m_buildingId = 0;
    BusinessSectorsTypes m_sector = BusinessSectorsTypes::Global;
    std::optional<engine::Vector2Int> m_startPosition;
    std::shared_ptr<IMapObject> m_mapObject;
};

}  // namespace fd
