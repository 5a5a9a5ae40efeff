/*
 * Gives tests a complete construction controller whose queries answer false, null or a default id
 * and whose commands change nothing. No state is kept, so no call affects a later answer, and a
 * test that needs a mode to switch on overrides both the command and its query.
 */
#pragma once

// A construction controller that is off, holds nothing and refuses everything: derive and
// override what a test needs. Header-only.

#include <functional>
#include <memory>

#include "contracts/city/map/IConstructionController.h"

namespace fd::testing {

class ConstructionControllerStub : public IConstructionController {
public:
    bool IsRoadBuildingMode() const override { return false; }
    bool IsBuildModeEnabled() const override { return false; }
    bool IsCurrentlySelectObject() const override { return false; }
    // Null agrees with IsCurrentlySelectObject answering false; a test that overrides one should
    // override the other and SelectedModel to match.
    MapObjectView* SelectedObjectView() const override { return nullptr; }
    std::shared_ptr<IMapObject> SelectedModel() const override { return nullptr; }
    bool IsCreateRoad() const override { return false; }
    bool IsDeleteRoad() const override { return false; }
    bool AreDrawingTiles() const override { return false; }
    bool AreDrawingWalls() const override { return false; }
    Id_IMapObjectType LastSelectedType() const override { return {}; }
    bool IsConstructionAvailable() override { return false; }
    bool DisableAcceptClick() const override { return false; }
    // The value is dropped, so the getter still answers false after a call with true.
    void DisableAcceptClick(bool) override {}
    bool CreateMapObject(Id_IMapObjectType, int, engine::Vector3, BuildingSubCategories) override {
        return false;
    }
    // The callback is never called, not even with false, so a test that waits for the outcome
    // overrides this overload.
    void CreateMapObject(const BuildingItemData&, engine::Vector3, std::function<void(bool)>) override {}
    bool CreateMapObject(const BuildingItemData&, engine::Vector2Int) override { return false; }
    bool RestoreMapObject(const std::shared_ptr<IMapObject>&, engine::Vector3) override { return false; }
    bool StartDeleteMapObject(Id_IMapObjectType, int, engine::Vector3) override { return false; }
    void ActivateBuildingMode(MapObjectView&) override {}
    void PlaceMapObject(engine::Vector2Int) override {}
    void ConfirmChangeObject() override {}
    void CancelChangeObject() override {}
    void SwitchOffBuildingMode() override {}
    void RestartToOriginPos() override {}
};

}  // namespace fd::testing
