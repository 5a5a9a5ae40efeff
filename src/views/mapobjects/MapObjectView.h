#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/Shared.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "views/mapobjects/IDefaultMaterialProvider.h"
#include "views/mapobjects/IIsometryObject.h"
#include "views/mapobjects/IMapObjectView.h"
#include "views/mapobjects/IMaterialProvider.h"
#include "views/mapobjects/IStaticPosition.h"
#include "vocabulary/IPullableObject.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

namespace engine {
class Animation;
class Animator;
class GameObject;
struct Mesh;
class Renderer;
class Transform;
}  // namespace engine
namespace input {
class Collider;
class MeshCollider;
}  // namespace input
namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc
namespace tween {
class Tweener;
}
namespace ui {
class SpriteRenderer;
}

class BuildingAnimationsComponent;
class FootprintQuads;
class IBuildingAttentionComponent;
class IBusinessSector;
class ICityMapSettings;
class IConstructionController;
class IGameCamera;
class IGameCameraModel;
class IGameManager;
class IGlobalMapObjectViewSettings;
class IHardTutorial;
class IMapBuilding;
class IMapObject;
class IMapObjectType;
class IMapObjectViewModel;
class MapObjectViewComponent;
class IPlayerProfile;
class IResourcesManager;
class ISoundManager;
class IUIManager;
class IWorldSpaceCanvas;
class MapObjectDrag;
class MapObjectSelect;
class MapObjectSemiTransparentComponent;
class MissingViewComponents;
class ModeMaterialSettings;
class PostLoadingActionsCompleteSignal;
class SharedArtSprites;
class SignalOnBuildingRepaired;
class SignalReloadApplication;
class UserLevelUpSignal;
class ViewComponentPlans;

