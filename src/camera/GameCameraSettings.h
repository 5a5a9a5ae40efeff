#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/tween/Ease.h"
#include "vocabulary/Vector2F.h"

namespace fd {

// The camera's values while a building is dragged (read by the building-move camera state). Its
// stored form has the ten fields below, in order; the combined drag-to-centre vector is not stored.
struct ObjectDragSettings {
    bool MoveObjectSmooth = true;
    bool MoveCropsSmooth = true;
    float MoveObjectSmoothSpeedMult = 1.5f;
    float MoveObjectMinDistToDrag = 10.0f;
    float MoveObjectMaxDistToDrag = 18.0f;
    float MoveObjectSpeedDragToCenterX = 18.0f;
    float MoveObjectSpeedDragToCenterY = 18.0f;
    float OuterEllipseRadius = 0.7f;
    float OuterEllipseSpeed = 5.0f;
    float OuterEllipseTrigger = 0.0f;

    engine::Vector2 MoveObjectSpeedDragToCenter() const {
        return {MoveObjectSpeedDragToCenterX, MoveObjectSpeedDragToCenterY};
    }
    void MoveObjectSpeedDragToCenter(engine::Vector2 value) {
        MoveObjectSpeedDragToCenterX = value.x;
        MoveObjectSpeedDragToCenterY = value.y;
    }
};

// A zoom used for objects of one size (stored with the asset; nothing reads it).
struct MapObjectZoom {
    float _zoomObject = 0.0f;
    Vector2F _dimensionObject;
};

class GameCameraSettings;

// The six records the camera's values are tuned and saved in, grouped by theme. A new record holds
// zeros (and no drag settings); CopyTo sets the asset's values from the record.
struct ObjectDragCameraSettings {
    // Shared with the asset once copied either way.
    std::shared_ptr<fd::ObjectDragSettings> ObjectDragSettings;
    void CopyTo(GameCameraSettings& target) const;
};

struct MiscCameraSettings {
    bool ShouldFocusAfterMoved = false;
    bool ShouldFocusAfterSelected = false;
    bool IsZoomElastic = false;
    // Saved, but not copied into the asset.
    bool CorrectDragVelocity = false;
    void CopyTo(GameCameraSettings& target) const;
};

struct TimingCameraSettings {
    float TimeToDistanceRatio = 0.0f;
    float TimeToZoomRatio = 0.0f;
    void CopyTo(GameCameraSettings& target) const;
};

struct InertiaCameraSettings {
    float InertialLag = 0.0f;
    float InertialDamp = 0.0f;
    float InertialThreshold = 0.0f;
    void CopyTo(GameCameraSettings& target) const;
};

struct SwipeCameraSettings {
    float SwipeSensitivityMin = 0.0f;
    float SwipeSensitivityMax = 0.0f;
    float AutoSwipeSpeed = 0.0f;
    float SwipeObjectCoefficient = 0.0f;
    void CopyTo(GameCameraSettings& target) const;
};

struct ZoomCameraSettings {
    float MinZoom = 0.0f;
    float MaxZoom = 0.0f;
    float DefaultZoom = 0.0f;
    float NormalZoom = 0.0f;
    float MinZoomOverflow = 0.0f;
    float MaxZoomOverflow = 0.0f;
    float ZoomSensitivity = 0.0f;
    float DefaultTutorialZoom = 0.0f;
    float DefaultTutorialCameraSpeed = 0.0f;
    void CopyTo(GameCameraSettings& target) const;
};

// Every number that shapes the city camera ("GameCameraSettings" in the settings-asset store),
// bound as a value: one shared instance for the camera service, the camera states and the panels.
// The stored fields keep the defaults of a new asset where the stored form leaves them out; the
// shipped asset carries the game's own values. Main thread only.
class GameCameraSettings final {
public:
    static constexpr const char* kAssetName = "GameCameraSettings";

