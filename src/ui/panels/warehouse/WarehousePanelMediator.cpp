#include "ui/panels/warehouse/WarehousePanelMediator.h"

#include "contracts/player/PlayerResourceSignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"

namespace fd {

void WarehousePanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jSignalOnProductsStateChanged);
}

void WarehousePanelMediator::OnShown() {
    UIMediator::OnShown();
    m_listeners.DisconnectAll();
    WarehouseView* view = View();
    if (view == nullptr) {
        return;
    }
    m_listeners +=
        jSignalOnProductsStateChanged->AddListener([this](const std::vector<std::pair<int, int>>&) {
            if (WarehouseView* shown = ViewVisible() ? View() : nullptr;
                shown != nullptr && shown->Visible()) {
                shown->UpdatePanel(false);
            }
        });
    if (ui::Button* close = view->CloseButton()) {
        m_listeners += close->OnClick().AddListener([this] {
            if (WarehouseView* shown = ViewVisible() ? View() : nullptr) {
                shown->Hide();
            }
        });
    }
}

void WarehousePanelMediator::OnHidden() {
    m_listeners.DisconnectAll();
    UIMediator::OnHidden();
}

}  // namespace fd
