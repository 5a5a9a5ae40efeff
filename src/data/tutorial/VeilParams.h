#pragma once

#include <utility>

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
// the target (left and bottom; right and top, in canvas units), its tint (transparent unless the
// creator sets one) and the scene object a drag leads to.
class VeilParams {
public:
    VeilParams() = default;
    VeilParams(fd::PointerMode mode, TutorialPointerType type) : PointerMode(mode), PointerType(type) {}
    VeilParams(float offsetLeft, float offsetBottom, float offsetRight, float offsetTop,
               fd::PointerMode mode = fd::PointerMode::Tap,
               engine::ObjectRef<engine::GameObject> dragTarget = nullptr,
               TutorialPointerType type = TutorialPointerType::Default)
        : PointerMode(mode),
          PointerType(type),
          OffsetMin{offsetLeft, offsetBottom},
          OffsetMax{offsetRight, offsetTop},
          DragTargetObject(std::move(dragTarget)) {}

    // A tap with the pointer kind of a configured tutorial action.
    static VeilParams WithTutorialData(const ActionData& data) {
        return VeilParams(fd::PointerMode::Tap, data.PointerType);
    }

    fd::PointerMode PointerMode = fd::PointerMode::Tap;
    TutorialPointerType PointerType = TutorialPointerType::Default;
    engine::Vector2 OffsetMin;
    engine::Vector2 OffsetMax;
    engine::Color TintColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::ObjectRef<engine::GameObject> DragTargetObject;
};

}  // namespace fd
