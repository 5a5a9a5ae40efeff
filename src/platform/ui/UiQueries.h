#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fd::engine {
class GameObject;
}

namespace fd::ui {

// Read-only look-ups over a UI tree, for tests and tools that check what a screen shows.

// The descendant of `root` reached by a path of names separated by '/' ("Buttons/Ok"), each step
// the first child of that name; nullptr when a step is missing. An empty path is `root` itself.
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view path);

// The text of the first label (depth first, components in order) on `object` or below it that is
// active in the hierarchy and enabled; empty when there is none.
std::string ShownText(const engine::GameObject& object);
// The texts of every such label, in that order.
std::vector<std::string> ShownTexts(const engine::GameObject& object);

// Whether `object` would be seen: active in the hierarchy and not faded out by canvas groups.
bool IsShown(const engine::GameObject& object);

}  // namespace fd::ui
