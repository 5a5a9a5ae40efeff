/*
 * Derives the building view offset from the stored scales and pivot mode, and finds locked-sector
 * templates by name. Init has to run before the offset and cell-difference getters mean anything.
 * The object lookup builds a map on first use; the template-name lookup scans the list and needs
 * no resolved template.
 */
#include "data/settings/CityMapSettings.h"

#include "core/logging/Logging.h"

namespace fd {

// With scales 10 and 8, d is 2: Center gives (1, 0, 1) and Right (2, 0, 0). An offset loaded from
// the asset is overwritten.
void CityMapSettings::Init() {
    const float d = _gridCellScale - _buildingViewScale;
    _buildingViewCellDifference = d;
    switch (_buildingViewPivotMode) {
        case PivotModes::Center: _buildingViewOffset = Vector3F(d * 0.5f, 0.0f, d * 0.5f); return;
        case PivotModes::Bottom: _buildingViewOffset = Vector3F(0.0f, 0.0f, 0.0f); return;
        case PivotModes::Top: _buildingViewOffset = Vector3F(d, 0.0f, d); return;
        case PivotModes::Left: _buildingViewOffset = Vector3F(0.0f, 0.0f, d); return;
        case PivotModes::Right: _buildingViewOffset = Vector3F(d, 0.0f, 0.0f); return;
    }
    _buildingViewOffset = Vector3F(0.0f, 0.0f, 0.0f);
}

const engine::GameObject* CityMapSettings::GetLockedSectorGameObject(std::string_view name) {
    // Once the map has an entry, edits to the panel list go unseen. The first resolved panel keeps
    // a repeated name.
    if (m_lookup.empty()) {
        for (const PanelData& panel : _lockedSectorPanelData) {
            if (panel.Template == nullptr) {
                FD_LOG_WARNING(LoggingChannel::Core, "UIPrefabLinks contains nullable list items.");
                continue;
            }
            if (m_lookup.count(panel.Name) != 0) {
                FD_LOG_ERROR(LoggingChannel::Core,
                             "ViewPrefab of type " + panel.Name + " has same name with another panel.");
                continue;
            }
            m_lookup.emplace(panel.Name, panel.Template);
        }
    }
    const auto it = m_lookup.find(name);
    if (it == m_lookup.end()) {
        FD_LOG_ERROR(LoggingChannel::Core,
                     "ViewPrefab of type " + std::string(name) + " not found in PrefabsLinks.");
        return nullptr;
    }
    return it->second;
}

// The view points into the panel's own string and lasts only while the list is unchanged.
std::string_view CityMapSettings::GetLockedSectorTemplateName(std::string_view name) const {
    for (const PanelData& panel : _lockedSectorPanelData) {
        if (panel.Name == name && !panel.TemplateName.empty()) {
            return panel.TemplateName;
        }
    }
    FD_LOG_ERROR(LoggingChannel::Core,
                 "ViewPrefab of type " + std::string(name) + " not found in PrefabsLinks.");
    return {};
}

}  // namespace fd
