#pragma once

// Doubles of the neighbour services a map building calls, free of the test framework: the
// building service and the building endpoints keep the answer handlers the building hands them,
// and a generator counts the models taken from its pools.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "server/ServerEndpointStubs.h"
#include "support/MapObjectStubs.h"

namespace fd::test {

// Keeps the answer handlers the building hands over; clears the verified flag as the service does.
class RecordingBuildingService final : public IBuildingService {
public:
    using IBuildingService::GetBuildingConstructionTime;
    using IBuildingService::SyncBuilding;
    std::vector<SyncCallback> finalized;
    std::vector<SyncCallback> syncs;
    int constructionTime = 30;
    int constructionTimeAsked = 0;

    bool IsRemovedSwapBuildingProduct(int) const override { return false; }
    int GetSwapRuleByWorthId(int) const override { return -1; }
    void FinalizeMapObjectConstruction(IMapBuilding& building, SyncCallback callback) override {
        building.IsVerificated(false);
        finalized.push_back(std::move(callback));
    }
    void SyncBuilding(IMapBuilding& building, SyncCallback callback) override {
        building.IsVerificated(false);
        syncs.push_back(std::move(callback));
    }
    int GetBuildingConstructionTime(Id_IMapObject) override {
        ++constructionTimeAsked;
        return constructionTime;
    }
};

// The building endpoints as far as a building calls them: the skips and upgrades it queued.
class RecordingBuildingEndpoints final : public BuildingEndpointsStub<IBuildingEndpoints> {
public:
    struct Skip {
        MapIdFunction mapId;
        std::function<void(SkipAnswer)> onSuccess;
    };
    std::vector<Skip> skips;
    struct Upgrade {
        int mapId = 0;
        std::function<void()> onSuccess;
    };
    std::vector<Upgrade> upgrades;

    void BuildingSkip(MapIdFunction getMapId, std::function<void(SkipAnswer)> onSuccess) override {
        skips.push_back({std::move(getMapId), std::move(onSuccess)});
    }
    void UpgradeMapObject(int buildingMapId, std::function<void()> onSuccess) override {
        upgrades.push_back({buildingMapId, std::move(onSuccess)});
    }
};

// Counts the models taken from the pools (each one is a clone that someone must give back).
class CountingGenerator final : public StubMapObjectsGenerator {
public:
    int taken = 0;
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType, int) override {
        ++taken;
        return nullptr;
    }
};

}  // namespace fd::test
