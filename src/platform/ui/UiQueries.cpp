/*
 * Looks up objects in a scene tree by path and reads what they show: the texts of enabled labels,
 * and whether an object is active with an effective alpha above zero.
 */
#include "platform/ui/UiQueries.h"

#include <cstddef>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

namespace fd::ui {

// Walks down one level per name: "a/b" finds the child "a" of the root, then its child "b". An
// empty path gives the root itself, and "a/" gives the same as "a".
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view path) {
    engine::GameObject* current = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        engine::GameObject* next = nullptr;
        // The first child with the name wins and there is no going back: if a second "a" holds the
        // "b", the search still returns nullptr.
        for (std::size_t i = 0; i < current->ChildCount() && next == nullptr; ++i) {
            if (current->GetChild(i).Name() == name) {
                next = &current->GetChild(i);
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return current;
}

std::vector<std::string> ShownTexts(const engine::GameObject& object) {
    std::vector<std::string> texts;
    for (const Label* label : object.GetComponentsInChildren<Label>()) {
        if (label->IsEnabled()) {
            texts.push_back(label->Text());
        }
    }
    return texts;
}

std::string ShownText(const engine::GameObject& object) {
    std::vector<std::string> texts = ShownTexts(object);
    // The first enabled label counts even when its text is empty, so an empty result does not
    // prove that there is no label.
    return texts.empty() ? std::string{} : std::move(texts.front());
}

bool IsShown(const engine::GameObject& object) {
    return object.ActiveInHierarchy() && CanvasGroup::EffectiveAlphaOf(object) > 0.0f;
}

}  // namespace fd::ui
