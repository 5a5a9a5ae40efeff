#include "platform/assets/TemplateRegistry.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"

namespace fd {

// The templates of the info and game-over popups.
void RegisterInfoPopupTemplates(assets::TemplateRegistry& /*registry*/) {}

}  // namespace fd
