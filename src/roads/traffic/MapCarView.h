#pragma once

#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd::engine {
class Animator;
class GameObject;
class Renderer;
class Texture;
}  // namespace fd::engine
namespace fd::ui {
class SpriteRenderer;
}

namespace fd {

class BaseRendererItem;
class ICameraRendererManager;
class ICharacterController;
class ICharacterMapObject;
class MapCharacterNavigator;
class RoadIsland;
class ITrafficNavigation;

// What a car is: its server id (also its character id), its look and the sector it drives in.
struct MapCarModel {
    int Id = 0;
    int ArtId = 0;
    BusinessSectorsTypes SectorId = BusinessSectorsTypes::Unsupported;
};

// A car on the roads: a map object view of a pooled car object made from the car template. Its
// navigator follows paths on the traffic's navigation map, its controller moves the object, and the
// states of its animator choose destinations and stop behind other cars. Its picture hangs under
// the child "OffsetTrs", placed in depth in front of the car's position in the late frame after
// the car, an object above it or the picture moves (a car that stands costs a frame nothing) and
// on each depth sort. A car whose picture object carries a child "Model3D" is drawn by that 3D model
// through the impostor renderer, in its render group "cars", from its set-up until it goes back to
// its pool; its sprite stays off, and its material modes (dark mode) show the impostor's texture.
//
// Each spawn makes a new model (CreateModel: a character model from the container, kind
// Character), and the view's components (made once per scene object, kept across its pool's
// reuse) are initialised for it; Release disposes them. A car woken without a context (a unit
// test's) has no container model and no components, and drives all the same. Main thread only.
class MapCarView final : public engine::CloneableComponent<MapCarView, MapObjectView> {
public:
    static constexpr const char* kOffsetTrsName = "OffsetTrs";
    static constexpr const char* kShadowName = "Shadow";
    static constexpr const char* kModel3DName = "Model3D";
    static constexpr const char* kImpostorGroup = "cars";

    MapCarView();
    MapCarView(const MapCarView& other);
    ~MapCarView() override;

    void Inject(ioc::Injector& in) override;

    // The depth at which the picture is placed in front of the car's position.
    float carSpriteDepth = 3.0f;
    // The point the camera focuses on, from the car's position.
    engine::Vector3 FocusCameraPosition;
    // The vertical picture offset per sector.
    static const std::map<BusinessSectorsTypes, float>& OffsetBySector();

    // A new spawn: the service it drives for, then CreateModel of the car's ids and sector. A 3D
    // car registers its model with `impostors`, else with the injected impostor renderer (without
    // either its model shows as it is).
    void Setup(ITrafficNavigation& traffic, MapCarModel model, ICameraRendererManager* impostors = nullptr);
    // A new model: a character model from the container with `id` as its map id and character id,
    // the art id, kind Character and the sector; then InitializeView of it. A car still set up for
    // an earlier model releases that one's components first.
    void CreateModel(int id, int artId, BusinessSectorsTypes sector);
    // Forgets the service, the island and the target, disposes the components and the listeners,
    // and a 3D car leaves the impostor renderer (the view goes back to its pool).
    void Release();

    // MapObjectView. Keeps the model, its level and its size, raises the picture by the sector's
    // offset, then sets the graphics, initialises the components and adds the listeners.
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    // The impostor's material for a 3D car (the mesh its fades tint), the base's otherwise.
    engine::MaterialPtr Material() const override;
    void Material(engine::MaterialPtr material) override;
    // The world position plus the integer size plus the city map settings' building view offset.
    engine::Vector3 IzoPosition() const override;
    bool IsMovable() const override { return false; }
    // A car moves on its own: a depth sort places its picture in front of where it is.
    void SortObject() override;
    // None: the car's animator runs its states (Behaviour), no clips of its art, so the components
    // that switch a view's animations leave it alone.
    engine::Animator* Animator() const override { return nullptr; }
    // The container model of the current spawn; null outside one (and without a context).
    const std::shared_ptr<ICharacterMapObject>& CharacterModel() const { return m_ownModel; }
    // Whether a 3D car's material modes show its impostor's texture (dark mode included).
    bool HasImpostorMaterialModes() const { return m_impostorModesReady; }

    ICameraRendererManager* jCameraRendererManager = nullptr;  // when bound

    // The car is drawn by a 3D model instead of its sprite.
    bool Is3DModelInsteadOfSprite() const { return m_model3D != nullptr; }
    // The 3D model's entry in the impostor renderer; null for a sprite car and outside its set-up.
    BaseRendererItem* RendererItem() const { return m_rendererItem; }

    const MapCarModel& CarModel() const { return m_model; }
    int CharacterId() const { return m_model.Id; }
    ITrafficNavigation* Traffic() const { return m_traffic; }

    // The sector map's origin in city cells, set when the car is put on a cell.
    engine::Vector2Int Offset() const { return m_offset; }
    void Offset(engine::Vector2Int value);

