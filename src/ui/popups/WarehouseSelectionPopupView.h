#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/popups/ConfirmPopupView.h"

namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class IIconProvider;
class ItemContainer;
class WarehouseSelectionPopupSettings;
class WarehouseSelectionProductView;
struct WarehouseSelectionProductModel;

// The popup that lets the player pick one product of WarehouseSelectionPopupSettings: one card per
// product (its icon and stock) in the settings' order. Tapping a card selects it alone; tapping the
// selected card again selects none. The confirm button is interactable exactly while a card is
// selected; confirming reports Ok, hands the selected product's id to the settings' callback and
// hides. The close button hides with Cancel and calls nothing back. Hiding gives the cards back to
// their pool and forgets the selection.
//
// Its parts, found by name: "ProductsPanel" (an ItemContainer the cards are laid out in),
// "ProductTemplate" (the WarehouseSelectionProductView the cards copy; kept switched off),
// "CloseButton" and "ConfirmButton". Main thread only.
class WarehouseSelectionPopupView final
    : public engine::CloneableComponent<WarehouseSelectionPopupView, QuestionPopupView> {
public:
    WarehouseSelectionPopupView() = default;
    WarehouseSelectionPopupView(const WarehouseSelectionPopupView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kProductsPanel = "ProductsPanel";
    static constexpr std::string_view kProductTemplate = "ProductTemplate";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kConfirmButton = "ConfirmButton";

    void Inject(ioc::Injector& in) override;
    // When bound: the products' icons (a card shows none without it).
    IIconProvider* jIconProvider = nullptr;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;

    // The cards shown, in order.
    const std::vector<WarehouseSelectionProductView*>& VisibleProductViews() const { return m_visible; }
    // The selected card's product; none while no card is selected.
    const WarehouseSelectionProductModel* SelectedProduct() const { return m_selected; }

    void OnProductClicked(WarehouseSelectionProductModel& model);
    void OnConfirmClicked();

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    ItemContainer* Container() const;
    void UpdateView();
    void SetConfirmInteractable(bool interactable) const;

    std::shared_ptr<WarehouseSelectionPopupSettings> m_settings;
    std::vector<WarehouseSelectionProductView*> m_visible;
    WarehouseSelectionProductModel* m_selected = nullptr;
    signals::ConnectionGroup m_cardClicks;
};

// Registers the popup's template under its kind (unless one is).
void RegisterWarehouseSelectionPopupTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
