#pragma once

#include <map>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "views/mapobjects/IStaticPosition.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd::engine {
class Animator;
class GameObject;
class Renderer;
}  // namespace fd::engine
namespace fd::ui {
class SpriteRenderer;
}

namespace fd {

class BaseRendererItem;
class ICameraRendererManager;
class ICharacterController;
class MapCharacterNavigator;
class RoadIsland;
class ITrafficNavigation;

// What a car is: its server id (also its character id), its look and the sector it drives in.
struct MapCarModel {
    int Id = 0;
    int ArtId = 0;
    BusinessSectorsTypes SectorId = BusinessSectorsTypes::Unsupported;
};

// A car on the roads: the view of a pooled car object made from the car template. Its navigator
// follows paths on the traffic's navigation map, its controller moves the object, and the states of
// its animator choose destinations and stop behind other cars. Its picture hangs under the child
// "OffsetTrs", placed in depth in front of the car's position every late frame. A car whose
// picture object carries a child "Model3D" is drawn by that 3D model through the impostor
// renderer, in its render group "cars", from its set-up until it goes back to its pool; its sprite
// stays off. Main thread only.
class MapCarView final : public engine::CloneableComponent<MapCarView>, public IStaticPosition {
public:
    static constexpr const char* kOffsetTrsName = "OffsetTrs";
    static constexpr const char* kShadowName = "Shadow";
    static constexpr const char* kModel3DName = "Model3D";
    static constexpr const char* kImpostorGroup = "cars";

    MapCarView() = default;
    MapCarView(const MapCarView& other);

    // The depth at which the picture is placed in front of the car's position.
    float carSpriteDepth = 3.0f;
    // The point the camera focuses on, from the car's position.
    engine::Vector3 FocusCameraPosition;
    // The vertical picture offset per sector.
    static const std::map<BusinessSectorsTypes, float>& OffsetBySector();

    // A new model (a spawn): the car's ids, its sector and the service it drives for; a 3D car
    // registers its model with `impostors` (without them its model shows as it is).
    void Setup(ITrafficNavigation& traffic, MapCarModel model, ICameraRendererManager* impostors = nullptr);
    // Forgets the service, the island and the target, and a 3D car leaves the impostor renderer
    // (the view goes back to its pool).
    void Release();

    // The car is drawn by a 3D model instead of its sprite.
    bool Is3DModelInsteadOfSprite() const { return m_model3D != nullptr; }
    // The 3D model's entry in the impostor renderer; null for a sprite car and outside its set-up.
    BaseRendererItem* RendererItem() const { return m_rendererItem; }

    const MapCarModel& Model() const { return m_model; }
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
    void SetVisible(bool show);
    // Whether its picture (a 3D car's impostor) is shown; a car in its pool is not.
    bool IsVisible() const;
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

private:
    void FindParts();
    void ApplyAlpha(float alpha);
    void PlacePicture();
    void Setup3DRenderer();
    engine::Renderer* ImpostorRenderer() const;

    ITrafficNavigation* m_traffic = nullptr;
    MapCarModel m_model;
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
    float m_alpha = 1.0f;
    // The running fade: from, to, elapsed and length (a negative length: none runs).
    float m_fadeFrom = 1.0f;
    float m_fadeTo = 1.0f;
    float m_fadeElapsed = 0.0f;
    float m_fadeLength = -1.0f;
};

}  // namespace fd
