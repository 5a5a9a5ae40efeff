/*
 * Finds the popup's parts by name below its own object and tells the HUD when the popup opens and
 * closes. The accessors search anew on each call and keep no pointers, so a copy of the popup
 * finds its own parts.
 */
#include "ui/popups/UnlockAreaPopupView.h"

#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/ItemContainer.h"
#include "ui/popups/UnlockAreaPanelItem.h"

namespace fd {

namespace {

// Gives null both when the object is missing and when it lacks the component, so callers need a
// single check.
template <typename T>
T* PartAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void UnlockAreaPopupView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jOnHudBottomPanelIsVisibleSignal);
}

ItemContainer* UnlockAreaPopupView::Container() const {
    return PartAt<ItemContainer>(GetGameObject(), kContainer);
}

UnlockAreaPanelItem* UnlockAreaPopupView::ItemTemplate() const {
    return PartAt<UnlockAreaPanelItem>(GetGameObject(), kItemTemplate);
}

ui::Label* UnlockAreaPopupView::CostText() const {
    return PartAt<ui::Label>(GetGameObject(), kCostText);
}

ui::Button* UnlockAreaPopupView::BuyButton() const {
    return PartAt<ui::Button>(GetGameObject(), kBuyButton);
}

// Show sends false after the base call and Hide sends true, so the two must stay paired for the
// bottom panel to return.
void UnlockAreaPopupView::Show() {
    UIPanelView::Show();
    if (jOnHudBottomPanelIsVisibleSignal != nullptr) {
        jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    }
}

void UnlockAreaPopupView::Hide() {
    UIPanelView::Hide();
    if (jOnHudBottomPanelIsVisibleSignal != nullptr) {
        jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    }
}

}  // namespace fd
