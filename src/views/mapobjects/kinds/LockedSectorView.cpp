/*
 * Drives the look and taps of one locked sector, and is reused from sector to sector through a
 * pool. Initialize clears the last sector and stores the new model, UpdateDepth places the view
 * and inserts the area art, and UpdateView then picks a state and shows its layer. That order
 * matters because the art calls do nothing until an area exists. Release undoes it all. Position
 * and size are read from the model on each call, not stored.
 */
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <algorithm>
#include <utility>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICitySectors.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/tween/Ease.h"
#include "platform/tween/UiTweens.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/ILockedSectorSprites.h"

namespace fd {

LockedSectorView::LockedSectorView() = default;

LockedSectorView::LockedSectorView(std::shared_ptr<ICityLockedSector> model,
                                   SignalLockedSectorChangedState* changedState)
    : m_model(std::move(model)), m_changedState(changedState) {}

// Copies the template values only: the model, the signal and the inserted area stay with the
// source.
LockedSectorView::LockedSectorView(const LockedSectorView& other)
    : CloneableComponent(other),
      ViewKind(other.ViewKind),
      _sign(other._sign),
      EnableBounceEffect(other.EnableBounceEffect),
      SharedMesh(other.SharedMesh) {}

LockedSectorView::~LockedSectorView() = default;

void LockedSectorView::OnCloned(const engine::CloneMap& clones) {
    // The copied reference still points at the source's sign; without the remap a clone would
    // switch the sign of its template.
    _sign = clones.Remap(_sign);
}

void LockedSectorView::Initialize(std::shared_ptr<ICityLockedSector> model,
                                  SignalLockedSectorChangedState* changedState, float gridCellScale,
                                  const engine::GameObject* areaTemplate) {
    // A pooled view shows a new sector from the start: no state, cover or art of the last one.
    Release();
    // Set after Release, which clears the model and the area template. Release also clears the
    // cover, the tap action and the tap handler, so callers must set those after Initialize, not
    // before.
    m_model = std::move(model);
    m_changedState = changedState;
    m_gridCellScale = gridCellScale;
    m_areaTemplate = areaTemplate;
}

void LockedSectorView::Release() {
    // The bounce scales the area's transform, so it is stopped before the area is destroyed below.
    if (m_changeStateAnimation.IsActive()) {
        m_changeStateAnimation.Kill(false);
    }
    m_changeStateAnimation = tween::Tween();
    if (HasGameObject()) {
        // The components of the sector's map object view go with the sector they showed.
        auto* mapObjectView = GetGameObject().GetComponent<MapObjectView>();
        // The model doubles as the mark that the components are live: it is nulled after their
        // disposal, so a second Release does not dispose them again.
        if (mapObjectView != nullptr && mapObjectView->MapObjectModel() != nullptr) {
            mapObjectView->DisposeComponents();
            mapObjectView->MapObjectModel(nullptr);
        }
    }
    DestroyArea();
    m_model.reset();
    m_cover = nullptr;
    m_tapAction = nullptr;
    m_tapHandler = nullptr;
    m_areaTemplate = nullptr;
    m_currentState = LockedSectorState::None;
    m_prevState = LockedSectorState::None;
}

void LockedSectorView::DestroyArea() {
    if (engine::GameObject* area = m_area.Get()) {
        // Switched off first, so the old art is hidden however soon the engine carries out the
        // destruction.
        area->SetActive(false);
        engine::Destroy(area);
    }
    m_area = nullptr;
}

int LockedSectorView::LockedSectorId() const {
    const std::shared_ptr<ILockedSector> sector = m_model != nullptr ? m_model->GetLockedSector() : nullptr;
    return sector != nullptr ? sector->SectorId().Value() : 0;
}

BusinessSectorsTypes LockedSectorView::SectorId() const {
    return m_model != nullptr ? static_cast<BusinessSectorsTypes>(m_model->GetBusinessSectorId().Value())
                              : BusinessSectorsTypes{};
}

engine::Vector2Int LockedSectorView::LeftBottomGridPos() const {
    const std::shared_ptr<ILockedSector> sector = m_model != nullptr ? m_model->GetLockedSector() : nullptr;
    return sector != nullptr ? engine::Vector2Int{sector->GetX(), sector->GetY()} : engine::Vector2Int{};
}

engine::Vector2Int LockedSectorView::GridDimensions() const {
    const std::shared_ptr<ILockedSector> sector = m_model != nullptr ? m_model->GetLockedSector() : nullptr;
    return sector != nullptr ? engine::Vector2Int{sector->GetWidth(), sector->GetHeight()}
                             : engine::Vector2Int{};
}

engine::Vector2Int LockedSectorView::ModelDimensions() const {
    const engine::Vector2Int size = GridDimensions();
    // At least one cell each way, so a sector of 0 by 3 cells, or a view without a model, still
    // has a usable size: 1 by 3, or 1 by 1.
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

engine::Vector2 LockedSectorView::WorldSpacePosition() const {
    const engine::Vector2Int cell = LeftBottomGridPos();
    // The grid's y becomes the second component here and the z axis in the scene. With a cell
    // scale of 2, cell (4, 6) gives (8, 12).
    return {m_gridCellScale * static_cast<float>(cell.x), m_gridCellScale * static_cast<float>(cell.y)};
}

engine::Vector2 LockedSectorView::WorldSpaceDimensions() const {
    const engine::Vector2Int size = GridDimensions();
    return {m_gridCellScale * static_cast<float>(size.x), m_gridCellScale * static_cast<float>(size.y)};
}

void LockedSectorView::UpdateDepth() {
    if (!HasGameObject()) {
        return;
    }
    const engine::Vector2 size = WorldSpaceDimensions();
    const engine::Vector2 at = WorldSpacePosition();
    const float c = MapObjectGeometry::GetHeightOffset(kDepth, MapObjectGeometry::kCameraPitchDegrees);
    engine::Transform& transform = GetTransform();
    // Without art the view itself is stretched over the sector and centred on it. For a corner at
    // (8, 12) and a size of (4, 6) it stands at x = 10 - c and z = 15 - c. This placement stays
    // when there is no template or the copy fails.
    transform.SetLocalScale({size.x, size.y, 0.0f});
    transform.SetLocalPosition({at.x - c + size.x / 2.0f, kDepth, at.y - c + size.y / 2.0f});
    DestroyArea();
    if (m_areaTemplate == nullptr) {
        return;
    }
    engine::GameObject* area = engine::Instantiate(*m_areaTemplate, &GetGameObject());
    if (area == nullptr) {
        return;
    }
    m_area = engine::ObjectRef<engine::GameObject>(area);
    // With art the stretch is undone, as the area is a child and would inherit it, and the view
    // moves from the centre to the corner: x = 8 - c, z = 12 - c in the same example.
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    transform.SetLocalPosition({at.x - c, kDepth, at.y - c});
    engine::Transform& art = area->GetTransform();
    art.SetLocalRotation(engine::Quaternion::Euler(30.0f, 45.0f, 0.0f));
    // Reads the view's world position, so it has to follow the move to the corner above.
    art.SetPosition(MapObjectGeometry::PlaceObjectInDepth(transform.Position(), kDepth, 0.0f));
    // Sent last, so that listeners find the art in place through Art() and Sprites().
    AreaInserted.Dispatch(*this);
}

ILockedSectorArt* LockedSectorView::Art() const {
    const engine::GameObject* area = m_area.Get();
    return area != nullptr ? area->GetComponent<ILockedSectorArt>() : nullptr;
}

ILockedSectorSprites* LockedSectorView::Sprites() const {
    const ILockedSectorArt* art = Art();
    return art != nullptr ? art->Sprites() : nullptr;
}

void LockedSectorView::OnHighlightSectorColor(int lockedSectorId, bool active,
                                              const engine::MaterialPtr& material) {
    ILockedSectorSprites* sprites = Sprites();
    if (sprites == nullptr || lockedSectorId != LockedSectorId()) {
        return;
    }
    // Switching off ignores the material; switching on with a null material leaves the sprites as
    // they are.
    if (!active) {
        sprites->RevertMaterialToDefault();
    } else if (material != nullptr) {
        sprites->SetHighlightingForCurrentState(material);
    }
}

void LockedSectorView::OnFocusSectorColor(int lockedSectorId, bool active,
                                          const engine::MaterialPtr& material) {
    // While this is the active view, focus changes are ignored both on and off; highlight calls
    // still get through.
    if (IsActiveView) {
        return;
    }
    OnHighlightSectorColor(lockedSectorId, active, material);
}

void LockedSectorView::ShowFences() {
    if (engine::GameObject* sign = _sign.Get()) {
        sign->SetActive(true);
    }
}

void LockedSectorView::HideAllFences() {
    if (engine::GameObject* sign = _sign.Get()) {
        sign->SetActive(false);
    }
}

void LockedSectorView::UpdateState() {
    m_prevState = m_currentState;
    // A cover, when set, decides the state instead of the view's own choice, until Release drops
    // it.
    m_currentState = m_cover ? m_cover(*this) : ChooseState();
}

void LockedSectorView::UpdateView() {
    UpdateState();
    // Only a change goes further. After Release the state is None, so a first Cloud sends the
    // signal, hides the sign and shows the cloud layer, while a second Cloud in a row does
    // nothing.
    if (m_currentState == m_prevState) {
        return;
    }
    // Listeners run before the sign and the layer change: they can read the new state, but the art
    // still shows the old one.
    if (m_changedState != nullptr) {
        m_changedState->Dispatch(this);
    }
    if (m_currentState == LockedSectorState::Cloud || m_currentState == LockedSectorState::Veil) {
        HideAllFences();
    }
    if (ILockedSectorArt* art = Art()) {
        art->SetActiveLayer(m_currentState);
    }
}

engine::Vector3 LockedSectorView::CenteredWorldPosition() const {
    const engine::Vector2 at = WorldSpacePosition();
    const engine::Vector2 size = WorldSpaceDimensions();
    // Built from the model's cells and not from the view's own transform, which UpdateDepth shifts
    // by the height offset. A corner at (8, 12) with a size of (4, 6) gives (10, 0, 15) in the
    // parent's space, and that same value is returned when there is no parent.
    const engine::Vector3 local{at.x + size.x / 2.0f, 0.0f, at.y + size.y / 2.0f};
    const engine::GameObject* parent = HasGameObject() ? GetGameObject().Parent() : nullptr;
    return parent != nullptr ? parent->GetTransform().TransformPoint(local) : local;
}

void LockedSectorView::OnTap() {
    if (m_tapHandler) {
        // Called through a copy, because a handler that releases the view clears m_tapHandler
        // while it is still running.
        const TapHandler handler = m_tapHandler;
        handler(*this);
    }
}

bool LockedSectorView::AnimateTap() {
    if (engine::GameObject* area = m_area.Get()) {
        // A tap during the bounce is dropped whole: no new bounce and no tap action. Without an
        // area there is no bounce to wait for, and the action runs at once.
        if (m_changeStateAnimation.IsActive()) {
            return false;
        }
        if (EnableBounceEffect && m_tweener != nullptr) {
            const float share = kBounceShare;
            m_changeStateAnimation =
                tween::PunchScale(*m_tweener, area->GetTransform(), {share, share, share}, kBounceSeconds,
                                  kBounceVibrato, kBounceElasticity);
            // Linked to the area, the object whose transform it scales, and not to the pooled
            // view, which outlives it.
            m_changeStateAnimation.SetEase(tween::Ease::OutElastic).SetLink(*area);
        }
    }
    // Runs after the bounce has started, so that a release inside the action finds the tween and
    // kills it. The result is true only when an action ran; a bounce alone gives false.
    if (m_tapAction) {
        // The action may hand the view back to its pool: keep it for the call.
        const TapAction action = m_tapAction;
        action(*this);
        return true;
    }
    return false;
}

}  // namespace fd
