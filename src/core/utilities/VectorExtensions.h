#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "vocabulary/Vector2F.h"
#include "vocabulary/Vector3F.h"

namespace fd {

// Conversions between the engine's vectors and the map's own vector types.
class VectorExtensions final {
public:
    static Vector2F ToVector2F(const engine::Vector2& v) { return {v.x, v.y}; }
    static Vector2F ToVector2F(const engine::Vector3& v) { return {v.x, v.y}; }
    static Vector3F ToVector3F(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
    static engine::Vector2 ToVector2(const Vector2F& v) { return {v.X, v.Y}; }
    static engine::Vector3 ToVector3(const Vector3F& v) { return {v.X, v.Y, v.Z}; }
    // (x, y, z).
    static engine::Vector3 ToVector3(const engine::Vector2& pos, float z) { return {pos.x, pos.y, z}; }
    // The axes swapped: (y, x).
    static engine::Vector2 Rotate(const engine::Vector2& v) { return {v.y, v.x}; }
    // X and Y truncated toward zero (NaN gives 0; values beyond the int range give its nearest end).
    static engine::Vector2Int ToVector2Int(const engine::Vector2& v) {
        return {TruncateToInt(v.x), TruncateToInt(v.y)};
    }
    static engine::Vector2Int ToVector2Int(const Vector2F& v) { return {v.intX(), v.intY()}; }
    // X or Y rounded to the nearest int, halves to even. NaN gives 0; values beyond the int range
    // give its nearest end.
    static int GetIntX(const engine::Vector2& v);
    static int GetIntY(const engine::Vector2& v);
};

}  // namespace fd
