#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace rx {
class CompositeDisposable;
template <typename T>
class ReactiveProperty;
}  // namespace rx

namespace localization {
class TranslationTable;
}

namespace food_supply_panel {

// The text of `key` in the table (the empty text without a table), formatted with `value`; the
// unformatted text when its format is bad.
std::string FormatTerm(const localization::TranslationTable* table, std::string_view key, int value);
// The text of `key` in the table; the empty text without a table.
std::string Term(const localization::TranslationTable* table, std::string_view key);

// The part at `path` below `root`; null when it is missing.
engine::GameObject* FindPart(engine::GameObject& root, std::string_view path);
// The component T on the part at `path` below `root`; null when the part or the component is
// missing.
template <typename T>
T* PartOf(engine::GameObject& root, std::string_view path) {
    engine::GameObject* part = FindPart(root, path);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

// Switches the part at `path` below `root` on or off; nothing when it is missing.
void SetPartActive(engine::GameObject& root, std::string_view path, bool active);
bool PartActive(engine::GameObject& root, std::string_view path);

// The Button at `path` below `root` raises `clicked` and follows `interactable`; nothing when the
// button is missing. The listeners go with `connections` and `subscriptions`.
void BindButton(engine::GameObject& root, std::string_view path, signals::Signal<>& clicked,
                rx::ReactiveProperty<bool>& interactable, signals::ConnectionGroup& connections,
                rx::CompositeDisposable& subscriptions);

// Waits for several steps that end in any order: Begin hands out one completion per step, and
// `onAll` runs once, after the last of them has been called (each counts once).
class Completions {
public:
    explicit Completions(std::function<void()> onAll);
    std::function<void()> Begin();

private:
    struct State {
        int pending = 0;
        std::function<void()> onAll;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace food_supply_panel
}  // namespace fd
