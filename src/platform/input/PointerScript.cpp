/*
 * Turns finger gestures into touch lists, one per frame, and plays them into a pointer state. The
 * building calls only append frames; Step later hands over one stored frame per call, in the order
 * written. The single finger's place carries over between calls, so a hold or a drag starts where
 * the last press or drag left it.
 */
#include "platform/input/PointerScript.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fd::input {

namespace {

float Length(engine::Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The point at `distance` along the path's polyline (its end beyond its length).
engine::Vector2 PointAlong(const std::vector<engine::Vector2>& path, float distance) {
    // Whole legs are used up first: along (0,0), (10,0), (10,10), a distance of 15 spends 10 on
    // the first leg and lands on (10,5). `path` must not be empty.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const engine::Vector2 step = path[i] - path[i - 1];
        const float length = Length(step);
        // A leg between two equal points has no length to divide by, so it is passed over.
        if (distance <= length && length > 0.0f) {
            return path[i - 1] + step * (distance / length);
        }
        distance -= length;
    }
    return path.back();
}

}  // namespace

// `id` indexes m_last, so it must be 0 or 1. A finger going down has no earlier frame to move
// from.
Touch PointerScript::Finger(int id, engine::Vector2 at, TouchPhase phase) {
    Touch touch;
    touch.fingerId = id;
    touch.position = at;
    touch.deltaPosition = phase == TouchPhase::Began ? engine::Vector2{} : at - m_last[id];
    touch.phase = phase;
    m_last[id] = at;
    return touch;
}

void PointerScript::AddFrame(std::vector<Touch> touches) {
    m_frames.push_back(std::move(touches));
}

PointerScript& PointerScript::At(engine::Vector2 at) {
    m_finger = at;
    m_last[0] = at;
    return *this;
}

PointerScript& PointerScript::Press(engine::Vector2 at) {
    m_finger = at;
    AddFrame({Finger(0, at, TouchPhase::Began)});
    return *this;
}

PointerScript& PointerScript::Hold(int frames) {
    for (int i = 0; i < frames; ++i) {
        AddFrame({Finger(0, m_finger, TouchPhase::Stationary)});
    }
    return *this;
}

PointerScript& PointerScript::DragAlong(const std::vector<engine::Vector2>& path, int frames) {
    if (path.empty()) {
        return *this;
    }
    std::vector<engine::Vector2> whole;
    whole.reserve(path.size() + 1);
    whole.push_back(m_finger);
    whole.insert(whole.end(), path.begin(), path.end());
    float length = 0.0f;
    for (std::size_t i = 1; i < whole.size(); ++i) {
        length += Length(whole[i] - whole[i - 1]);
    }
    const int count = std::max(frames, 1);
    for (int i = 1; i <= count; ++i) {
        // The last frame takes the end point itself, so rounding in the summed length cannot leave
        // the finger short of it.
        const engine::Vector2 at =
            i == count ? whole.back()
                       : PointAlong(whole, length * static_cast<float>(i) / static_cast<float>(count));
        m_finger = at;
        AddFrame({Finger(0, at, TouchPhase::Moved)});
    }
    return *this;
}

PointerScript& PointerScript::Release() {
    AddFrame({Finger(0, m_finger, TouchPhase::Ended)});
    return *this;
}

PointerScript& PointerScript::Pinch(engine::Vector2 centre, float fromGap, float toGap, int frames) {
    const auto at = [&](float gap, float side) {
        return engine::Vector2{centre.x + side * gap / 2.0f, centre.y};
    };
    AddFrame(
        {Finger(0, at(fromGap, -1.0f), TouchPhase::Began), Finger(1, at(fromGap, 1.0f), TouchPhase::Began)});
    const int count = std::max(frames, 1);
    // Kept outside the loop because both fingers lift at the last gap. With centre x 300 and a gap
    // from 100 to 200 in 2 frames, they go down at 250 and 350, then move to 225 and 375, then 200
    // and 400.
    float gap = fromGap;
    for (int i = 1; i <= count; ++i) {
        gap = fromGap + (toGap - fromGap) * static_cast<float>(i) / static_cast<float>(count);
        AddFrame({Finger(0, at(gap, -1.0f), TouchPhase::Moved), Finger(1, at(gap, 1.0f), TouchPhase::Moved)});
    }
    AddFrame({Finger(0, at(gap, -1.0f), TouchPhase::Ended), Finger(1, at(gap, 1.0f), TouchPhase::Ended)});
    return *this;
}

PointerScript& PointerScript::Idle(int frames) {
    for (int i = 0; i < frames; ++i) {
        AddFrame({});
    }
    return *this;
}

bool PointerScript::Step() {
    // The pointer state keeps the touches it was given, so the call after the last frame must
    // clear them.
    if (Done()) {
        m_input.SetTouches({});
        return false;
    }
    m_input.SetTouches(m_frames[m_next]);
    ++m_next;
    return true;
}

}  // namespace fd::input
