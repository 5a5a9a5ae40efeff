#pragma once

namespace fd::engine {
class GameObject;
}

namespace fd {

// Moves a scene object to the last place among its siblings, so that it is drawn above them. The
// engine's re-parenting keeps an object where it is when the parent does not change, so the object
// passes through the scene root (its local values kept); use it for objects whose parent is
// active, as their activity then does not change on the way. Nothing for a root object.
void MoveToLastSibling(engine::GameObject& object);

}  // namespace fd
