#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/ui/panels/IOrderDeskPanelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
}
namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Context;
class MediationBinder;
}  // namespace fd::ioc

namespace fd {

class OrderView;
class SlotInfo;

// The cards on screen, each with the slot it shows (a placeholder card holds an empty slot), in the
// order they were taken.
using OrderDeskActiveOrders = std::vector<std::pair<OrderView*, std::shared_ptr<SlotInfo>>>;

// A panel of order cards, whichever orders they show: a column of cards (made from kOrderTemplate
// under kOrdersContainer), the close button, the no-space notice and the panel's closing sequence,
// after which it really hides. A hide request first plays the closing sequence. Main thread only.
class OrderCardsPanelView : public UIPanelView {
public:
    static constexpr std::string_view kOrderTemplate = "OrderTemplate";
    static constexpr std::string_view kNoSpaceNotice = "NoSpace";
    static constexpr std::string_view kScroll = "Scroll";
    static constexpr std::string_view kOrdersContainer = "Scroll/Orders";
    static constexpr std::string_view kClose = "Close";
    static constexpr std::string_view kEightBall = "EightBall";
    // The world height the no-space notice rises to, and over how many seconds.
    static constexpr float kNoSpaceHeight = 600.0f;
    static constexpr double kNoSpaceSeconds = 2.0;

    OrderCardsPanelView() = default;
    OrderCardsPanelView(const OrderCardsPanelView& other);

    float WaitTimeHidePanel = 0.25f;
    float DisappearAnimationTime = 0.3f;

    engine::GameObject* OrderTemplate() const;
    engine::GameObject* OrdersContainer() const;
    engine::GameObject* NoSpaceNotice() const;
    ui::Button* Close() const;

    // The send (or skip) button of the first card whose order has that id; null when no card
    // shows it.
    ui::Button* GetButtonSendById(int id) const;
    ui::Button* GetButtonSkipById(int id) const;
    void ShowNoSpace();
    void Disappear();
    void ResetScrollRect();
    bool IsEndDisappearAnimation() const { return m_isEndDisappearAnimation; }

    void Initialize(const std::any& param) override;
    void Show() override;
    void Hide() override;

protected:
    // The cards on show, and the first of them that shows the order of that id (null when none).
    virtual std::vector<OrderView*> ShownCards() const = 0;
    virtual OrderView* CardOfOrder(int id) const = 0;
    // The panel's closing sequence; it ends by marking the sequence played and hiding.
    virtual void DisappearAnimation() = 0;
    // Runs `then` after `seconds` of frame time (at once without a tweener).
    void AfterSeconds(double seconds, std::function<void()> then);
    void EndDisappearAnimation();
    void Trigger(std::string_view animatorPath, std::string_view trigger);
    // The two-step closing of the panels with a character: the eight ball's trigger, after
    // `firstWait` the panel's own, after WaitTimeHidePanel the end.
    void EightBallDisappearAnimation(std::string_view trigger, double firstWait);

private:
    std::optional<engine::Vector3> m_noSpaceStartPosition;
    bool m_isEndDisappearAnimation = false;
    bool m_disappearing = false;
    signals::ScopedConnection m_close;
};

// The order desk panel: its cards show the desk's slots.
class OrderDeskPanelViewBase : public OrderCardsPanelView {
public:
    OrderDeskPanelViewBase() = default;
    OrderDeskPanelViewBase(const OrderDeskPanelViewBase& other) : OrderCardsPanelView(other) {}

    OrderDeskActiveOrders ActiveOrders;

protected:
    std::vector<OrderView*> ShownCards() const override;
    OrderView* CardOfOrder(int id) const override;
};

// The city desk's panel: its character leaves before the panel.
class OrderDeskCityPanelView final
    : public engine::CloneableComponent<OrderDeskCityPanelView, OrderDeskPanelViewBase>,
      public IOrderDeskCityPanelView {
public:
    OrderDeskCityPanelView() = default;
    OrderDeskCityPanelView(const OrderDeskCityPanelView& other)
        : CloneableComponent(other), IOrderDeskCityPanelView() {}

    float WaitTimeForSeaportAnimator = 0.5f;
    std::optional<std::type_index> PanelKey() const override { return typeid(IOrderDeskCityPanelView); }

protected:
    void DisappearAnimation() override;
};

class OrderDeskFarmPanelView final
    : public engine::CloneableComponent<OrderDeskFarmPanelView, OrderDeskPanelViewBase>,
      public IOrderDeskFarmPanelView {
public:
    OrderDeskFarmPanelView() = default;
    OrderDeskFarmPanelView(const OrderDeskFarmPanelView& other)
        : CloneableComponent(other), IOrderDeskFarmPanelView() {}

    std::optional<std::type_index> PanelKey() const override { return typeid(IOrderDeskFarmPanelView); }

protected:
    void DisappearAnimation() override;
};

// Registers the template of an order cards panel under the short name of `key` (unless registered):
// `addView` puts the panel's view on the root; the cards are the order desk's (farm captions when
// `farm`), and `eightBall` adds the character's animator.
void RegisterOrderCardsPanelTemplate(assets::TemplateRegistry& registry, const std::type_info& key, bool farm,
                                     bool eightBall, void (*addView)(engine::GameObject& root));
// Registers the two panels' templates (unless registered) and maps their mediators.
void RegisterOrderDeskPanels(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);
// The panels' registration in a game context (with its template registry).
void OrderDeskPanelsBinds(ioc::Context& context);

}  // namespace fd
