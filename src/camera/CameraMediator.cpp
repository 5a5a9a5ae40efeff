/*
 * Passes camera signals on to the CameraView and keeps the camera's box fitted to the loaded
 * sector maps. OnRegister first sets up the camera service and the default zoom, then connects the
 * listeners, which hold until OnRemove. A map starting its initialisation goes through GroundOf
 * and FitBoundsTo into m_grounds, and the union of those grounds becomes the box.
 */
#include "camera/CameraMediator.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "camera/CameraBounds.h"
#include "camera/CameraSignals.h"
#include "camera/CameraView.h"
#include "camera/GameCameraSettings.h"
#include "contracts/camera/CameraAlignPosition.h"
#include "contracts/camera/GetScreenshotSignal.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace {

constexpr float kFarSide = 0.999f;

// The ground a sector map covers, from its corner cells' origins to the far side of its last cells
// (a cell as wide as the grid's cells are apart); none for a grid without cells.
std::optional<engine::Bounds> GroundOf(const ICityMap& map) {
    const ICityGrid& grid = map.CityGrid();
    const int width = grid.Width();
    const int height = grid.Height();
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const CityGridCellRef first = grid.Cell(0, 0);
    const CityGridCellRef last = grid.Cell(width - 1, height - 1);
    if (first == nullptr || last == nullptr) {
        return std::nullopt;
    }
    const Vector2F low = first->GlobalPosition;
    const Vector2F high = last->GlobalPosition;
    // The spacing comes from the outer origins: 10 cells from 0 to 9 are 9 / 9 = 1 apart, so farX
    // is 9 + 0.999 = 9.999. A single row or column has no spacing to measure and counts as 1 wide.
    const float cellX = width > 1 ? (high.X - low.X) / static_cast<float>(width - 1) : 1.0f;
    const float cellZ = height > 1 ? (high.Y - low.Y) / static_cast<float>(height - 1) : 1.0f;
    // The far side stops a hair short of the next cell's origin, which no longer belongs to the map.
    const float farX = high.X + cellX * kFarSide;
    const float farZ = high.Y + cellZ * kFarSide;
    // The grid may run towards negative coordinates, where the far side is the smaller value, so
    // the ends are sorted. The map's Y becomes the world's z.
    return engine::Bounds::FromMinMax({std::min(low.X, farX), 0.0f, std::min(low.Y, farZ)},
                                      {std::max(low.X, farX), 0.0f, std::max(low.Y, farZ)});
}

}  // namespace

void CameraMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    in(jGameCamera)(jSettings)(jZoomCameraSignal)(jSignalOnCameraSwiped)(jInertiaCameraSignal)(jSignalOnAutoSwipeCamera)(jStartCameraAutoZoomSignal)(jSignalOnManualSwipe)(jSignalOnManualZoom)(jStartCityMapInitializationSignal)(jSignalEnableCamera)(jSignalDisableCamera)(jGetScreenshotSignal);
}

// Null when the mediated view is not a CameraView. The listeners ask again at each dispatch
// instead of holding a pointer, and skip the view's work on null.
CameraView* CameraMediator::View() const {
    return dynamic_cast<CameraView*>(GetView());
}

