/*
 * Places the tutorial's two map markers, a building site and a straight road, on a sector's map.
 * The holder switches itself on, hands its services to the marker and lets it convert grid cells
 * to world positions from the cell size and the sector map view's position. A marker therefore
 * needs its services before it is shown. The highlight targets handed out are the markers' own
 * scene objects, and the builder at the end wires the whole tree together.
 */
#include "tutorial/guide/core/TutorialMapObjects.h"

#include <array>
#include <string>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/map/CityMapView.h"

namespace fd {
namespace {

// Lengths up to this count as zero, so a road whose start and end coincide is never divided by its
// length.
constexpr float kUnitLength = 1e-5f;

// One row of a lookup table: a road's unit direction and the angles or cell offset that belong to
// it.
struct DirectionEntry {
    engine::Vector3 direction;
    engine::Vector3 value;
};

// The place's angles by the road's unit direction (x and z in cells).
constexpr std::array<DirectionEntry, 4> kDirectionRotations{{
    {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}},
    {{0.0f, 0.0f, 1.0f}, {180.0f, 0.0f, 0.0f}},
    {{1.0f, 0.0f, 0.0f}, {180.0f, 90.0f, 180.0f}},
    {{-1.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 180.0f}},
}};
// For the two negative directions the sprite starts one cell over, so it still covers both ends.
constexpr std::array<DirectionEntry, 2> kDirectionPositions{{
    {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}},
    {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
}};

// Returns a pointer into the constant table, so it stays valid after the call. Null means the
// direction has no row: for the rotations that rejects the road, for the positions it just means
// no offset.
template <std::size_t N>
const engine::Vector3* Lookup(const std::array<DirectionEntry, N>& table, const engine::Vector3& direction) {
    for (const DirectionEntry& entry : table) {
        if (entry.direction == direction) {
            return &entry.value;
        }
    }
    return nullptr;
}

// A reference that is unset or whose object is gone is skipped, so hiding is harmless before a
// marker is wired or after its object is destroyed.
void Activate(const engine::ObjectRef<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.Get()) {
        live->SetActive(active);
    }
}

}  // namespace

void BaseTutorialMapObject::Hide() {
    Activate(_gameObject, false);
}

// Writes `cell` and `origin` only when it returns true; on false the caller's values stay as they
// were. The services must have been handed over first, as both start out null.
bool BaseTutorialMapObject::SectorFrame(BusinessSectorsTypes sector, float& cell,
                                        engine::Vector3& origin) const {
    if (cityMapSettings == nullptr || gameManager == nullptr) {
        return false;
    }
    const CityMapView* view = gameManager->GetMapView(sector);
    if (view == nullptr) {
        return false;
    }
    cell = cityMapSettings->GridCellScale();
    origin = view->GetGameObject().GetTransform().Position();
    return true;
}

void TutorialBuildPlace::Show(BusinessSectorsTypes sectorType, engine::Vector2 gridPosition,
                              engine::Vector2 gridDimensions) {
    _currentSector = sectorType;
    _currentGridPosition = gridPosition;
    _currentAreaGridDimensions = gridDimensions;
    Activate(_gameObject, true);
    float cell = 1.0f;
    engine::Vector3 origin;
    if (!SectorFrame(_currentSector, cell, origin)) {
        return;
    }
    // The area is shifted by half its size so that it spreads from the place's origin towards
    // positive x and z. With 3 by 2 cells of size 2 the scale is (6, 1, 4) and the local position
    // (3, 0, 2).
    if (engine::GameObject* area = _highlightArea.Get()) {
        area->GetTransform().SetLocalScale({gridDimensions.x * cell, 1.0f, gridDimensions.y * cell});
        area->GetTransform().SetLocalPosition(
            {gridDimensions.x * cell * 0.5f, 0.0f, gridDimensions.y * cell * 0.5f});
    }
    // Grid y runs along world z. The place goes to the corner of its first cell, and the area
    // follows as its child.
    GetGameObject().GetTransform().SetPosition(
        {origin.x + gridPosition.x * cell, origin.y, origin.z + gridPosition.y * cell});
}

