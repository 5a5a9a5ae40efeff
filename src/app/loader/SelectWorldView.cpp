/*
 * Finds the panel's cards and buttons by name under its own object, and while the panel is enabled
 * passes button clicks on as the view's two signals.
 */
#include "app/loader/SelectWorldView.h"

#include "app/loader/CityShortDataView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"

namespace fd {

namespace {

// Null when no descendant matches the path or the one found lacks the component, so callers must
// check.
CityShortDataView* CardAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* part = ui::FindDescendant(root, path);
    return part != nullptr ? part->GetComponent<CityShortDataView>() : nullptr;
}

ui::Button* ButtonAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* part = ui::FindDescendant(root, path);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

}  // namespace

// Searched anew on each call; nothing is cached.
CityShortDataView* SelectWorldView::CurrentCityShortData() const {
    return CardAt(GetGameObject(), kCurrentCityShortData);
}

CityShortDataView* SelectWorldView::AnotherCityShortData() const {
    return CardAt(GetGameObject(), kAnotherCityShortData);
}

void SelectWorldView::OnEnable() {
    UIPanelView::OnEnable();
    // Without this, a second enable with no disable between would connect twice, and one click
    // would dispatch twice.
    m_buttons.DisconnectAll();
    // A template without this button is tolerated: the connection is skipped.
    if (ui::Button* button = ButtonAt(GetGameObject(), kCurrentWorldButton)) {
        m_buttons += button->OnClick().AddListener([this]() { CurrentWorldClick.Dispatch(); });
    }
    if (ui::Button* button = ButtonAt(GetGameObject(), kAnotherWorldButton)) {
        m_buttons += button->OnClick().AddListener([this]() { AnotherWorldClick.Dispatch(); });
    }
}

void SelectWorldView::OnDisable() {
    // The listeners hold a raw this, so they are dropped here.
    m_buttons.DisconnectAll();
    UIPanelView::OnDisable();
}

}  // namespace fd
