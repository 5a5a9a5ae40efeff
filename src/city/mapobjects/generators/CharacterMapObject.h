#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/generators/GeneratorBuilding.h"
#include "contracts/city/mapobjects/ICharacterMapObject.h"

namespace fd {

struct CharacterInfo;

// The map model of a map character itself, made and fed by the map character service. A character
// of the generator kind registers with the generator queue from its first generator data until it
// is destroyed, and a tap on it once its wishes are ripe claims them: no energy, no fly-in point,
// no orb check. Its map id text is the decimal type id of the character object.
class CharacterMapObject final : public GeneratorBuilding, public ICharacterMapObject {
public:
    std::string Name() const override { return {}; }
    std::string GetMapIDString() const override;
    void DestroyObject() override;
    std::shared_ptr<IMapObject> Clone() override;

    bool CollectReady() const override { return m_collectReady; }
    void CollectReady(bool value) override { m_collectReady = value; }
    void SetSeedsReady(bool ready) { m_collectReady = ready; }

    // The character's name and id from the map character service.
    void UpdateCharacterInfo(const CharacterInfo& info);
    // The name of the character.
    std::string CharacterName;
    using MapBuilding::SetData;
    void SetData(std::shared_ptr<MapCharacterData> data) override;
    void CollectAtBuildings(engine::Vector3 position) override;

    // IGenerator.
    int CharacterID() const override { return CharacterId(); }
    std::optional<WishesTimerData> UpdateWishes(const std::vector<WishData>& wishes, float frequency,
                                                std::int64_t cooldown) override;

protected:
    int AttentionId() const override { return CharacterId(); }
    void SetReady(bool ready) override { m_collectReady = ready; }

private:
    bool m_collectReady = false;
    bool m_registered = false;
};

}  // namespace fd
