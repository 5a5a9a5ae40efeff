#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "city/mapobjects/generators/GeneratorBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// A plant that works as a seed generator: its character's wishes ripen over time and a tap on the
// ripe plant claims them through the generator queue. "character_id" names the plant's character
// (FloraBuildingId). The map object converter has no kind for it.
class FloraBuilding final : public GeneratorBuilding, public IFloraBuilding {
public:
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    void OnInitOnMap(IMapObject& prototype) override;
    void DestroyObject() override;
    std::shared_ptr<IMapObject> Clone() override;
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;

    bool CollectReady() const override { return m_collectReady; }
    void CollectReady(bool value) override { m_collectReady = value; }
    void SetSeedsReady(bool ready) { m_collectReady = ready; }

    using MapBuilding::SetData;
    void SetData(std::shared_ptr<MapCharacterData> data) override;
    void CollectAtBuildings(engine::Vector3 position) override;

    int FloraBuildingId() const { return m_floraBuildingId; }
    void FloraBuildingId(int value) { m_floraBuildingId = value; }

    // IGenerator.
    int CharacterID() const override { return m_floraBuildingId; }
    std::optional<WishesTimerData> UpdateWishes(const std::vector<WishData>& wishes, float frequency,
                                                std::int64_t cooldown) override;

protected:
    int AttentionId() const override { return MapID().Value(); }
    void SetReady(bool ready) override { m_collectReady = ready; }

private:
    int m_floraBuildingId = 0;  // "character_id"
    bool m_collectReady = false;
};

}  // namespace fd