    // Zoom (orthographic sizes).
    float MinZoom() const { return _minZoom; }
    void MinZoom(float value) { _minZoom = value; }
    float MaxZoom() const { return _maxZoom; }
    void MaxZoom(float value) { _maxZoom = value; }
    float DefaultZoom() const { return _defaultZoom; }
    void DefaultZoom(float value) { _defaultZoom = value; }
    float NormalZoom() const { return _normalZoom; }
    void NormalZoom(float value) { _normalZoom = value; }
    float MinZoomOverflow() const { return _minZoomOverflow; }
    void MinZoomOverflow(float value) { _minZoomOverflow = value; }
    float MaxZoomOverflow() const { return _maxZoomOverflow; }
    void MaxZoomOverflow(float value) { _maxZoomOverflow = value; }
    float ZoomSensitivity() const { return _zoomSensitivity; }
    void ZoomSensitivity(float value) { _zoomSensitivity = value; }
    float DefaultTutorialZoom() const { return _defaultTutorialZoom; }
    void DefaultTutorialZoom(float value) { _defaultTutorialZoom = value; }
    float DefaultTutorialCameraSpeed() const { return _defaultTutorialCameraSpeed; }
    void DefaultTutorialCameraSpeed(float value) { _defaultTutorialCameraSpeed = value; }
    const std::vector<fd::MapObjectZoom>& MapObjectZoom() const { return _mapObjectZoom; }
    // Swipe.
    float SwipeSensitivityMin() const { return _swipeSensitivityMin; }
    void SwipeSensitivityMin(float value) { _swipeSensitivityMin = value; }
    float SwipeSensitivityMax() const { return _swipeSensitivityMax; }
    void SwipeSensitivityMax(float value) { _swipeSensitivityMax = value; }
    float AutoSwipeSpeed() const { return _autoSwipeSpeed; }
    void AutoSwipeSpeed(float value) { _autoSwipeSpeed = value; }
    float SwipeObjectCoefficient() const { return _swipeObjectCoefficient; }
    void SwipeObjectCoefficient(float value) { _swipeObjectCoefficient = value; }
    engine::Vector2 MinSwipeObjectBorder() const { return _minSwipeObjectBorder; }
    void MinSwipeObjectBorder(engine::Vector2 value) { _minSwipeObjectBorder = value; }
    engine::Vector2 MaxSwipeObjectBorder() const { return _maxSwipeObjectBorder; }
    void MaxSwipeObjectBorder(engine::Vector2 value) { _maxSwipeObjectBorder = value; }
    // Inertia.
    float InertialLag() const { return _inertialLag; }
    void InertialLag(float value) { _inertialLag = value; }
    float InertialDamp() const { return _inertialDamp; }
    void InertialDamp(float value) { _inertialDamp = value; }
    float InertialThreshold() const { return _inertialThreshold; }
    void InertialThreshold(float value) { _inertialThreshold = value; }
    // Interpolation of automatic moves.
    tween::Ease EasingFunction() const { return _easingFunction; }
    float TimeToDistanceRatio() const { return _timeToDistanceRatio; }
    void TimeToDistanceRatio(float value) { _timeToDistanceRatio = value; }
    float TimeToZoomRatio() const { return _timeToZoomRatio; }
    void TimeToZoomRatio(float value) { _timeToZoomRatio = value; }
    // Dragging buildings; never null once the asset is made or read.
    const std::shared_ptr<fd::ObjectDragSettings>& ObjectDragSettings() const { return _objectDragSettings; }
    void ObjectDragSettings(std::shared_ptr<fd::ObjectDragSettings> value) {
        _objectDragSettings = std::move(value);
    }
    // Misc.
    bool ShouldFocusAfterMoved() const { return _shouldFocusAfterMoved; }
    void ShouldFocusAfterMoved(bool value) { _shouldFocusAfterMoved = value; }
    bool ShouldFocusAfterSelected() const { return _shouldFocusAfterSelected; }
    void ShouldFocusAfterSelected(bool value) { _shouldFocusAfterSelected = value; }
    bool IsZoomElastic() const { return _isZoomElastic; }
    void IsZoomElastic(bool value) { _isZoomElastic = value; }

    // The asset's values into a record, one overload per record.
    void CopyTo(ObjectDragCameraSettings& target) const;
    void CopyTo(MiscCameraSettings& target) const;
    void CopyTo(TimingCameraSettings& target) const;
    void CopyTo(InertiaCameraSettings& target) const;
    void CopyTo(SwipeCameraSettings& target) const;
    void CopyTo(ZoomCameraSettings& target) const;

    // Stored fields, in declared order, with the defaults of a new asset.
    float _minZoom = 4.0f;
    float _maxZoom = 10.0f;
    float _defaultZoom = 0.0f;
    float _normalZoom = 10.0f;
    float _minZoomOverflow = 2.0f;
    float _maxZoomOverflow = 15.0f;
    float _zoomSensitivity = 1.2f;
    float _autoZoomDefaultSpeed = 2.0f;
    float _autoZoomSpeed = 4.0f;
    float _defaultTutorialZoom = 3.0f;
    float _defaultTutorialCameraSpeed = 7.0f;
    std::vector<fd::MapObjectZoom> _mapObjectZoom;
    float _swipeSensitivityMin = 5.0f;
    float _swipeSensitivityMax = 20.0f;
    float _autoSwipeSpeed = 3.0f;
    float _swipeObjectCoefficient = 0.0f;
    engine::Vector2 _minSwipeObjectBorder;
    engine::Vector2 _maxSwipeObjectBorder;
    float _inertialLag = 0.016f;
    float _inertialDamp = 0.9f;
    float _inertialThreshold = 0.02f;
    tween::Ease _easingFunction = tween::Ease::InOutCubic;
    float _timeToDistanceRatio = 0.05f;
    float _timeToZoomRatio = 0.05f;
    std::shared_ptr<fd::ObjectDragSettings> _objectDragSettings = std::make_shared<fd::ObjectDragSettings>();
    bool _shouldFocusAfterMoved = true;
    bool _shouldFocusAfterSelected = false;
    bool _isZoomElastic = false;
    bool _correctDragVelocity = false;
};

}  // namespace fd
