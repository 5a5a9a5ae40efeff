/*
 * Reacts to selecting, moving and merging a building by driving widgets of the scene and the look
 * of the view. Each component subscribes in InitializeComponent and disconnects in
 * DisposeComponent before it undoes what it still shows. The indicator and the arrows are looked
 * up in the binder at each use, so a scene that has none bound is tolerated. The merge component
 * works from the model instead: its events lead to Refresh, which reads the current state again.
 */
#include "views/mapobjects/components/PlacementIndicatorComponents.h"

#include <optional>

#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/ui/hud/IMotionArrows.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/assets/Asset.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Sprite.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

// --- Construct place indicator ---

ConstructPlaceIndicatorComponent::ConstructPlaceIndicatorComponent() = default;
ConstructPlaceIndicatorComponent::~ConstructPlaceIndicatorComponent() = default;

void ConstructPlaceIndicatorComponent::Services::Inject(ioc::Injector& in) {
    in(jConstructionController)(jSignalMoveMapObjectView)(jEditModeService)(jSignalOnMapObjectChangeSelect)(jIndicatorComponents);
    // Without these two only the area material is skipped; the indicator itself still works.
    in.IfBound(jGlobalMapObjectViewSettings).IfBound(jAddressables);
}

void ConstructPlaceIndicatorComponent::Inject(ioc::Injector& in) {
    in(jServices);
    // The binder is kept rather than the indicator, so each lookup sees what is bound at that
    // moment.
    m_binder = &in.Binder();
}

void ConstructPlaceIndicatorComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    if (MapObjectSelect* select = target.SelectComponent()) {
        m_onSelect = select->SignalOnSelectChanged.AddListener(
            this, &ConstructPlaceIndicatorComponent::OnSelectChanged);
    }
    // A view without a selection component joins as well. When a re-check reaches it, IsSelected
    // is false and OnSelectChanged takes its deselection path.
    m_onTutorialSelect =
        jServices->jIndicatorComponents->Join(*this, *jServices->jSignalOnMapObjectChangeSelect);
}

ComponentRoster<ConstructPlaceIndicatorComponent>::Place ConstructPlaceIndicatorComponents::Join(
    ConstructPlaceIndicatorComponent& component, SignalOnMapObjectChangeSelect& recheck) {
    // Only the first call connects, so the `recheck` of later calls is not used. The listener
    // captures this, so the object has to stay at its address while it is connected.
    if (!m_recheck.IsConnected()) {
        m_recheck = recheck.AddListener([this](bool state) {
            m_roster.ForEach(
                [state](ConstructPlaceIndicatorComponent& member) { member.OnSelectChanged(state); });
        });
    }
    return m_roster.Join(component);
}

IMapObjectConstructingIndicatorComponent* ConstructPlaceIndicatorComponent::VisualElement() const {
    if (m_binder == nullptr || !m_binder->HasBinding<IMapObjectConstructingIndicatorComponent>()) {
        return nullptr;
    }
    return &m_binder->Get<IMapObjectConstructingIndicatorComponent>();
}

bool ConstructPlaceIndicatorComponent::IsSelected() const {
    const MapObjectView* view = Target();
    const MapObjectSelect* select = view != nullptr ? view->SelectComponent() : nullptr;
    return select != nullptr && select->IsSelected();
}

// Example: a selected building whose model is at (4, 7) gives Default while the drag position is
// (4, 7). Dragged to (5, 7) it gives Free or NonFree, as the construction controller decides. A
// view that is not selected, or has no drag component or model, skips the cell comparison and gets
// the controller's answer too.
AreaIndicatorType ConstructPlaceIndicatorComponent::IndicatorType() const {
    const MapObjectView* view = Target();
    if (view != nullptr && view->SelectComponent() != nullptr && IsSelected()) {
        const MapObjectDrag* drag = view->DragComponent();
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        if (drag != nullptr && model != nullptr) {
            const Vector2F own = model->MapPosition();
            const engine::Vector2Int ownCell{own.intX(), own.intY()};
            if (drag->CurrentGridPosition() == ownCell) {
                return AreaIndicatorType::Default;
            }
        }
    }
    return jServices->jConstructionController->IsConstructionAvailable() ? AreaIndicatorType::Free
                                                                         : AreaIndicatorType::NonFree;
}

