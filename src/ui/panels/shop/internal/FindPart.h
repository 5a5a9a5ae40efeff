#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"

namespace fd::shop {

// The first descendant of `root` named `name`, depth first in child order (children before the
// children's children of later siblings); nullptr when there is none. The shop's views find their
// parts by name, wherever the template nests them.
inline engine::GameObject* FindPart(const engine::GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.GetChild(i);
        if (child.Name() == name) {
            return &child;
        }
        if (engine::GameObject* found = FindPart(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace fd::shop
