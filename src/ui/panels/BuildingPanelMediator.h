#pragma once

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"

namespace fd {

class IGameCamera;
class IGameManager;
class IHardTutorial;
class IHighlightController;
class MapObjectView;
class SignalOnGroundTap;
class SignalOnLockedSubSectorTap;
class SignalOnMapMovedUnderTouch;
class SignalOnMapObjectViewTap;

// What every building panel mediator does beside its panel, whatever its argument: the closing
// taps and the touch that opened the panel. Not a mediator by itself; the mediators below derive
// from it and from UIMediator.
class BuildingPanelMediatorServices {
public:
    BuildingPanelMediatorServices() = default;
    BuildingPanelMediatorServices(const BuildingPanelMediatorServices&) = delete;
    BuildingPanelMediatorServices& operator=(const BuildingPanelMediatorServices&) = delete;
    virtual ~BuildingPanelMediatorServices();

    void Inject(ioc::Injector& in);
    SignalOnMapMovedUnderTouch* jSignalOnMapMovedUnderTouch = nullptr;
    SignalOnGroundTap* jSignalOnGroundTap = nullptr;
    SignalOnLockedSubSectorTap* jSignalOnLockedSubSectorTap = nullptr;
    // When bound; without it the opening tutorial counts as completed.
    IHardTutorial* jHardTutorial = nullptr;
    IGameCamera* jGameCamera = nullptr;
    IGameManager* jGameManager = nullptr;

protected:
    bool IsTutorialCompleted() const;
    // Marks the touch in progress as one under which the map moved, so that lifting the finger that
    // opened the panel is no tap on the ground.
    void MarkTouchMoved() const;
    // Calls `onGroundTap` on every ground tap and `onLockedSectorTap` on every tap on a locked area
    // until StopListeningToTaps; a second call replaces the first one's listeners.
    void ListenToTaps(std::function<void()> onGroundTap, std::function<void()> onLockedSectorTap);
    void StopListeningToTaps();

private:
    signals::ConnectionGroup m_taps;
};

// The part of BuildingPanelMediator<TBuildingType, TView> that does not depend on its types.
class BuildingModelPanelServices : public BuildingPanelMediatorServices {
public:
    void Inject(ioc::Injector& in);
    // Not read here; for the panels that follow the next tapped object.
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    // When bound; without it no building is greyed around or highlighted, and only the camera's
    // effects are switched off.
    IHighlightController* jHighlightController = nullptr;

    // True while a production panel (a mine, factory or animals panel) is open.
    static bool CheckProductionPanelViewInActiveUi(const IUIManager& uiManager);

protected:
    // The view of the map object on the map; none for none and while no map view shows it.
    MapObjectView* ViewOf(const std::shared_ptr<IMapObject>& model) const;
    // Whether a tap on the ground or a locked area closes a panel about `model`: once the opening
    // tutorial is completed, when the model has a view and build mode is off.
    bool ClosesOnTap(const std::shared_ptr<IMapObject>& model) const;
    // On: the city is greyed out around the model's view. Off, unless another production panel
    // is open: the view's animations run again, its highlight goes and the camera's grey-out ends
    // (ended even when the view has gone meanwhile).
    void SetGrayscaleMode(const std::shared_ptr<IMapObject>& model, bool isActive,
                          const IUIManager& uiManager) const;
    // On: the model's view is highlighted. Off: the last highlight goes and, unless a production
    // panel is open, the view's animations run again. Every way but a highlight switches the
    // camera's highlight effect off, so a model without a view only switches it off.
    void HighlightMapObject(const std::shared_ptr<IMapObject>& model, bool highlighted,
                            const IUIManager& uiManager) const;
    // Logs that `panel` was opened with a map object that is not a `expected`.
    static void LogWrongModel(const std::type_info& panel, const std::type_info& expected);
};

// The part of BuildingPanelMediator<TView> that does not depend on its view type.
class MapViewPanelServices : public BuildingPanelMediatorServices {
protected:
    // Whether a tap on the ground closes a panel about `view`: when it has one and the opening
    // tutorial is completed.
    bool ClosesOnGroundTap(const MapObjectView* view) const;
    // Whether a tap on a locked area closes it: as a ground tap, but never for a locked area's view.
    bool ClosesOnLockedSectorTap(const MapObjectView* view) const;
    // The view a panel was opened with; none, logged for an argument of another type.
    static engine::ObjectRef<MapObjectView> ViewArgument(const std::any& param, std::type_index panel);
};

// The map object a building panel's argument names: a building or map object; none for none;
// none, logged, for an argument of another type.
std::shared_ptr<IMapObject> BuildingPanelObjectArgument(const std::any& param, std::type_index panel);

// BuildingPanelMediator<TBuildingType, TView[, TKey]> mediates a panel about one map object,
// opened with the object as argument; BuildingPanelMediator<TView> (below) one about a map view.
template <typename TBuildingType, typename TView = void, typename TKey = TView>
class BuildingPanelMediator;

// The mediator of a building panel whose argument is a map object (std::shared_ptr<IMapBuilding>)
// that is a TBuildingType. Show keeps the object as CurrentModel (none for none; none, logged, for
// another kind), shows the panel and then runs FocusOnBuilding, which by default only marks the
// opening touch as moved (so that its release closes nothing). While the panel is shown, a tap on
// the ground or a locked area closes it, once the opening tutorial is completed, unless its object
// has no map view or build mode is on. Derived panels run the base's OnShown and OnHidden in
// theirs; those that grey the city out call SetGrayscaleMode(true) on show and (false) on hide,
// those that highlight their object HighlightMapObject(true) and (false). The model is not owned:
// one removed from the map reads as none. Main thread only.
template <typename TBuildingType, typename TView, typename TKey>
class BuildingPanelMediator : public UIMediator<TView, TKey>, public BuildingModelPanelServices {
    static_assert(!std::is_void_v<TView>, "a building panel mediator names its view");

public:
    void Inject(ioc::Injector& in) override {
        UIMediator<TView, TKey>::Inject(in);
        BuildingModelPanelServices::Inject(in);
    }

