#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/data/settings/ICityMapSettings.h"
#include "vocabulary/Vector3F.h"

namespace fd {

enum class PivotModes : std::int32_t { Center = 0, Bottom = 1, Top = 2, Left = 3, Right = 4 };

// The city map settings asset ("CityMapSettings" in the settings-asset store), bound as the value
// of ICityMapSettings; Init runs once before the context starts. Main thread only.
class CityMapSettings final : public ICityMapSettings {
public:
    // One named view template: its name, priority and the template it refers to. In the stored
    // form the template is named (TemplateName); whoever loads the asset resolves the name to the
    // template object (Template, not owned; null while unresolved). Nested, since the UI's panel
    // table has a record of the same name with a content reference instead.
    struct PanelData {
        std::string Name;
        int Priority = 0;
        std::string TemplateName;
        const engine::GameObject* Template = nullptr;
    };

    static constexpr const char* kAssetName = "CityMapSettings";

    float GridCellScale() const override { return _gridCellScale; }
    float BuildingViewScale() const override { return _buildingViewScale; }
    float CellSize() const override { return _cellSize; }
    float HalfCellSize() const override { return _gridCellScale * 0.5f; }
    float RoadViewScale() const override { return _roadViewScale; }
    Vector3F BuildingViewOffset() const override { return _buildingViewOffset; }
    float BuildingViewCellDifference() const override { return _buildingViewCellDifference; }
    const engine::GameObject* GetLockedSectorGameObject(std::string_view name) override;
    std::string_view GetLockedSectorTemplateName(std::string_view name) const override;
    void Init() override;

    // Stored fields, in declared order.
    float _gridCellScale = 0.0f;
    float _buildingViewScale = 0.0f;
    float _roadViewScale = 0.0f;
    float _cellSize = 0.0f;
    PivotModes _buildingViewPivotMode = PivotModes::Center;
    Vector3F _buildingViewOffset;
    std::vector<PanelData> _lockedSectorPanelData;

private:
    std::map<std::string, const engine::GameObject*, std::less<>> m_lookup;
    float _buildingViewCellDifference = 0.0f;
};

}  // namespace fd