// The argument is ignored and the selection is read again, because the roster passes one re-check
// to every member, selected or not. Those not selected run the deselection path, which has to be
// harmless when repeated.
void ConstructPlaceIndicatorComponent::OnSelectChanged(bool /*state*/) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    IMapObjectConstructingIndicatorComponent* indicator = VisualElement();
    if (IsSelected()) {
        AreaIndicatorType type = AreaIndicatorType::Default;
        bool free = true;
        // With no view selected in the controller nothing is being placed, so Default and free
        // ground stand without asking whether construction is available.
        if (jServices->jConstructionController->SelectedObjectView() != nullptr) {
            type = IndicatorType();
            free = jServices->jConstructionController->IsConstructionAvailable();
        }
        if (indicator != nullptr) {
            // The view set here marks whose indicator it is: the deselection, OnMoved and
            // DisposeComponent compare against it before they touch the indicator.
            indicator->SetBuildingView(view);
            indicator->Show(type);
        }
        UpdateAreaColor(free);
        // Selection can be reported again while it lasts, for instance by a re-check; the existing
        // move subscription is then kept.
        if (!m_onMove.IsConnected()) {
            m_onMove = jServices->jSignalMoveMapObjectView->AddListener(
                [this](engine::Vector2Int, const std::shared_ptr<IMapObject>&, const std::function<void()>&) {
                    OnMoved();
                });
        }
        return;
    }
    // If another building was selected before this one heard of its deselection, the indicator
    // already belongs to that building and must stay visible.
    if (indicator != nullptr && indicator->BuildingView() == view) {
        indicator->Hide();
    }
    // While AOE is enabled the stored material is left as it is, just as UpdateAreaColor leaves
    // it.
    if (!jServices->jEditModeService->IsAOEEnable()) {
        HighlightMaterial = nullptr;
    }
    m_onMove.Disconnect();
}

// The signal's arguments are dropped, so the move of another view leads here too. The material is
// chosen again each time, but the indicator is updated only while it shows this view.
void ConstructPlaceIndicatorComponent::OnMoved() {
    UpdateAreaColor(jServices->jConstructionController->IsConstructionAvailable());
    IMapObjectConstructingIndicatorComponent* indicator = VisualElement();
    if (indicator != nullptr && Target() != nullptr && indicator->BuildingView() == Target()) {
        indicator->UpdateComponent(IndicatorType());
    }
}

// The early returns keep the material chosen before: AOE enabled, a service not bound, or a
// reference with an empty guid. A load that yields no asset is different and sets
// HighlightMaterial to null.
void ConstructPlaceIndicatorComponent::UpdateAreaColor(bool free) {
    if (jServices->jEditModeService->IsAOEEnable() || jServices->jGlobalMapObjectViewSettings == nullptr ||
        jServices->jAddressables == nullptr) {
        return;
    }
    const addressables::AssetReference& reference =
        free ? jServices->jGlobalMapObjectViewSettings->BuildingInFreeAreaMaterial()
             : jServices->jGlobalMapObjectViewSettings->BuildingNotFreeAreaMaterial();
    if (reference.AssetGuid().empty()) {
        return;
    }
    if (m_addressableCache == nullptr) {
        m_addressableCache =
            std::make_unique<LocalAddressableCache<assets::MaterialAsset>>(*jServices->jAddressables);
    }
    const auto asset = m_addressableCache->LoadAsset(&reference);
    const engine::MaterialPtr material = asset != nullptr ? asset->Material() : nullptr;
    // Kept for whoever reads it, not applied.
    HighlightMaterial = material;
}

// The listeners go first, so no selection, re-check or move can show the indicator again during
// the cleanup. The indicator is hidden before the base is disposed, as the ownership test needs
// Target(). The material reference is dropped before the cache that loaded it.
void ConstructPlaceIndicatorComponent::DisposeComponent() {
    m_onSelect.Disconnect();
    m_onTutorialSelect.Leave();
    m_onMove.Disconnect();
    IMapObjectConstructingIndicatorComponent* indicator = VisualElement();
    if (indicator != nullptr && Target() != nullptr && indicator->BuildingView() == Target()) {
        indicator->Hide();
    }
    HighlightMaterial = nullptr;
    MapObjectViewComponent::DisposeComponent();
    if (m_addressableCache != nullptr) {
        m_addressableCache->Dispose();
    }
}

// --- Motion arrows ---

void MotionArrowsComponent::Inject(ioc::Injector& in) {
    in(jGameCameraModel);
    m_binder = &in.Binder();
}

void MotionArrowsComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    if (MapObjectSelect* select = target.SelectComponent()) {
        m_onSelect = select->SignalOnSelectChanged.AddListener(this, &MotionArrowsComponent::OnSelectChanged);
    }
}

void MotionArrowsComponent::OnSelectChanged(bool selected) {
    if (!selected) {
        RemoveArrows();
        return;
    }
    // Returning here leaves m_isEnabled false, so the later deselection does not remove arrows
    // that this component never set.
    if (m_binder == nullptr || !m_binder->HasBinding<IMotionArrows>()) {
        return;
    }
    // The camera angle is read once, at the selection; this component does not follow later turns.
    m_binder->Get<IMotionArrows>().SetArrows(Target(), jGameCameraModel->AngleDegrees());
    m_isEnabled = true;
}

