/*
 * Builds, copies and prints mine rewards. Both constructors draw a fresh local id, and Clone
 * leaves it alone, so copies with equal server ids can still be told apart.
 */
#include "city/mapobjects/MineRecords.h"

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "vocabulary/UniqIdGenerator.h"

namespace fd {

MineRewardData::MineRewardData() : LocalId(UniqIdGenerator::GenerateId()) {}

// Copies the building's values as they are now and keeps no link to it. Weight, group, level range
// and the other members not listed stay at their defaults.
MineRewardData::MineRewardData(const IMapBuilding& building, RewardPartitionState state)
    : Id(building.MapID().Value()),
      BuildingId(building.ObjectTypeID().Value()),
      Level(building.Level()),
      SubPartitionState(state),
      Position(building.MapPosition().intX(), building.MapPosition().intY()),
      LocalId(UniqIdGenerator::GenerateId()) {}

void MineRewardData::Clone(const MineRewardData& source) {
    Id = source.Id;
    BuildingId = source.BuildingId;
    Level = source.Level;
    LevelRewardUnlockedFrom = source.LevelRewardUnlockedFrom;
    LevelRewardUnlockedTo = source.LevelRewardUnlockedTo;
    GroupId = source.GroupId;
    Weight = source.Weight;
    OnDiscovery = source.OnDiscovery;
    SubPartitionState = source.SubPartitionState;
}

std::shared_ptr<MineRewardData> MineRewardData::FromData(const MineRewardData& source) {
    // make_shared draws the new local id before Clone fills the rest; MinRange, MaxRange and
    // Position stay at their defaults in the copy.
    auto data = std::make_shared<MineRewardData>();
    data->Clone(source);
    return data;
}

std::string MineRewardData::ToString() const {
    return "MineRewardData localId: " + std::to_string(LocalId) +
           " buildingId: " + std::to_string(BuildingId) + ": level: " + std::to_string(Level) +
           " state: " + std::to_string(static_cast<int>(SubPartitionState));
}

}  // namespace fd
