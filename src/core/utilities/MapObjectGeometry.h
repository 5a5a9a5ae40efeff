#pragma once

#include <span>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace fd {

// A plane of a view frustum: points p with Dot(normal, p) + distance >= 0 are on its inner side.
struct FrustumPlane {
    engine::Vector3 normal;
    float distance = 0.0f;
};

// Placement helpers of the isometric map: depth placement under the tilted camera, the ground
// offset of a height, a frustum test, and the depth rows and render order of map objects.
class MapObjectGeometry final {
public:
    // The camera the map is drawn with: rotation Euler(30, 45, 0) at the origin.
    static constexpr float kCameraPitchDegrees = 30.0f;
    static constexpr float kCameraYawDegrees = 45.0f;

    // The point on the camera's line of sight through `position` whose distance from the camera
    // is depthShift - (height on screen) / 1.5 + 100 + depthOffset: it looks unmoved on screen,
    // objects higher on screen are drawn behind lower ones, and a larger shift brings it nearer.
    static engine::Vector3 PlaceObjectInDepth(const engine::Vector3& position, float depthShift,
                                              float depthOffset);
    // |tan(90° - cameraDegrees) × height| / √2.
    static float GetHeightOffset(float height, float cameraDegrees);
    // True when the box lies strictly inside every plane; a box touching a plane is not inside.
    static bool TestPlanesAABBInside(std::span<const FrustumPlane> planes, const engine::Vector3& boundsMin,
                                     const engine::Vector3& boundsMax);
    // ((mapHeight - x) + (mapWidth - z)) × 0.5, rounded to the nearest whole number (halves to even).
    static float GetMapObjectPosY(const engine::Vector3& position, int mapHeight, int mapWidth);
    // The same with the iso position's y in place of z.
    static float GetMapObjectPosY(const engine::Vector2& isoPosition, int mapHeight, int mapWidth);
    // ((2 mapHeight - 2x) + (2 mapWidth - 2y)) × 0.5, rounded (halves to even), plus 2050.
    static int GetMapObjectRenderQue(const engine::Vector2& position, int mapHeight, int mapWidth);
};

// (current - min) / (max - min), not clamped.
class MathUtilities final {
public:
    static float ConvertTo01Range(float currentValue, float maxValue, float minValue);
};

// Screen distances.
class ScreenUtility final {
public:
    static constexpr float kDefaultDpi = 96.0f;
    // distanceCm / 2.54 × dpi, with 96 dpi when the screen reports 0, rounded to the nearest
    // int (halves to even). A result outside the int range, or NaN, gives 0.
    static int ConvertCmToPixels(float distanceCm, float screenDpi);
};

}  // namespace fd
