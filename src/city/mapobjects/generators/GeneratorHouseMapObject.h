#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "city/mapobjects/generators/GeneratorBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// A building that houses a generator character (kind Generator). With the character's data of the
// generator kind it waits until the character's cooldown ends, then a tap pays the claim's energy
// and claims the wishes through the generator queue, which places the wished buildings and
// confirms them with the server; the answer brings the next wishes. The energy is taken only once
// the queue has accepted the claim. "character_id" names the house's character
// (GeneratorCharacterId), not the building's own CharacterId, which the character data sets.
class GeneratorHouseMapObject final : public GeneratorBuilding, public IGeneratorHouseMapObject {
public:
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    bool IsNeedRoad() const override { return false; }
    int BuildingUnlockLevel() const override { return 0; }

    void OnInitOnMap(IMapObject& prototype) override;
    void DestroyObject() override;
    std::shared_ptr<IMapObject> Clone() override;
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;

    // Every write is announced with SignalGeneratorReadyToCollect (the value, the type id).
    void CollectReady(bool value) override;
    bool CollectReady() const override { return m_collectReady; }
    void SetGeneratorReady(bool ready) { CollectReady(ready); }

    using MapBuilding::SetData;
    void SetData(std::shared_ptr<MapCharacterData> data) override;
    void CollectAtBuildings(engine::Vector3 position) override;
    bool CanOfferBooster() const override;
    void OpenBoosterMenu() override { GeneratorBuilding::OpenBoosterMenu(); }

    int GeneratorCharacterId() const { return m_generatorCharacterId; }
    void GeneratorCharacterId(int value) { m_generatorCharacterId = value; }
    int EnergyCost() const { return m_energyCost; }
    int GetGeneratedValue() const { return m_generatedValue; }
    void SaveGeneratedValue(int value) { m_generatedValue = value; }
    int SectorsType() const { return m_sectorsType; }

    // IGenerator.
    int CharacterID() const override { return m_generatorCharacterId; }
    // None, with an error, without character data; none, with a warning, without wishes.
    std::optional<WishesTimerData> UpdateWishes(const std::vector<WishData>& wishes, float frequency,
                                                std::int64_t cooldown) override;

protected:
    int AttentionId() const override { return MapID().Value(); }
    void SetReady(bool ready) override { CollectReady(ready); }
    bool ClearsReadyFirst() const override { return false; }

private:
    void OnClaimAnswered(const CollectBuildingsResponse& answer);

    int m_generatorCharacterId = 0;  // "character_id"
    int m_energyCost = 0;
    int m_generatedValue = 0;
    int m_sectorsType = 0;
    bool m_collectReady = false;
};

}  // namespace fd