// The direction is checked before anything is switched on, so a rejected road also hides one shown
// earlier. From (2, 3) to (5, 3) the direction is (3, 0, 0), its length 3 and its unit (1, 0, 0),
// which has a row. A diagonal unit such as (0.707, 0, 0.707) has none, nor has the zero vector
// used for a road of no length.
bool TutorialRoadPlace::Show(BusinessSectorsTypes citySector, engine::Vector2 gridStartPosition,
                             engine::Vector2 gridEndPosition) {
    _currentSector = citySector;
    _currentDirection = {gridEndPosition.x - gridStartPosition.x, 0.0f,
                         gridEndPosition.y - gridStartPosition.y};
    const float length = _currentDirection.Magnitude();
    const engine::Vector3 unit = length > kUnitLength ? engine::Vector3{_currentDirection.x / length, 0.0f,
                                                                        _currentDirection.z / length}
                                                      : engine::Vector3{};
    const engine::Vector3* rotation = Lookup(kDirectionRotations, unit);
    if (rotation == nullptr) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "[TutorialRoadPlace] A road hint runs along a grid axis: (" +
                              std::to_string(gridStartPosition.x) + ", " +
                              std::to_string(gridStartPosition.y) + ") to (" +
                              std::to_string(gridEndPosition.x) + ", " + std::to_string(gridEndPosition.y) +
                              ") shows nothing");
        Hide();
        return false;
    }
    Activate(_gameObject, true);
    float cell = 1.0f;
    engine::Vector3 origin;
    if (!SectorFrame(_currentSector, cell, origin)) {
        return true;
    }
    const engine::Vector3* found = Lookup(kDirectionPositions, unit);
    const engine::Vector3 offset = found != nullptr ? *found : engine::Vector3{};
    engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalScale({cell, cell, cell});
    // Start and end cells both count, so the sprite is one cell longer than the distance: from x 2
    // to x 5 it is 4 cells long. The size stays in cells because the parent's scale already
    // carries the cell size.
    m_roadSize = {length + 1.0f, 1.0f};
    if (engine::GameObject* sprite = _roadSprite.Get()) {
        sprite->GetTransform().SetLocalScale({m_roadSize.x, m_roadSize.y, 1.0f});
    }
    // A road from x 5 down to x 2 has an offset of 1, so the place starts at x 6 and its 4 cells
    // reach back to x 2, covering cells 5 to 2.
    transform.SetPosition({origin.x + gridStartPosition.x * cell + offset.x * cell, offset.y * cell,
                           origin.z + gridStartPosition.y * cell + offset.z * cell});
    m_eulerAngles = *rotation;
    transform.SetRotation(engine::Quaternion::Euler(m_eulerAngles));
    if (engine::GameObject* end = _gameObjectEnd.Get()) {
        end->GetTransform().SetPosition(
            {origin.x + gridEndPosition.x * cell, 0.0f, origin.z + gridEndPosition.y * cell});
    }
    if (engine::GameObject* start = _gameObjectStart.Get()) {
        start->GetTransform().SetPosition(
            {origin.x + gridStartPosition.x * cell, 0.0f, origin.z + gridStartPosition.y * cell});
    }
    return true;
}

void TutorialMapObjects::Inject(ioc::Injector& in) {
    in(jGameManager)(jCityMapSettings);
}

// Done before each show, so a marker works with the services the holder has at that moment.
void TutorialMapObjects::HandServices(BaseTutorialMapObject& place) const {
    place.gameManager = jGameManager;
    place.cityMapSettings = jCityMapSettings;
}

void TutorialMapObjects::SetActive(bool isActive) {
    GetGameObject().SetActive(isActive);
}

