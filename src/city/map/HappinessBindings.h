#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The city's happiness: IHappinessData, one per context.
void HappinessBinds(ioc::Context& context);

}  // namespace fd
