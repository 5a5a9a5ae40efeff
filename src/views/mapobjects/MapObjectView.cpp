/*
 * Shows one map object: it makes the view's components, follows a model it does not own, places
 * the sprite in the isometric scene and keeps colliders, tap feedback and clips in step with it.
 * Creation and injection build the component list once; after that a pooled view goes through
 * repeated uses. In a use, InitializeView takes the model, sets the graphics, initialises the
 * components and starts the clips, SetGridPosition and SetGridDimensions place the view, and
 * OnPositionSet builds the colliders. DisposeView ends the use, after a disappear clip where one
 * can run, and gives the view back to its pool or destroys it.
 */
#include "views/mapobjects/MapObjectView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/localization/LocalizationKeyConstants.h"
#include "core/logging/Logging.h"
#include "core/pools/CloneLookup.h"
#include "core/pools/IObjectsPull.h"
#include "core/sound/ISoundManager.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/View.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/FootprintQuads.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/IColliderMeshProvider.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "views/mapobjects/PlaceholderLooks.h"
#include "views/mapobjects/RectMesh.h"
#include "views/mapobjects/SharedArtSprites.h"
#include "views/mapobjects/ViewComponentBindings.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/ViewComponentPlans.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "vocabulary/SignalReloadApplication.h"
#include "vocabulary/Vector2F.h"

namespace fd {
namespace {

// DepthShift returns this for a view left out of depth sorting, whatever its footprint.
constexpr float kIgnoredDepthShift = 100.0f;
// The half diagonal in ShowArtSprite, 0.7071, is the sine and cosine of this angle. Changing one
// without the other would make the silhouette disagree with the way SortObject turns the view.
constexpr float kCameraYawDegrees = 45.0f;
// Longest time PlayAnimationCoroutine waits for a clip. A looping clip would otherwise hold up the
// end of the appear or disappear step for good.
constexpr double kClipTimeoutSeconds = 1.0;
// Share of the current scale, so big and small views react alike: a scale of 2 is punched by 0.2,
// a scale of 1 by 0.1.
constexpr float kTapPunchShare = 0.1f;
constexpr double kTapPunchSeconds = 0.4;
constexpr int kTapPunchVibrato = 5;
constexpr float kTapPunchElasticity = 0.5f;
// Leaves a small gap between the quads of neighbouring views. A footprint of 2 by 3 cells at a
// cell scale of 1 gets a quad of 1.9 by 2.85.
constexpr float kFootprintQuadShare = 0.95f;

}  // namespace

// Copies the look and settings but nothing that belongs to a use: model, components, colliders and
// listeners are not in the list and start empty. The moving parts are copied deeply because
// OnCloned rewrites their references in place, while the clip names stay shared with the source
// and are replaced, never edited.
MapObjectView::MapObjectView(const MapObjectView& other)
    : CloneableComponent(other),
      IPullableObject(other),
      IIsometryObject(other),
      IMapObjectView(other),
      IStaticPosition(other),
      ObjectTypeId(other.ObjectTypeId),
      UseCustomHeight(other.UseCustomHeight),
      CustomHeight(other.CustomHeight),
      Depth(other.Depth),
      _modeMaterialSettings(other._modeMaterialSettings),
      m_spriteRenderer(other.m_spriteRenderer),
      m_root(other.m_root),
      m_parts(other.m_parts != nullptr ? std::make_unique<MovingParts>(*other.m_parts) : nullptr),
      m_visualLevel(other.m_visualLevel),
      m_customScale(other.m_customScale),
      m_clips(other.m_clips),
      m_ignoreDepthSort(other.m_ignoreDepthSort) {}

MapObjectView::~MapObjectView() = default;

// Entries hold plain pointers of two kinds. Those also found in `shared` belong to its shared
// handles, which are released with the vector after this body; the others were released from a
// unique pointer in InjectComponents and have no other owner, so they are deleted here. Deleting a
// shared one would free it twice.
MapObjectView::ComponentList::~ComponentList() {
    for (const ViewComponentEntry& entry : entries) {
        const bool held = shared != nullptr &&
                          std::any_of(shared->begin(), shared->end(),
                                      [&entry](const auto& made) { return made.get() == entry.component; });
        if (!held) {
            delete entry.component;
        }
    }
}

// The copy constructor leaves these references on the source's renderer, root and parts. Each is
// remapped to its counterpart in the clone; a new reference member that is copied there needs a
// line here too, or the clone would drive the original's objects.
void MapObjectView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    m_spriteRenderer = clones.Remap(m_spriteRenderer);
    m_root = clones.Remap(m_root);
    if (m_parts != nullptr) {
        for (auto& sprite : m_parts->animatedSprites) {
            sprite = clones.Remap(sprite);
        }
        for (auto& particles : m_parts->vfxParticles) {
            particles = clones.Remap(particles);
        }
        m_parts->animator = clones.Remap(m_parts->animator);
        m_parts->animation = clones.Remap(m_parts->animation);
    }
}

// --- Creation and injection ---

void MapObjectView::Services::Inject(ioc::Injector& in) {
    // The services named with IfBound may stay null, so code that uses them has to test first, as
    // AddMapAlignedQuadCollider and ShowArtSprite do.
    in(jConstructionController)(jGameCamera)(jGameCameraModel)(jGameManager)(jSoundManager)(jWorldSpaceCanvas)(jPlayerProfile)(jCityMapSettings)(jResourcesManager)(jGlobalMapObjectViewSettings)(jUIManager)(jTweener)(jUserLevelUpSignal)(jSignalReloadApplication)(jPostLoadingActionsCompleteSignal)(jSignalOnBuildingRepaired)(jMissingViewComponents)
        .IfBound(jHardTutorial)
        .IfBound(jFootprintQuads)
        .IfBound(jSharedArtSprites);
}

void MapObjectView::Inject(ioc::Injector& in) {
    CloneableComponent::Inject(in);
    in(jServices);
    // Kept because an injection may come before Awake, when no components may be made yet; Awake
    // then uses this binder to make them.
    m_binder = &in.Binder();
    // The components come with the first injection after the creation step began; later
    // injections (each time the view leaves its pool) refill the services only.
    if (m_created) {
        InjectComponents();
    }
}

