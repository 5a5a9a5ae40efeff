#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The achievements panel: its context, its template and its mediator.
void AchievementsPanelBinds(ioc::Context& context);

}  // namespace fd
