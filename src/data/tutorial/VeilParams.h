#pragma once

#include <cstdint>

#include "data/tutorial/TutorialData.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace fd {

namespace engine {
class GameObject;
}

// How a tutorial or prompt pointer moves: no pointer, a tap from one of four sides, a drag, a long
// tap, a tap or a drag, a merge.
enum class PointerMode : std::int32_t {
    Invisible = 0,
    Tap = 1,
    TapLeft = 2,
    TapRight = 3,
    TapBottom = 4,
    Drag = 5,
    LongTap = 6,
    TapOrDrag = 7,
    Merge = 8,
};

// What a pointer of a tutorial or prompt shows: its mode and kind, the offsets of its marker from
// the target (left and bottom; right and top), its tint and the scene object a drag leads to.
class VeilParams {
public:
    VeilParams() = default;
    VeilParams(fd::PointerMode mode, TutorialPointerType type) : PointerMode(mode), PointerType(type) {}

    fd::PointerMode PointerMode = fd::PointerMode::Tap;
    TutorialPointerType PointerType = TutorialPointerType::Default;
    engine::Vector2 OffsetMin;
    engine::Vector2 OffsetMax;
    engine::Color TintColor;
    engine::ObjectRef<engine::GameObject> DragTargetObject;
};

}  // namespace fd
