#pragma once

namespace fd {

// Tunables of the lift, drag and land animation of buildings; the map object view settings hold
// the one instance, whose stored values replace these new-instance values.
struct BuidlingAnimationSettings {
    float Duration = 0.4f;              // seconds of every lift, hover half-cycle, landing and shadow fade
    float LiftHeightMax = 1.0f;         // lift height of a selected or target building, world units
    float PunchScaleAmount = 0.1f;      // merge punch, a fraction of the local scale
    float PunchScaleTime = 0.25f;       // seconds of the merge punch
    float MaximumShadowOpacity = 0.1f;  // base alpha of the shadow
    float ShadowOffset = 0.1f;          // shadow distance along the view's forward axis
    bool UseSmoothPosition = false;     // the lifted building keeps to its model's cells
    float FollowSmoothness = 6.0f;      // stored; no motion reads it
    float CustomDepth = 0.0f;           // depth shift while a selected building follows the finger
};

}  // namespace fd