// The on-map view of a map object: the component at the root of every view template, and the base
// of every view kind. It knows its grid cell and footprint, turns them into a world position and an
// isometric box, faces the camera and pushes itself to its depth, builds its tap colliders, plays
// its appear, looping and disappear clips and owns its named components.
//
// Life of a view. A pool of the map object factory clones the template's whole scene object
// (CloneObject). The clone's creation step runs once per scene object, when it wakes (Awake): it
// records the sprite's colour, registers with the context (which injects it) and creates one
// component per name of GetComponentsNames() through the injected binder. The factory injects the
// view again each time it leaves its pool; an injection refills the services only, never the
// components. A view that woke with no context (a test's own view) gets its components at its
// first injection, and none without one. The pool pushes (OnPush: inactive) and pops (OnPop:
// active) the view; the map calls InitializeView(model), SetGridPosition and OnPositionSet;
// DisposeView plays the disappear clip, disposes the components and gives the view back through
// FreeObject, which destroys its scene object when it has no pool.
//
// View code logs on the Debug channel. Main thread only, but for what IIsometryObject allows.
class MapObjectView : public engine::CloneableComponent<MapObjectView, ioc::View>,
                      public IPullableObject,
                      public IIsometryObject,
                      public IMapObjectView,
                      public IStaticPosition {
public:
    // The constant term of the depth shift in SortObject.
    static constexpr float kDefaultBuildingShift = 2.0f;
    // Not used by the base; view kinds that move in depth while dragged read it.
    static constexpr int kMaxDepthOffsetWhenMoving = 10;
    static constexpr std::string_view kBuildingUpgradeSoundName = "building_upgrade_loop";
    static constexpr std::string_view kBuildingBuildSoundName = "building_construction";

    MapObjectView() = default;
    // A clone copies the template's serialized fields only: it starts without model, pool,
    // components or injected services, and its references into the template are remapped to the
    // clone's own objects.
    MapObjectView(const MapObjectView& other);
    ~MapObjectView() override;

    void Inject(ioc::Injector& in) override;
    // The container's post-construction hook (an injection through the binder runs it).
    void PostConstruct() { OnPostConstruct(); }

    // --- Serialized fields (set by the template's builder) ---

    // The building type id of the template: first part of the visual id.
    Id<IMapObjectType> ObjectTypeId;
    // When true the isometric height is CustomHeight, otherwise the footprint's x size.
    bool UseCustomHeight = false;
    float CustomHeight = 0.0f;
    // Written by the depth sort (IsoDepth); read by kinds that override SortObject.
    float Depth = 0.0f;
    // The template's own material mode settings; null: the global view settings' are used.
    std::shared_ptr<const ModeMaterialSettings> _modeMaterialSettings;

    int VisualLevel() const { return m_visualLevel; }
    void VisualLevel(int level) { m_visualLevel = level; }
    float CustomScale() const { return m_customScale; }
    void CustomScale(float scale) { m_customScale = scale; }
    ui::SpriteRenderer* SpriteRenderer() const override;
    void SpriteRenderer(ui::SpriteRenderer* renderer);
    engine::Transform* Root() const;
    void Root(engine::Transform* root);
    std::vector<ui::SpriteRenderer*> AnimatedSprites() const override;
    void AnimatedSprites(const std::vector<ui::SpriteRenderer*>& sprites);
    std::vector<engine::Renderer*> VfxParticles() const override;
    engine::Animator* Animator() const override;
    void Animator(engine::Animator* animator);
    engine::Animation* Animation() const;
    void Animation(engine::Animation* animation);
    // Clip names of the legacy animation; empty means none.
    void SetClipNames(std::string appear, std::string looping, std::string disappear);
    const std::string& LoopingAnimation() const;
    bool HasAppearAnimation() const { return m_clips != nullptr && !m_clips->appear.empty(); }

    // --- Run-time state ---

    bool Interactable = true;
    bool IsDisposing = false;
    // True once the appear clip has ended (or there is none).
    bool Appear = false;

    // The model the view shows; null before one is given and once the model is gone (its owner,
    // a map for a map object, keeps it). The view reads it through Model(); MapObjectModel() is the
    // same model as a whole map object, null for a model that is only what a view reads. The
    // setter gives a model without a use (tests, stand-ins); InitializeView is the map's way.
    std::shared_ptr<IMapObjectViewModel> Model() const override { return m_model.lock(); }
    std::shared_ptr<IMapObject> MapObjectModel() const override;
    void MapObjectModel(const std::shared_ptr<IMapObject>& model);
    // The same model as a building, null when it is none (cast once per model, for the components).
    std::shared_ptr<IMapBuilding> MapBuildingModel() const;
    // Whether the model is a whole map object that is not a building (a fault of the view's kind):
    // MapObjectModel() is set and MapBuildingModel() is not, asked without taking either handle.
    bool HasNonBuildingObjectModel() const {
        return m_mapObjectModel != nullptr && m_mapBuildingModel == nullptr && !m_model.expired();
    }

    // The context's binder that made the components; null before the first injection.
    ioc::InjectionBinder* Binder() const { return m_binder; }

    std::optional<Id_IMapObject> MapId() const;
    // The model's sector; a kind that always stands in one sector overrides it.
    virtual std::optional<Id<IBusinessSector>> SectorId() const;
    // The model's flag; false without a model.
    virtual bool IsMovable() const;
    // (ObjectTypeId, the model's art id, the visual level).
    MapObjectId VisualId() const;
    int ModelLevel() const { return m_modelLevel; }
    engine::Vector2Int GridPosition() const { return m_cityGridPosition; }
    engine::Vector2Int GridDimensions() const { return m_gridDimensions; }
    const engine::Color& DefaultColor() const { return m_defaultColor; }
    input::MeshCollider* MeshCollider() const;
    engine::Transform& Transform() const override { return GetTransform(); }

    // IDefaultMaterialProvider, IMaterialProvider.
    engine::MaterialPtr DefaultMaterial() override;
    virtual void DefaultMaterial(engine::MaterialPtr material) { m_defaultMaterial = std::move(material); }
    engine::MaterialPtr Material() const override;
    void Material(engine::MaterialPtr material) override;

    virtual engine::Vector2 WorldSpacePosition() const { return m_worldSpacePosition; }
    virtual void WorldSpacePosition(engine::Vector2 position) { m_worldSpacePosition = position; }
    // GridDimensions times the grid cell scale.
    engine::Vector2 WorldSpaceDimensions() const;
    // The view's local position on its map (with the settings' building view offset).
    virtual engine::Vector3 IzoPosition() const;
    engine::Vector3 WorldPosition() const;
    virtual bool KeepConstructAnimation() const { return false; }

    // The depth order among the map's views (higher is drawn later).
    int SortingOrder() const { return m_sortingOrder; }
    void SortingOrder(int value) { m_sortingOrder = value; }

    // --- Typed component accessors (null when the view has no such component) ---
    MapObjectSelect* SelectComponent() const;
    MapObjectDrag* DragComponent() const;
    MapObjectSemiTransparentComponent* SemiTransparentComponent() const;
    fd::BuildingAnimationsComponent* BuildingAnimationsComponent() const;
    virtual IBuildingAttentionComponent* AttentionComponent() const;

    // IMapObjectView: the named components, in list order.
    std::span<const ViewComponentEntry> Components() const override { return m_components.entries; }

    // IPullableObject.
    IPullableObject* CloneObject() override;
    IObjectsPull* pullSource() const override { return m_pullSource; }
    void pullSource(IObjectsPull* source) override { m_pullSource = source; }
    void OnPop() override;
    void OnPush() override;
    void FreeObject() override;
    void DestroyObject() override;

    // IIsometryObject.
    engine::Vector3 IsoPosition() const override { return m_isoPosition; }
    engine::Vector3 IsoSize() const override { return m_isoSize; }
    const fd::IsoBox& IsoBox() const override { return m_isoBox; }
    const fd::IsoHexagon& IsoHexagon() const override { return m_isoHexagon; }
    float IsoDepth() const override { return Depth; }
    void IsoDepth(float value) override { Depth = value; }
    bool IsVisited() const override { return m_isVisited; }
    void IsVisited(bool value) override { m_isVisited = value; }
    std::vector<IIsometryObject*>& ObjectsBehind() override { return m_objectsBehind; }
    bool IgnoreDepthSort() const override { return m_ignoreDepthSort; }
    void IgnoreDepthSort(bool value) override { m_ignoreDepthSort = value; }
    // Faces the camera, takes IzoPosition as local position and pushes the view to its depth.
    void SortObject() override;
    // The shift SortObject places the view with: 100 when ignored, 0 for a footprint with a zero
    // side, otherwise kDefaultBuildingShift less half the footprint's diagonal.
    float DepthShift() const;

    // IStaticPosition: GetCenteredWorldPosition().
    engine::Vector3 GetPosition() override { return GetCenteredWorldPosition(); }

    // --- Positioning ---

    // Tells the model of a new cell (its OnChangeGridPosition action, else its MapPosition), then
    // takes the cell and recomputes the world position, the isometry and the depth.
    void SetGridPosition(engine::Vector2Int cell);
    // Dispatched by SetGridPosition with the new cell whenever the cell changes (after the view
    // took it).
    signals::Signal<engine::Vector2Int> OnGridPositionChanged;
    // (GridCellScale × cell.x, GridCellScale × cell.y, 0).
    engine::Vector3 CalculateWorldSpacePosition() const;
    // A world position of its own (the global map): the cell stays.
    void SetWorldSpacePosition(engine::Vector2 position);
    // The centre of the footprint in world space.
    engine::Vector3 GetCenteredWorldPosition() const;

    // --- Use ---

    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    // Called by the map once the view has its first position: components, colliders, components.
    void OnPositionSet();
    // Plays the disappear clip, then disposes the components and frees the view.
    void DisposeView() override;
    // The same at once, without the clip.
    void Dispose();

    // --- Colliders ---

    virtual void SetColliderMesh();
    void CreateColliderFromSpriteAndTransform();
    void CreateColliderFromSprite();
    void CacheCurrentColliders();
    void SetColliderActive(bool enabled);
    // Dispatched with the new state whenever the colliders are switched.
    signals::Signal<bool> OnColliderStateChanged;

    // --- Taps ---

    // Ignored while disposing, before the appear clip has ended, or while the attention hides the
    // generator; otherwise OnObjectTapInternal.
    virtual void OnMapObjectViewTap();
    void PlayScaleTap();
    void StopScaleTap();
    // The running tap punch (inactive when none).
    const tween::Tween& ScaleTween() const { return m_scaleTweener; }

    // --- Visibility ---

    void SetVisible(bool show) override;
    bool IsVisible() const override;

    // --- Clips ---

    void InitAnimations();
    void ResetAnimations();
    engine::Routine PlayAppear();
    engine::Routine PlayDisappear();
    // Plays the clip stopping the others and waits for its end, at most one second.
    engine::Routine PlayAnimationCoroutine(std::string animationName);
    // An application reload: views disposed from now on free themselves without their clip.
    void OnRestart();

    // --- Components (Components() is the map; the finders are IMapObjectView's) ---

    void InitializeComponents();
    void InitializeComponentsPositionSet();
    void InitializeComponentsCollidersSet();
    void DisposeComponents();

    // The services every view of a context reads, in one block the context's views share (a city
    // has tens of thousands of views): jServices->jGameManager.
    struct Services {
        void Inject(ioc::Injector& in);
        IConstructionController* jConstructionController = nullptr;
        IGameCamera* jGameCamera = nullptr;
        IGameCameraModel* jGameCameraModel = nullptr;
        IGameManager* jGameManager = nullptr;
        ISoundManager* jSoundManager = nullptr;
        IHardTutorial* jHardTutorial = nullptr;  // when bound
        IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;
        IPlayerProfile* jPlayerProfile = nullptr;
        ICityMapSettings* jCityMapSettings = nullptr;
        IResourcesManager* jResourcesManager = nullptr;
        // The context's shared footprint quads; a view without them makes a quad of its own.
        FootprintQuads* jFootprintQuads = nullptr;
        // The context's shared art pictures; a view without them shows a copy of its own.
        SharedArtSprites* jSharedArtSprites = nullptr;
        IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;
        IUIManager* jUIManager = nullptr;
        tween::Tweener* jTweener = nullptr;
        UserLevelUpSignal* jUserLevelUpSignal = nullptr;
        SignalReloadApplication* jSignalReloadApplication = nullptr;
        PostLoadingActionsCompleteSignal* jPostLoadingActionsCompleteSignal = nullptr;
        SignalOnBuildingRepaired* jSignalOnBuildingRepaired = nullptr;
        MissingViewComponents* jMissingViewComponents = nullptr;
        // What each kind's component names come to under the bindings this block was made from,
        // made by the first view that makes its components (not injected; main thread only).
        mutable std::shared_ptr<ViewComponentPlans> componentPlans;
    };
    ioc::Shared<Services> jServices;

protected:
    // The creation step, once per scene object (see the class comment). A kind that overrides it
    // calls the base first.
    void Awake() override;
    void OnCloned(const engine::CloneMap& clones) override;

    // The component names of the view kind, in list order.
    virtual std::span<const std::string_view> GetComponentsNames() const;
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
    virtual void OnPostConstruct() {}
    // After the components' InitializeComponent; listens to the select component and the reload.
    virtual void OnComponentsInitialize();
    // After the components' DisposeComponent; stops listening.
    virtual void OnComponentsDispose();
    // The base tap: the punch, unless the build confirm panel is open.
    virtual void OnObjectTapInternal();
    virtual void UpdateIsometry();
    // Takes a new footprint in cells (a turned decoration's), then recomputes the world position,
    // the isometry and the depth as a new cell does.
    void SetGridDimensions(engine::Vector2Int size);
    virtual void OnSelectChanged(bool /*isActive*/) {}
    // Shows the art's picture when the template carries no sprite (ShowArtSprite), then
    // DefaultMaterial = the current Material.
    virtual void SetMapObjectGraphics();
    // When the main sprite renderer shows no sprite, or shows the picture of an earlier model's
    // art: the picture of this model's art from the resources manager, a box over the footprint
    // where the art ships no image (GetBuildingArtSprite).
    void ShowArtSprite();
    // Gives the main sprite renderer the placeholder of what the model is now (its shown name and
    // level, category, construction, lock); nothing without a model or renderer. Called when the
    // view is given its model, placed and sorted.
    void UpdatePlaceholderLook();
    // The flat quad over the footprint that catches taps besides the sprite's shape.
    virtual void AddMapAlignedQuadCollider();

    float GridCellScale() const;

private:
    void InjectComponents();
    bool CanRunRoutines() const;
    // The engine's time now (0 without an engine).
    double Now() const;

    engine::ObjectRef<ui::SpriteRenderer> m_spriteRenderer;
    engine::ObjectRef<engine::GameObject> m_root;
    // What few templates carry (an animator, a clip player, sprites and effects that animate
    // with the view), made when the first of them is set or found: null for most views.
    struct MovingParts {
        std::vector<engine::ObjectRef<ui::SpriteRenderer>> animatedSprites;
        std::vector<engine::ObjectRef<engine::Renderer>> vfxParticles;
        engine::ObjectRef<engine::Animator> animator;
        engine::ObjectRef<engine::Animation> animation;
    };
    MovingParts& Parts();
    std::unique_ptr<MovingParts> m_parts;
    int m_visualLevel = 0;
    float m_customScale = 1.0f;
    // The clip names, shared by a template's clones (most templates name none: null).
    struct ClipNames {
        std::string appear;
        std::string looping;
        std::string disappear;
    };
    std::shared_ptr<const ClipNames> m_clips;

    std::weak_ptr<IMapObjectViewModel> m_model;
    // m_model as a whole map object and as a building, when it is one (null otherwise): the same
    // object, read only while m_model lives (a city has tens of thousands of views, and one weak
    // handle serves the three).
    IMapObject* m_mapObjectModel = nullptr;
    IMapBuilding* m_mapBuildingModel = nullptr;
    ioc::InjectionBinder* m_binder = nullptr;  // not owned: the context's
    IObjectsPull* m_pullSource = nullptr;      // not owned
    engine::Vector2Int m_cityGridPosition;
    engine::Vector2 m_worldSpacePosition;
    engine::Vector2Int m_gridDimensions;
    engine::Vector3 m_isoPosition;
    engine::Vector3 m_isoSize;
    fd::IsoBox m_isoBox;
    fd::IsoHexagon m_isoHexagon;
    std::vector<IIsometryObject*> m_objectsBehind;
    int m_modelLevel = 0;
    int m_sortingOrder = 0;
    tween::Tween m_scaleTweener;
    engine::MaterialPtr m_defaultMaterial;
    // The template's sprite, shared with the renderer that showed it.
    ui::SharedSprite m_defaultSprite;
    engine::Color m_defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The named components, owned by the view and deleted with it in list order. A component made
    // by a binding that the view cannot own alone (a test's single instance or value) is held by
    // its shared handle in `shared` instead.
    struct ComponentList {
        ComponentList() = default;
        ComponentList(const ComponentList&) = delete;
        ComponentList& operator=(const ComponentList&) = delete;
        ~ComponentList();
        std::vector<ViewComponentEntry> entries;
        std::unique_ptr<std::vector<std::shared_ptr<IMapObjectViewComponent>>> shared;
    };
    ComponentList m_components;
    engine::ObjectRef<input::MeshCollider> m_meshCollider;
    engine::ObjectRef<input::MeshCollider> m_quadCollider;
    // The footprint quad's mesh and the size it was built for: a view taken again from its pool
    // for a footprint of the same size reuses it (meshes are shared and never changed).
    std::shared_ptr<const engine::Mesh> m_quadMesh;
    float m_quadMeshX = 0.0f;
    float m_quadMeshZ = 0.0f;
    // The colliders found when they were last cached, when they are more than the view's own
    // sprite and quad colliders (most views carry only those: then the flags below say which of
    // the two were there, and the list stays empty).
    std::vector<engine::ObjectRef<input::Collider>> m_colliders;
    signals::ConnectionGroup m_listeners;
    // The flags side by side (a city has tens of thousands of views).
    bool m_ignoreDepthSort = false;
    bool m_isVisited = false;
    // Set by a reload: the disappear clip is no longer played.
    bool m_skipDisappear = false;
    // The main sprite is the art picture ShowArtSprite set, not the template's own.
    bool m_showsArtSprite = false;
    bool m_created = false;
    bool m_componentsInjected = false;
    bool m_cachedMeshCollider = false;
    bool m_cachedQuadCollider = false;
};

}  // namespace fd
