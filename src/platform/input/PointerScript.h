#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/input/PointerInput.h"

namespace fd::input {

// Touches for a pointer state, frame by frame, as a finger would give them: a press at a point,
// frames held still, a drag along a path, a release, a two-finger pinch. The script is written
// first, then the caller's frame loop calls Step before each frame: it sets the frame's touches
// (phases and movement since the previous frame) and, once the script is used up, no touches.
// Positions are screen pixels from the bottom left. Main thread only.
class PointerScript {
public:
    explicit PointerScript(PointerInput& input) : m_input(input) {}

    // Continues a touch of an earlier script whose finger is down at `at` (no frame).
    PointerScript& At(engine::Vector2 at);
    // One frame: a finger goes down at `at`.
    PointerScript& Press(engine::Vector2 at);
    // `frames` frames with the finger still where it is.
    PointerScript& Hold(int frames);
    // The finger moves through the points of `path` in `frames` frames (at least one), at an even
    // pace along the path's length; the last frame ends on the path's last point.
    PointerScript& DragAlong(const std::vector<engine::Vector2>& path, int frames);
    // One frame: the finger leaves the screen where it is.
    PointerScript& Release();
    // Two fingers around `centre` on a horizontal line, `fromGap` pixels apart at the frame they
    // go down, `toGap` apart after `frames` moving frames, and one frame in which both leave.
    PointerScript& Pinch(engine::Vector2 centre, float fromGap, float toGap, int frames);
    // `frames` frames without any touch.
    PointerScript& Idle(int frames);

    // Sets the next frame's touches; false (and no touches) once every frame was given.
    bool Step();
    bool Done() const { return m_next >= m_frames.size(); }
    std::size_t FramesLeft() const { return m_frames.size() - m_next; }
    // Where the single finger of the script is at its end so far.
    engine::Vector2 FingerPosition() const { return m_finger; }

private:
    void AddFrame(std::vector<Touch> touches);
    Touch Finger(int id, engine::Vector2 at, TouchPhase phase);

    PointerInput& m_input;
    std::vector<std::vector<Touch>> m_frames;
    std::size_t m_next = 0;
    engine::Vector2 m_finger;
    // Where each finger id was in the frame last written, for the movement of the next.
    engine::Vector2 m_last[2];
};

}  // namespace fd::input