// Without a view nothing is connected, so the mediator then answers none of the signals.
void CameraMediator::OnRegister() {
    CameraView* view = View();
    if (view == nullptr) {
        return;
    }
    jGameCamera->Init(view->cameraBounds, Vector3F::ConverterVect3(view->GetTransform().Position()),
                      view->Pitch(), view->Camera());
    view->OnPinch(jSettings->DefaultZoom());

    m_connections += jZoomCameraSignal->AddListener([this](float size) {
        if (CameraView* live = View()) {
            live->OnPinch(size);
        }
    });
    // Shared by the swipe and its inertia: a position coming from the player's hand ends an
    // automatic move before it is applied.
    const auto onPosition = [this](Vector3F position) {
        if (CameraView* live = View()) {
            live->StopAutoSwipe();
            live->OnSwipe(position);
        }
    };
    m_connections += jSignalOnCameraSwiped->AddListener(onPosition);
    m_connections += jInertiaCameraSignal->AddListener(onPosition);
    m_connections += jSignalOnAutoSwipeCamera->AddListener(
        [this](Vector3F position, CameraSwipeMode mode, CameraDuration duration, bool hard) {
            if (CameraView* live = View()) {
                live->OnAutoSwipe(position, mode, duration, hard);
            }
        });
    // The hard flag stops here, as OnAutoZoom takes only the target and the duration; the
    // automatic move above does pass it on.
    m_connections +=
        jStartCameraAutoZoomSignal->AddListener([this](float target, CameraDuration duration, bool /*hard*/) {
            if (CameraView* live = View()) {
                live->OnAutoZoom(target, duration);
            }
        });
    m_connections += jSignalOnManualSwipe->AddListener([this] {
        if (CameraView* live = View()) {
            live->StopAutoSwipe();
        }
    });
    // A pinch ends both the automatic move and the automatic zoom, while a manual swipe ends only
    // the move. The signal comes before the pinch's own zoom, so both are stopped by the time the
    // new size is applied.
    m_connections += jSignalOnManualZoom->AddListener([this] {
        if (CameraView* live = View()) {
            live->StopAutoSwipe();
            live->StopAutoZoom();
        }
    });
    // Every loaded sector's map starts its initialisation in turn, the Town's first: aligning on
    // each would leave the camera on whichever came last, so the Town's map alone places it.
    m_connections +=
        jStartCityMapInitializationSignal->AddListener([this](const std::shared_ptr<ICityMap>& map) {
            // The box is fitted for every sector and before the alignment, so it already covers
            // the Town when the camera jumps to its centre.
            if (map != nullptr) {
                FitBoundsTo(*map);
            }
            if (map != nullptr && map->BusinessSector() == BusinessSectorsTypes::Town) {
                jGameCamera->AlignCamera(*map, CameraAlignPosition::Center, CameraSwipeMode::Jump,
                                         std::nullopt);
            }
        });
    m_connections += jSignalEnableCamera->AddListener([this] {
        if (CameraView* live = View()) {
            live->EnableCamera(true);
        }
    });
    m_connections += jSignalDisableCamera->AddListener([this] {
        if (CameraView* live = View()) {
            live->EnableCamera(false);
        }
    });
    m_connections +=
        jGetScreenshotSignal->AddListener([this](const std::function<void(const std::string&)>& callback) {
            // Without a view the callback is not called.
            if (CameraView* live = View()) {
                live->TakeScreenshot(callback);
            }
        });
}

void CameraMediator::FitBoundsTo(const ICityMap& map) {
    CameraView* view = View();
    const std::optional<engine::Bounds> ground = GroundOf(map);
    if (view == nullptr || view->cameraBounds == nullptr || !ground.has_value()) {
        return;
    }
    // Stored only after the checks above, so a map without cells leaves the known grounds and the
    // box as they were.
    m_grounds[static_cast<int>(map.BusinessSector())] = *ground;
    // The union starts from a stored ground, since a default box would pull the origin into it;
    // the line above ensures there is one. Grounds from 0 to 10 and from 20 to 30 give 0 to 30,
    // the gap included.
    engine::Bounds all = m_grounds.begin()->second;
    for (const auto& [sector, each] : m_grounds) {
        all.Encapsulate(each.Min());
        all.Encapsulate(each.Max());
    }
    view->cameraBounds->FitToGround(all);
    // The camera where it stands, in the new box.
    if (const input::Camera* camera = view->Camera()) {
        // Pinching to the size the camera already has leaves the zoom alone and only brings the
        // position into the refitted box.
        view->OnPinch(camera->orthographicSize);
    }
}

// The listeners capture this, so they must not outlive the mediator's registration. The collected
// grounds are kept.
void CameraMediator::OnRemove() {
    m_connections.DisconnectAll();
}

}  // namespace fd
