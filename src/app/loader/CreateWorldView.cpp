/*
 * Turns clicks on two child buttons into the view's own signals. The listeners live from OnEnable
 * to OnDisable, and the card and buttons are found by path whenever they are needed, a missing
 * card giving null and a missing button being skipped.
 */
#include "app/loader/CreateWorldView.h"

#include "app/loader/CityShortDataView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"

namespace fd {

namespace {

CityShortDataView* CardAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* part = ui::FindDescendant(root, path);
    return part != nullptr ? part->GetComponent<CityShortDataView>() : nullptr;
}

ui::Button* ButtonAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* part = ui::FindDescendant(root, path);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

}  // namespace

CityShortDataView* CreateWorldView::CurrentCity() const {
    return CardAt(GetGameObject(), kCurrentCity);
}

void CreateWorldView::KeepCurrentButtonClick() {
    OnKeepCurrentButtonClick.Dispatch();
}

void CreateWorldView::OnNewWorldButtonClick() {
    NewWorldButtonClick.Dispatch();
}

void CreateWorldView::OnEnable() {
    UIPanelView::OnEnable();
    // Drops listeners left from an earlier enable, so one click does not raise a signal twice.
    m_buttons.DisconnectAll();
    if (ui::Button* button = ButtonAt(GetGameObject(), kKeepCurrentButton)) {
        m_buttons += button->OnClick().AddListener([this]() { KeepCurrentButtonClick(); });
    }
    if (ui::Button* button = ButtonAt(GetGameObject(), kNewWorldButton)) {
        m_buttons += button->OnClick().AddListener([this]() { OnNewWorldButtonClick(); });
    }
}

void CreateWorldView::OnDisable() {
    // The listeners capture this view, so they go before the base class handles the disable.
    m_buttons.DisconnectAll();
    UIPanelView::OnDisable();
}

}  // namespace fd
