#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"

namespace fd::input {

// What finds the UI objects under a screen point: the UI event system implements it, and
// PointerInput asks it for its pointer-over-UI test.
class IUiRaycaster {
public:
    IUiRaycaster() = default;
    IUiRaycaster(const IUiRaycaster&) = delete;
    IUiRaycaster& operator=(const IUiRaycaster&) = delete;
    virtual ~IUiRaycaster() = default;

    // The UI objects that take pointer rays at `screenPosition`, top-most first.
    virtual std::vector<engine::GameObject*> RaycastUi(const engine::Vector2& screenPosition) const = 0;
    // Whether the UI reads this pointer (a finger id, or the mouse's id) at all: a pointer it does
    // not read lies over no UI object of it.
    virtual bool ServesPointer(int /*pointerId*/) const { return true; }
};

}  // namespace fd::input
