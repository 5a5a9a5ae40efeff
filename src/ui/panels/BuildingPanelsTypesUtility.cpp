/*
 * Maps the panel numbers used by tutorial steps to panel interface types through a small table
 * searched in order.
 */
#include "ui/panels/BuildingPanelsTypesUtility.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "core/logging/Logging.h"

namespace fd {

namespace {

struct PanelType {
    BuildingPanelViewIds id;
    const std::type_info* type;
};

// The type_info objects live until the program ends, so plain pointers to them stay valid.
const PanelType kPanelTypes[] = {
    {BuildingPanelViewIds::DecorationsPanelView, &typeid(IDecorationsPanelView)},
    {BuildingPanelViewIds::DwellingPanelView, &typeid(IDwellingPanelView)},
};

}  // namespace

std::optional<std::type_index> BuildingPanelsTypesUtility::GetBuildingPanelViewType(BuildingPanelViewIds id) {
    for (const PanelType& entry : kPanelTypes) {
        if (entry.id == id) {
            return std::type_index(*entry.type);
        }
    }
    // A number cast from int may match no entry: 3 falls through the loop to here.
    FD_LOG_ERROR(LoggingChannel::Ui,
                 "[BuildingPanels] No building panel has the id " + std::to_string(static_cast<int>(id)));
    return std::nullopt;
}

}  // namespace fd
