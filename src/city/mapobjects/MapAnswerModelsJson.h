#pragma once

// The JSON readers of the map answers and the mine records. A member that is null or absent keeps
// its default; a member of the wrong kind, or a number outside its field's range, fails the read.
// Map objects are made by the map object converter. Only .cpp files include this header.

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MineRecords.h"

namespace fd {

class ConversionContext;

void from_json(const nlohmann::json& json, Buildings& value);
void from_json(const nlohmann::json& json, CreateRoadResponse& value);
void from_json(const nlohmann::json& json, DeleteRoadResponse& value);
void Read(const nlohmann::json& json, SyncBuildingResponse& value, ConversionContext& context);
void Read(const nlohmann::json& json, MoveMapObjectResponce& value, ConversionContext& context);
void from_json(const nlohmann::json& json, SkipAnswer& value);
void Read(const nlohmann::json& json, UnlockSectorResponse& value, ConversionContext& context);
void Read(const nlohmann::json& json, UnlockSectorsResponse& value, ConversionContext& context);
void Read(const nlohmann::json& json, LoadDebrisResponse& value, ConversionContext& context);
void Read(const nlohmann::json& json, ClaimOrbDebrisResponse& value, ConversionContext& context);
void Read(const nlohmann::json& json, MapBuildingResponse& value, ConversionContext& context);
void Read(const nlohmann::json& json, MapIdResponse& value, ConversionContext& context);
void from_json(const nlohmann::json& json, SimpleMapIdResponse& value);
void from_json(const nlohmann::json& json, Params& value);
void from_json(const nlohmann::json& json, ConditionStatus& value);
void from_json(const nlohmann::json& json, ConditionStatusResponse& value);
void Read(const nlohmann::json& json, MapObjectData& value, ConversionContext& context);
void from_json(const nlohmann::json& json, WishData& value);
void from_json(const nlohmann::json& json, CharacterActiveBooster& value);
void from_json(const nlohmann::json& json, MapCharacterData& value);
void Read(const nlohmann::json& json, CollectBuildingsResponse& value, ConversionContext& context);
void from_json(const nlohmann::json& json, SuccessfulBuildResponse& value);
void from_json(const nlohmann::json& json, UsedPartition& value);
void from_json(const nlohmann::json& json, MineRewardData& value);
void from_json(const nlohmann::json& json, MinePartitionData& value);

// The unlock conditions of every building type: an object whose member names are decimal type
// ids and whose values are arrays of conditions. A member name that is no decimal int fails.
struct ConditionStatusMap {
    std::map<int, std::vector<ConditionStatus>> Conditions;
};
void from_json(const nlohmann::json& json, ConditionStatusMap& value);

// An object whose member names are decimal ints and whose values are ints ("free_buildings").
std::map<int, int> ReadDecimalKeyedCounts(const nlohmann::json& json);

}  // namespace fd
