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

#include "city/map/IBuildingService.h"
#include "city/mapobjects/IMapBuilding.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "server/IBuildingEndpoints.h"
#include "support/MapObjectStubs.h"

namespace fd::test {

// Keeps the answer handlers the building hands over; clears the verified flag as the service does.
class RecordingBuildingService final : public IBuildingService {
public:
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

// The building endpoints as far as a building calls them: the skips it queued.
class RecordingBuildingEndpoints final : public IBuildingEndpoints {
public:
    struct Skip {
        MapIdFunction mapId;
        std::function<void(SkipAnswer)> onSuccess;
    };
    std::vector<Skip> skips;

    void BuildingSkip(MapIdFunction getMapId, std::function<void(SkipAnswer)> onSuccess) override {
        skips.push_back({std::move(getMapId), std::move(onSuccess)});
    }

    void ConstructMapObject(int, int, engine::Vector2Int, std::function<void(SuccessfulBuildResponse)>, int,
                            int) override {}
    void ConstructTutorialMapObject(int, int, engine::Vector2Int,
                                    std::function<void(SuccessfulBuildResponse)>) override {}
    void SyncBuilding(int, engine::Vector2Int, MapObjectintTypes, int, Id<IBusinessSector>,
                      SyncCallback) override {}
    void SyncTutorialBuilding(int, SyncCallback) override {}
    void StartBuildingMerge(int, int, Vector2F, Vector2F, Id<IBusinessSector>, bool, SyncCallback) override {}
    void BuildingMerge(int, int, Vector2F, Vector2F, Id<IBusinessSector>, bool, SyncCallback) override {}
    void BuildingTutorialMerge(int, int, int, SyncCallback) override {}
    void BuildingRotate(const std::string&, int, Vector2F, Id<IBusinessSector>, SyncCallback) override {}
    void BuildingRemove(const std::string&, std::function<void(bool)>) override {}
    void BuildingRestore(int, engine::Vector2Int, int, std::function<void(int)>) override {}
    void BuildingTutorialRestore(int, engine::Vector2Int, int, std::function<void(int)>) override {}
    void UpgradeMapObject(int, std::function<void()>) override {}
    void PushUpgradeProduct(MapIdFunction, fd::Id<Product>, std::function<void()>) override {}
    void MoveMapObject(int, engine::Vector2Int, engine::Vector2Int, MapObjectintTypes, int,
                       Id<IBusinessSector>, MoveCallback, std::function<void()>) override {}
    void MoveTutorialMapObject(MapIdFunction, Vector2F, MoveCallback) override {}
    void RepairBuilding(Id_IMapObject, std::function<void()>) override {}
    void RepairTutorialBuilding(Id_IMapObject, std::function<void()>) override {}
    void RepairBuilding(int, const std::vector<std::shared_ptr<IMapObject>>&,
                        const std::vector<std::shared_ptr<Product>>&, std::function<void()>) override {}
    void RepairTutorialBuilding(Id_IMapObject, const std::vector<std::shared_ptr<IMapObject>>&,
                                const std::vector<std::shared_ptr<Product>>&,
                                std::function<void()>) override {}
    void BuildingsConditionStatus(std::function<void(std::map<int, std::vector<ConditionStatus>>)>) override {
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
