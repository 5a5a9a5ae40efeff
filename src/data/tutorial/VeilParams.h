#pragma once

#include "data/tutorial/PointerMode.h"
#include "data/tutorial/TutorialData.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace fd {

namespace engine {
class GameObject;
}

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
