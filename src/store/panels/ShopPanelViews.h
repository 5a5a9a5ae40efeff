#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "contracts/store/IWorkersShopPanelView.h"
#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "store/IEnergyShopPanelView.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
}

namespace fd {

// What the workers and energy shops share: one offer card ("Offer", renamed after its lot:
// "WorkerOffer1", "EnergyOffer2") showing "Title", "Price" and "Timer" (empty ones hidden) above its
// "BuyButton" and "OkButton", and the panel's "CloseButton". Main thread only.
class ShopPanelView : public UIPanelView {
public:
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kOffer = "Offer";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kOkButton = "OkButton";

    ShopPanelView() = default;
    ShopPanelView(const ShopPanelView& other) : UIPanelView(other) {}

    void Initialize(const std::any& param) override;

    // The card, active, named `name`, its texts empty; null when the template has none.
    engine::GameObject* ShowOffer(const std::string& name) const;
    // The card hidden; the panel then shows no offer.
    void HideOffer();
    engine::GameObject* Offer() const;
    void SetText(std::string_view child, std::string_view text) const;
    std::string Text(std::string_view child) const;
    // A button of the panel or of its card.
    ui::Button* Button(std::string_view name) const;
    // The extra worker works (true): the remaining time and the OK button instead of the buy one.
    void SetTimerState(bool active) const;

    // The buy button of the shown offer when its lot has this id; null otherwise.
    ui::Button* GetOfferButton(int id) const;
    void SetShownLot(std::optional<int> id) { m_shownLot = id; }

private:
    signals::ScopedConnection m_close;
    std::optional<int> m_shownLot;
};

class WorkersShopPanelView final : public engine::CloneableComponent<WorkersShopPanelView, ShopPanelView>,
                                   public IWorkersShopPanelView {
public:
    WorkersShopPanelView() = default;
    WorkersShopPanelView(const WorkersShopPanelView& other)
        : CloneableComponent(other), IWorkersShopPanelView() {}
    std::optional<std::type_index> PanelKey() const override { return typeid(IWorkersShopPanelView); }
};

class EnergyShopPanelView final : public engine::CloneableComponent<EnergyShopPanelView, ShopPanelView>,
                                  public IEnergyShopPanelView {
public:
    EnergyShopPanelView() = default;
    EnergyShopPanelView(const EnergyShopPanelView& other)
        : CloneableComponent(other), IEnergyShopPanelView() {}
    std::optional<std::type_index> PanelKey() const override { return typeid(IEnergyShopPanelView); }
};

// Build the two shops' templates.
void BuildWorkersShopPanel(engine::GameObject& root);
void BuildEnergyShopPanel(engine::GameObject& root);

}  // namespace fd
