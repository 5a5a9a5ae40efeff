#pragma once

namespace fd::engine {
class Component;
class GameObject;
}  // namespace fd::engine

namespace fd::pools::internal {

// Clones the whole scene object of `source` (as a root of the active scene) and returns the clone's
// counterpart of `source`: the component of the same class at the same position among the
// components of that class. nullptr when the clone could not be made or lacks the counterpart.
engine::Component* CloneOwnerOf(const engine::Component& source);

}  // namespace fd::pools::internal