void TutorialMapObjects::ShowBuildPlace(BusinessSectorsTypes sectorType, engine::Vector2 gridPosition,
                                        engine::Vector2 dimensions) {
    SetActive(true);
    if (_tutorialBuildPlace != nullptr) {
        HandServices(*_tutorialBuildPlace);
        _tutorialBuildPlace->Show(sectorType, gridPosition, dimensions);
    }
}

bool TutorialMapObjects::ShowRoadPlace(BusinessSectorsTypes citySector, engine::Vector2 roadStartPosition,
                                       engine::Vector2 roadEndPosition) {
    SetActive(true);
    if (_tutorialRoadPlace == nullptr) {
        return false;
    }
    HandServices(*_tutorialRoadPlace);
    return _tutorialRoadPlace->Show(citySector, roadStartPosition, roadEndPosition);
}

// The markers are switched off along with the holder. Otherwise a marker left on would reappear
// when the holder is next activated for the other one.
void TutorialMapObjects::Hide() {
    SetActive(false);
    if (_tutorialBuildPlace != nullptr) {
        _tutorialBuildPlace->Hide();
    }
    if (_tutorialRoadPlace != nullptr) {
        _tutorialRoadPlace->Hide();
    }
}

// Leaves the holder active, so a building place on show stays visible.
void TutorialMapObjects::HideDrawRoadHint() {
    if (_tutorialRoadPlace != nullptr) {
        _tutorialRoadPlace->Hide();
    }
}

engine::GameObject* TutorialMapObjects::RoadStartTarget() const {
    return _tutorialRoadPlace != nullptr ? _tutorialRoadPlace->_gameObjectStart.Get() : nullptr;
}

engine::GameObject* TutorialMapObjects::RoadEndTarget() const {
    return _tutorialRoadPlace != nullptr ? _tutorialRoadPlace->_gameObjectEnd.Get() : nullptr;
}

engine::GameObject* TutorialMapObjects::BuildPlaceTarget() const {
    return _tutorialBuildPlace != nullptr ? _tutorialBuildPlace->_pulsingBorder.Get() : nullptr;
}

// The holder and the markers are components of the scene objects created here; the holder's plain
// pointers to the markers do not own them.
TutorialMapObjects& BuildTutorialMapObjects(engine::GameObject& parent) {
    engine::GameObject& root = parent.CreateChild("TutorialMapObjects");
    auto& holder = root.AddComponent<TutorialMapObjects>();

    engine::GameObject& build = root.CreateChild("TutorialBuildPlace");
    auto& buildPlace = build.AddComponent<TutorialBuildPlace>();
    buildPlace._gameObject = &build;
    engine::GameObject& area = build.CreateChild("HighlightArea");
    area.AddComponent<ui::SpriteRenderer>().SetColor(BaseTutorialMapObject::ColorArea);
    buildPlace._highlightArea = &area;
    engine::GameObject& border = build.CreateChild("PulsingBorder");
    border.AddComponent<ui::SpriteRenderer>().SetColor(BaseTutorialMapObject::ColorBorder);
    buildPlace._pulsingBorder = &border;
    build.SetActive(false);

    engine::GameObject& road = root.CreateChild("TutorialRoadPlace");
    auto& roadPlace = road.AddComponent<TutorialRoadPlace>();
    roadPlace._gameObject = &road;
    engine::GameObject& sprite = road.CreateChild("RoadSprite");
    sprite.AddComponent<ui::SpriteRenderer>().SetColor(BaseTutorialMapObject::ColorArea);
    roadPlace._roadSprite = &sprite;
    // The end markers hang under the root, not under the road, so the road's scale and rotation do
    // not reach them and hiding the road does not switch them off.
    roadPlace._gameObjectStart = &root.CreateChild("RoadStart");
    roadPlace._gameObjectEnd = &root.CreateChild("RoadEnd");
    road.SetActive(false);

    holder._tutorialBuildPlace = &buildPlace;
    holder._tutorialRoadPlace = &roadPlace;
    return holder;
}

}  // namespace fd
