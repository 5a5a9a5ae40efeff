/*
 * Lets code that depends on edit mode run with the mode off. Requests are dropped without an
 * answer: no callback passed to this class is ever called, so a test that waits for a reply
 * overrides that request.
 */
#pragma once

// An edit mode that is off and does nothing: derive and override what a test needs. Header-only.

#include <functional>
#include <memory>
#include <vector>

#include "contracts/city/map/IEditModeService.h"

namespace fd::testing {

class EditModeServiceStub : public IEditModeService {
public:
    // Returns a reference, so it needs an object that lives as long as the stub, which is why
    // m_cache exists.
    const MapObjectsById& CachedMapObjectById() const override { return m_cache; }
    // Null stands for no layout loaded, and GetLayoutData does not change that.
    const EditModeLayoutData* LayoutData() const override { return nullptr; }
    bool IsEditModeEnable() const override { return false; }
    bool IsAOEEnable() const override { return false; }
    bool IsEraseEnable() const override { return false; }
    void GetLayouts(std::function<void(std::vector<EditModeLayout>)>) override {}
    void GetLayoutData(int, std::function<void()>) override {}
    void ClearMap(std::function<void()>) override {}
    void RemoveBuilding(MapObjectView&) override {}
    void ApplyLayout(std::function<void(bool)>, int) override {}
    void ChangeAOE(Id_IMapObject, int, std::function<void(const EditModeHappinessMap&)>) override {}
    void MoveBuilding(const std::shared_ptr<IMapObject>&, std::function<void()>) override {}
    void RestoreBuilding(const std::shared_ptr<IMapObject>&, engine::Vector2Int) override {}
    void AddRoad(const std::vector<engine::Vector2Int>&, BusinessSectorsTypes,
                 std::function<void(const EditModeCreateRoadResponse&)>) override {}
    void RemoveRoad(const std::vector<Id_IMapObject>&, BusinessSectorsTypes,
                    std::function<void(const EditModeDeleteRoadResponse&)>) override {}
    void CancelEditMode() override {}

private:
    // Nothing here fills it, and being private it is out of reach of derived classes; a test that
    // needs cached objects overrides CachedMapObjectById and returns its own map.
    MapObjectsById m_cache;
};

}  // namespace fd::testing