    // The car's cell in its sector map.
    engine::Vector2Int CityGridPosition() const { return m_cell; }
    void CityGridPosition(engine::Vector2Int cell) { m_cell = cell; }
    // Puts the car on a sector cell (its object too) and starts its state machine over.
    void PlaceAt(engine::Vector2Int sectorCell);

    std::shared_ptr<const RoadIsland> Island() const { return m_island; }
    void Island(std::shared_ptr<const RoadIsland> value) { m_island = std::move(value); }

    // Shows or hides the car: its picture (a 3D car's impostor) and shadow, and with them its
    // state machine and its navigator, so a hidden car stands where it is; a car shown again
    // starts its state machine over. Either way it fades to full alpha over a second.
    void SetVisible(bool show) override;
    // Whether its picture (a 3D car's impostor) is shown; a car in its pool is not.
    bool IsVisible() const override;
    // The camera's focus: the car's position moved by FocusCameraPosition; an error is logged when
    // that offset is not set.
    engine::Vector3 GetPosition() override;

    // The picture's alpha (1 opaque).
    float Alpha() const { return m_alpha; }
    // Fades the picture (and its shadow; a 3D car's impostor) to `alpha` over `seconds` of frame
    // time; 0 seconds sets it at once. A new fade replaces the running one.
    void FadeTo(float alpha, float seconds);

    MapCharacterNavigator* Navigator() const { return m_navigator; }
    ICharacterController* Controller() const { return m_controller; }
    engine::Animator* Behaviour() const { return m_behaviour; }
    engine::GameObject* OffsetTrs() const { return m_offsetTrs; }
    engine::Vector3 OffsetLocalSpace() const { return m_offsetLocalSpace; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    std::span<const std::string_view> GetComponentsNames() const override;
    // A 3D car sets up its 3D renderer first; then the base records the default material.
    void SetMapObjectGraphics() override;
    // Listens to nothing: the base's select and reload listeners serve no car, and cars keep no
    // per-view listener of a global signal.
    void OnComponentsInitialize() override;

private:
    void FindParts();
    void ApplyAlpha(float alpha);
    void PlacePicture();
    // The picture is placed again only when it may have moved: a watch on the picture's
    // transform, which hears the picture, the car and every parent above them move, wakes
    // LateUpdate (calls on), which places the picture; a late frame that finds nothing moved
    // switches the calls off. What else the placement reads (the parts, the offset) wakes it where
    // it changes.
    void WakePicture();
    static void OnPictureMoved(void* view);
    // The frame's part of Update: the impostor's material modes and a fade.
    void StepModesAndFade();
    // The engine calls Update only while there is such work (a 3D car's modes to set up or follow,
    // or a fade): the set-up of an impostor and a fade switch the calls on, an Update that finds
    // nothing left switches them off.
    void UpdateCallsForWork();
    void Setup3DRenderer();
    // Once the mode component has its Dark material: every mode's material as a copy that shows
    // the impostor's texture, Default the impostor's own; false while that material is missing.
    bool PushCustomTextureToMaterialModes();
    // Points the modes' materials at the impostor's texture of the moment.
    void FollowImpostorTexture();
    void ReleaseModel();
    // A 3D car's model leaves the impostor renderer and forgets its item (nothing without one).
    void LeaveImpostorRenderer();
    engine::Renderer* ImpostorRenderer() const;

    ITrafficNavigation* m_traffic = nullptr;
    MapCarModel m_model;
    std::shared_ptr<ICharacterMapObject> m_ownModel;
    // Between InitializeView and Release: the components are initialised for a model.
    bool m_inUse = false;
    // A 3D car waits frame by frame for its mode component's Dark material.
    bool m_impostorModesPending = false;
    bool m_impostorModesReady = false;
    const engine::Texture* m_modesTexture = nullptr;
    engine::Vector2Int m_offset;
    engine::Vector2Int m_cell;
    std::shared_ptr<const RoadIsland> m_island;
    MapCharacterNavigator* m_navigator = nullptr;
    ICharacterController* m_controller = nullptr;
    engine::Animator* m_behaviour = nullptr;
    engine::GameObject* m_offsetTrs = nullptr;
    ui::SpriteRenderer* m_sprite = nullptr;
    ui::SpriteRenderer* m_shadow = nullptr;
    engine::GameObject* m_model3D = nullptr;
    ICameraRendererManager* m_impostors = nullptr;
    BaseRendererItem* m_rendererItem = nullptr;
    engine::Color m_shadowColor;
    engine::Vector3 m_offsetLocalSpace;
    engine::ChangeWatch m_pictureMoves;
    bool m_pictureMoved = true;
    float m_alpha = 1.0f;
    // The running fade: from, to, elapsed and length (a negative length: none runs).
    float m_fadeFrom = 1.0f;
    float m_fadeTo = 1.0f;
    float m_fadeElapsed = 0.0f;
    float m_fadeLength = -1.0f;
};

}  // namespace fd
