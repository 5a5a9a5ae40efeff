/*
 * Copies the camera's values between the settings asset and six themed records, in both
 * directions. A record's CopyTo goes through the asset's setters, while the asset's overloads read
 * its fields directly and write the record's public members. Values pass unchecked and unscaled,
 * so a record copied out and straight back leaves the asset as it was. The map object zooms, swipe
 * object borders, easing function and automatic zoom speeds belong to no record and stay untouched
 * by these copies.
 */
#include "camera/GameCameraSettings.h"

namespace fd {

void ObjectDragCameraSettings::CopyTo(GameCameraSettings& target) const {
    // Hands over the pointer, not a copy of the settings; a record still without drag settings
    // passes its null on.
    target.ObjectDragSettings(ObjectDragSettings);
}

void MiscCameraSettings::CopyTo(GameCameraSettings& target) const {
    target.ShouldFocusAfterMoved(ShouldFocusAfterMoved);
    target.ShouldFocusAfterSelected(ShouldFocusAfterSelected);
    target.IsZoomElastic(IsZoomElastic);
}

// A value left unset counts too: a new record with only TimeToZoomRatio set to 0.1 turns the
// asset's default TimeToDistanceRatio of 0.05 into 0.
void TimingCameraSettings::CopyTo(GameCameraSettings& target) const {
    target.TimeToDistanceRatio(TimeToDistanceRatio);
    target.TimeToZoomRatio(TimeToZoomRatio);
}

void InertiaCameraSettings::CopyTo(GameCameraSettings& target) const {
    target.InertialLag(InertialLag);
    target.InertialDamp(InertialDamp);
    target.InertialThreshold(InertialThreshold);
}

void SwipeCameraSettings::CopyTo(GameCameraSettings& target) const {
    target.SwipeSensitivityMin(SwipeSensitivityMin);
    target.SwipeSensitivityMax(SwipeSensitivityMax);
    target.AutoSwipeSpeed(AutoSwipeSpeed);
    target.SwipeObjectCoefficient(SwipeObjectCoefficient);
}

void ZoomCameraSettings::CopyTo(GameCameraSettings& target) const {
    target.MinZoom(MinZoom);
    target.MaxZoom(MaxZoom);
    target.DefaultZoom(DefaultZoom);
    target.NormalZoom(NormalZoom);
    target.MinZoomOverflow(MinZoomOverflow);
    target.MaxZoomOverflow(MaxZoomOverflow);
    target.ZoomSensitivity(ZoomSensitivity);
    target.DefaultTutorialZoom(DefaultTutorialZoom);
    target.DefaultTutorialCameraSpeed(DefaultTutorialCameraSpeed);
}

void GameCameraSettings::CopyTo(ObjectDragCameraSettings& target) const {
    target.ObjectDragSettings = _objectDragSettings;
}

// CorrectDragVelocity is not among the copied flags, so the target keeps the value it had before
// the call.
void GameCameraSettings::CopyTo(MiscCameraSettings& target) const {
    target.ShouldFocusAfterMoved = _shouldFocusAfterMoved;
    target.ShouldFocusAfterSelected = _shouldFocusAfterSelected;
    target.IsZoomElastic = _isZoomElastic;
}

void GameCameraSettings::CopyTo(TimingCameraSettings& target) const {
    target.TimeToDistanceRatio = _timeToDistanceRatio;
    target.TimeToZoomRatio = _timeToZoomRatio;
}

void GameCameraSettings::CopyTo(InertiaCameraSettings& target) const {
    target.InertialLag = _inertialLag;
    target.InertialDamp = _inertialDamp;
    target.InertialThreshold = _inertialThreshold;
}

void GameCameraSettings::CopyTo(SwipeCameraSettings& target) const {
    target.SwipeSensitivityMin = _swipeSensitivityMin;
    target.SwipeSensitivityMax = _swipeSensitivityMax;
    target.AutoSwipeSpeed = _autoSwipeSpeed;
    target.SwipeObjectCoefficient = _swipeObjectCoefficient;
}

void GameCameraSettings::CopyTo(ZoomCameraSettings& target) const {
    target.MinZoom = _minZoom;
    target.MaxZoom = _maxZoom;
    target.DefaultZoom = _defaultZoom;
    target.NormalZoom = _normalZoom;
    target.MinZoomOverflow = _minZoomOverflow;
    target.MaxZoomOverflow = _maxZoomOverflow;
    target.ZoomSensitivity = _zoomSensitivity;
    target.DefaultTutorialZoom = _defaultTutorialZoom;
    target.DefaultTutorialCameraSpeed = _defaultTutorialCameraSpeed;
}

}  // namespace fd
