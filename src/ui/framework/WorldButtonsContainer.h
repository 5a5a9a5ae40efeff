#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "ui/framework/UIPrefabLinks.h"

namespace fd::serialization {
class TypeRegistry;
}

namespace fd {

// The templates of the world-space buttons (a settings asset): entries name a button view class
// and carry its template reference, found by name or by view type. Both indexes are built on the
// first lookup that finds either empty and on UpdateLinks: an entry without a reference gives the
// engine warning "UIPrefabLinks contains nullable list items." and is skipped; a later entry of a
// name replaces the earlier one in the name index; names are resolved to types through the type
// registry (as given, else in the game's namespace), a name of no type is indexed by name only,
// and a type already indexed gives the warning "ViewPrefab of type <type> duplicated" (Debug
// channel) and the first entry stays. A missing name or type gives an engine error and nothing.
// Main thread only.
class WorldButtonsContainer {
public:
    std::vector<PanelData> Buttons;

    // Where names become types; the process-wide registry unless set (it must outlive this).
    void SetTypeRegistry(const serialization::TypeRegistry* registry) { m_registry = registry; }

    void UpdateLinks();
    // The template reference of the button named `panelName`; nothing (logged) when none.
    std::optional<std::string> GetSceneObject(std::string_view panelName);
    // The template reference of the button view type; nothing (logged) when none.
    std::optional<std::string> GetSceneObject(std::type_index type);
    template <typename T>
    std::optional<std::string> GetSceneObject() {
        return GetSceneObject(std::type_index(typeid(T)));
    }

private:
    void TryInit();
    void Init();
    std::optional<std::type_index> ResolveType(const std::string& name) const;

    const serialization::TypeRegistry* m_registry = nullptr;
    std::map<std::type_index, std::string> m_prefabLinksByType;
    std::map<std::string, std::string, std::less<>> m_prefabLinksByName;
};

}  // namespace fd
