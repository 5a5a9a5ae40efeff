#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/engine/Vector2Int.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class ICharacterMapObject;
class MapCharacterViews;
class SplitterComponent;

// The view of a character standing on the city map, as far as the splitting of buildings needs
// it. Unlike the building views it is no view of the factory's pools: it is a scene object of its
// own that, once it wakes in a context, makes its model (a character model from the container with
// the character's id as map id, kind Character and its sector), takes a footprint of one cell,
// stands on its cell of the sector's map (StartCell; the map characters place it once they come),
// sits on the "Character" layer with a collider a touch or a cast from the camera hits, and lists
// itself with the context's map character views. It carries the character
// components (the splitter's preview among them). Main thread only.
class MapCharacterView final : public engine::CloneableComponent<MapCharacterView, MapObjectView> {
public:
    // The collider around the standing figure, in cells (width and depth, height).
    static constexpr float kColliderWidthCells = 1.0f;
    static constexpr float kColliderHeightCells = 2.0f;

    MapCharacterView() = default;
    // A clone copies the editor values only; it makes a model of its own when it wakes.
    MapCharacterView(const MapCharacterView& other)
        : CloneableComponent(other),
          _characterId(other._characterId),
          _businessSectorType(other._businessSectorType),
          StartCell(other.StartCell) {}

    void Inject(ioc::Injector& in) override;

    // --- Editor values ---

    // The character's id, also the map id of its model.
    int _characterId = -1;
    // The sector the character stands in.
    BusinessSectorsTypes _businessSectorType = BusinessSectorsTypes::Global;
    // The cell the character stands on when it wakes; none: it waits to be placed.
    std::optional<engine::Vector2Int> StartCell;

    int CharacterID() const { return _characterId; }
    // The model the view made; null before it woke in a context.
    const std::shared_ptr<ICharacterMapObject>& CharacterModel() const { return m_ownModel; }
    SplitterComponent* Splitter() const;

    // Puts the character on a cell of its sector's map; its colliders are made at its first cell.
    void MoveTo(engine::Vector2Int cell);

    // Shown: the sprite renderer is on, the scene object active and the sprite's colour not
    // transparent.
    bool IsVisible() const override;
    bool IsMovable() const override { return false; }

    MapCharacterViews* jMapCharacterViews = nullptr;

protected:
    void Awake() override;
    std::span<const std::string_view> GetComponentsNames() const override;
    // A box around the standing figure: the character's art has no sprite mesh of the buildings'.
    void SetColliderMesh() override;

private:
    std::shared_ptr<ICharacterMapObject> m_ownModel;
    bool m_positionInitialized = false;
};

}  // namespace fd
