#pragma once

#include "platform/engine/Vector3.h"

namespace fd {

// The isometric shapes of map views. Isometric coordinates: x and y are the grid axes on the map
// plane, z is height. All are plain values.

// A point as the isometric camera sees it: X and Y are the grid coordinates lifted by the height,
// H the horizontal and V the vertical screen coordinate.
struct IsoVertex {
    float X = 0.0f;
    float Y = 0.0f;
    float H = 0.0f;
    float V = 0.0f;

    static constexpr float kCos30 = 0.8660254f;

    static IsoVertex FromPoint(float x, float y, float z) {
        IsoVertex vertex;
        vertex.X = x + z;
        vertex.Y = y + z;
        vertex.H = (vertex.X - vertex.Y) * kCos30;
        vertex.V = (vertex.X + vertex.Y) * 0.5f;
        return vertex;
    }
};

// The eight corners of a box at `position` of `size`.
struct IsoCube {
    IsoVertex RightDown;
    IsoVertex LeftDown;
    IsoVertex BackDown;
    IsoVertex FrontDown;
    IsoVertex RightUp;
    IsoVertex LeftUp;
    IsoVertex BackUp;
    IsoVertex FrontUp;

    static IsoCube Of(const engine::Vector3& p, const engine::Vector3& s) {
        IsoCube cube;
        cube.FrontDown = IsoVertex::FromPoint(p.x, p.y, p.z);
        cube.RightDown = IsoVertex::FromPoint(p.x + s.x, p.y, p.z);
        cube.LeftDown = IsoVertex::FromPoint(p.x, p.y + s.y, p.z);
        cube.BackDown = IsoVertex::FromPoint(p.x + s.x, p.y + s.y, p.z);
        cube.FrontUp = IsoVertex::FromPoint(p.x, p.y, p.z + s.z);
        cube.RightUp = IsoVertex::FromPoint(p.x + s.x, p.y, p.z + s.z);
        cube.LeftUp = IsoVertex::FromPoint(p.x, p.y + s.y, p.z + s.z);
        cube.BackUp = IsoVertex::FromPoint(p.x + s.x, p.y + s.y, p.z + s.z);
        return cube;
    }
};

// The axis-aligned extent of a box at `position` of `size`.
struct IsoBox {
    float XMin = 0.0f;
    float XMax = 0.0f;
    float YMin = 0.0f;
    float YMax = 0.0f;
    float ZMin = 0.0f;
    float ZMax = 0.0f;

    static IsoBox Of(const engine::Vector3& p, const engine::Vector3& s) {
        return {p.x, p.x + s.x, p.y, p.y + s.y, p.z, p.z + s.z};
    }
};

// A box's screen silhouette bounded on the three isometric axes.
struct IsoHexagon {
    float XMin = 0.0f;
    float XMax = 0.0f;
    float YMin = 0.0f;
    float YMax = 0.0f;
    float HMin = 0.0f;
    float HMax = 0.0f;

    static IsoHexagon Of(const engine::Vector3& p, const engine::Vector3& s) {
        const IsoCube cube = IsoCube::Of(p, s);
        return {cube.FrontDown.X, cube.BackUp.X,   cube.FrontDown.Y,
                cube.BackUp.Y,    cube.LeftDown.H, cube.RightDown.H};
    }
};

}  // namespace fd
