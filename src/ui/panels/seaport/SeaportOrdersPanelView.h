#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/ui/panels/ISeaportOrdersPanelView.h"
#include "platform/engine/Component.h"
#include "ui/panels/orderdesk/OrderDeskPanelView.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Context;
class MediationBinder;
}  // namespace fd::ioc

namespace fd {

class OrderView;
class SeaportOrdersInfo;

// The cards on screen, each with what it shows of its ship, in the order they were taken.
using SeaportActiveOrders = std::vector<std::pair<OrderView*, std::shared_ptr<SeaportOrdersInfo>>>;

// The seaport orders panel: one order card per ship with an active order, the close button, the
// no-room notice, and a closing sequence of the eight ball's "Disapper", after
// WaitTimeForSeaportAnimator the panel's own, and after WaitTimeHidePanel the real hiding. Its
// template is the order cards panel's. Main thread only.
class SeaportOrdersPanelView final
    : public engine::CloneableComponent<SeaportOrdersPanelView, OrderCardsPanelView>,
      public ISeaportOrdersPanelView {
public:
    static constexpr std::string_view kDisappear = "Disapper";

    SeaportOrdersPanelView() = default;
    SeaportOrdersPanelView(const SeaportOrdersPanelView& other)
        : CloneableComponent(other),
          ISeaportOrdersPanelView(),
          WaitTimeForSeaportAnimator(other.WaitTimeForSeaportAnimator) {}

    float WaitTimeForSeaportAnimator = 0.5f;
    // The mediator's cards, handed over after every refresh.
    SeaportActiveOrders ActiveOrders;

    std::optional<std::type_index> PanelKey() const override { return typeid(ISeaportOrdersPanelView); }

protected:
    std::vector<OrderView*> ShownCards() const override;
    // The first card showing an order of that id (a card of a ship away shows none).
    OrderView* CardOfOrder(int id) const override;
    void DisappearAnimation() override;
};

// Registers the panel's template (unless registered) and maps its mediator.
void RegisterSeaportOrdersPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);
// The panel's registration in a game context (with its template registry).
void SeaportOrdersPanelBinds(ioc::Context& context);

}  // namespace fd
