#pragma once

// The JSON form of the orb answers. Only .cpp files include this header.

#include <nlohmann/json_fwd.hpp>

namespace fd {

class OrbData;
class OrbReward;
class OrbsBatch;
class OrbsList;
struct ItemData;
struct ItemPack;
struct OrbBatchesAnswer;
struct OrbDataAnswer;
struct OrbListsAnswer;
struct OrbSubList;
struct Points;

void from_json(const nlohmann::json& json, ItemData& value);
void from_json(const nlohmann::json& json, ItemPack& value);
void from_json(const nlohmann::json& json, Points& value);
void from_json(const nlohmann::json& json, OrbReward& value);
void from_json(const nlohmann::json& json, OrbSubList& value);
void from_json(const nlohmann::json& json, OrbsList& value);
void from_json(const nlohmann::json& json, OrbsBatch& value);
void from_json(const nlohmann::json& json, OrbData& value);

// Each reads a JSON array (anything else fails); an entry that cannot be read is left out with a
// line naming it, as is a list without sub-lists.
void from_json(const nlohmann::json& json, OrbBatchesAnswer& value);
void from_json(const nlohmann::json& json, OrbListsAnswer& value);
void from_json(const nlohmann::json& json, OrbDataAnswer& value);

}  // namespace fd
