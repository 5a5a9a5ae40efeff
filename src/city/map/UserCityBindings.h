#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The player's city: IUserCity, one per context.
void UserCityBinds(ioc::Context& context);

}  // namespace fd
