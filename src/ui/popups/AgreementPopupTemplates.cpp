#include "platform/assets/TemplateRegistry.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"

namespace fd {

// The templates of the agreement and migrate-player popups.
void RegisterAgreementPopupTemplates(assets::TemplateRegistry& /*registry*/) {}

}  // namespace fd