    std::shared_ptr<TBuildingType> CurrentModel() const { return m_model.lock(); }

protected:
    void Show(const std::any& param) override {
        const std::shared_ptr<IMapObject> object = ObjectArgument(param);
        std::shared_ptr<TBuildingType> model = std::dynamic_pointer_cast<TBuildingType>(object);
        if (object != nullptr && model == nullptr) {
            LogWrongModel(typeid(TKey), typeid(TBuildingType));
        }
        m_model = model;
        m_object = model != nullptr ? object : nullptr;
        UIMediator<TView, TKey>::Show(param);
        FocusOnBuilding();
    }
    void OnShown() override {
        ListenToTaps([this]() { HideIfNotInBuildMode(); }, [this]() { HideIfNotInBuildMode(); });
        UIMediator<TView, TKey>::OnShown();
    }
    void OnHidden() override {
        StopListeningToTaps();
        UIMediator<TView, TKey>::OnHidden();
    }
    virtual void FocusOnBuilding() { MarkTouchMoved(); }

    void HideIfNotInBuildMode() {
        if (ClosesOnTap(m_object.lock())) {
            UIMediator<TView, TKey>::Hide();
        }
    }
    void SetGrayscaleMode(bool isActive) {
        BuildingModelPanelServices::SetGrayscaleMode(m_object.lock(), isActive, *this->jUIManager);
    }
    void HighlightMapObject(bool highlighted) {
        BuildingModelPanelServices::HighlightMapObject(m_object.lock(), highlighted, *this->jUIManager);
    }

private:
    // The argument as a map object: a building, a map object, or the panel's own model type.
    std::shared_ptr<IMapObject> ObjectArgument(const std::any& param) const {
        if constexpr (std::is_convertible_v<std::shared_ptr<TBuildingType>, std::shared_ptr<IMapObject>>) {
            if (const auto* typed = std::any_cast<std::shared_ptr<TBuildingType>>(&param)) {
                return *typed;
            }
        }
        return BuildingPanelObjectArgument(param, typeid(TKey));
    }

    std::weak_ptr<TBuildingType> m_model;
    std::weak_ptr<IMapObject> m_object;
};

// The mediator of a panel about a map object view (MapObjectView*), such as a locked area's. Show
// keeps the view as CurrentView, shows the panel and runs FocusOnBuilding, which marks the opening
// touch as moved once the opening tutorial is completed. While shown, a ground tap closes it once
// the tutorial is completed (build mode does not matter here), and so does a tap on a locked area,
// except for a panel about a locked area's own view. The key is TKey when given, else the view.
template <typename TView, typename TKey>
class BuildingPanelMediator<TView, void, TKey>
    : public UIMediator<TView, std::conditional_t<std::is_void_v<TKey>, TView, TKey>>,
      public MapViewPanelServices {
    using Key = std::conditional_t<std::is_void_v<TKey>, TView, TKey>;
    using Base = UIMediator<TView, Key>;

public:
    void Inject(ioc::Injector& in) override {
        UIMediator<TView, Key>::Inject(in);
        MapViewPanelServices::Inject(in);
    }

    MapObjectView* CurrentView() const { return m_view.Get(); }

protected:
    void Show(const std::any& param) override {
        m_view = ViewArgument(param, typeid(Key));
        Base::Show(param);
        FocusOnBuilding();
    }
    void OnShown() override {
        ListenToTaps([this]() { HideIfNotInBuildMode(); }, [this]() { HideOnLockedSectorTap(); });
        Base::OnShown();
    }
    void OnHidden() override {
        StopListeningToTaps();
        Base::OnHidden();
    }
    virtual void FocusOnBuilding() {
        if (IsTutorialCompleted()) {
            MarkTouchMoved();
        }
    }

    void HideIfNotInBuildMode() {
        if (ClosesOnGroundTap(m_view.Get())) {
            Base::Hide();
        }
    }
    void HideOnLockedSectorTap() {
        if (ClosesOnLockedSectorTap(m_view.Get())) {
            Base::Hide();
        }
    }

private:
    engine::ObjectRef<MapObjectView> m_view;
};

}  // namespace fd