void MotionArrowsComponent::RemoveArrows() {
    if (!m_isEnabled) {
        return;
    }
    // Cleared before the binding is checked, so the component counts as disabled even if the
    // arrows are no longer bound.
    m_isEnabled = false;
    if (m_binder != nullptr && m_binder->HasBinding<IMotionArrows>()) {
        m_binder->Get<IMotionArrows>().RemoveArrows();
    }
}

void MotionArrowsComponent::DisposeComponent() {
    m_onSelect.Disconnect();
    // A view disposed while selected hears no deselection after the disconnect, so its arrows are
    // taken away here.
    RemoveArrows();
    MapObjectViewComponent::DisposeComponent();
}

// --- Merge in progress ---

void MergeInProgressViewComponent::Inject(ioc::Injector& in) {
    in(jMapObjectsData);
}

void MergeInProgressViewComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    if (BuildingAnimationsComponent* animations = target.BuildingAnimationsComponent()) {
        m_onPreview = animations->OnChangedPreviewVisibility.AddListener(
            this, &MergeInProgressViewComponent::OnPreviewVisibility);
    }
    if (auto* mergeable = engine::CachedDynamicCast<IMergeable>(target.MapObjectModel().get())) {
        // The model may offer no such signal; then only the initial Refresh and the hiding of a
        // preview update the look.
        if (signals::Signal<bool>* changed = mergeable->MergeInProgressChanged()) {
            m_onMergeInProgress = changed->AddListener([this](bool) { Refresh(); });
        }
    }
    // Covers a building whose merge is already running when the view receives it, as no change
    // would be signalled for that.
    Refresh();
}

// Can be called at any time and repeatedly. While merging it sets the next level's sprite on every
// call, which is what restores it after a preview. Otherwise it changes the sprite only if
// m_showsNextLevel says there is something to give back.
void MergeInProgressViewComponent::Refresh() {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    auto* mergeable = engine::CachedDynamicCast<IMergeable>(model.get());
    if (engine::CachedDynamicCast<IMapBuilding>(model.get()) == nullptr || mergeable == nullptr) {
        return;
    }
    const bool merging = mergeable->IsMergeInProgress();
    // Done before the animations are checked, so a view without them still gets the material mode.
    HoldMergingMode(merging);
    BuildingAnimationsComponent* animations = view->BuildingAnimationsComponent();
    if (animations == nullptr) {
        return;
    }
    engine::Vector3 offset;
    if (merging) {
        const std::shared_ptr<IMapObject> next =
            jMapObjectsData->GetNextBuildingLevelData<IMapObject>(*model);
        // With no data for a next level the sprite stays as it is, though the Merging mode is
        // already held.
        if (next == nullptr) {
            return;
        }
        // Example: for a level 3 model whose next data is level 4, the id is built from the type,
        // art id and level 4 of that data. When the merge is over, the lines below build it from
        // the model's own values at that time.
        const std::optional<ui::Sprite> sprite = animations->GetSpriteForMapObjectId(
            MapObjectId::Make(next->ObjectTypeID().Value(), next->ArtId(), next->Level()), offset);
        animations->SetTargetSprite(sprite, offset);
        m_showsNextLevel = true;
        return;
    }
    // The view set its own sprite when it was shown (a construction site may hide it meanwhile),
    // so only a look this component changed is given back.
    if (!m_showsNextLevel) {
        return;
    }
    m_showsNextLevel = false;
    const std::optional<ui::Sprite> sprite = animations->GetSpriteForMapObjectId(
        MapObjectId::Make(model->ObjectTypeID().Value(), model->ArtId(), model->Level()), offset);
    animations->SetTargetSprite(sprite, std::nullopt);
}

// Forwards changes only, because the modes count requests: the calls true, true, false send one
// request and one release. Without a modes component the flag stays unchanged, so a later Refresh
// tries again.
void MergeInProgressViewComponent::HoldMergingMode(bool on) {
    if (on == m_holdsMergingMode) {
        return;
    }
    MapObjectView* view = Target();
    MapObjectSemiTransparentComponent* modes = view != nullptr ? view->SemiTransparentComponent() : nullptr;
    if (modes == nullptr) {
        return;
    }
    modes->SetModeState(MaterialMode::Merging, on);
    m_holdsMergingMode = on;
}

void MergeInProgressViewComponent::OnPreviewVisibility(bool visible,
                                                       const std::shared_ptr<IMapObject>& /*model*/) {
    // A preview may have replaced the sprite, so the look is worked out again once it is hidden;
    // its appearance needs nothing.
    if (!visible) {
        Refresh();
    }
}

void MergeInProgressViewComponent::DisposeComponent() {
    m_onPreview.Disconnect();
    m_onMergeInProgress.Disconnect();
    HoldMergingMode(false);
    // HoldMergingMode returns without clearing the flag when the modes component is gone. Clearing
    // it here lets the next use start without a request.
    m_holdsMergingMode = false;
    m_showsNextLevel = false;
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
