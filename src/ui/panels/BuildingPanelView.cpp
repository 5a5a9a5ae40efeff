/*
 * Turns the untyped argument a panel is opened with into the target it keeps: a building for the
 * building panels, a map view for PanelView. Each Initialize runs the UIPanelView part first and
 * then reads the argument; a null or unusable one leaves the target empty. GetTargetView asks the
 * game manager anew on each call, so no map view is cached for a building.
 */
#include "ui/panels/BuildingPanelView.h"

#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "ui/framework/PanelArgument.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// The building a panel was opened with: a building, or a map object that is one.
std::shared_ptr<IMapBuilding> BuildingArgument(const UIView& panel, const std::any& argument) {
    // std::any_cast matches the stored type exactly and never converts, so a building passed as
    // std::shared_ptr<IMapObject> misses this test and needs the downcast below.
    if (const auto* building = std::any_cast<std::shared_ptr<IMapBuilding>>(&argument)) {
        return *building;
    }
    if (const auto* object = std::any_cast<std::shared_ptr<IMapObject>>(&argument)) {
        std::shared_ptr<IMapBuilding> building = std::dynamic_pointer_cast<IMapBuilding>(*object);
        // Only a real object of another kind is logged; a null map object counts as no target.
        if (*object != nullptr && building == nullptr) {
            detail::LogWrongBuildingPanelTarget(panel, typeid(IMapBuilding));
        }
        return building;
    }
    // Logs an argument of another type; no argument is none.
    const auto* building = PanelArgument<std::shared_ptr<IMapBuilding>>(argument, typeid(panel));
    return building != nullptr ? *building : nullptr;
}

}  // namespace

namespace detail {

void LogWrongBuildingPanelTarget(const UIView& panel, const std::type_info& expected) {
    FD_LOG_ERROR(LoggingChannel::Ui, "[BuildingPanel] " + ioc::ShortTypeName(typeid(panel)) +
                                         " was opened for a building that is not a " +
                                         ioc::ShortTypeName(expected));
}

}  // namespace detail

void BuildingPanelView<void>::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jGameManager)(jGameCamera);
}

void BuildingPanelView<void>::Initialize(const std::any& targetBuilding) {
    UIPanelView::Initialize(targetBuilding);
    m_targetBuilding = BuildingArgument(*this, targetBuilding);
}

MapObjectView* BuildingPanelView<void>::GetTargetView() const {
    const std::shared_ptr<IMapBuilding> target = GetTarget();
    if (target == nullptr || jGameManager == nullptr) {
        return nullptr;
    }
    return jGameManager->GetMapObjectView(target);
}

void PanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jGameCamera);
}

void PanelView::Initialize(const std::any& targetView) {
    UIPanelView::Initialize(targetView);
    // A null result means no usable argument, while an argument that holds a null view gives a
    // valid pointer to null; both end as an empty target.
    MapObjectView* const* view = PanelArgument<MapObjectView*>(targetView, typeid(*this));
    m_targetView = engine::ObjectRef<MapObjectView>(view != nullptr ? *view : nullptr);
}

}  // namespace fd
