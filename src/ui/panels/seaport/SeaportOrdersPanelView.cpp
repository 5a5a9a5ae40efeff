/*
 * Finds the cards the panel shows and registers the panel with a game context. Both lookups read
 * ActiveOrders, which the mediator hands over after a refresh, so they answer for the latest
 * refresh. SeaportOrdersPanelBinds is the entry point and leads to RegisterSeaportOrdersPanel.
 */
#include "ui/panels/seaport/SeaportOrdersPanelView.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "trade/seaport/ShipRecords.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/orderdesk/OrderView.h"
#include "ui/panels/seaport/SeaportOrdersPanelMediator.h"

namespace fd {

std::vector<OrderView*> SeaportOrdersPanelView::ShownCards() const {
    std::vector<OrderView*> cards;
    for (const auto& [card, info] : ActiveOrders) {
        cards.push_back(card);
    }
    return cards;
}

OrderView* SeaportOrdersPanelView::CardOfOrder(int id) const {
    for (const auto& [card, info] : ActiveOrders) {
        // A pair may lack its card or its info, and a ship that is away has no order, so each
        // pointer is tested before the id is read.
        if (card != nullptr && info != nullptr && info->Order != nullptr && info->Order->Id == id) {
            return card;
        }
    }
    return nullptr;
}

void SeaportOrdersPanelView::DisappearAnimation() {
    EightBallDisappearAnimation(kDisappear, WaitTimeForSeaportAnimator);
}

void RegisterSeaportOrdersPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    RegisterOrderCardsPanelTemplate(
        registry, typeid(ISeaportOrdersPanelView), false, true,
        [](engine::GameObject& root) { root.AddComponent<SeaportOrdersPanelView>(); });
    mediationBinder.Bind<UIMediatorContainer>().To<SeaportOrdersPanelMediator>();
}

void SeaportOrdersPanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Without a template registry in the context, neither the template nor the mediator is
    // registered.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterSeaportOrdersPanel(*binder.GetInstance<assets::TemplateRegistry>(),
                                   context.GetMediationBinder());
    }
}

}  // namespace fd
