#pragma once

#include <memory>
#include <vector>

namespace fd {

class IMapObjectRequirement;

// The requirements of one consumer, in the order its data lists them. Each consumer holds its own
// records (CopyRequirements), so a delivery marks only the consumer it reached.
using MapObjectRequirements = std::vector<std::shared_ptr<IMapObjectRequirement>>;

// One building a consumer requires: its type id and level, and whether it was delivered.
class IMapObjectRequirement {
public:
    IMapObjectRequirement() = default;
    IMapObjectRequirement(const IMapObjectRequirement&) = delete;
    IMapObjectRequirement& operator=(const IMapObjectRequirement&) = delete;
    virtual ~IMapObjectRequirement() = default;

    virtual int Id() const = 0;
    virtual int BuildingId() const = 0;
    virtual int BuildingLevel() const = 0;
    // 0 while the building is still needed; anything else once it was delivered.
    virtual int Status() const = 0;
    virtual void Status(int value) = 0;
    // Whether the requirement cannot be filled yet, judged against the list it belongs to.
    virtual bool IsLocked(const MapObjectRequirements& owner) const = 0;
    // A record of its own with the same values.
    virtual std::shared_ptr<IMapObjectRequirement> Copy() const = 0;

    // Two requirements are equal when they ask for the same building at the same level.
    bool SameBuilding(const IMapObjectRequirement& other) const {
        return BuildingId() == other.BuildingId() && BuildingLevel() == other.BuildingLevel();
    }
};

// Copies of every record of `requirements` (null entries are dropped).
inline MapObjectRequirements CopyRequirements(const MapObjectRequirements& requirements) {
    MapObjectRequirements copies;
    copies.reserve(requirements.size());
    for (const std::shared_ptr<IMapObjectRequirement>& requirement : requirements) {
        if (requirement != nullptr) {
            copies.push_back(requirement->Copy());
        }
    }
    return copies;
}

// The requirement record of houses, ruins, the castle and the seaport ("requirement_id",
// "building_id", "building_level", "status"); never locked.
class MapObjectRequirement final : public IMapObjectRequirement {
public:
    MapObjectRequirement() = default;
    MapObjectRequirement(int id, int buildingId, int buildingLevel, int status)
        : m_id(id), m_buildingId(buildingId), m_buildingLevel(buildingLevel), m_status(status) {}

    int Id() const override { return m_id; }
    void Id(int value) { m_id = value; }
    int BuildingId() const override { return m_buildingId; }
    void BuildingId(int value) { m_buildingId = value; }
    int BuildingLevel() const override { return m_buildingLevel; }
    void BuildingLevel(int value) { m_buildingLevel = value; }
    int Status() const override { return m_status; }
    void Status(int value) override { m_status = value; }
    bool IsLocked(const MapObjectRequirements& /*owner*/) const override { return false; }
    std::shared_ptr<IMapObjectRequirement> Copy() const override {
        return std::make_shared<MapObjectRequirement>(m_id, m_buildingId, m_buildingLevel, m_status);
    }

private:
    int m_id = 0;
    int m_buildingId = 0;
    int m_buildingLevel = 0;
    int m_status = 0;
};

}  // namespace fd
