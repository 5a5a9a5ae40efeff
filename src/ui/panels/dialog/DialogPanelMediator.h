#pragma once

#include "ui/framework/UIMediator.h"
#include "ui/panels/dialog/DialogPanelView.h"

namespace fd {

// The dialog panel's mediator: shows and closes the panel under its key; the view fills itself
// from the line it is opened with.
class DialogPanelMediator final : public UIMediator<DialogPanelView, IDialogPanelView> {};

namespace assets {
class TemplateRegistry;
}
namespace ioc {
class Context;
}

// The dialog panel's bindings: the template, the mediator, the panel among the UI filter's panels
// that stay up, and the signals it hears whose senders have no group yet.
void DialogPanelBinds(ioc::Context& context);
// The template "IDialogPanelView": the dialog and hint groups, the bubble, the anchors and bubble
// places, and the sample characters (Mayor, Pria and Sam as sprites, Duvi as 3D figures).
void BuildDialogPanel(engine::GameObject& root);

}  // namespace fd
