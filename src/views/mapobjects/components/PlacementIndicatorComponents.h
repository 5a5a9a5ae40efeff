#pragma once

#include <memory>

#include "contracts/views/map/IMapObjectConstructingIndicator.h"
#include "platform/engine/Material.h"
#include "platform/ioc/Shared.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/ComponentRoster.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class MaterialAsset;
}
namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class IConstructionController;
class IEditModeService;
class IGameCameraModel;
class IGlobalMapObjectViewSettings;
class IMapObject;
class IMapObjectsData;
class MapObjectSelect;
class SignalMoveMapObjectView;
class ConstructPlaceIndicatorComponents;
template <typename T>
class LocalAddressableCache;

// The tutorial's request that the selected building re-checks its placement look (its bool is not
// read). Declared here while the tutorial actions that send it have not landed.
class SignalOnMapObjectChangeSelect : public signals::Signal<bool> {};

// Shows the scene's cell indicator under the selected building ("ConstructPlaceIndicatorComponent"):
// `Default` while nothing is held for placing or while the dragged building stands on its own cell,
// else `Free` or `NonFree` by whether it may be placed there; every move of a view updates it. The
// area's material of free or taken ground is kept in HighlightMaterial and never applied. A
// deselection hides the indicator only when it shows this view. A scene without the indicator shows
// nothing. It is no ColorHighlightComponent: the view's highlight is found by that type (the merge
// service, the highlight controller), and this component must not stand in for it. Main thread
// only.
class ConstructPlaceIndicatorComponent final : public MapObjectViewComponent {
public:
    ConstructPlaceIndicatorComponent();
    ~ConstructPlaceIndicatorComponent() override;

    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // The area's material last chosen; null while the building is not selected.
    engine::MaterialPtr HighlightMaterial;

    bool IsSelected() const;
    // The scene's indicator; null while the scene has none.
    IMapObjectConstructingIndicatorComponent* VisualElement() const;
    // The type the indicator shows for this view now.
    AreaIndicatorType IndicatorType() const;

    // The services every component of this class in a context shares.
    struct Services {
        void Inject(ioc::Injector& in);
        IConstructionController* jConstructionController = nullptr;
        SignalMoveMapObjectView* jSignalMoveMapObjectView = nullptr;
        IEditModeService* jEditModeService = nullptr;
        SignalOnMapObjectChangeSelect* jSignalOnMapObjectChangeSelect = nullptr;
        IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;  // when bound
        addressables::IAddressables* jAddressables = nullptr;                  // when bound
        ConstructPlaceIndicatorComponents* jIndicatorComponents = nullptr;
    };
    ioc::Shared<Services> jServices;

private:
    void OnSelectChanged(bool);
    void OnMoved();
    void UpdateAreaColor(bool free);

    ioc::InjectionBinder* m_binder = nullptr;  // not owned: where the scene's indicator binds itself
    std::unique_ptr<LocalAddressableCache<assets::MaterialAsset>> m_addressableCache;
    signals::ScopedConnection m_onSelect;
    // In the context's roster while the component is in use: the tutorial's re-check reaches it.
    ComponentRoster<ConstructPlaceIndicatorComponent>::Place m_onTutorialSelect;
    signals::ScopedConnection m_onMove;

    friend class ConstructPlaceIndicatorComponents;
};

// The one listener of the tutorial's re-check request for all the cell indicator components of a
// context (a city of thousands of views keeps one, not one per view): it reaches every component
// that joined, in the order they joined. Connected by the first component. Main thread only.
class ConstructPlaceIndicatorComponents {
public:
    // `component` is in while the returned place is.
    ComponentRoster<ConstructPlaceIndicatorComponent>::Place Join(ConstructPlaceIndicatorComponent& component,
                                                                  SignalOnMapObjectChangeSelect& recheck);

private:
    signals::ScopedConnection m_recheck;
    ComponentRoster<ConstructPlaceIndicatorComponent> m_roster;
};

// Shows the scene's move arrows around the building while it is selected ("MotionArrowsComponent"),
// turned to the camera's angle; a deselection takes them away only when this component put them
// out, once. A view without a selection component, or a scene without the arrows, shows none.
// Main thread only.
class MotionArrowsComponent final : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    bool IsEnabled() const { return m_isEnabled; }

    IGameCameraModel* jGameCameraModel = nullptr;

private:
    void OnSelectChanged(bool selected);
    void RemoveArrows();

    ioc::InjectionBinder* m_binder = nullptr;  // not owned: where the scene's arrows bind themselves
    bool m_isEnabled = false;
    signals::ScopedConnection m_onSelect;
};

// Shows a building whose merge runs over time with the next level's sprite and the Merging
// material mode ("MergeInProgressViewComponent"), and its own sprite again when the merge ends or a
// merge preview is hidden. Only for models that are mergeable buildings. It holds one request of the
// mode at most and gives it back at its disposal. Main thread only.
class MergeInProgressViewComponent final : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    IMapObjectsData* jMapObjectsData = nullptr;

private:
    void Refresh();
    void HoldMergingMode(bool on);
    void OnPreviewVisibility(bool visible, const std::shared_ptr<IMapObject>& model);

    // Whether this component holds a request of the Merging mode (the modes count requests).
    bool m_holdsMergingMode = false;
    bool m_showsNextLevel = false;

    signals::ScopedConnection m_onPreview;
    signals::ScopedConnection m_onMergeInProgress;
};

}  // namespace fd
