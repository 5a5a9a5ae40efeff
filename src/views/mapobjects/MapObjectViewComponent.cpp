#include "views/mapobjects/MapObjectViewComponent.h"

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void MapObjectViewComponent::InitializeComponent(MapObjectView& target) {
    m_target = &target;
    // A whole map object that is not a building is a fault of the view's kind; a model that is
    // only what a view reads (scenery) has no building to give.
    if (target.HasNonBuildingObjectModel()) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[MapObjectViewComponent] The model of " +
                                                    target.GetGameObject().Name() + " is not a building.");
    }
}

std::shared_ptr<IMapBuilding> MapObjectViewComponent::TargetModel() const {
    return m_target != nullptr ? m_target->MapBuildingModel() : nullptr;
}

void MapObjectViewComponent::DisposeComponent() {
    m_target = nullptr;
}

}  // namespace fd
