#include "platform/assets/TemplateRegistry.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"

namespace fd {

// The templates of the confirmation popups.
void RegisterConfirmPopupTemplates(assets::TemplateRegistry& /*registry*/) {}

}  // namespace fd
