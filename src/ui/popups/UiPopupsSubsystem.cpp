/*
 * Describes the popups as a subsystem: its name, the subsystems it needs, and the functions that
 * bind its services and register its templates.
 */
#include "ui/popups/UiPopupsSubsystem.h"

#include <string_view>

#include "platform/ioc/Context.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/UiBindings.h"

namespace fd {
namespace {
// UIsBinds fetches HudPanelTypes from the binder, hence the HUD here.
constexpr std::string_view kNeeds[] = {"ui/framework", "ui/hud"};
void Bind(ioc::Context& context) {
    UIsBinds(context);
}

}  // namespace

Subsystem UiPopupsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "ui/popups";
    subsystem.needs = kNeeds;
    subsystem.bind = &Bind;
    subsystem.templates = &RegisterPopupTemplates;
    return subsystem;
}

}  // namespace fd
