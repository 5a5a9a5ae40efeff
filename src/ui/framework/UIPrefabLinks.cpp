/*
 * Finds a panel template's reference and priority by view name, through an index built from
 * PanelsData. Both getters go through Find, which fills the index while it is empty; once it holds
 * entries, edits to PanelsData show only after UpdateLinks.
 */
#include "ui/framework/UIPrefabLinks.h"

#include "platform/engine/Log.h"

namespace fd {

void UIPrefabLinks::UpdateLinks() {
    m_prefabLinksLocal.clear();
    for (const PanelData& data : PanelsData) {
        if (data.PanelRef.empty()) {
            engine::Log::Warning("UIPrefabLinks contains nullable list items.");
            continue;
        }
        if (m_prefabLinksLocal.contains(data.Name)) {
            engine::Log::Error("ViewPrefab of type " + data.Name + " has same name with another panel.");
            continue;
        }
        m_prefabLinksLocal.emplace(data.Name, PrefabData{data.PanelRef, data.Priority});
    }
}

const UIPrefabLinks::PrefabData* UIPrefabLinks::Find(std::string_view viewName) {
    // When PanelsData has no usable entry the index stays empty, so each lookup builds it again
    // and repeats the warnings.
    if (m_prefabLinksLocal.empty()) {
        UpdateLinks();
    }
    const auto found = m_prefabLinksLocal.find(viewName);
    if (found == m_prefabLinksLocal.end()) {
        engine::Log::Error("ViewPrefab of type " + std::string(viewName) + " not found in PrefabsLinks.");
        return nullptr;
    }
    // Points into the map, which UpdateLinks clears, so callers copy the value out at once.
    return &found->second;
}

std::optional<std::string> UIPrefabLinks::GetSceneObject(std::string_view viewName) {
    const PrefabData* data = Find(viewName);
    return data != nullptr ? std::optional<std::string>(data->AssetReference) : std::nullopt;
}

int UIPrefabLinks::GetPriority(std::string_view viewName) {
    const PrefabData* data = Find(viewName);
    return data != nullptr ? data->Priority : 0;
}

}  // namespace fd
