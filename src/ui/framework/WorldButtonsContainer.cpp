/*
 * Answers template lookups by name or by view type from two indexes filled in one pass over
 * Buttons. Both lookups call TryInit first, and Init rebuilds the two indexes together, so they
 * reflect the same list. Once both hold entries, a change to Buttons or to the registry takes
 * effect only after UpdateLinks.
 */
#include "ui/framework/WorldButtonsContainer.h"

#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/TypeName.h"
#include "platform/serialization/TypeRegistry.h"

namespace fd {

void WorldButtonsContainer::UpdateLinks() {
    Init();
}

void WorldButtonsContainer::TryInit() {
    // If no name resolves to a type, the type index stays empty and each lookup, even by name,
    // rebuilds both and repeats the warnings.
    if (m_prefabLinksByType.empty() || m_prefabLinksByName.empty()) {
        Init();
    }
}

std::optional<std::type_index> WorldButtonsContainer::ResolveType(const std::string& name) const {
    const serialization::TypeRegistry& registry =
        m_registry != nullptr ? *m_registry : serialization::TypeRegistry::Global();
    const serialization::TypeInfo* info = registry.Resolve(name);
    // An exact match wins: a name such as HouseButton is tried as written, and as fd::HouseButton
    // only when that fails.
    if (info == nullptr) {
        info = registry.Resolve("fd::" + name);
    }
    return info != nullptr ? std::optional<std::type_index>(info->Type()) : std::nullopt;
}

void WorldButtonsContainer::Init() {
    m_prefabLinksByType.clear();
    m_prefabLinksByName.clear();
    for (const PanelData& data : Buttons) {
        if (data.PanelRef.empty()) {
            engine::Log::Warning("UIPrefabLinks contains nullable list items.");
            continue;
        }
        // Repeated names end differently in the two indexes. If A is listed with r1 and then r2
        // and resolves to a type, the lookup by name gives r2, while the lookup by type keeps r1.
        m_prefabLinksByName[data.Name] = data.PanelRef;
        const std::optional<std::type_index> type = ResolveType(data.Name);
        if (!type) {
            continue;
        }
        if (m_prefabLinksByType.contains(*type)) {
            FD_LOG_WARNING(LoggingChannel::Debug,
                           "ViewPrefab of type " + ioc::TypeName(*type) + " duplicated");
            continue;
        }
        m_prefabLinksByType.emplace(*type, data.PanelRef);
    }
}

std::optional<std::string> WorldButtonsContainer::GetSceneObject(std::string_view panelName) {
    TryInit();
    const auto found = m_prefabLinksByName.find(panelName);
    if (found == m_prefabLinksByName.end()) {
        engine::Log::Error("ViewPrefab named '" + std::string(panelName) + "' not found in PrefabsLinks.");
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> WorldButtonsContainer::GetSceneObject(std::type_index type) {
    TryInit();
    const auto found = m_prefabLinksByType.find(type);
    if (found == m_prefabLinksByType.end()) {
        engine::Log::Error("ViewPrefab of type " + ioc::TypeName(type) + " not found in PrefabsLinks.");
        return std::nullopt;
    }
    return found->second;
}

}  // namespace fd
