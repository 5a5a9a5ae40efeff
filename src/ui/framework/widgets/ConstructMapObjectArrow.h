#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "ui/framework/widgets/MapObjectLooker.h"

namespace fd {

namespace engine {
class Renderer;
}

class CityMapView;
class IGameManager;
class IMapObjectPlacementService;
class IMergeService;
class MapObjectMovedSignal;
class SignalOnConstructControllerChangeState;

// One move arrow beside a building in construction or move mode: it stands at a side of the
// building (its pivot) and shows only where the building could go one step that way. Between Show
// and Hide it listens to the building's moves and to the constructor switching on, and refreshes:
// the cell ahead (the target's cell plus ArrowCell) hides the arrow when a merge candidate covers
// it, and otherwise shows it exactly when the building could be constructed there. A tap on the
// arrow does nothing. Main thread only.
class ConstructMapObjectArrow final
    : public engine::CloneableComponent<ConstructMapObjectArrow, MapObjectLooker> {
public:
    ConstructMapObjectArrow() = default;
    ConstructMapObjectArrow(const ConstructMapObjectArrow& other);
    ~ConstructMapObjectArrow() override;

    void Inject(ioc::Injector& in) override;

    // The arrow's renderer, switched on and off.
    engine::Renderer* ArrowRenderer() const;
    void ArrowRenderer(engine::Renderer* renderer);
    // The cell, relative to the target's grid position, the arrow points to.
    engine::Vector2Int _arrowVector2Int;

    // The camera pitch in degrees the arrow lifts itself by.
    void SetMapData(float cameraDegrees) { m_cameraDegrees = cameraDegrees; }
    bool IsShown() const { return m_shown; }
    // The cell the last refresh looked at.
    engine::Vector2Int LastCell() const { return m_lastCell; }

    void OnClickArrow() {}
    void Show();
    void Hide();
    void Refresh();

    // Beside the target, lifted by its depth (what the late update does).
    void UpdatePosition() override;

    IMapObjectPlacementService* jMapObjectPlacementService = nullptr;
    IMergeService* jMergeService = nullptr;
    IGameManager* jGameManager = nullptr;
    MapObjectMovedSignal* jMapObjectMovedSignal = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void SwitchRenderer(bool on) const;

    engine::ObjectRef<engine::Renderer> m_arrowRenderer;
    float m_cameraDegrees = 30.0f;
    engine::ObjectRef<CityMapView> m_mapView;
    engine::Vector2Int m_lastCell;
    bool m_shown = false;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
