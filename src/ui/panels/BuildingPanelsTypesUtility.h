#pragma once

#include <cstdint>
#include <optional>
#include <typeindex>

namespace fd {

// The building panels that a configurable tutorial step names by number.
enum class BuildingPanelViewIds : std::int32_t { DecorationsPanelView = 1, DwellingPanelView = 2 };

// The panel type, as ShowWindowSignal and the UI manager name it (the panel's key), of a building
// panel named by number.
class BuildingPanelsTypesUtility {
public:
    BuildingPanelsTypesUtility() = delete;

    // The panel type of `id`; none, logged as an error on the UI channel, for an id the table does
    // not hold (a tutorial step's mistake).
    static std::optional<std::type_index> GetBuildingPanelViewType(BuildingPanelViewIds id);
    static std::optional<std::type_index> GetBuildingPanelViewType(int id) {
        return GetBuildingPanelViewType(static_cast<BuildingPanelViewIds>(id));
    }
};

}  // namespace fd
