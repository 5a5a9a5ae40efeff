#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/server/ICityLifeEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The ICityLifeEndpoints family on the common route (see EndpointFamily). Main thread only.
class CityLifeEndpoints : public ICityLifeEndpoints, public EndpointFamily {
public:
    // Binds this family under ICityLifeEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void ClaimGenerator(int characterId, const std::vector<ClaimedWishData>& claimedWishDatas,
                        std::function<void(CollectBuildingsResponse)> onComplete) override;
    void GetSingleCharacterData(int characterId,
                                std::function<void(std::vector<MapCharacterData>)> callback) override;
    void GetRandomReward(
        std::function<void(std::vector<std::shared_ptr<SelectRewardData>>)> callback) override;
    void GetCarsData(std::function<void(CarsData)> callback) override;
    void GetPrompts(std::function<void(PromptsAnswer)> callback) override;
    void SendPromptCompleted(int id) override;
    void GetOrbBatches(std::function<void(OrbBatchesAnswer)> callback) override;
    void GetOrbLists(std::function<void(OrbListsAnswer)> callback) override;
    void GetOrbConditions(std::function<void(std::vector<ConditionData>)> callback) override;
    void GetOrbData(std::function<void(OrbDataAnswer)> callback) override;
    void ClaimOrbMapBuildings(int orbId, int batchId, engine::Vector2Int cell, int level, int buildingId,
                              std::function<void(std::vector<MapBuildingResponse>)> onComplete) override;
    void GetDiscoveryData(std::function<void(DiscoveryAnswer)> callback) override;
    void GetBubbleData(std::function<void(BubbleDatasAnswer)> callback) override;
    void GetUserBubbleData(std::function<void(BubbleDatasAnswer)> callback) override;
    void BubbleAddItems(const std::vector<BubbleBuildingData>& gifts,
                        std::function<void(BubbleData)> callback) override;
    void BubbleUseItem(const BubbleBuildingData& gift, engine::Vector2Int cell, int dropletId, bool withXp,
                       std::function<void(SimpleMapIdResponse)> callback) override;

    // The "points" text of a claim: an indented JSON array of "id", "x", "y", "building_id" and
    // "level", in that order.
    static std::string ClaimedWishesText(const std::vector<ClaimedWishData>& claimedWishDatas);
    // The "points" of an orb claim, spaced as the server reads it:
    // `[{"x": 12, "y": 7, "level" : 2, "building_id" : 301}]`.
    // The "buildings" of an add-item request, spaced as the server reads it:
    // `[{ "building_id": 120, "level": 1, "bss_id": 1}]`, gifts separated by a bare comma.
    static std::string BubbleGiftsText(const std::vector<BubbleBuildingData>& gifts);
    static std::string OrbClaimPointsText(engine::Vector2Int cell, int level, int buildingId);
};

}  // namespace fd
