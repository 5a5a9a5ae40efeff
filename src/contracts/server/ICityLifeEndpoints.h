#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Vector2Int.h"

namespace fd {

class ConditionData;
struct CarsData;
struct ClaimedWishData;
struct CollectBuildingsResponse;
struct DiscoveryAnswer;
struct OrbBatchesAnswer;
struct OrbDataAnswer;
struct OrbListsAnswer;
struct BubbleBuildingData;
struct BubbleData;
struct BubbleDatasAnswer;
struct MapBuildingResponse;
struct SimpleMapIdResponse;
struct MapCharacterData;
struct PromptsAnswer;
struct SelectRewardData;

// The living city on the game server: a generator character's claimed wishes, one character's
// data, the random reward pools of buildings, the cars, the orbs and the discoveries. Answers are read on a
// worker; a failed request goes to the common error handler and calls no callback. Main thread only.
class ICityLifeEndpoints {
public:
    virtual ~ICityLifeEndpoints() = default;

    // POST "/v1/character/claim" with "character_id" and "points" = the claimed wishes as an
    // indented JSON array of objects "id", "x", "y", "building_id", "level".
    virtual void ClaimGenerator(int characterId, const std::vector<ClaimedWishData>& claimedWishDatas,
                                std::function<void(CollectBuildingsResponse)> onComplete) = 0;
    // GET "/v1/character/{character id}": a list, though it asks for one character.
    virtual void GetSingleCharacterData(int characterId,
                                        std::function<void(std::vector<MapCharacterData>)> callback) = 0;
    // GET "/v1/game/building/reward": every building's reward pool entries, a JSON array.
    virtual void GetRandomReward(
        std::function<void(std::vector<std::shared_ptr<SelectRewardData>>)> callback) = 0;
    // GET "/v1/game/car": the cars of the city's roads with their unlock conditions and the
    // placement config ("config", "data").
    virtual void GetCarsData(std::function<void(CarsData)> callback) = 0;
    // GET "/v1/user/prompt": the player's hint prompts, a JSON array (entries that cannot be read
    // are left out and named in the answer).
    virtual void GetPrompts(std::function<void(PromptsAnswer)> callback) = 0;
    // PUT "/v1/user/prompt/{id}" without parameters: the prompt ended for good. The answer is
    // ignored.
    virtual void SendPromptCompleted(int id) = 0;
    // GET "/v1/user/orb/batches": the steps of the orb playlist, a JSON array.
    virtual void GetOrbBatches(std::function<void(OrbBatchesAnswer)> callback) = 0;
    // GET "/v1/user/orb/lists": the orb lists with their rewards, a JSON array.
    virtual void GetOrbLists(std::function<void(OrbListsAnswer)> callback) = 0;
    // GET "/v1/user/orb/conditions": the conditions the orbs wait for, a JSON array.
    virtual void GetOrbConditions(std::function<void(std::vector<ConditionData>)> callback) = 0;
    // GET "/v1/user/orb": orbs with item packs, for the debug spawn.
    virtual void GetOrbData(std::function<void(OrbDataAnswer)> callback) = 0;
    // POST "/v1/user/orb/claim" with "orb_id" (the claimed reward's id), "batch_id" and "points",
    // the placed building
    // (cell, level, type), written as the server reads it. The answer holds the placed buildings;
    // the first one's map id is the building's.
    virtual void ClaimOrbMapBuildings(int orbId, int batchId, engine::Vector2Int cell, int level,
                                      int buildingId,
                                      std::function<void(std::vector<MapBuildingResponse>)> onComplete) = 0;
    // GET "/v1/game/droplet": the bubble catalogue; GET "/v1/user/droplet": the player's bubbles.
    virtual void GetBubbleData(std::function<void(BubbleDatasAnswer)> callback) = 0;
    virtual void GetUserBubbleData(std::function<void(BubbleDatasAnswer)> callback) = 0;
    // POST "/v1/user/droplet/add-item" with "buildings", the gifts written as the server reads them
    // (`[{ "building_id": 120, "level": 1, "bss_id": 1}]`); the answer is the new or grown bubble.
    virtual void BubbleAddItems(const std::vector<BubbleBuildingData>& gifts,
                                std::function<void(BubbleData)> callback) = 0;
    // POST "/v1/user/droplet/use-item" with "building_id", "level", "bss_id", "x", "y" (the placed
    // cell), "droplet_id" and "with_xp" ("True" or "False"); the answer holds the new map id.
    virtual void BubbleUseItem(const BubbleBuildingData& gift, engine::Vector2Int cell, int dropletId,
                               bool withXp, std::function<void(SimpleMapIdResponse)> callback) = 0;
    // GET "/v1/quest/player-building-available": the building types and levels the player has
    // come to, a JSON array.
    virtual void GetDiscoveryData(std::function<void(DiscoveryAnswer)> callback) = 0;
};

}  // namespace fd
