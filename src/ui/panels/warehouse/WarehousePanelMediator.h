#pragma once

#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/warehouse/WarehouseView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ioc {
class Context;
}
namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class IGeneralTutorial;
class SignalOnBuyMissingProductsAction;
class SignalOnProductsStateChanged;
struct MissingProductsInfo;

// The warehouse panel's mediator: while the panel is shown it redraws it whenever the stock changes
// and after missing products were bought (refreshing their cards in the upgrade part), fills the
// upgrade part as the panel shows and redraws the panel after an upgrade, and closes it with its
// close button. A tutorial that blocks the warehouse closes it again at once.
class WarehousePanelMediator final : public UIMediator<WarehouseView, IWarehouseView> {
public:
    void Inject(ioc::Injector& in) override;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    SignalOnBuyMissingProductsAction* jSignalOnBuyMissingProductsAction = nullptr;
    IGeneralTutorial* jTutorial = nullptr;  // when bound

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void OnBuyMissingProductSignal(const MissingProductsInfo& productsInfo);

    signals::ConnectionGroup m_listeners;
};

// The warehouse panel's bindings: its mediator, the upgrade part's context, and its template where
// the context has the template registry.
void WarehousePanelBinds(ioc::Context& context);
// Registers the template "IWarehouseView" unless the registry has it.
void RegisterWarehousePanel(assets::TemplateRegistry& registry);
// The template: the fill bar and label, the scrolling card list with its card, the upgrade part
// and the close button.
void BuildWarehousePanel(engine::GameObject& root);
// A required-item card of the upgrade part: its own image takes the card's clicks and releases.
void BuildWarehouseRequiredItemCard(engine::GameObject& card);

}  // namespace fd
