#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "contracts/city/merge/IMapObjectRequirement.h"
#include "vocabulary/WorthData.h"

namespace fd {

class ConversionContext;

enum class PlatformRequirementStatus : int { Available = 0, Complete = 1, Unavailable = 2 };

// One slot of a platform: the building it takes ("building_id", "building_level"), the slot that
// must be filled first ("parent_id"), where the view shows it ("index"), the building placed in it
// ("source_building_id", none while open) and what filling it pays ("reward").
class PlatformRequirement final : public IMapObjectRequirement {
public:
    int Id() const override { return m_id; }
    void Id(int value) { m_id = value; }
    std::optional<int> ParentRequirementId;
    int Index = 0;
    int BuildingId() const override { return m_buildingId; }
    void BuildingId(int value) { m_buildingId = value; }
    int BuildingLevel() const override { return m_buildingLevel; }
    void BuildingLevel(int value) { m_buildingLevel = value; }
    std::optional<int> MapId;
    PlatformRequirementStatus RequirementStatus = PlatformRequirementStatus::Available;
    std::vector<WorthData> Rewards;

    int Status() const override { return static_cast<int>(RequirementStatus); }
    void Status(int value) override { RequirementStatus = static_cast<PlatformRequirementStatus>(value); }
    // Locked while its parent slot (the first of `owner` with the parent id) is a platform slot
    // without a building; never without a parent, or when no slot has the parent's id.
    bool IsLocked(const MapObjectRequirements& owner) const override;
    std::shared_ptr<IMapObjectRequirement> Copy() const override;

private:
    int m_id = 0;
    int m_buildingId = 0;
    int m_buildingLevel = 0;
};

// Reads a platform's "platform_requirements": each element of a JSON array a new PlatformRequirement,
// in array order. JSON null gives an empty list; an element that is no object or has a member of the
// wrong type is logged "WRONG CONFIG!" and left out; anything but an array or null fails the
// conversion. Writing is refused with "WriteJson is not implemented".
class PlatformRequirementConverter final {
public:
    static MapObjectRequirements ReadJson(const nlohmann::json& json, ConversionContext& context);
    [[noreturn]] static void WriteJson(const MapObjectRequirements& requirements);
};

}  // namespace fd
