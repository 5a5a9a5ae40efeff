/*
 * Changes an object's place among its siblings by detaching it and attaching it again to the same
 * parent.
 */
#include "ui/framework/SiblingOrder.h"

#include "platform/engine/GameObject.h"

namespace fd {

void MoveToLastSibling(engine::GameObject& object) {
    engine::GameObject* parent = object.Parent();
    // With three children, index 2 is compared: an object already there is left untouched.
    if (parent == nullptr || &parent->GetChild(parent->ChildCount() - 1) == &object) {
        return;
    }
    if (object.SetParent(nullptr, false)) {
        object.SetParent(parent, false);
    }
}

}  // namespace fd