void MapObjectView::Awake() {
    if (ui::SpriteRenderer* renderer = SpriteRenderer()) {
        m_defaultColor = renderer->GetColor();
    }
    // Has to be set before the view registers below: registering leads to Inject, which makes the
    // components only when it finds this flag set.
    m_created = true;
    // Registering injects the view (and so makes its components). A view with no context to
    // register with (a view a test makes alone) waits for its first injection, without a warning.
    if (ioc::ContextOf(*this) != nullptr) {
        CloneableComponent::Awake();
    }
    // Covers a view that was injected before it was created. If registering has already made the
    // components, the call returns at once.
    if (m_binder != nullptr) {
        InjectComponents();
    }
    m_objectsBehind.clear();
    UpdateIsometry();
    // A negative number means there is no such layer; the two scans below then collect nothing.
    const int buildingsLayer = input::LayerMask::NameToLayer("Buildings");
    // A list that was set by hand or copied from a clone's source is kept; the children are
    // searched only when there is none. The view's own renderer is left out, as it is handled
    // separately from the animated sprites.
    if (m_parts == nullptr || m_parts->animatedSprites.empty()) {
        for (ui::SpriteRenderer* sprite : GetGameObject().GetComponentsInChildren<ui::SpriteRenderer>(true)) {
            if (sprite != SpriteRenderer() && buildingsLayer >= 0 &&
                sprite->GetGameObject().Layer() == buildingsLayer) {
                Parts().animatedSprites.emplace_back(sprite);
            }
        }
    }
    // What is stored is the renderer beside the particle system, not the system itself, so a
    // system whose object has no renderer is passed over.
    if (m_parts == nullptr || m_parts->vfxParticles.empty()) {
        for (engine::ParticleSystem* particles :
             GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
            engine::GameObject& holder = particles->GetGameObject();
            engine::Renderer* renderer = holder.GetComponent<engine::Renderer>();
            if (renderer != nullptr && buildingsLayer >= 0 && holder.Layer() == buildingsLayer) {
                Parts().vfxParticles.emplace_back(renderer);
            }
        }
    }
    if (Animator() == nullptr) {
        Animator(GetGameObject().GetComponent<engine::Animator>());
    }
    if (Animation() == nullptr) {
        Animation(GetGameObject().GetComponent<engine::Animation>());
    }
    // Without a looping name of its own the view loops the clip set on its Animation component.
    if (LoopingAnimation().empty() && Animation() != nullptr) {
        if (const engine::AnimationClip* clip = Animation()->Clip()) {
            // The names may be shared with clones, so a changed copy takes their place and the
            // other views keep what they had.
            auto clips =
                m_clips != nullptr ? std::make_shared<ClipNames>(*m_clips) : std::make_shared<ClipNames>();
            clips->looping = clip->name;
            m_clips = std::move(clips);
        }
    }
}

std::span<const std::string_view> MapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kMapObjectView;
}

// Makes the view's components once, as soon as there is a binder. The plan that belongs to the
// binder and the names already says how each name is resolved, and it records which class each
// step produced and whether that class was a repeat. Later views that get the same classes can
// then skip the search for duplicates.
void MapObjectView::InjectComponents() {
    if (m_componentsInjected || m_binder == nullptr) {
        return;
    }
    // Set before the loop, so a call that came back here while a component is being made would not
    // start a second round.
    m_componentsInjected = true;
    // Sized for the names the view asks for (a view has up to about twenty components, and a
    // table grown by doubling would keep up to half of it spare in every view of a city).
    const std::span<const std::string_view> names = GetComponentsNames();
    m_components.entries.reserve(m_components.entries.size() + names.size());
    const Services& services = *jServices;
    // The services are shared between views, so the first view to come here creates the plan table
    // and the others find it.
    if (services.componentPlans == nullptr) {
        services.componentPlans = std::make_shared<ViewComponentPlans>();
    }
    const std::shared_ptr<ViewComponentPlan> plan = services.componentPlans->For(*m_binder, names);
    // While every component so far was made for the view alone, of the class the plan recorded for
    // its step, the view's list is the one the plan saw, and so is the answer to "is this class
    // there already?".
    bool asPlanned = true;
    // Taken by reference because the first view to reach a step writes its result into the plan.
    for (ViewComponentPlan::Step& step : plan->steps) {
        switch (step.outcome) {
            case ViewComponentPlan::Outcome::Unknown:
                // Logged for each view that asks for the name, unlike an unbound class below,
                // which is reported on its first miss alone.
                FD_LOG_ERROR(LoggingChannel::Debug,
                             "[MapObjectView] MapObject: " + GetGameObject().Name() +
                                 " asks for an unknown component: " + std::string(step.name));
                continue;
            case ViewComponentPlan::Outcome::AwaitingClass:
                // The game has no class for it yet: the view goes on without it.
                continue;
            case ViewComponentPlan::Outcome::Unbound:
                // A class that exists but whose binding group did not run in this context: warned
                // once per context through its record.
                if (jServices->jMissingViewComponents->FirstMiss(step.name)) {
                    FD_LOG_WARNING(LoggingChannel::Debug, "[MapObjectView] No component class is bound for " +
                                                              std::string(step.name) +
                                                              "; views go without it.");
                }
                continue;
            case ViewComponentPlan::Outcome::Bound: break;
        }
        // Made for the view alone (no shared handle: a city makes hundreds of thousands); a binding
        // the view cannot own alone serves a shared one.
        std::unique_ptr<IMapObjectViewComponent> owned =
            m_binder->MakeOwned<IMapObjectViewComponent>(step.lookup);
        std::shared_ptr<IMapObjectViewComponent> held;
        if (owned == nullptr) {
            // A shared instance is outside what the plan can vouch for. From this step on the view
            // searches its own list for duplicates and records nothing more in the plan.
            asPlanned = false;
            held = m_binder->GetInstance<IMapObjectViewComponent>(std::string(step.name));
            if (held == nullptr) {
                continue;
            }
        }
        IMapObjectViewComponent* const instance = owned != nullptr ? owned.get() : held.get();
        const IMapObjectViewComponent& made = *instance;
        // Read through a reference to the object, typeid gives the class of the component itself
        // rather than that of the interface.
        const std::type_info& type = typeid(made);
        bool present = false;
        // Equal addresses prove the same class, so the recorded answer holds. Should one class
        // have two type_info addresses, the comparison fails and the slower search below still
        // gives the right answer.
        if (asPlanned && step.madeType == &type) {
            present = step.repeated;
        } else {
            // Comparing type indexes is by value, so this finds a repeat even when the address
            // test above could not.
            const std::type_index index(type);
            for (const ViewComponentEntry& entry : m_components.entries) {
                present = present || entry.Type() == index;
            }
            // First run of this step with nothing unusual before it: the class and the answer are
            // recorded for later views. If another class was recorded, the view has left the plan
            // and searches for itself from here on.
            if (asPlanned && step.madeType == nullptr) {
                step.madeType = &type;
                step.repeated = present;
            } else {
                asPlanned = false;
            }
        }
        // The first component of a class wins. The new one is dropped as its handle goes out of
        // scope at the end of this pass.
        if (present) {
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "MapObject: " + GetGameObject().Name() +
                             " already has component of type: " + std::string(step.name));
            continue;
        }
        // The vector of shared handles exists only in views that need it. Being listed there is
        // also what keeps ~ComponentList from deleting the component.
        if (held != nullptr) {
            if (m_components.shared == nullptr) {
                m_components.shared =
                    std::make_unique<std::vector<std::shared_ptr<IMapObjectViewComponent>>>();
            }
            m_components.shared->push_back(std::move(held));
        }
        // The entry is stored before the unique pointer lets go on the next line, so a failed
        // insertion would not leak the component. For a shared instance that pointer is empty and
        // releasing it does nothing.
        m_components.entries.push_back({instance});
        (void)owned.release();
    }
}

