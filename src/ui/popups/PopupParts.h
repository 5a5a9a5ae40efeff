#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiQueries.h"

namespace fd::popup_parts {

// Reaching the parts of a popup's tree by their path of child names ('/' between names), as the
// templates built in code name them. A missing part is skipped.

// The component T on the part at `path`; null when the part or the component is missing.
template <typename T>
T* PartAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Sets the text of the first label on the part at `path` or below it.
void SetTextAt(engine::GameObject& root, std::string_view path, std::string_view text);

// Switches the part at `path` on or off.
void SetActiveAt(engine::GameObject& root, std::string_view path, bool active);

}  // namespace fd::popup_parts
