#pragma once

namespace fd {

// One star of a level row, filled to a fraction; the UI framework's bars reach the panels' stars
// through it. Main thread only.
class IFillStarController {
public:
    IFillStarController& operator=(const IFillStarController&) = delete;
    virtual ~IFillStarController() = default;

    // The star's fill, 0 (empty) to 1 (full).
    virtual void FillStar(float value) = 0;
    // Shows or hides the star's scene object.
    virtual void SetStarActive(bool active) = 0;

protected:
    IFillStarController() = default;
    IFillStarController(const IFillStarController&) = default;
};

// A row of level stars: one star per level, the last one filled to the experience towards the
// next level. Main thread only.
class ILevelStarsController {
public:
    ILevelStarsController& operator=(const ILevelStarsController&) = delete;
    virtual ~ILevelStarsController() = default;

    // Destroys every star of the row.
    virtual void Clean() = 0;
    // The row anew: `currentLevel` stars, the last one filled to `experience`.
    virtual void UpdateStars(int currentLevel, float experience) = 0;

protected:
    ILevelStarsController() = default;
    ILevelStarsController(const ILevelStarsController&) = default;
};

}  // namespace fd