// --- Fields ---

ui::SpriteRenderer* MapObjectView::SpriteRenderer() const {
    return m_spriteRenderer.Get();
}

void MapObjectView::SpriteRenderer(ui::SpriteRenderer* renderer) {
    m_spriteRenderer = engine::ObjectRef<ui::SpriteRenderer>(renderer);
}

engine::Transform* MapObjectView::Root() const {
    engine::GameObject* root = m_root.Get();
    return root != nullptr ? &root->GetTransform() : nullptr;
}

void MapObjectView::Root(engine::Transform* root) {
    m_root = engine::ObjectRef<engine::GameObject>(root != nullptr ? &root->GetGameObject() : nullptr);
}

// References whose sprite is gone are skipped, so the result can be shorter than the stored list
// and its indexes need not match it.
std::vector<ui::SpriteRenderer*> MapObjectView::AnimatedSprites() const {
    std::vector<ui::SpriteRenderer*> sprites;
    if (m_parts == nullptr) {
        return sprites;
    }
    for (const auto& sprite : m_parts->animatedSprites) {
        if (sprite.Get() != nullptr) {
            sprites.push_back(sprite.Get());
        }
    }
    return sprites;
}

void MapObjectView::AnimatedSprites(const std::vector<ui::SpriteRenderer*>& sprites) {
    // Clearing the list of a view that has no parts must not allocate them.
    if (m_parts == nullptr && sprites.empty()) {
        return;
    }
    Parts().animatedSprites.clear();
    for (ui::SpriteRenderer* sprite : sprites) {
        // Parts() above has made sure that m_parts exists. A null sprite is stored as given and
        // filtered out when the list is read.
        m_parts->animatedSprites.emplace_back(sprite);
    }
}

std::vector<engine::Renderer*> MapObjectView::VfxParticles() const {
    std::vector<engine::Renderer*> renderers;
    if (m_parts == nullptr) {
        return renderers;
    }
    for (const auto& renderer : m_parts->vfxParticles) {
        if (renderer.Get() != nullptr) {
            renderers.push_back(renderer.Get());
        }
    }
    return renderers;
}

engine::Animator* MapObjectView::Animator() const {
    return m_parts != nullptr ? m_parts->animator.Get() : nullptr;
}

void MapObjectView::Animator(engine::Animator* animator) {
    // Null given to a view without parts changes nothing, so the parts are not created just to
    // hold it.
    if (animator != nullptr || m_parts != nullptr) {
        Parts().animator = engine::ObjectRef<engine::Animator>(animator);
    }
}

engine::Animation* MapObjectView::Animation() const {
    return m_parts != nullptr ? m_parts->animation.Get() : nullptr;
}

void MapObjectView::Animation(engine::Animation* animation) {
    if (animation != nullptr || m_parts != nullptr) {
        Parts().animation = engine::ObjectRef<engine::Animation>(animation);
    }
}

// Creates the parts on first use, so it is meant for writing. Readers test m_parts instead, which
// spares a view with nothing that moves the allocation.
MapObjectView::MovingParts& MapObjectView::Parts() {
    if (m_parts == nullptr) {
        m_parts = std::make_unique<MovingParts>();
    }
    return *m_parts;
}

// Replaces the whole set of names, so clones that share the old set are not affected. With three
// empty names no set is kept at all.
void MapObjectView::SetClipNames(std::string appear, std::string looping, std::string disappear) {
    if (appear.empty() && looping.empty() && disappear.empty()) {
        m_clips.reset();
        return;
    }
    m_clips = std::make_shared<const ClipNames>(
        ClipNames{std::move(appear), std::move(looping), std::move(disappear)});
}

// The static empty string gives the returned reference something to refer to when there are no
// names. Otherwise it points into the current set and must not be held across a change of names.
const std::string& MapObjectView::LoopingAnimation() const {
    static const std::string none;
    return m_clips != nullptr ? m_clips->looping : none;
}

// Swaps the model and its two cast pointers together; they must describe the same object. Level
// and dimensions are not read again here, as InitializeView does.
void MapObjectView::MapObjectModel(const std::shared_ptr<IMapObject>& model) {
    m_model = model;
    m_mapObjectModel = model.get();
    m_mapBuildingModel = engine::CachedDynamicCast<IMapBuilding>(model.get());
}

// The plain pointer may outlive the model, so it is handed out only after the weak reference has
// been locked.
std::shared_ptr<IMapObject> MapObjectView::MapObjectModel() const {
    if (m_mapObjectModel == nullptr) {
        return nullptr;
    }
    std::shared_ptr<IMapObjectViewModel> model = m_model.lock();
    // Shares ownership with the locked handle but points at the IMapObject side found by the
    // earlier cast, so no new cast is needed.
    return model != nullptr ? std::shared_ptr<IMapObject>(std::move(model), m_mapObjectModel) : nullptr;
}

std::shared_ptr<IMapBuilding> MapObjectView::MapBuildingModel() const {
    // Null both for a model that is no building and, further down, for a building that is already
    // gone.
    if (m_mapBuildingModel == nullptr) {
        return nullptr;
    }
    std::shared_ptr<IMapObjectViewModel> model = m_model.lock();
    return model != nullptr ? std::shared_ptr<IMapBuilding>(std::move(model), m_mapBuildingModel) : nullptr;
}

std::optional<Id_IMapObject> MapObjectView::MapId() const {
    const std::shared_ptr<IMapObjectViewModel> model = Model();
    return model != nullptr ? std::optional<Id_IMapObject>(model->MapID()) : std::nullopt;
}

std::optional<Id<IBusinessSector>> MapObjectView::SectorId() const {
    const std::shared_ptr<IMapObjectViewModel> model = Model();
    return model != nullptr ? std::optional<Id<IBusinessSector>>(model->SectorId()) : std::nullopt;
}

bool MapObjectView::IsMovable() const {
    const std::shared_ptr<IMapObjectViewModel> model = Model();
    return model != nullptr && model->IsMovable();
}

