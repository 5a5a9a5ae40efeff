#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace engine {
class GameObject;
}

class ICityMapSettings;
class IGameManager;

// A marker the tutorial places on a sector's map; shown and hidden with its own scene object.
class BaseTutorialMapObject : public engine::Component {
public:
    static constexpr engine::Color ColorBorder{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color ColorArea{0.4f, 0.36862746f, 0.0062745102f, 0.4f};

    void Hide();

    engine::ObjectRef<engine::GameObject> _gameObject;
    // The holder's services, handed over before each show; not owned.
    ICityMapSettings* cityMapSettings = nullptr;
    IGameManager* gameManager = nullptr;

protected:
    // The cell size and the world position of the sector's map view (the map's origin); false
    // without the settings or the view.
    bool SectorFrame(BusinessSectorsTypes sector, float& cell, engine::Vector3& origin) const;
};

// The cells where the player is to put a building: a tinted area over `dimensions` cells whose
// corner is the grid position's cell, with a pulsing border (the highlight target).
class TutorialBuildPlace final : public BaseTutorialMapObject {
public:
    void Show(BusinessSectorsTypes sectorType, engine::Vector2 gridPosition, engine::Vector2 gridDimensions);

    engine::ObjectRef<engine::GameObject> _highlightArea;
    engine::ObjectRef<engine::GameObject> _pulsingBorder;

private:
    engine::Vector2 _currentGridPosition;
    engine::Vector2 _currentAreaGridDimensions;
    BusinessSectorsTypes _currentSector = BusinessSectorsTypes::Global;
};

// The straight stretch of cells where the player is to draw a road, start and end cells included,
// along one grid axis: a road sprite and start and end markers (the highlight targets). A road
// along no axis (diagonal, or of no length) shows nothing, logged.
class TutorialRoadPlace final : public BaseTutorialMapObject {
public:
    // False (nothing shown) for a road along no grid axis.
    bool Show(BusinessSectorsTypes citySector, engine::Vector2 gridStartPosition,
              engine::Vector2 gridEndPosition);

    // The road sprite's drawn size in cells, and the place's angles in degrees, as last placed.
    engine::Vector2 RoadSpriteSize() const { return m_roadSize; }
    engine::Vector3 EulerAngles() const { return m_eulerAngles; }

    engine::ObjectRef<engine::GameObject> _gameObjectStart;
    engine::ObjectRef<engine::GameObject> _gameObjectEnd;
    engine::ObjectRef<engine::GameObject> _roadSprite;

private:
    BusinessSectorsTypes _currentSector = BusinessSectorsTypes::Global;
    engine::Vector3 _currentDirection;
    engine::Vector2 m_roadSize;
    engine::Vector3 m_eulerAngles;
};

// The scene view that holds the tutorial's two map markers; the context binds it as a value.
// Inactive outside tutorials: showing a place activates it, Hide deactivates it with both markers.
class TutorialMapObjects final : public ioc::View {
public:
    void Inject(ioc::Injector& in) override;
    ICityMapSettings* jCityMapSettings = nullptr;
    IGameManager* jGameManager = nullptr;

    void SetActive(bool isActive);
    void ShowBuildPlace(BusinessSectorsTypes sectorType, engine::Vector2 gridPosition,
                        engine::Vector2 dimensions);
    // False (nothing shown, logged) for a road along no grid axis.
    bool ShowRoadPlace(BusinessSectorsTypes citySector, engine::Vector2 roadStartPosition,
                       engine::Vector2 roadEndPosition);
    void Hide();
    void HideDrawRoadHint();

    engine::GameObject* RoadStartTarget() const;
    engine::GameObject* RoadEndTarget() const;
    engine::GameObject* BuildPlaceTarget() const;

    TutorialBuildPlace* _tutorialBuildPlace = nullptr;
    TutorialRoadPlace* _tutorialRoadPlace = nullptr;

private:
    // The markers place themselves with the holder's services.
    void HandServices(BaseTutorialMapObject& place) const;
};

// Builds the markers' scene objects under `parent` (switched off) and returns their holder.
TutorialMapObjects& BuildTutorialMapObjects(engine::GameObject& parent);

}  // namespace fd
