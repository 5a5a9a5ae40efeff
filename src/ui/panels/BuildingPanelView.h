#pragma once

#include <any>
#include <memory>
#include <typeinfo>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/Object.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

class IGameCamera;
class IGameManager;
class MapObjectView;

// BuildingPanelView<> is the base of every panel about one building of the map; BuildingPanelView<T>
// is the base of the panels that read their building as a T.
template <typename TBuildingModel = void>
class BuildingPanelView;

// The base of the panels about one map building, shown with the building as argument
// (std::shared_ptr<IMapBuilding>). Initialize keeps the building as the panel's target: none
// without an argument, and none, logged as an error on the UI channel, for an argument that is no
// building. The panel holds its target without owning it: a building gone from the map reads as
// none. Every building panel is an IBuildingPanelView, which the panel-opening gate asks about.
template <>
class BuildingPanelView<void> : public UIPanelView, public IBuildingPanelView {
public:
    BuildingPanelView() = default;
    BuildingPanelView(const BuildingPanelView& other) : UIPanelView(other), IBuildingPanelView(other) {}

    void Inject(ioc::Injector& in) override;
    IGameManager* jGameManager = nullptr;
    IGameCamera* jGameCamera = nullptr;

    // The reward-timer piece that serves this panel now (it sets itself while shown for the panel);
    // none otherwise.
    engine::ObjectRef<UIView> RewardTimerUIPiece;

    void Initialize(const std::any& targetBuilding) override;

    std::shared_ptr<IMapBuilding> GetTarget() const { return m_targetBuilding.lock(); }
    void SetTarget(const std::shared_ptr<IMapBuilding>& building) { m_targetBuilding = building; }
    // The view that shows the target on the map; none without a target or while no map view shows
    // it.
    MapObjectView* GetTargetView() const;

private:
    std::weak_ptr<IMapBuilding> m_targetBuilding;
};

// A building panel whose target is read as a TBuildingModel (an interface or class of the map
// objects): Initialize keeps the typed target beside the untyped one, none, logged, when the
// building is not one. TargetBuilding reads the typed target, cast anew (without a log) after
// SetTarget.
template <typename TBuildingModel>
class BuildingPanelView : public BuildingPanelView<void> {
public:
    BuildingPanelView() = default;
    BuildingPanelView(const BuildingPanelView& other) : BuildingPanelView<void>(other) {}

    void Initialize(const std::any& targetBuilding) override {
        BuildingPanelView<void>::Initialize(targetBuilding);
        const std::shared_ptr<IMapBuilding> target = GetTarget();
        std::shared_ptr<TBuildingModel> typed = std::dynamic_pointer_cast<TBuildingModel>(target);
        if (target != nullptr && typed == nullptr) {
            LogWrongTarget(typeid(TBuildingModel));
        }
        m_targetModel = typed;
    }

    // The typed target; taken from the untyped one when none is kept (after SetTarget).
    std::shared_ptr<TBuildingModel> TargetBuilding() {
        if (std::shared_ptr<TBuildingModel> kept = m_targetModel.lock()) {
            return kept;
        }
        std::shared_ptr<TBuildingModel> typed = std::dynamic_pointer_cast<TBuildingModel>(GetTarget());
        m_targetModel = typed;
        return typed;
    }

private:
    void LogWrongTarget(const std::type_info& expected) const;

    std::weak_ptr<TBuildingModel> m_targetModel;
};

// The base of the panels about a map object view rather than a building model (the locked-sector
// panel), shown with the view as argument (MapObjectView*). Initialize keeps the view as the
// panel's target, through a handle that reads as none once the view is destroyed.
class PanelView : public UIPanelView {
public:
    PanelView() = default;
    PanelView(const PanelView& other) : UIPanelView(other) {}

    void Inject(ioc::Injector& in) override;
    IGameCamera* jGameCamera = nullptr;

    void Initialize(const std::any& targetView) override;
    MapObjectView* TargetView() const { return m_targetView.Get(); }

private:
    engine::ObjectRef<MapObjectView> m_targetView;
};

namespace detail {
// Logs on the UI channel that the building panel `panel` got a target that is not a `expected`.
void LogWrongBuildingPanelTarget(const UIView& panel, const std::type_info& expected);
}  // namespace detail

template <typename TBuildingModel>
void BuildingPanelView<TBuildingModel>::LogWrongTarget(const std::type_info& expected) const {
    detail::LogWrongBuildingPanelTarget(*this, expected);
}

}  // namespace fd
