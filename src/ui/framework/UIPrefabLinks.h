#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

// One panel template entry of the settings assets: the view class's short name, its priority and
// the content reference (asset GUID) of its template; an empty reference is a missing one.
struct PanelData {
    std::string Name;
    int Priority = 0;
    std::string PanelRef;
};

// The view-name-to-template table. The index is built on the first lookup that finds it empty and
// on UpdateLinks: entries without a reference give the warning "UIPrefabLinks contains nullable
// list items." and are skipped; a name already indexed gives the error "ViewPrefab of type <name>
// has same name with another panel." and the first entry stays. A missing name gives the error
// "ViewPrefab of type <name> not found in PrefabsLinks.". Messages go to the engine log.
class UIPrefabLinks {
public:
    struct PrefabData {
        std::string AssetReference;
        int Priority = 0;
    };

    std::vector<PanelData> PanelsData;

    void UpdateLinks();
    // The template reference of the view name; nothing (logged) when the name has no entry.
    std::optional<std::string> GetSceneObject(std::string_view viewName);
    // The entry's priority; 0 (logged) when the name has no entry.
    int GetPriority(std::string_view viewName);

private:
    const PrefabData* Find(std::string_view viewName);

    std::map<std::string, PrefabData, std::less<>> m_prefabLinksLocal;
};

// The look of one HUD sub-panel.
struct UIViewModel {
    bool IsActive = true;
    bool IsInteractable = true;
};

}  // namespace fd
