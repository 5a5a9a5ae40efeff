/*
 * Changes the text or the active state of popup parts found by path.
 */
#include "ui/popups/PopupParts.h"

#include "platform/ui/Label.h"

namespace fd::popup_parts {

// A part without a label is skipped as quietly as a missing part, so a mistyped path shows only as
// unchanged text.
void SetTextAt(engine::GameObject& root, std::string_view path, std::string_view text) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        if (auto* label = object->GetComponentInChildren<ui::Label>(true)) {
            label->SetText(text);
        }
    }
}

void SetActiveAt(engine::GameObject& root, std::string_view path, bool active) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        object->SetActive(active);
    }
}

}  // namespace fd::popup_parts