// The key under which the resources manager is asked for art sprites and collider meshes. Without
// a model the art number is 0.
MapObjectId MapObjectView::VisualId() const {
    const std::shared_ptr<IMapObjectViewModel> model = Model();
    return MapObjectId::Make(ObjectTypeId.Value(), model != nullptr ? model->ArtId() : 0, m_visualLevel);
}

input::MeshCollider* MapObjectView::MeshCollider() const {
    return m_meshCollider.Get();
}

// Remembers the material the sprite has on the first call. A material mode put on later does not
// change the answer, which lets OnPush restore the original.
engine::MaterialPtr MapObjectView::DefaultMaterial() {
    if (m_defaultMaterial == nullptr) {
        if (ui::SpriteRenderer* renderer = SpriteRenderer()) {
            m_defaultMaterial = renderer->SharedMaterial();
        }
    }
    return m_defaultMaterial;
}

engine::MaterialPtr MapObjectView::Material() const {
    const ui::SpriteRenderer* renderer = SpriteRenderer();
    return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

void MapObjectView::Material(engine::MaterialPtr material) {
    if (ui::SpriteRenderer* renderer = SpriteRenderer()) {
        renderer->SetSharedMaterial(std::move(material));
    }
}

float MapObjectView::GridCellScale() const {
    return jServices->jCityMapSettings->GridCellScale();
}

// A footprint of 2 by 3 cells at a cell scale of 1.5 measures 3 by 4.5.
engine::Vector2 MapObjectView::WorldSpaceDimensions() const {
    const float scale = GridCellScale();
    return {static_cast<float>(m_gridDimensions.x) * scale, static_cast<float>(m_gridDimensions.y) * scale};
}

// Maps the flat position onto the ground plane: its y becomes z and the height stays 0. The offset
// grows with the footprint, so with an X offset of 0.5 a view 2 cells wide at x 10 goes to x 11.
engine::Vector3 MapObjectView::IzoPosition() const {
    const Vector3F offset = jServices->jCityMapSettings->BuildingViewOffset();
    const engine::Vector2 position = WorldSpacePosition();
    return {position.x + offset.X * static_cast<float>(m_gridDimensions.x), 0.0f,
            position.y + offset.Z * static_cast<float>(m_gridDimensions.y)};
}

engine::Vector3 MapObjectView::WorldPosition() const {
    return GetTransform().Position();
}

// --- Components ---

MapObjectSelect* MapObjectView::SelectComponent() const {
    return GetCachedComponent<MapObjectSelect>();
}

MapObjectDrag* MapObjectView::DragComponent() const {
    return GetCachedComponent<MapObjectDrag>();
}

MapObjectSemiTransparentComponent* MapObjectView::SemiTransparentComponent() const {
    return GetCachedComponent<MapObjectSemiTransparentComponent>();
}

fd::BuildingAnimationsComponent* MapObjectView::BuildingAnimationsComponent() const {
    return GetCachedComponent<fd::BuildingAnimationsComponent>();
}

IBuildingAttentionComponent* MapObjectView::AttentionComponent() const {
    return FindComponent<IBuildingAttentionComponent>();
}

// The view subscribes after the loop, so a selection change made while the components initialise
// does not reach OnSelectChanged.
void MapObjectView::InitializeComponents() {
    for (const ViewComponentEntry& entry : m_components.entries) {
        entry.component->InitializeComponent(*this);
    }
    OnComponentsInitialize();
}

void MapObjectView::InitializeComponentsPositionSet() {
    for (const ViewComponentEntry& entry : m_components.entries) {
        entry.component->OnPositionSet();
    }
}

void MapObjectView::InitializeComponentsCollidersSet() {
    for (const ViewComponentEntry& entry : m_components.entries) {
        entry.component->OnCollidersSet();
    }
}

// The view's own listeners go last, so a change a component signals while it is disposed can still
// be heard.
void MapObjectView::DisposeComponents() {
    for (const ViewComponentEntry& entry : m_components.entries) {
        entry.component->DisposeComponent();
    }
    OnComponentsDispose();
}

void MapObjectView::OnComponentsInitialize() {
    // A second initialisation without a disposal in between would otherwise leave every handler
    // connected twice.
    m_listeners.DisconnectAll();
    if (MapObjectSelect* select = SelectComponent()) {
        m_listeners +=
            select->SignalOnSelectChanged.AddListener([this](bool isActive) { OnSelectChanged(isActive); });
    }
    m_listeners += jServices->jSignalReloadApplication->AddListener([this] { OnRestart(); });
}

void MapObjectView::OnComponentsDispose() {
    m_listeners.DisconnectAll();
}

// --- Pool ---

IPullableObject* MapObjectView::CloneObject() {
    return engine::CachedDynamicCast<MapObjectView>(pools::internal::CloneOwnerOf(*this));
}

// Undoes OnPush and puts the view back to its first sprite. The first pop has nothing to restore
// and records the sprite and material it finds; the material itself is put back on the way into
// the pool.
void MapObjectView::OnPop() {
    SetEnabled(true);
    GetGameObject().SetActive(true);
    SetColliderActive(true);
    Interactable = true;
    if (ui::SpriteRenderer* renderer = SpriteRenderer()) {
        if (m_defaultMaterial == nullptr) {
            m_defaultMaterial = renderer->SharedMaterial();
        }
        // Restores the recorded sprite when a use has replaced it. With none recorded yet, the
        // other branch takes the current one as the default.
        if (m_defaultSprite && !m_defaultSprite.SameAs(renderer->SharedSpriteValue())) {
            renderer->ShareSprite(m_defaultSprite);
        } else {
            m_defaultSprite = renderer->SharedSpriteValue();
        }
    }
}

void MapObjectView::OnPush() {
    SetEnabled(false);
    GetGameObject().SetActive(false);
    SetColliderActive(false);
    Interactable = false;
    if (ui::SpriteRenderer* renderer = SpriteRenderer()) {
        // A material mode may have left its own material on the sprite. It is taken off here so
        // that the next use starts from the default.
        if (m_defaultMaterial != nullptr && m_defaultMaterial != renderer->SharedMaterial()) {
            renderer->SetSharedMaterial(m_defaultMaterial);
        }
    }
}

void MapObjectView::FreeObject() {
    // Done while the view is still whole; after the lines below it may be back in the pool or
    // destroyed.
    if (IBuildingAttentionComponent* attention = AttentionComponent()) {
        attention->FreeView(true);
    }
    // A view that came from no pool has nowhere to return to, so its game object is destroyed.
    if (m_pullSource != nullptr) {
        m_pullSource->PushInstance(this);
    } else {
        DestroyObject();
    }
}

void MapObjectView::DestroyObject() {
    engine::Destroy(&GetGameObject());
}

// --- Positioning ---

void MapObjectView::SetGridPosition(engine::Vector2Int cell) {
    // The same cell given again still recomputes the position, box and depth, since the camera or
    // footprint may have changed. Only the model and the listeners are spared the repeat.
    const bool changed = cell != m_cityGridPosition;
    if (changed) {
        if (const std::shared_ptr<IMapObjectViewModel> model = Model()) {
            // A model that supplies an action gets the cell through it, and MapPosition is then
            // not written here. Either way the model is told before m_cityGridPosition changes, so
            // an action that asks the view still finds the old cell.
            if (std::function<void(engine::Vector2Int)>* onChange = model->GridPositionAction();
                onChange != nullptr && *onChange) {
                (*onChange)(cell);
            } else {
                model->MapPosition(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
            }
        }
    }
    m_cityGridPosition = cell;
    const engine::Vector3 world = CalculateWorldSpacePosition();
    WorldSpacePosition(engine::Vector2{world.x, world.y});
    if (MapObjectDrag* drag = DragComponent()) {
        // The plain setter, not DragTo, which could send the cell to the construction controller
        // as a new placement. It also makes a later drag onto this same cell count as no move.
        drag->CurrentGridPosition(cell);
    }
    UpdateIsometry();
    SortObject();
    if (changed) {
        // Sent last, so listeners find the position, box and depth already up to date.
        OnGridPositionChanged.Dispatch(cell);
    }
}

void MapObjectView::SetGridDimensions(engine::Vector2Int size) {
    m_gridDimensions = size;
    // The size does not enter into this position, but a position set by SetWorldSpacePosition is
    // replaced by that of the cell. The footprint takes effect in SortObject, through IzoPosition.
    const engine::Vector3 world = CalculateWorldSpacePosition();
    WorldSpacePosition(engine::Vector2{world.x, world.y});
    UpdateIsometry();
    SortObject();
}

// Cell (3, 5) at a cell scale of 2 gives (6, 10, 0). Callers take x and y as the flat map
// position, which IzoPosition then lays onto the ground.
engine::Vector3 MapObjectView::CalculateWorldSpacePosition() const {
    const float scale = GridCellScale();
    return {scale * static_cast<float>(m_cityGridPosition.x),
            scale * static_cast<float>(m_cityGridPosition.y), 0.0f};
}

void MapObjectView::SetWorldSpacePosition(engine::Vector2 position) {
    WorldSpacePosition(position);
    // The isometric box is built from the grid cell, so it stays on that cell even when the given
    // position lies between cells.
    UpdateIsometry();
    SortObject();
}

// Has to run after a change of cell or footprint and before SortObject, whose DepthShift reads the
// size stored here. Without a custom height the box is as high as it is wide in x: a footprint of
// 2 by 3 gives the size (2, 3, 2).
void MapObjectView::UpdateIsometry() {
    m_isoPosition = {static_cast<float>(m_cityGridPosition.x), static_cast<float>(m_cityGridPosition.y),
                     0.0f};
    m_isoSize = {static_cast<float>(m_gridDimensions.x), static_cast<float>(m_gridDimensions.y),
                 UseCustomHeight ? CustomHeight : static_cast<float>(m_gridDimensions.x)};
    m_isoBox = fd::IsoBox::Of(m_isoPosition, m_isoSize);
    m_isoHexagon = fd::IsoHexagon::Of(m_isoPosition, m_isoSize);
}

float MapObjectView::DepthShift() const {
    if (IgnoreDepthSort()) {
        return kIgnoredDepthShift;
    }
    if (m_isoSize.x == 0.0f || m_isoSize.y == 0.0f) {
        return 0.0f;
    }
    // Takes off half the footprint's diagonal, so a larger object gets a smaller shift. For 3 by 4
    // cells the diagonal is 5 and the shift is the default less 2.5.
    return kDefaultBuildingShift - 0.5f * std::sqrt(m_isoSize.x * m_isoSize.x + m_isoSize.y * m_isoSize.y);
}

// Turns the view by the camera's pitch and the fixed yaw, stands it on its ground position and
// then moves it in depth. It has to be called again when the pitch, position or footprint changes.
void MapObjectView::SortObject() {
    const float pitch = jServices->jGameCameraModel->AngleDegrees();
    engine::Transform& transform = GetTransform();
    transform.SetRotation(engine::Quaternion::Euler(pitch, kCameraYawDegrees, 0.0f));
    // Starts again from the ground position each time. The next line reads the resulting world
    // position and adds the depth shift, so without this reset the shift would add up from call to
    // call.
    transform.SetLocalPosition(IzoPosition());
    transform.SetPosition(MapObjectGeometry::PlaceObjectInDepth(transform.Position(), DepthShift(), 0.0f));
    UpdatePlaceholderLook();
}

engine::Vector3 MapObjectView::GetCenteredWorldPosition() const {
    const std::optional<Id<IBusinessSector>> sector = SectorId();
    const engine::Vector2 dimensions = WorldSpaceDimensions();
    // Outside a sector, half the footprint is added to the view's own position: 2 by 4 cells at a
    // scale of 1 move it by 1 in x and 2 in z.
    if (!sector.has_value() || sector->Value() == 0) {
        return WorldPosition() + engine::Vector3{dimensions.x / 2.0f, 0.0f, dimensions.y / 2.0f};
    }
    // The box around the world centres of the covered cells, in the frame of the map the view
    // stands on (its parent; the world without one).
    const float scale = GridCellScale();
    const engine::GameObject* parent = GetGameObject().Parent();
    const engine::Transform* map = parent != nullptr ? &parent->GetTransform() : nullptr;
    auto cellCenter = [&](int x, int y) {
        const engine::Vector3 local{(static_cast<float>(x) + 0.5f) * scale, 0.0f,
                                    (static_cast<float>(y) + 0.5f) * scale};
        return map != nullptr ? map->TransformPoint(local) : local;
    };
    // Starts as a box of no size on the first cell's centre, so the world origin is not drawn into
    // it. An empty footprint gives back that centre.
    engine::Bounds bounds{cellCenter(m_cityGridPosition.x, m_cityGridPosition.y), engine::Vector3::Zero()};
    // On a map at the origin with a cell scale of 1, cell (4, 6) with a footprint of 2 by 3 has
    // centres from 4.5 to 5.5 in x and 6.5 to 8.5 in z, so the result is (5, 0, 7.5).
    for (int x = m_cityGridPosition.x; x < m_cityGridPosition.x + m_gridDimensions.x; ++x) {
        for (int y = m_cityGridPosition.y; y < m_cityGridPosition.y + m_gridDimensions.y; ++y) {
            bounds.Encapsulate(cellCenter(x, y));
        }
    }
    return bounds.center;
}

// --- Use ---

void MapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    // DisposeView left this set in the previous use; while it stays set, taps are ignored.
    IsDisposing = false;
    m_model = model;
    // What a model is depends on its class alone: the cast cache answers each class once.
    m_mapObjectModel = engine::CachedDynamicCast<IMapObject>(model.get());
    m_mapBuildingModel = engine::CachedDynamicCast<IMapBuilding>(model.get());
    m_modelLevel = model != nullptr ? model->Level() : 0;
    if (model != nullptr) {
        const Vector2F dimensions = model->Dimensions();
        // Rounds to the nearest whole cell, where a bare cast would cut 1.9999 down to 1.
        m_gridDimensions = {static_cast<int>(std::nearbyint(dimensions.X)),
                            static_cast<int>(std::nearbyint(dimensions.Y))};
    } else {
        m_gridDimensions = {};
    }
    // Comes before the components, which may put a mode's material on the sprite: the default
    // material has to be recorded first. The clips start last, when components and listeners are
    // in place.
    SetMapObjectGraphics();
    InitializeComponents();
    AddListeners();
    InitAnimations();
}

void MapObjectView::SetMapObjectGraphics() {
    // The art sprite goes first because UpdatePlaceholderLook chooses the flat or the full look by
    // whether one is shown.
    ShowArtSprite();
    UpdatePlaceholderLook();
    DefaultMaterial(Material());
}

void MapObjectView::UpdatePlaceholderLook() {
    ui::SpriteRenderer* renderer = SpriteRenderer();
    // The lock keeps the model alive for the whole method, which makes it valid to use the two
    // plain cast pointers below.
    const std::shared_ptr<IMapObjectViewModel> model = m_model.lock();
    if (renderer == nullptr || model == nullptr || m_mapObjectModel == nullptr) {
        return;
    }
    PlaceholderFacts facts;
    facts.type = m_mapObjectModel->MapObjectType();
    facts.name = m_mapObjectModel->Name();
    // The shipped table names few buildings: the catalogue's own name stands in, and without one
    // the key the table lacks, so no placeholder is left unnamed.
    if (facts.name.empty()) {
        facts.name = m_mapObjectModel->BalanceName();
    }
    if (facts.name.empty()) {
        // An object with no catalogue type (a character, a car) goes by its view's name.
        facts.name = m_mapObjectModel->ObjectTypeID().Value() != 0
                         ? LocalizationKeyConstants::GetBuildingKey(m_mapObjectModel->ObjectTypeID())
                         : GetGameObject().Name();
    }
    facts.level = model->Level();
    facts.cellsX = m_gridDimensions.x;
    facts.cellsY = m_gridDimensions.y;
    facts.unit = GridCellScale();
    if (jServices->jGameCameraModel != nullptr) {
        facts.pitchDegrees = jServices->jGameCameraModel->AngleDegrees();
    }
    facts.underConstruction = !model->IsConstructed();
    // A model that is no building has no lock to show and counts as unlocked.
    facts.locked = m_mapBuildingModel != nullptr && m_mapBuildingModel->IsLocked();
    if (IsFlatMapObject(facts.type) && !m_showsArtSprite) {
        // A road's or tile's own sprite is its tile: the look keeps its shape and colours it.
        ui::PlaceholderLook look = MakePlaceholderLook(facts);
        look.faces.clear();
        renderer->SetLook(std::move(look));
        return;
    }
    renderer->SetLook(MakePlaceholderLook(facts));
}

void MapObjectView::ShowArtSprite() {
    ui::SpriteRenderer* renderer = SpriteRenderer();
    // A sprite the view already has of its own is left alone. One that came from an earlier call
    // is not in the way, so a reused view can change to the art of its new model.
    if (renderer == nullptr || jServices->jResourcesManager == nullptr ||
        jServices->jGameCameraModel == nullptr || m_mapObjectModel == nullptr || m_model.expired() ||
        (renderer->GetSprite().has_value() && !m_showsArtSprite)) {
        return;
    }
    // The silhouette of the view's isometric box (its footprint, as high as UpdateIsometry makes
    // it) as the camera sees it: the view stands on the footprint's corner nearest to the camera,
    // its x cells run up to the right and its y cells up to the left, each half a diagonal across
    // and foreshortened by the camera's pitch; the box's height rises straight up.
    constexpr float halfDiagonal = 0.70710678f;
    // Pixels per cell, as the silhouette is measured in the sprite's pixels.
    const float unit = GridCellScale() * ui::Sprite::kPixelsPerUnit;
    const float pitch = jServices->jGameCameraModel->AngleDegrees() * 0.017453293f;
    // A side of less than one cell counts as one, so the silhouette keeps some width even before
    // the footprint is known.
    const float cellsX = static_cast<float>(std::max(1, m_gridDimensions.x));
    const float cellsY = static_cast<float>(std::max(1, m_gridDimensions.y));
    // Upright edges shorten with the cosine of the pitch, ground edges with its sine: seen from
    // straight above, the height vanishes and the footprint shows in full.
    const float height = (UseCustomHeight ? CustomHeight : cellsX) * unit * std::cos(pitch);
    const float across = halfDiagonal * unit;
    const float rise = halfDiagonal * unit * std::sin(pitch);
    // With 100 pixels per cell, a pitch of 30 degrees and a 1 by 1 footprint, right is (70.7,
    // 35.4), left is (-70.7, 35.4) and back is (0, 70.7). The height is 86.6, so the top of the
    // outline lies at 157.3.
    const engine::Vector2 right{cellsX * across, cellsX * rise};
    const engine::Vector2 left{-cellsY * across, cellsY * rise};
    const engine::Vector2 back{right.x + left.x, right.y + left.y};
    // The outline runs counter-clockwise from the near corner. The foot of the back corner is left
    // out because the box itself covers it.
    const std::vector<engine::Vector2> silhouette = {{0.0f, 0.0f},
                                                     right,
                                                     {right.x, right.y + height},
                                                     {back.x, back.y + height},
                                                     {left.x, left.y + height},
                                                     left};
    const SpritePtr sprite = jServices->jResourcesManager->GetBuildingArtSprite(VisualId(), silhouette);
    // Without art the sprite and the flag stay as they were, and the placeholder look is chosen
    // accordingly.
    if (sprite == nullptr) {
        return;
    }
    // With the shared store, views with the same art can hold one sprite; without it this view
    // gets a copy of its own.
    if (SharedArtSprites* shared = jServices->jSharedArtSprites) {
        renderer->ShareSprite(shared->Share(sprite));
    } else {
        renderer->SetSprite(*sprite);
    }
    m_showsArtSprite = true;
}

void MapObjectView::OnPositionSet() {
    // The order matters: components hear of the position, the colliders are built, then cached,
    // then switched on by way of that cache. OnCollidersSet comes last, so components meet the
    // finished set.
    InitializeComponentsPositionSet();
    SetColliderMesh();
    CacheCurrentColliders();
    SetColliderActive(true);
    InitializeComponentsCollidersSet();
}

void MapObjectView::DisposeView() {
    // Set before the clip starts, so taps are ignored while the view disappears and the clip of a
    // removed building is allowed to play on.
    IsDisposing = true;
    // An inactive view, or one outside an engine, cannot wait for a clip and is disposed of at
    // once. Otherwise PlayDisappear calls Dispose when its clip has ended.
    if (CanRunRoutines()) {
        StartRoutine(PlayDisappear());
        return;
    }
    Dispose();
}

void MapObjectView::Dispose() {
    // Components and listeners let go before FreeObject, since after that the pool may hand the
    // view to another use.
    DisposeComponents();
    RemoveListeners();
    FreeObject();
}

// --- Colliders ---

void MapObjectView::SetColliderMesh() {
    // A provider on the game object takes precedence over the sprite's shape. The footprint quad
    // is added in both cases, and after this collider, because AddMapAlignedQuadCollider looks for
    // it in second place.
    if (auto* provider = GetGameObject().GetComponent<IColliderMeshProvider>()) {
        if (m_meshCollider.Get() == nullptr) {
            m_meshCollider =
                engine::ObjectRef<input::MeshCollider>(&GetGameObject().AddComponent<input::MeshCollider>());
        }
        provider->TryCreateMesh(GetTransform(), m_meshCollider.Get());
    } else {
        CreateColliderFromSpriteAndTransform();
    }
    AddMapAlignedQuadCollider();
}

void MapObjectView::CreateColliderFromSpriteAndTransform() {
    ui::SpriteRenderer* renderer = SpriteRenderer();
    // Without a sprite there is no shape to follow, and no empty collider is added.
    if (renderer == nullptr || !renderer->GetSprite().has_value()) {
        return;
    }
    if (m_meshCollider.Get() == nullptr) {
        m_meshCollider =
            engine::ObjectRef<input::MeshCollider>(&GetGameObject().AddComponent<input::MeshCollider>());
    }
    // Asks for the mesh with the renderer's and the view's transforms, which is the one difference
    // from CreateColliderFromSprite.
    m_meshCollider->sharedMesh = jServices->jResourcesManager->GetBuildingSpriteMesh(
        VisualId(), &renderer->GetTransform(), &GetTransform());
}

void MapObjectView::CreateColliderFromSprite() {
    ui::SpriteRenderer* renderer = SpriteRenderer();
    if (renderer == nullptr || !renderer->GetSprite().has_value()) {
        return;
    }
    if (m_meshCollider.Get() == nullptr) {
        m_meshCollider =
            engine::ObjectRef<input::MeshCollider>(&GetGameObject().AddComponent<input::MeshCollider>());
    }
    m_meshCollider->sharedMesh =
        jServices->jResourcesManager->GetBuildingSpriteMesh(VisualId(), nullptr, nullptr);
}

void MapObjectView::AddMapAlignedQuadCollider() {
    // The quad of an earlier use is kept: a view without a sprite collider would otherwise add one
    // more quad each time it is placed.
    input::MeshCollider* quad = m_quadCollider.Get();
    if (quad == nullptr) {
        // The first collider is taken to be the sprite's and a second one to be the quad. With
        // fewer than two, a new quad is added and remembered, so this search does not run again
        // while it exists.
        const std::vector<input::MeshCollider*> colliders =
            GetGameObject().GetComponents<input::MeshCollider>();
        quad = colliders.size() >= 2 ? colliders[1] : &GetGameObject().AddComponent<input::MeshCollider>();
        m_quadCollider = engine::ObjectRef<input::MeshCollider>(quad);
    }
    const float scale = GridCellScale();
    const float sx = scale * static_cast<float>(m_gridDimensions.x) * kFootprintQuadShare;
    const float sz = scale * static_cast<float>(m_gridDimensions.y) * kFootprintQuadShare;
    // Exact comparison of floats works here because the same footprint and scale go through the
    // same arithmetic. A view reused with an equal footprint keeps its mesh.
    if (m_quadMesh == nullptr || m_quadMeshX != sx || m_quadMeshZ != sz) {
        m_quadMesh = jServices->jFootprintQuads != nullptr ? jServices->jFootprintQuads->Share(sx, sz)
                                                           : FootprintQuads::Make(sx, sz);
        m_quadMeshX = sx;
        m_quadMeshZ = sz;
    }
    quad->sharedMesh = m_quadMesh;
}

// Records which colliders SetColliderActive has to switch. The usual set fits into two flags,
// which spares most views a list; any other set is listed in full.
void MapObjectView::CacheCurrentColliders() {
    const std::vector<input::Collider*> found = GetGameObject().GetComponents<input::Collider>();
    // The usual set, in the order they were added: the sprite's collider, then the quad (either
    // may be missing).
    const input::Collider* mesh = m_meshCollider.Get();
    const input::Collider* quad = m_quadCollider.Get();
    std::size_t next = 0;
    // With the sprite's collider and the quad found in that order, next reaches 2, the number
    // found, and no list is made. With a further collider in front of them nothing matches, next
    // stays 0 and the three go into the list.
    m_cachedMeshCollider = next < found.size() && mesh != nullptr && found[next] == mesh;
    next += m_cachedMeshCollider ? 1 : 0;
    m_cachedQuadCollider = next < found.size() && quad != nullptr && found[next] == quad;
    next += m_cachedQuadCollider ? 1 : 0;
    // Swapping with an empty vector also frees the memory, which clear() would keep in every
    // pooled view.
    std::vector<engine::ObjectRef<input::Collider>>().swap(m_colliders);
    if (next == found.size()) {
        return;
    }
    // The list is going to hold every collider, so a flag left set would have one switched twice.
    m_cachedMeshCollider = false;
    m_cachedQuadCollider = false;
    m_colliders.reserve(found.size());
    for (input::Collider* collider : found) {
        m_colliders.emplace_back(collider);
    }
}

// Switches the colliders as they were last cached; one added after CacheCurrentColliders is missed
// until that runs again. The sprite's collider is the exception and follows even when it is not
// cached.
void MapObjectView::SetColliderActive(bool enabled) {
    if (input::MeshCollider* collider = m_meshCollider.Get()) {
        collider->SetEnabled(enabled);
        if (m_cachedMeshCollider) {
            collider->SetEnabled(enabled);
        }
    }
    if (input::MeshCollider* collider = m_quadCollider.Get(); collider != nullptr && m_cachedQuadCollider) {
        collider->SetEnabled(enabled);
    }
    for (const auto& collider : m_colliders) {
        if (collider.Get() != nullptr) {
            collider->SetEnabled(enabled);
        }
    }
    // Sent on every call, also when the state did not change, so listeners must cope with repeats.
    OnColliderStateChanged.Dispatch(enabled);
}

// --- Taps ---

void MapObjectView::OnMapObjectViewTap() {
    // Taps count only between the end of the appear clip and the start of disposal.
    if (IsDisposing || !Appear) {
        return;
    }
    if (const IBuildingAttentionComponent* attention = AttentionComponent();
        attention != nullptr && attention->IsGeneratorForcedHidden()) {
        return;
    }
    OnObjectTapInternal();
}

void MapObjectView::OnObjectTapInternal() {
    // While the build confirmation panel is open a tap gives no feedback.
    if (jServices->jUIManager->GetActiveView(typeid(IBuildConfirmPanelView)) != nullptr) {
        return;
    }
    PlayScaleTap();
}

void MapObjectView::PlayScaleTap() {
    if (jServices->jConstructionController->IsCurrentlySelectObject()) {
        return;
    }
    // A running punch is ended before the scale is read below. A quick second tap would otherwise
    // take the half-punched scale as its base.
    if (m_scaleTweener.IsActive()) {
        m_scaleTweener.Kill(true);
    }
    const engine::Vector3 scale = GetTransform().LocalScale();
    m_scaleTweener = tween::PunchScale(*jServices->jTweener, GetTransform(), scale * kTapPunchShare,
                                       kTapPunchSeconds, kTapPunchVibrato, kTapPunchElasticity);
    // The callback holds a bare pointer to the view, which is why the tween is linked to it.
    m_scaleTweener.SetLink(*this).OnComplete([this] { StopScaleTap(); });
}

void MapObjectView::StopScaleTap() {
    if (m_scaleTweener.IsActive()) {
        m_scaleTweener.Kill(true);
    }
}

// --- Visibility ---

void MapObjectView::SetVisible(bool show) {
    // When there is an animations component it does the switching, and the view's own renderer is
    // not touched directly here.
    if (fd::BuildingAnimationsComponent* animations = BuildingAnimationsComponent()) {
        animations->SetSpriteRendererEnabled(show);
    } else if (ui::SpriteRenderer* renderer = SpriteRenderer()) {
        renderer->SetEnabled(show);
    }
}

// Reads the view's own renderer alone, so a view without one counts as hidden.
bool MapObjectView::IsVisible() const {
    const ui::SpriteRenderer* renderer = SpriteRenderer();
    return renderer != nullptr && renderer->IsEnabled();
}

// --- Clips ---

bool MapObjectView::CanRunRoutines() const {
    // Guards InitAnimations and DisposeView, which both have a path that does without a routine.
    return GetEngine() != nullptr && GetGameObject().ActiveInHierarchy();
}

double MapObjectView::Now() const {
    const engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->Time().time : 0.0;
}

void MapObjectView::InitAnimations() {
    // Clears Appear and starts the looping clip, if any; an appear clip started below then takes
    // over.
    ResetAnimations();
    if (HasAppearAnimation() && CanRunRoutines()) {
        StartRoutine(PlayAppear());
    } else {
        // Nothing to play, or nothing runs clips for a view outside a running scene: it has
        // appeared (a routine of no clip would end at once, and cost the view its memory).
        Appear = true;
    }
}

void MapObjectView::ResetAnimations() {
    Appear = false;
    engine::Animation* animation = Animation();
    if (animation == nullptr) {
        return;
    }
    animation->Stop();
    const std::shared_ptr<IMapObjectViewModel> model = Model();
    const auto* status = model != nullptr ? model->As<IMapObjectStatus>() : nullptr;
    // A veiled building stands still: its looping clip is not started. A model without a status
    // counts as open, and so does a missing model.
    if (status != nullptr && status->GetVeiledType() != VeiledType::Open) {
        animation->Stop();
        return;
    }
    if (const std::string& looping = LoopingAnimation(); !looping.empty()) {
        animation->Play(looping);
    }
}

engine::Routine MapObjectView::PlayAppear() {
    Appear = false;
    if (HasAppearAnimation()) {
        co_await PlayAnimationCoroutine(m_clips->appear);
    }
    // Also reached when the clip is missing or times out; otherwise the view would ignore taps for
    // the rest of its use.
    Appear = true;
}

engine::Routine MapObjectView::PlayDisappear() {
    // The skip flag comes from OnRestart. With or without a clip, Dispose follows, so the view is
    // given back on either path.
    if (m_clips != nullptr && !m_clips->disappear.empty() && !m_skipDisappear) {
        co_await PlayAnimationCoroutine(m_clips->disappear);
    }
    Dispose();
}

// Takes the name by value because the routine is suspended between frames, and a reference into
// m_clips could dangle once the names are replaced.
engine::Routine MapObjectView::PlayAnimationCoroutine(std::string animationName) {
    engine::Animation* animation = Animation();
    if (animation == nullptr || animation->GetClip(animationName) == nullptr) {
        FD_LOG(LoggingChannel::Debug,
               "[MapObjectView] " + GetGameObject().Name() + " has no clip " + animationName + ".");
        co_return;
    }
    // A clip that fails to start is only reported. The loop below then ends on the next frame if
    // nothing else is playing.
    if (!animation->Play(animationName)) {
        FD_LOG_WARNING(LoggingChannel::Debug, "Error playing animation " + animationName + " by " +
                                                  GetGameObject().Name() + " " +
                                                  std::to_string(GetGameObject().InstanceId()));
    }
    const double start = Now();
    while (true) {
        // Waits a frame before the first test, so a clip just started gets the chance to play.
        co_await engine::NextFrame{};
        // A clip of 0.6 seconds ends the wait by no longer playing. One of 3 seconds is left after
        // 1 second: the wait ends, but the clip is not stopped here.
        if (Now() - start >= kClipTimeoutSeconds) {
            break;
        }
        // Fetched again each frame, since the component may have gone while the routine was
        // suspended.
        engine::Animation* playing = Animation();
        if (playing == nullptr || !playing->IsPlaying()) {
            break;
        }
        const std::shared_ptr<IMapObjectViewModel> model = Model();
        const auto* status = model != nullptr ? model->As<IMapObjectStatus>() : nullptr;
        // There is no point in waiting on for a model that is gone or a building that was removed.
        // During disposal a removed building is the normal case, so its disappear clip goes on.
        if (model == nullptr || (status != nullptr && status->IsRemovedBuilding() && !IsDisposing)) {
            break;
        }
    }
}

void MapObjectView::OnRestart() {
    // When the application reloads, views are to go at once: PlayDisappear then passes straight to
    // Dispose.
    m_skipDisappear = true;
}

}  // namespace fd
