/*
 * Small helpers shared by the panel's code for reaching the parts of a built panel by path,
 * localizing texts and joining several asynchronous steps. A part or table that is missing leads
 * to a null, a false, an empty text or no action, so callers may work on an incomplete panel.
 */
#include "city/production/panels/FoodSupplyPanelParts.h"

#include <utility>

#include "core/localization/CompositeFormat.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"

namespace fd::food_supply_panel {

void BindButton(engine::GameObject& root, std::string_view path, signals::Signal<>& clicked,
                rx::ReactiveProperty<bool>& interactable, signals::ConnectionGroup& connections,
                rx::CompositeDisposable& subscriptions) {
    auto* button = PartOf<ui::Button>(root, path);
    if (button == nullptr) {
        return;
    }
    // The signal is captured by reference, so `clicked` has to live until `connections` lets go of
    // this listener.
    connections += button->OnClick().AddListener([&clicked] { clicked.Dispatch(); });
    // The subscription may outlast the button, so it holds a reference that is checked at each
    // change instead of the raw pointer.
    const engine::ObjectRef<ui::Button> buttonRef(button);
    subscriptions.Add(interactable.AsObservable().Subscribe([buttonRef](const bool& on) {
        if (ui::Button* target = buttonRef.Get()) {
            target->SetInteractable(on);
        }
    }));
}

std::string Term(const localization::TranslationTable* table, std::string_view key) {
    return table != nullptr ? LocalizationUtils::LocalizeL2(*table, key) : std::string();
}

std::string FormatTerm(const localization::TranslationTable* table, std::string_view key, int value) {
    const std::string format = Term(table, key);
    const FormatArg args[] = {value};
    Result<std::string> text = CompositeFormat(format, args);
    return text.Ok() ? text.Value() : format;
}

engine::GameObject* FindPart(engine::GameObject& root, std::string_view path) {
    return ui::FindDescendant(root, path);
}

void SetPartActive(engine::GameObject& root, std::string_view path, bool active) {
    if (engine::GameObject* part = ui::FindDescendant(root, path)) {
        part->SetActive(active);
    }
}

bool PartActive(engine::GameObject& root, std::string_view path) {
    const engine::GameObject* part = ui::FindDescendant(root, path);
    return part != nullptr && part->ActiveSelf();
}

Completions::Completions(std::function<void()> onAll) : m_state(std::make_shared<State>()) {
    m_state->onAll = std::move(onAll);
}

// Take the completions of all steps before calling the first: a step that ends while it is the
// only one pending brings the count to zero and fires `onAll` early. With two steps the count goes
// 2, 1, 0, and calling the first completion twice still leaves it at 1.
std::function<void()> Completions::Begin() {
    ++m_state->pending;
    // The flag is shared because copies of a std::function must count as the same step.
    return [state = m_state, done = std::make_shared<bool>(false)]() {
        if (*done) {
            return;
        }
        *done = true;
        if (--state->pending == 0 && state->onAll) {
            // Moved out and cleared before the call, so a step begun inside `onAll` cannot run it
            // again.
            std::function<void()> onAll = std::move(state->onAll);
            state->onAll = nullptr;
            onAll();
        }
    };
}

}  // namespace fd::food_supply_panel
