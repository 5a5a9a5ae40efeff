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

class SignalOnProductsStateChanged;

// The warehouse panel's mediator: while the panel is shown it redraws it whenever the stock changes
// and closes it with its close button.
class WarehousePanelMediator final : public UIMediator<WarehouseView, IWarehouseView> {
public:
    void Inject(ioc::Injector& in) override;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    signals::ConnectionGroup m_listeners;
};

// The warehouse panel's bindings: its mediator, and its template where the context has the
// template registry.
void WarehousePanelBinds(ioc::Context& context);
// Registers the template "IWarehouseView" unless the registry has it.
void RegisterWarehousePanel(assets::TemplateRegistry& registry);
// The template: the fill bar and label, the scrolling card list with its card, the upgrade part
// and the close button.
void BuildWarehousePanel(engine::GameObject& root);

}  // namespace fd
