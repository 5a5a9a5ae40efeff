#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "views/mapobjects/kinds/LockedSectorState.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace engine {
class GameObject;
struct Mesh;
}  // namespace engine
namespace tween {
class Tweener;
}

class ICityLockedSector;
class ILockedSectorSprites;
class SignalLockedSectorChangedState;

// The view of one locked sector of a city map: a pooled scene object over the sector's cells that
// carries the sector's art (an inserted copy of its area template, whose layers show the state),
// decides the state (what covers the sector is asked through the cover, set by the clouds' side;
// a sector no cloud covers is Available), shows or hides its fence sign and turns taps into a
// bounce and its tap action. The locked sub-map view takes views from its pools, initialises them
// for a sector and gives them back; a view made without a scene (the map's services, tests) keeps
// only its sector and state. The sector's map object is shown through a map object view on the
// same scene object (LockedAreaMapObjectView, made by the city map when first asked for), whose
// named components reach the art through this view; giving the view back disposes them. Main
// thread only.
class LockedSectorView : public engine::CloneableComponent<LockedSectorView> {
public:
    // The state of the view's sector as its cover sees it; without a cover the view chooses.
    using Cover = std::function<LockedSectorState(const LockedSectorView&)>;
    // What a tap finally does (set by the sub-map view for each kind of sector), and what decides
    // about a tap (the sub-map view's rules of its kind).
    using TapAction = std::function<void(LockedSectorView&)>;
    using TapHandler = std::function<void(LockedSectorView&)>;

    // The kinds of locked sector views, one pool each.
    enum class Kind { Plain, Hut, Multilevel, Reward };

    // The view's height above the ground.
    static constexpr float kDepth = 0.45f;
    // The bounce of a tap: a scale punch of this share over this time.
    static constexpr float kBounceShare = 0.1f;
    static constexpr double kBounceSeconds = 0.5;
    static constexpr int kBounceVibrato = 10;
    static constexpr float kBounceElasticity = 2.0f;

    LockedSectorView();
    LockedSectorView(std::shared_ptr<ICityLockedSector> model, SignalLockedSectorChangedState* changedState);
    // A clone copies the template's serialized fields (its sign remapped into the clone).
    LockedSectorView(const LockedSectorView& other);
    ~LockedSectorView() override;
    LockedSectorView& operator=(const LockedSectorView&) = delete;

    // --- Serialized fields ---
    Kind ViewKind = Kind::Plain;
    // The fence sign, shown and hidden as a whole (may be empty).
    engine::ObjectRef<engine::GameObject> _sign;
    bool EnableBounceEffect = true;
    // The mesh over the sector's cells, in the view's space; the lookers over a sector read its
    // bounds (none: a box of no size at the view's origin).
    std::shared_ptr<const engine::Mesh> SharedMesh;

    // Takes a sector for the view: forgets the state, cover and art of the sector it showed before,
    // keeps the template of the sector's art (may be null: no art) and the grid's cell size.
    void Initialize(std::shared_ptr<ICityLockedSector> model, SignalLockedSectorChangedState* changedState,
                    float gridCellScale, const engine::GameObject* areaTemplate);
    // Places the view over its cells and inserts a copy of the area template (the copy of an
    // earlier sector is destroyed first); AreaInserted is dispatched after each insertion.
    void UpdateDepth();
    signals::Signal<LockedSectorView&> AreaInserted;

    const std::shared_ptr<ICityLockedSector>& Model() const { return m_model; }
    // The locked sector's id (0 without a sector record).
    int LockedSectorId() const;
    // The business sector whose map the sector lies on.
    BusinessSectorsTypes SectorId() const;
    engine::Vector2Int LeftBottomGridPos() const;
    engine::Vector2Int GridDimensions() const;
    // The dimensions the sector's map model takes: each side at least 1.
    engine::Vector2Int ModelDimensions() const;
    // The grid cell scale times the left-bottom cell, and times the dimensions.
    engine::Vector2 WorldSpacePosition() const;
    engine::Vector2 WorldSpaceDimensions() const;
    // The world position of the centre of the sector's rectangle on the ground (needs the scene).
    engine::Vector3 CenteredWorldPosition() const;

    LockedSectorState CurrentState() const { return m_currentState; }
    LockedSectorState PrevState() const { return m_prevState; }

    void SetCover(Cover cover) { m_cover = std::move(cover); }

    // Decides the state again; a change is announced (SignalLockedSectorChangedState), the sign is
    // hidden under a cloud or veil and the art shows the new state's layer.
    void UpdateView();
    // Keeps the previous state and decides the current one.
    void UpdateState();

    // The inserted copy of the area template; null without art.
    engine::GameObject* LockedSectorSpriteGO() const { return m_area.Get(); }
    ILockedSectorArt* Art() const;
    // The art's sprites; null without art or sprites.
    ILockedSectorSprites* Sprites() const;
    void ShowFences();
    void HideAllFences();

    // --- Highlight and focus colours ---
    // The player holds every product of the sector's price (as last checked by its caller).
    bool IsResourcesEnough = false;
    // The locked sector panel shows this sector: its highlight then outlasts focus changes.
    bool IsActiveView = false;
    // For the view's own locked sector id only (another id is ignored): on, the front state's
    // sprites take `material` (none: they keep theirs); off, the sprites go back to their default.
    void OnHighlightSectorColor(int lockedSectorId, bool active, const engine::MaterialPtr& material);
    // The same for the focus colour, which leaves the sprites alone while IsActiveView.
    void OnFocusSectorColor(int lockedSectorId, bool active, const engine::MaterialPtr& material);

    // --- Taps ---
    // A tap on the view's art (the input layer): its handler decides. Ignored without one.
    void OnTap();
    void SetTapHandler(TapHandler handler) { m_tapHandler = std::move(handler); }
    void SetTapAction(TapAction action) { m_tapAction = std::move(action); }
    void SetTweener(tween::Tweener* tweener) { m_tweener = tweener; }
    // The bounce (when the view has art), then the tap action; ignored while a bounce runs.
    // Returns whether the tap action ran.
    bool AnimateTap();
    // The running bounce (inactive when none).
    const tween::Tween& ChangeStateAnimation() const { return m_changeStateAnimation; }
    // The view goes back to its pool: the bounce ends, the art and sector are let go, and the map
    // object view beside it (when it shows a model) disposes its components and lets its model go.
    void Release();

protected:
    // The state when no cover decides: Available.
    virtual LockedSectorState ChooseState() const { return LockedSectorState::Available; }
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void DestroyArea();

    std::shared_ptr<ICityLockedSector> m_model;
    SignalLockedSectorChangedState* m_changedState = nullptr;  // not owned; may be null
    Cover m_cover;
    LockedSectorState m_currentState = LockedSectorState::None;
    LockedSectorState m_prevState = LockedSectorState::None;
    float m_gridCellScale = 1.0f;
    const engine::GameObject* m_areaTemplate = nullptr;  // not owned
    engine::ObjectRef<engine::GameObject> m_area;
    TapAction m_tapAction;
    TapHandler m_tapHandler;
    tween::Tweener* m_tweener = nullptr;  // not owned; may be null: no bounce
    tween::Tween m_changeStateAnimation;
};

}  // namespace fd
